#include "platform/instance_channel.h"

#include <QDataStream>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include "platform/instance_lock.h"

namespace vellicor {
namespace {

// A message is this tag followed by the list of paths; the running instance
// answers with one byte once it has taken them.
constexpr quint32 kMessageTag = 0x56454c31;  // "VEL1"
constexpr char kTakenByte = 'K';
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

// A message larger than this is no list of file names; the connection is
// dropped instead of buffering whatever a stray client sends.
constexpr qint64 kMaxMessageBytes = 64 * 1024 * 1024;

}  // namespace

InstanceServer::InstanceServer(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &InstanceServer::Accept);
}

bool InstanceServer::Listen(const QString& name) {
  // Only the holder of the instance lock listens, so a socket file found
  // here was left by a process that has gone.
  QLocalServer::removeServer(name);
  return server_->listen(name);
}

void InstanceServer::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
    Read(socket);
  }
}

void InstanceServer::Read(QLocalSocket* socket) {
  if (socket->bytesAvailable() > kMaxMessageBytes) {
    socket->abort();
    return;
  }
  QDataStream stream(socket);
  stream.setVersion(kStreamVersion);
  stream.startTransaction();
  quint32 tag = 0;
  QStringList paths;
  stream >> tag >> paths;
  if (!stream.commitTransaction()) {
    // Not all there yet: wait for more, unless what is there cannot begin
    // a message.
    const bool tag_read = socket->bytesAvailable() >= qint64(sizeof tag);
    if (stream.status() != QDataStream::ReadPastEnd || (tag_read && tag != kMessageTag)) {
      socket->abort();
    }
    return;
  }
  if (tag != kMessageTag) {
    socket->abort();
    return;
  }
  socket->write(&kTakenByte, 1);
  socket->flush();
  emit filesForwarded(paths);
}

bool ForwardToRunningInstance(const QString& name, const QStringList& paths, int timeout_ms) {
  QLocalSocket socket;
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  bool taken = false;
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
  QObject::connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
  QObject::connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
    char answer = 0;
    if (socket.read(&answer, 1) == 1 && answer == kTakenByte) taken = true;
    loop.quit();
  });
  QObject::connect(&socket, &QLocalSocket::connected, &loop, [&] {
    QByteArray message;
    QDataStream stream(&message, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    stream << kMessageTag << paths;
    socket.write(message);
  });
  // The loop lets the events of this thread run while waiting, so the
  // answer can also come from a server in this very process (the tests).
  socket.connectToServer(name);
  if (socket.state() != QLocalSocket::UnconnectedState) {
    deadline.start(timeout_ms);
    loop.exec();
  }
  socket.abort();
  return taken;
}

QString DefaultInstanceName() {
  return PerUserRuntimeFile(".socket");
}

}  // namespace vellicor

#include "platform/instance_channel.h"

#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

#include "platform/instance_lock.h"

namespace vellicor {
namespace {

// A message is a header of two big-endian 32-bit numbers, the tag and the
// length of what follows, then the paths in UTF-8, each ended by a zero byte
// (which no path holds). The running instance answers with one byte once it
// has taken them.
constexpr quint32 kMessageTag = 0x56454c32;  // "VEL2"
constexpr qint64 kHeaderBytes = 8;
constexpr char kTakenByte = 'K';

// A message longer than this is no list of file names: the connection is
// dropped before anything is buffered or allocated for it.
constexpr quint32 kMaxPayloadBytes = 16 * 1024 * 1024;

// A connection that has not delivered a whole message by then is dropped.
constexpr int kReadTimeoutMs = 10000;

QStringList PathsOfPayload(const QByteArray& payload) {
  QStringList paths;
  qsizetype begin = 0;
  for (qsizetype end = payload.indexOf('\0'); end >= 0; end = payload.indexOf('\0', begin)) {
    paths.append(QString::fromUtf8(payload.constData() + begin, end - begin));
    begin = end + 1;
  }
  return paths;
}

}  // namespace

QByteArray ForwardMessage(const QStringList& paths) {
  QByteArray payload;
  for (const QString& path : paths) {
    payload += path.toUtf8();
    payload += '\0';
  }
  QByteArray message(kHeaderBytes, '\0');
  qToBigEndian(kMessageTag, message.data());
  qToBigEndian(static_cast<quint32>(payload.size()), message.data() + 4);
  return message + payload;
}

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
    QTimer::singleShot(kReadTimeoutMs, socket, [socket] { socket->abort(); });
    Read(socket);
  }
}

void InstanceServer::Read(QLocalSocket* socket) {
  if (socket->bytesAvailable() < kHeaderBytes) return;
  const QByteArray header = socket->peek(kHeaderBytes);
  const auto tag = qFromBigEndian<quint32>(header.constData());
  const auto length = qFromBigEndian<quint32>(header.constData() + 4);
  if (tag != kMessageTag || length > kMaxPayloadBytes) {
    socket->abort();
    return;
  }
  if (socket->bytesAvailable() < kHeaderBytes + length) return;
  socket->skip(kHeaderBytes);
  const QStringList paths = PathsOfPayload(socket->read(length));
  // One message per connection: the answer, then the end.
  disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
  socket->write(&kTakenByte, 1);
  socket->disconnectFromServer();
  // Taken over once this socket's handler has returned: the take-over may
  // show a message, whose event loop must not run under it.
  QMetaObject::invokeMethod(
      this, [this, paths] { emit filesForwarded(paths); }, Qt::QueuedConnection);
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
  QObject::connect(&socket, &QLocalSocket::connected, &loop,
                   [&] { socket.write(ForwardMessage(paths)); });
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
#ifdef Q_OS_WIN
  // A pipe name, not a path; the user's name keeps two users apart.
  return "vellicor-" + qEnvironmentVariable("USERNAME", "user");
#else
  return PerUserRuntimeFile(".socket");
#endif
}

}  // namespace vellicor

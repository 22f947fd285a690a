#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace vellicor {

// How long a second start waits for the running instance to take its files
// before it runs as an instance of its own.
inline constexpr int kForwardTimeoutMs = 1000;

// The running instance's end of the channel over which a second start hands
// over its command-line files: a local socket that only this user can reach.
class InstanceServer : public QObject {
  Q_OBJECT

 public:
  explicit InstanceServer(QObject* parent = nullptr);

  // Listens under `name` (a socket path). Call it only while holding the
  // instance lock: a socket found there then belongs to an instance that has
  // gone, and is taken over. False when the socket cannot be made.
  bool Listen(const QString& name);

 signals:
  // A second start handed over `paths` (absolute, in its command-line order;
  // possibly none, which asks only to show the window).
  void filesForwarded(const QStringList& paths);

 private:
  void Accept();
  void Read(QLocalSocket* socket);

  QLocalServer* server_;
};

// Hands `paths` to the instance listening under `name` and waits, letting
// events run, until it confirms or `timeout_ms` has passed. True when the
// running instance took them; false when nobody listens, the socket is left
// over from a crashed instance, or the instance did not answer in time.
bool ForwardToRunningInstance(const QString& name, const QStringList& paths,
                              int timeout_ms = kForwardTimeoutMs);

// The bytes a later start sends: `paths` in a header-and-length frame that
// the running instance can check before it reads any further.
QByteArray ForwardMessage(const QStringList& paths);

// The per-user socket of the running instance, beside the instance lock.
QString DefaultInstanceName();

}  // namespace vellicor

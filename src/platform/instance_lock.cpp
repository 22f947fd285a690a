#include "platform/instance_lock.h"

#include <QDir>
#include <QStandardPaths>

namespace vellicor {

InstanceLock::InstanceLock(const QString& lock_path)
    : lock_(std::make_unique<QLockFile>(lock_path)) {
  // A holder whose process has gone is stale after the system's check of its
  // process id; there is no reason to wait for a living one.
  lock_->setStaleLockTime(0);
  first_ = lock_->tryLock(0);
}

QString InstanceLock::DefaultLockPath() {
  return PerUserRuntimeFile(".lock");
}

QString PerUserRuntimeFile(const QString& suffix) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  // The runtime folder is per user already; the user name keeps a shared
  // temporary folder per user as well.
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty()) user = "user";
  return QDir(folder).filePath("vellicor-" + user + suffix);
}

}  // namespace vellicor

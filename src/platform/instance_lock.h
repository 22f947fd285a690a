#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace vellicor {

// The per-user lock that tells a second start of the program that one is
// already running. The lock is held for the life of this object; a lock left
// behind by a crashed process is taken over.
class InstanceLock {
 public:
  // `lock_path` is the lock file; DefaultLockPath() gives the per-user one.
  explicit InstanceLock(const QString& lock_path);

  // True when this process is the only running instance.
  bool IsFirstInstance() const { return first_; }

  // The per-user lock file in the runtime folder (or the temporary folder).
  static QString DefaultLockPath();

 private:
  std::unique_ptr<QLockFile> lock_;
  bool first_ = false;
};

// A file of this user's in the runtime folder (or the temporary folder):
// "vellicor-<user>" followed by `suffix`.
QString PerUserRuntimeFile(const QString& suffix);

}  // namespace vellicor

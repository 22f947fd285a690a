#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QThread;

namespace vellicor {

// Runs one piece of work on a thread of its own; once the work has returned,
// `done` runs on the thread of `receiver` (the interface thread), unless the
// receiver has gone by then. Destroying the task waits for the work to
// return, so whatever the work uses must outlive the task.
class BackgroundTask {
 public:
  BackgroundTask(std::function<void()> work, QObject* receiver, std::function<void()> done);
  ~BackgroundTask();
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;

  // Blocks until the work has returned.
  void Wait();

 private:
  std::unique_ptr<QThread> thread_;
};

}  // namespace vellicor

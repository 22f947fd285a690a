#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace vellicor {

// One thread of its own that runs the tasks of a streamed conversion one
// after another: the caller starts a task, goes on with its own work and
// waits for the task before it starts the next. The thread is made with the
// first task, so a short text that never hands a task over makes none, and it
// lives until the worker goes, so a large text does not make a thread per
// chunk.
class StageWorker {
 public:
  StageWorker() = default;
  StageWorker(const StageWorker&) = delete;
  StageWorker& operator=(const StageWorker&) = delete;
  // Waits for a task still running (dropping what it threw) and ends the
  // thread.
  ~StageWorker();

  // Runs `task` on the worker's thread. The task started before must have
  // been waited for.
  void Start(std::function<void()> task);

  // Waits until the task started last is done and throws again what it threw;
  // returns at once when no task is running.
  void Wait();

  // A task was started and not waited for yet.
  bool Busy() const { return busy_; }

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> task_;  // the task to run, empty once taken
  bool done_ = false;           // the task taken last has ended
  bool quit_ = false;
  std::exception_ptr error_;
  bool busy_ = false;  // the caller's side: started, not waited for
  std::thread thread_;
};

}  // namespace vellicor

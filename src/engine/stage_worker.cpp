/*
 * Runs tasks one at a time on one thread, made by the first Start; Start hands a task over under
 * the mutex, Loop runs it unlocked and sets done_ and error_, and Wait blocks on done_ and
 * rethrows. busy_ is touched only by Start and Wait, outside the mutex.
 */
#include "engine/stage_worker.h"

#include <utility>

namespace vellicor {

StageWorker::~StageWorker() {
  // Only Start makes the thread, so without one no task ever ran.
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void StageWorker::Start(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    task_ = std::move(task);
    // Cleared with the new task, so Wait cannot see the previous task's done_.
    done_ = false;
    error_ = nullptr;
  }
  busy_ = true;
  if (!thread_.joinable()) {
    thread_ = std::thread([this] { Loop(); });
  } else {
    changed_.notify_all();
  }
}

void StageWorker::Wait() {
  if (!busy_) return;
  busy_ = false;
  std::exception_ptr error;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return done_; });
    error = std::exchange(error_, nullptr);
  }
  if (error) std::rethrow_exception(error);
}

void StageWorker::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return quit_ || task_; });
    // A task started before the worker was told to go still runs: its
    // results may point into it.
    if (!task_) return;
    std::function<void()> task = std::exchange(task_, nullptr);
    // Unlocked while the task runs, so the caller can take the mutex meanwhile.
    lock.unlock();
    std::exception_ptr error;
    try {
      task();
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    error_ = error;
    done_ = true;
    changed_.notify_all();
  }
}

}  // namespace vellicor

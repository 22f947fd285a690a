/*
 * Runs a function on its own QThread and calls done in the receiver's thread once the thread
 * finishes; the destructor blocks until the thread ends.
 */
#include "ui/run/background_task.h"

#include <QThread>

namespace vellicor {

BackgroundTask::BackgroundTask(std::function<void()> work, QObject* receiver,
                               std::function<void()> done)
    : thread_(QThread::create(std::move(work))) {
  QObject::connect(thread_.get(), &QThread::finished, receiver, std::move(done),
                   Qt::QueuedConnection);
  thread_->start();
}

BackgroundTask::~BackgroundTask() {
  Wait();
}

void BackgroundTask::Wait() {
  thread_->wait();
}

}  // namespace vellicor

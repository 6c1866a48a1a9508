/*
 * Runs one job at a time on a worker thread; start(), wait() and run() pass the job, its end and
 * its exception through fields guarded by one mutex.
 */
#include "engine/store/CommitThread.h"

#include <stdexcept>
#include <utility>

namespace engine {

CommitThread::CommitThread() : thread_([this] { run(); }) {}

CommitThread::~CommitThread() {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    quit_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void CommitThread::start(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (busy_) throw std::logic_error("engine::CommitThread: a job is still running");
    job_ = std::move(job);
    error_ = nullptr;
    busy_ = true;
  }
  changed_.notify_all();
}

bool CommitThread::busy() const {
  std::lock_guard lock(mutex_);
  return busy_;
}

void CommitThread::wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !busy_; });
  // Taking the error out means a second wait() does not throw it again.
  if (auto error = std::exchange(error_, nullptr)) std::rethrow_exception(error);
}

void CommitThread::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return quit_ || (busy_ && job_); });
    if (quit_) return;
    auto job = std::move(job_);
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    job_ = nullptr;
    // The job runs unlocked, so busy() can answer meanwhile.
    lock.unlock();
    std::exception_ptr error;
    try {
      job();
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    error_ = error;
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace engine

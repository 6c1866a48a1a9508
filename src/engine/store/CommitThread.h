// One job at a time on a thread of its own: the file store's commits, written while the game goes on.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class CommitThread {
 public:
  CommitThread();
  // Waits for the job in hand (dropping what it threw), then ends the thread.
  ~CommitThread();
  CommitThread(const CommitThread&) = delete;
  CommitThread& operator=(const CommitThread&) = delete;

  // Hands `job` to the thread; the one before must have been waited for.
  void start(std::function<void()> job);
  // Whether the job handed over is still running.
  bool busy() const;
  // Waits for the job handed over; rethrows what it threw.
  void wait();

 private:
  void run();

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;
  bool busy_ = false;
  bool quit_ = false;
  std::exception_ptr error_;
  std::thread thread_;  // last: starts once the state above exists
};

}  // namespace engine

/*
 * Queues text messages under a lock and hands them to handlers registered by name. post() appends
 * to the queue; the phase hook that ChannelState installs calls deliver(), which takes the whole
 * queue and looks up receiver, then method. The receiver table is read and changed without the
 * lock, so it stays with the main thread.
 */
#include "engine/kernel/HostChannel.h"

#include <deque>
#include <mutex>
#include <vector>

#include "engine/kernel/Log.h"
#include "engine/kernel/Runtime.h"

namespace engine {
namespace {

struct Message {
  std::string receiver, method, text;
};

struct Registration {
  int id;
  std::map<std::string, HostChannel::Method, std::less<>> methods;
};

struct ChannelState {
  ChannelState() {
    Runtime::current().addPhaseHook(Phase::HostMessages, [] { HostChannel::deliver(); });
  }
  std::mutex queueLock;  // the only state a host thread touches
  std::deque<Message> queue;
  std::map<std::string, Registration, std::less<>> receivers;
  int nextId = 1;
};

ChannelState& state() { return Runtime::current().service<ChannelState>(); }

}  // namespace

int HostChannel::registerReceiver(std::string receiver, std::map<std::string, Method, std::less<>> methods) {
  auto& s = state();
  int id = s.nextId++;
  // Assignment swaps the whole method table; methods of an earlier registration are not merged in.
  s.receivers[std::move(receiver)] = Registration{id, std::move(methods)};
  return id;
}

void HostChannel::unregisterReceiver(int id) {
  if (!Runtime::exists()) return;
  auto& r = state().receivers;
  // Matched by id, not name: if "A" registered as 1 and again as 2, unregistering 1 erases
  // nothing.
  std::erase_if(r, [id](const auto& e) { return e.second.id == id; });
}

bool HostChannel::hasReceiver(std::string_view receiver) { return state().receivers.contains(receiver); }

void HostChannel::post(std::string receiver, std::string method, std::string text) {
  auto& s = state();
  std::lock_guard lock(s.queueLock);
  s.queue.push_back({std::move(receiver), std::move(method), std::move(text)});
}

std::size_t HostChannel::pending() {
  auto& s = state();
  std::lock_guard lock(s.queueLock);
  // Called from a handler, this leaves out the batch being delivered.
  return s.queue.size();
}

void HostChannel::deliver() {
  auto& s = state();
  std::deque<Message> batch;
  {
    std::lock_guard lock(s.queueLock);
    // The swap keeps the lock short and free while handlers run; a handler that calls post() would
    // otherwise lock a mutex its own thread holds.
    batch.swap(s.queue);
  }
  for (auto& m : batch) {
    // Looked up per message: a handler may unregister a receiver or register a new one.
    auto r = s.receivers.find(m.receiver);
    if (r == s.receivers.end()) {
      Log::warning("host message dropped: no receiver " + m.receiver + " for " + m.method);
      continue;
    }
    auto f = r->second.methods.find(m.method);
    if (f == r->second.methods.end()) {
      Log::warning("host message dropped: " + m.receiver + " has no method " + m.method);
      continue;
    }
    Method method = f->second;  // a copy: the handler may replace the registration
    try {
      method(m.text);
    } catch (const std::exception& e) {
      Log::error("host message " + m.receiver + "." + m.method + " failed: " + e.what());
    }
  }
}

}  // namespace engine

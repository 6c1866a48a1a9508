// Messages from the host layer to the game: (receiver, method, one text). The host may post from any thread;
// messages wait in a queue and are delivered on the main thread in the frame's first phase, in posting order.
// Only methods a receiver registered are called; anything else is logged and dropped.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class HostChannel {
 public:
  using Method = std::function<void(const std::string&)>;

  // Makes `receiver` reachable with exactly these methods, replacing an earlier registration of the same name.
  // Returns an id for unregister, so a receiver that went away cannot remove its successor.
  static int registerReceiver(std::string receiver, std::map<std::string, Method, std::less<>> methods);
  static void unregisterReceiver(int id);
  static bool hasReceiver(std::string_view receiver);

  // Queues one message for the next delivery; safe from any thread while the runtime lives.
  static void post(std::string receiver, std::string method, std::string text);
  static std::size_t pending();

  // Delivers what was queued before the call (messages posted by a handler wait for the next delivery). A
  // throwing method is logged as an error and the rest is still delivered. The runtime calls it in phase 0.
  static void deliver();
};

}  // namespace engine

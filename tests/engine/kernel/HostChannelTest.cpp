/*
 * Drives a message channel whose posts are queued and then handed, during the next runtime step,
 * to a method of a registered receiver. The fixture owns the runtime and registers a receiver
 * whose two handlers prefix the text with A or B, so a single list shows both the target and the
 * order. Tests post, step one frame and read that list, or read a captured log where a message
 * could not be delivered.
 */
#include "engine/kernel/HostChannel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/kernel/Log.h"
#include "engine/kernel/Runtime.h"

namespace {

using namespace engine;

struct Fixture {
  Runtime rt;
  std::vector<std::string> got;
  // Runs after rt is built, because members are initialised in declaration order. The handlers
  // capture this, so a Fixture must not be copied or moved once made.
  int id =
      HostChannel::registerReceiver("Bridge", {{"OnA", [this](const std::string& t) { got.push_back("A:" + t); }},
                                               {"OnB", [this](const std::string& t) { got.push_back("B:" + t); }}});
  void frame() { rt.step(1.0 / 60); }
};

TEST(HostChannel, MessagesWaitForTheNextFrameAndArriveInPostingOrder) {
  Fixture f;
  HostChannel::post("Bridge", "OnB", "1");
  HostChannel::post("Bridge", "OnA", "2");
  EXPECT_TRUE(f.got.empty());
  EXPECT_EQ(HostChannel::pending(), 2u);
  f.frame();
  EXPECT_EQ(f.got, (std::vector<std::string>{"B:1", "A:2"}));
  EXPECT_EQ(HostChannel::pending(), 0u);
}

TEST(HostChannel, UnknownReceiverOrMethodIsLoggedAndDropped) {
  Fixture f;
  Log::Capture log;
  HostChannel::post("Bridge", "GrantEverything", "x");
  HostChannel::post("Elsewhere", "OnA", "y");
  HostChannel::post("Bridge", "OnA", "z");
  f.frame();
  EXPECT_EQ(f.got, (std::vector<std::string>{"A:z"}));
  EXPECT_TRUE(log.contains(LogLevel::Warning, "host message dropped: Bridge has no method GrantEverything"));
  EXPECT_TRUE(log.contains(LogLevel::Warning, "host message dropped: no receiver Elsewhere for OnA"));
}

TEST(HostChannel, MessagePostedByAHandlerWaitsOneFrame) {
  Runtime rt;
  int calls = 0;
  HostChannel::registerReceiver("R", {{"Again", [&](const std::string&) {
                                         ++calls;
                                         // Posting from inside delivery would keep the first step
                                         // from returning if the queue were drained until empty.
                                         // One call per step shows that the new message goes to
                                         // the next frame's batch.
                                         HostChannel::post("R", "Again", "");
                                       }}});
  HostChannel::post("R", "Again", "");
  rt.step(0);
  EXPECT_EQ(calls, 1);
  rt.step(0);
  EXPECT_EQ(calls, 2);
}

TEST(HostChannel, ThrowingHandlerIsLoggedAndTheRestStillArrives) {
  Fixture f;
  HostChannel::registerReceiver("Bad", {{"Boom", [](const std::string&) { throw std::runtime_error("bad text"); }}});
  Log::Capture log;
  HostChannel::post("Bad", "Boom", "");
  // Queued behind the throwing message, so its arrival shows that the exception does not end the
  // delivery loop.
  HostChannel::post("Bridge", "OnA", "after");
  f.frame();
  EXPECT_EQ(f.got, (std::vector<std::string>{"A:after"}));
  EXPECT_TRUE(log.contains(LogLevel::Error, "host message Bad.Boom failed: bad text"));
}

TEST(HostChannel, StaleUnregisterLeavesTheNewerReceiver) {
  Fixture f;
  std::vector<std::string> second;
  // Registering the same name replaces the receiver, so f.id now refers to a registration that is
  // no longer in place.
  HostChannel::registerReceiver("Bridge", {{"OnA", [&](const std::string& t) { second.push_back(t); }}});
  HostChannel::unregisterReceiver(f.id);  // the first registration, already replaced
  HostChannel::post("Bridge", "OnA", "x");
  f.frame();
  EXPECT_TRUE(f.got.empty());
  EXPECT_EQ(second, (std::vector<std::string>{"x"}));
}

TEST(HostChannel, UnregisteredReceiverGetsNothing) {
  Fixture f;
  HostChannel::unregisterReceiver(f.id);
  EXPECT_FALSE(HostChannel::hasReceiver("Bridge"));
  HostChannel::post("Bridge", "OnA", "x");
  f.frame();
  EXPECT_TRUE(f.got.empty());
}

TEST(HostChannel, PostsFromAnotherThreadAreAllDelivered) {
  Fixture f;
  HostChannel::pending();  // the channel exists before the host thread starts
  std::thread host([] {
    for (int i = 0; i < 500; ++i) HostChannel::post("Bridge", "OnA", std::to_string(i));
  });
  host.join();
  f.frame();
  // An ASSERT, because back() on an empty vector is undefined. The join before the step puts the
  // 500 posts in the queue ahead of delivery.
  ASSERT_EQ(f.got.size(), 500u);
  EXPECT_EQ(f.got.back(), "A:499");
}

}  // namespace

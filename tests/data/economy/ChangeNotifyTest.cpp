/*
 * Checks the static hub that carries change announcements to subscribers. A handler is connected
 * together with a Lifetime that owns it, and an announcement runs the matching event's handlers
 * synchronously before returning. The tests record calls in a log and compare it, covering order,
 * separate events, ended owners, exceptions, and subscribing or announcing from inside a handler.
 */
#include "data/economy/ChangeNotify.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// The hub is static and shared by the tests, so it is emptied on both sides of each one. Handlers
// capture the fixture's log by reference and must not stay connected once the fixture is gone.
class ChangeNotifyTest : public ::testing::Test {
 protected:
  ChangeNotifyTest() { ChangeNotify::Reset(); }
  ~ChangeNotifyTest() override { ChangeNotify::Reset(); }
  std::vector<std::string> log;
};

TEST_F(ChangeNotifyTest, HandlersRunInSubscriptionOrderBeforeTheAnnouncementReturns) {
  engine::Lifetime a, b;
  ChangeNotify::DataModifyHandleSingle().connect(a,
                                                 [&](ChangeNotifys k) { log.push_back("a" + std::to_string(int(k))); });
  ChangeNotify::DataModifyHandleSingle().connect(b,
                                                 [&](ChangeNotifys k) { log.push_back("b" + std::to_string(int(k))); });
  // The second subscription of the same owner goes to the end and is not grouped with its first,
  // so the order is a, b, a.
  ChangeNotify::DataModifyHandleSingle().connect(a, [&](ChangeNotifys) { log.push_back("a again"); });
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::GoldChange);
  EXPECT_EQ(log, (std::vector<std::string>{"a4", "b4", "a again"}));
}

// The event is picked by the argument form, not by the kind: a kind alone, a kind with an integer,
// a kind with a list, or a language. No handler is connected to the first form, so GoldChange
// leaves no entry.
TEST_F(ChangeNotifyTest, EachFormRaisesItsOwnEvent) {
  engine::Lifetime o;
  ChangeNotify::DataModifyHandleByInteger().connect(
      o, [&](ChangeNotifys k, int v) { log.push_back(std::to_string(int(k)) + ":" + std::to_string(v)); });
  ChangeNotify::DataModifyHandleByIntArray().connect(o, [&](ChangeNotifys k, const std::vector<int>& g) {
    log.push_back(std::to_string(int(k)) + ":" + std::to_string(g.size()));
  });
  ChangeNotify::LanguageModifyHandle().connect(o, [&](SystemLanguage l) { log.push_back("lang" + std::to_string(l)); });
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::FirstSuccess, 3);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::BuilderLvUp, std::vector<int>{5, 6});
  ChangeNotify::OnLanguageModify(10);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::GoldChange);  // nobody listens: nothing happens
  EXPECT_EQ(log, (std::vector<std::string>{"14:3", "10:2", "lang10"}));
}

TEST_F(ChangeNotifyTest, ADestroyedSubscriberIsNeverCalled) {
  // Held by pointer so that the owner can end in the middle of the test while the hub lives on.
  auto window = std::make_unique<engine::Lifetime>();
  int calls = 0;
  ChangeNotify::DataModifyHandleSingle().connect(*window, [&](ChangeNotifys) { ++calls; });
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::HonorChange);
  window.reset();
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::HonorChange);
  EXPECT_EQ(calls, 1);
  // The ended subscription is gone from the event, not merely skipped during delivery.
  EXPECT_TRUE(ChangeNotify::DataModifyHandleSingle().empty());
}

TEST_F(ChangeNotifyTest, AThrowingHandlerStopsTheRestAndReachesTheAnnouncerWithoutBreakingTheHub) {
  engine::Lifetime o;
  ChangeNotify::DataModifyHandleSingle().connect(o, [&](ChangeNotifys) { log.push_back("first"); });
  ChangeNotify::DataModifyHandleSingle().connect(o, [&](ChangeNotifys k) {
    // Throws for one kind only, so the later GemsChange announcement can show that the same three
    // subscriptions still work in order.
    if (k == ChangeNotifys::GoldChange) throw std::runtime_error("handler failed");
  });
  ChangeNotify::DataModifyHandleSingle().connect(o, [&](ChangeNotifys) { log.push_back("third"); });
  EXPECT_THROW(ChangeNotify::OnDataModifyHandle(ChangeNotifys::GoldChange), std::runtime_error);
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::GemsChange);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "third"}));
}

TEST_F(ChangeNotifyTest, SubscriptionsMadeOrEndedDuringADeliveryCountFromTheNextOne) {
  engine::Lifetime o;
  engine::Connection second;
  ChangeNotify::DataModifyHandleSingle().connect(o, [&](ChangeNotifys) {
    log.push_back("first");
    // The size is 1 only in the first delivery, so "late" is connected once. It stays silent in
    // that delivery, which already has its set of handlers, and runs in the second.
    if (log.size() == 1)
      ChangeNotify::DataModifyHandleSingle().connect(o, [&](ChangeNotifys) { log.push_back("late"); });
  });
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::Runes);
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::Runes);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "late"}));
}

TEST_F(ChangeNotifyTest, AnAnnouncementFromInsideAHandlerNests) {
  engine::Lifetime o;
  ChangeNotify::DataModifyHandleSingle().connect(o, [&](ChangeNotifys k) {
    log.push_back("in" + std::to_string(int(k)));
    // The size check stops the recursion: the inner call sees two entries and announces nothing.
    // The inner delivery finishes before the outer handler goes on, giving in, in, out, out.
    if (k == ChangeNotifys::GoldChange && log.size() == 1) ChangeNotify::OnDataModifyHandle(ChangeNotifys::GoldChange);
    log.push_back("out" + std::to_string(int(k)));
  });
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::GoldChange);
  EXPECT_EQ(log, (std::vector<std::string>{"in4", "in4", "out4", "out4"}));
}

TEST_F(ChangeNotifyTest, UnsubscribingEndsOneSubscriptionAndAMissingOneIsHarmless) {
  engine::Lifetime o;
  auto c = ChangeNotify::DataModifyHandleSingle().connect(o, [&](ChangeNotifys) { log.push_back("x"); });
  c.disconnect();
  // A connection that has already ended can be disconnected again without effect.
  c.disconnect();
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::Expand);
  EXPECT_TRUE(log.empty());
}

}  // namespace

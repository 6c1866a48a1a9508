// The special event window in the running game: a tap on the event bar opens it, the offer's countdown stands while
// it shows, event 2's fee is paid exactly, an earned advert alone finishes or doubles, the result is collected
// once, and a restart keeps what was paid and pays nothing again.
#include "battle/SpecialEventWindow.h"

#include <gtest/gtest.h>

#include "battle/AdventureWindow.h"
#include "battle/SpecialEventMgr.h"
#include "bridge/NativeBridge.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "core/windows/Openers.h"
#include "core/windows/WindowNames.h"
#include "core/windows/WindowRegistry.h"
#include "engine/kernel/HostChannel.h"
#include "engine/ui/Input.h"
#include "engine/values/Format.h"
#include "kit/WindowKit.h"
#include "tests/battle/EventsFixture.h"

namespace eventtests {
namespace {

using M = SpecialEventMgr;
using P = SpecialEventWindow::Path;

// Plays the window as the player does: the bar is tapped, buttons are tapped by path, and advert
// results arrive over the host channel. Each step is checked on three sides: the visible nodes and
// texts, the rotation's state in SpecialEventMgr, and the player's gold. Most tests follow one
// event from offer to payment, and several restart the game to show that nothing is paid or
// charged twice. Short runs after each tap give the window time to react, and a full second is
// given for it to close.
class SpecialEventWindowTest : public EventsFixture {
 protected:
  // The host reports a loaded advert before the game starts, so the advert buttons are on offer in
  // the tests below.
  SpecialEventWindowTest() { host.Answer("IsRewardAdLoaded", true); }
  M& Mgr() { return *M::Instance; }
  static engine::GameObject* Node(std::string_view path) { return WindowNode(WindowNames::SpecialEventWindow, path); }
  static bool Shown() {
    // The empty path stands for the window's root, which may be null; the window then counts as
    // not shown.
    auto* root = Node("");
    return root && root->activeSelf();
  }
  static bool Visible(std::string_view path) {
    auto* n = Node(path);
    // Checks the whole chain of parents, so a button that is switched on inside a hidden page
    // counts as not visible.
    return n && n->activeInHierarchy();
  }
  std::string Text(std::string_view path) { return TextAt(Node(path), path); }
  // A real tap on the HUD's event bar.
  void TapBar() {
    engine::Input::tap(Mgr().gameObject());
    Run(0.1);
  }
  void Tap(std::string_view path) {
    TapNode(Node(path), path);
    Run(0.1);
  }
  void Reward(const std::string& result) {
    // Posts the result the way the host does, so the path through the native bridge is tested
    // along with the window.
    engine::HostChannel::post(std::string(NativeBridge::Receiver), "OnRewardGet", result);
    Run(0.1);
  }
  // Up to the offer of event `index`.
  void Offer(int index) {
    // The turn is set first and the wait then runs out. This needs a rotation that is waiting; a
    // failed assertion here leaves only this helper, not the calling test.
    M::SetEventIndex(index);
    Run(61);
    ASSERT_EQ(M::EventState(), M::Offered);
    ASSERT_EQ(M::EventIndex(), index);
  }
};

TEST_F(SpecialEventWindowTest, ATapOnTheBarOpensTheOfferWhoseCountdownStandsWhileItShows) {
  ASSERT_TRUE(Start());
  Offer(M::Event1);
  TapBar();
  ASSERT_TRUE(Shown());
  EXPECT_TRUE(Visible(P::Page1));
  EXPECT_FALSE(Visible(P::Page2));
  EXPECT_TRUE(Visible(P::btFight));
  EXPECT_TRUE(Visible(P::btAdsFight));
  EXPECT_FALSE(Visible(P::viewTimeCount));
  EXPECT_EQ(Text(P::tNeedCombat2), engine::format("{0:N0}", M::Event1CombatHigh()));
  EXPECT_EQ(Text(P::tReward), "+" + std::to_string(M::Event1Rwarde()));
  EXPECT_EQ(Text(P::tNormalReward), ResourcesManager::Text("key_event1Label3") + "20%~100%");
  EXPECT_GE(host.count("IsRewardAdLoaded"), 1u) << "the advert offer was reported";

  // Nearly twice the time in which an open offer expires, so a countdown that still ran would have
  // ended.
  Run(120);
  EXPECT_EQ(M::EventState(), M::Offered) << "never expires while shown";
  Tap(P::Close);
  Run(1);
  EXPECT_FALSE(Shown());
  // The countdown picks up again after closing, and 61 s is enough to end it from its full length.
  Run(61);
  EXPECT_EQ(M::EventState(), M::Waiting) << "runs again once closed";
}

TEST_F(SpecialEventWindowTest, AcceptingEventOneRunsItAndTheResultPageOpensByItselfThenPaysOnce) {
  ASSERT_TRUE(Start());
  Offer(M::Event1);
  TapBar();
  Tap(P::btFight);
  EXPECT_EQ(M::EventState(), M::Running);
  EXPECT_TRUE(Visible(P::viewTimeCount));
  EXPECT_FALSE(Visible(P::viewBtFight));
  Run(5);
  EXPECT_EQ(Text(P::tTimer), Mgr().tTimer->text) << "the window's countdown follows the bar's";
  // With the 5 s before, this makes 95 s, past the 91 ticks of a run; the window has stayed open
  // all along.
  Run(90);
  ASSERT_EQ(M::EventState(), M::Finished);
  Run(1);
  EXPECT_TRUE(Visible(P::Result1)) << "the result opens by itself";
  EXPECT_FALSE(Visible(P::Event));
  // The amount is noted before collecting, since the rotation moves on with the payment and the
  // later checks need the old figure.
  const int pay = M::Event1GetRwarde();
  EXPECT_EQ(Text(P::tReward1), Utils::BigNumberToString(pay));

  const double gold = DatasManager::PlayerGold();
  Tap(P::btGetReward1);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + pay);
  EXPECT_EQ(sounds.count("getcoins"), 1);
  // The button is off until the window hides; the rotation has moved on.
  Mgr().ClickEventBt();
  // Calling the bar's handler while the window is still closing must not pay the same result a
  // second time.
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + pay);
  Run(1);
  EXPECT_EQ(M::EventState(), M::Waiting);
  EXPECT_EQ(M::EventIndex(), M::Event2);

  Restart();
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + pay);
  EXPECT_EQ(M::EventState(), M::Waiting);
}

TEST_F(SpecialEventWindowTest, OnlyAnEarnedAdvertFinishesEventOneAtTwiceTheBase) {
  ASSERT_TRUE(Start());
  Offer(M::Event1);
  TapBar();
  // The base reward is read while the offer is open, so the doubled result can be compared with
  // the value the player was shown.
  const int base = M::Event1Rwarde();
  Tap(P::btAdsFight);
  Reward("failed");
  auto* window = SpecialEventWindow::Instance;
  window->OnAdsComplete("failed");  // whatever the host says besides "success"
  window->OnAdsComplete("");
  // Three answers other than "success" have come in by now, one over the host channel and two
  // given to the window directly, and the offer stands as it was.
  EXPECT_EQ(M::EventState(), M::Offered);
  EXPECT_EQ(M::Event1IsAdsGet(), 0);

  Tap(P::btAdsFight);
  Reward("success");
  // An earned advert skips the run: the state goes from Offered straight to Finished.
  ASSERT_EQ(M::EventState(), M::Finished);
  // Rate 0 is the advert's own grade, apart from the 1 to 3 of a graded run. It also serves as the
  // index into the rate pictures, checked below.
  EXPECT_EQ(M::Event1Rate(), 0);
  EXPECT_EQ(M::Event1IsAdsGet(), 1);
  EXPECT_EQ(M::Event1GetRwarde(), 2 * base);
  Run(1);
  EXPECT_TRUE(Visible(P::Result1));
  EXPECT_EQ(window->iRate->sprite, SpecialEventWindow::spxRate[0]);
  EXPECT_EQ(Text(P::tReward1), Utils::BigNumberToString(2 * base));
  const double gold = DatasManager::PlayerGold();
  Tap(P::btGetReward1);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + 2 * base);
  // Collecting clears the mark, so the next event 1 does not start out as already finished by an
  // advert.
  EXPECT_EQ(M::Event1IsAdsGet(), 0);
}

TEST_F(SpecialEventWindowTest, EventTwosFeeIsCheckedAndPaidExactly) {
  ASSERT_TRUE(Start());
  DatasManager::SetPlayerHonor(1000);
  Offer(M::Event2);
  const std::int64_t fee = M::Event2JoinCost();
  // With a fee of 0, the purse one short of it would be negative and the refusal below would prove
  // nothing.
  ASSERT_GT(fee, 0);
  TapBar();
  ASSERT_TRUE(Shown());
  EXPECT_TRUE(Visible(P::Page2));
  EXPECT_EQ(Text(P::tJoinCost), Utils::BigNumberToString(fee));

  // One coin short: the join must be refused with a message, and the purse must stay untouched.
  DatasManager::SetPlayerGold(double(fee - 1));
  Tap(P::btJoin);
  EXPECT_EQ(LastToastText(), ResourcesManager::Text("key_136"));
  EXPECT_EQ(M::EventState(), M::Offered);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), double(fee - 1));

  // Exactly the fee is enough, so the comparison includes equality and the purse ends at 0.
  DatasManager::SetPlayerGold(double(fee));
  Tap(P::btJoin);
  EXPECT_EQ(M::EventState(), M::Running);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), 0);
  EXPECT_TRUE(Visible(P::viewTimeCount2));
  EXPECT_FALSE(Visible(P::viewBtJoin));
  Tap(P::Close);
  Run(1);

  // A restart keeps the run and charges nothing again.
  Restart();
  EXPECT_EQ(M::EventState(), M::Running);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), 0);
}

TEST_F(SpecialEventWindowTest, EventTwosResultShowsItsRankAndAnEarnedAdvertDoublesIt) {
  ASSERT_TRUE(Start());
  DatasManager::SetPlayerHonor(1000);
  Offer(M::Event2);
  DatasManager::SetPlayerGold(1e12);
  // Accepts the offer directly on the manager, so the window first opens on a run already under
  // way.
  Mgr().GetSpecialEvent();
  TapBar();
  // The reward it would pay now follows the honor between showings.
  const std::string now = Text(P::tReward2);
  EXPECT_EQ(now, "+" + Utils::BigNumberToString(M::GetEvent2Reward()));
  Tap(P::Close);
  Run(1);
  // Ten above the goal puts the honor into the top reward. The window has to work out its text
  // anew on opening instead of keeping the one from the first showing.
  DatasManager::SetPlayerHonor(M::Event2HonorHigh() + 10);
  TapBar();
  EXPECT_EQ(Text(P::tReward2), "+" + Utils::BigNumberToString(M::GetEvent2Reward()));
  Tap(P::Close);
  // Longer than a whole run, so the event is over whatever time the two showings took.
  Run(92);
  ASSERT_EQ(M::EventState(), M::Finished);
  const std::int64_t reward = M::Event2Rewarde();
  // Honor has not changed since the run ended, so the stored reward and a fresh calculation must
  // agree.
  EXPECT_EQ(reward, M::GetEvent2Reward());
  TapBar();
  EXPECT_TRUE(Visible(P::Result2));
  EXPECT_EQ(Text(P::tRank), "1") << "at or above the goal";
  EXPECT_EQ(Text(P::tGetRewardAds), ResourcesManager::Text("key_jiangliad") + " x2");

  const double gold = DatasManager::PlayerGold();
  SpecialEventWindow::Instance->OnAdsComplete("failed");
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold) << "no doubling without an earned advert";
  Tap(P::btGetReward2Ads);
  Reward("success");
  // The doubled sum is paid on the advert alone, without a tap on the plain collect button.
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + 2.0 * double(reward));
  Run(1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(M::EventState(), M::Waiting);
  EXPECT_EQ(M::EventIndex(), M::Event1);
}

}  // namespace
}  // namespace eventtests

namespace eventtests {
namespace {

// Both windows as the every-window walk sees the others: each path resolves, each button answers, no text shows a
// raw key, and every picture they name is in the sprite catalogue.
TEST_F(SpecialEventWindowTest, BothWindowsResolveAnswerAndNameOnlyShippedTextsAndSprites) {
  ASSERT_TRUE(Start());
  SoldierType1(true);
  AdventureAttr attr;
  attr.UUID = "0123456789abcdef0123456789abcdef";
  attr.AdvMonsterGroup = 1;
  attr.RewardType = 1;
  attr.RewardNum = 5;
  attr.pointIndex = 1;
  const std::pair<std::string_view, WindowArgs> openings[] = {{WindowNames::AdventureWindow, AdventureArgs({attr, {}})},
                                                              {WindowNames::SpecialEventWindow, {}}};
  for (const auto& [name, args] : openings) {
    SCOPED_TRACE(name);
    const auto& all = WindowKit::Windows();
    // Looks the window up in the list of registered ones, which also holds the node paths that its
    // code relies on.
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& w) { return w.name == name; });
    ASSERT_NE(it, all.end()) << "registered";
    auto* root = WindowNode(name, "");
    ASSERT_NE(root, nullptr);
    // Paths are resolved before the window is shown, so a renamed node is reported by its path and
    // not by a failure while opening.
    for (const auto& path : it->paths) EXPECT_NE(root->find(path), nullptr) << path;
    ASSERT_TRUE(WindowRegistry::ShowWindow(name, args));
    Run(0.1);
    ASSERT_TRUE(root->activeSelf());
    // Passing true takes in inactive children too, so buttons and texts on pages that are not
    // showing are checked as well.
    for (auto* b : root->getComponentsInChildren<engine::Button>(true))
      EXPECT_GT(b->onClick.listenerCount(), 0) << b->gameObject()->name();
    for (auto* t : root->getComponentsInChildren<engine::Text>(true))
      EXPECT_NE(t->text.rfind("key_", 0), 0u) << t->gameObject()->name() << ": " << t->text;
    // Each window is closed and given a second before the next one opens, so the two do not
    // overlap.
    root->getComponent<Window>()->CloseWindow();
    Run(1);
  }
  engine::Vec2 size;
  for (const char* sprite : SpecialEventWindow::spxRate)
    EXPECT_TRUE(engine::SpriteCatalogue::find(sprite, size)) << sprite;
  // The icon's picture is read from the window opened in the loop above, so this check has to come
  // after it.
  EXPECT_TRUE(engine::SpriteCatalogue::find(AdventureWindow::Instance->Icon->sprite, size));
}

}  // namespace
}  // namespace eventtests

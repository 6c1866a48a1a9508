// The HUD's periphery in the running game scene: the settings with the purchase restore, the debug window, the
// mystery carriage's chests and the egg-break uses, each reached by its real tap or call.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "academy/debug/DebugTools.h"
#include "academy/facilities/SceneShopMgr.h"
#include "academy/offers/EggBreak.h"
#include "academy/offers/MysteryStore.h"
#include "academy/scene/FacilityServices.h"
#include "bridge/BillingManager.h"
#include "bridge/NativeBridge.h"
#include "core/startup/GameManager.h"
#include "core/texts/ResourcesManager.h"
#include "core/windows/Openers.h"
#include "core/windows/WindowNames.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanShop.h"
#include "data/records/BeanSolider.h"
#include "data/records/BeanSystemInfo.h"
#include "data/tables/DataCarriage.h"
#include "data/tables/DataSolider.h"
#include "engine/kernel/HostChannel.h"
#include "engine/kernel/Log.h"
#include "engine/ui/Input.h"
#include "engine/values/Format.h"
#include "hud/offers/ADEggBrokenWindow.h"
#include "hud/offers/MySteryStoreWindow.h"
#include "hud/offers/PurchaseSucessWindow.h"
#include "hud/settings/DebugWindow.h"
#include "hud/settings/SettingWindow.h"
#include "kit/Layout.h"
#include "tests/hud/HudFixture.h"

namespace {

// Runs the settings, the debug window, the mystery store and the egg break inside a started game,
// with a scripted host giving the answers. Taps go through the scene's buttons, and the results
// are read from the records, the preferences and the window nodes. Where a disabled button would
// hide a rule, the window's method is called directly. Many checks hang on time: restores wait and
// time out, windows close after a delay, cooldowns run on the game clock, so the Run lengths are
// part of each test. Restarts show which changes really reached the store.
class PeripheryTest : public HudFixture {
 protected:
  // Set before any StartGame, because the advert taps of the mystery store and the egg break need
  // a loaded advert.
  PeripheryTest() { host.Answer("IsRewardAdLoaded", true); }
  static bool Shown(std::string_view window) {
    auto* n = WindowNode(window, "");
    return n && n->activeSelf();
  }
  static engine::GameObject* Node(std::string_view window, std::string_view path) { return WindowNode(window, path); }
  static std::string Text(std::string_view window, std::string_view path) { return TextAt(Node(window, path), path); }
  void Tap(std::string_view window, std::string_view path) { TapNode(Node(window, path), path); }
  // Delivers a message the way the host does, then runs a few frames so that its effect can be
  // checked at once.
  void Host(const std::string& method, const std::string& text) {
    engine::HostChannel::post(std::string(NativeBridge::Receiver), method, text);
    Run(0.05);
  }
  static BeanSystemInfo& System() { return *DatasManager::GetUserData<BeanSystemInfo>(); }
  static BeanShop& ShopRecord() { return *DatasManager::GetUserData<BeanShop>(); }
  // The node has to exist, as it is used without a check; only a missing Button component reads as
  // false.
  static bool Interactable(std::string_view window, std::string_view path) {
    auto* b = Node(window, path)->getComponent<engine::Button>();
    return b && b->interactable;
  }
  void OpenSettings() {
    auto* button = Hud("TopMenu/Setting");
    // The button is switched on first, so opening the settings does not depend on the HUD's
    // current state.
    button->setActive(true);
    TapNode(button, "TopMenu/Setting");
    Run(0.1);
    ASSERT_TRUE(Shown("SettingWindow"));
  }
};

// ---- settings ----

TEST_F(PeripheryTest, ALanguagePickStoresItsCodeAndRetranslatesAndTheSwitchesOutliveARestart) {
  ASSERT_TRUE(StartGame());
  engine::Lifetime life;
  std::vector<int> heard;
  ChangeNotify::LanguageModifyHandle().connect(life, [&](SystemLanguage l) { heard.push_back(int(l)); });
  OpenSettings();
  using P = SettingWindow::Path;
  EXPECT_TRUE(Node("SettingWindow", P::ArrowDown)->activeSelf());
  Tap("SettingWindow", P::Dropdown);
  ASSERT_TRUE(Node("SettingWindow", P::List)->activeSelf());
  EXPECT_TRUE(Node("SettingWindow", P::ArrowUp)->activeSelf());
  // Position 8 in the list stands for language code 22; the table test below holds the same pair.
  Tap("SettingWindow", SettingWindow::LanguagePath(8));
  EXPECT_EQ(int(System().Language()), 22);
  // Compared as a whole list, so a second announcement of the same pick would fail as well.
  EXPECT_EQ(heard, std::vector<int>{22});
  EXPECT_FALSE(Node("SettingWindow", P::List)->activeSelf());
  EXPECT_EQ(Text("SettingWindow", P::DropdownLabel), "日本語");

  // The starting states are read, not assumed, and each check expects their opposite.
  const bool music = System().IsOpenMusic(), sound = System().IsOpenSound();
  Tap("SettingWindow", P::Music);
  Tap("SettingWindow", P::Sound);
  EXPECT_EQ(System().IsOpenMusic(), !music);
  EXPECT_EQ(System().IsOpenSound(), !sound);
  Tap("SettingWindow", P::Contact);
  EXPECT_EQ(host.count("ContactUs"), 1u);
  SettingWindow::Instance->CloseWindow();
  Run(1);

  // No save is called in this test, so the pick and both switches must have been stored by the
  // taps or by closing the window.
  Restart();
  ASSERT_TRUE(StartGame());
  EXPECT_EQ(int(System().Language()), 22);
  EXPECT_EQ(System().IsOpenMusic(), !music);
  EXPECT_EQ(System().IsOpenSound(), !sound);
  OpenSettings();
  // The switches show the stored states at once.
  auto* musicOn = Node("SettingWindow", "Panel/Music/Switch/OnTxt");
  EXPECT_EQ(musicOn->activeSelf(), !music);
}

TEST_F(PeripheryTest, ListPositionsAndCodes) {
  struct Case {
    int position, code;
  };
  // Positions run from 0 to 9. Both sides beyond them, -1 and 10, fall back to code 10, the same
  // as position 2.
  for (const Case& c : {Case{0, 40}, Case{1, 41}, Case{2, 10}, Case{8, 22}, Case{9, 23}, Case{-1, 10}, Case{10, 10}})
    EXPECT_EQ(SettingWindow::LanguageCode(c.position), c.code) << c.position;
  EXPECT_EQ(SettingWindow::PositionOf(22), 8);
  EXPECT_EQ(SettingWindow::PositionOf(30), 0);  // Russian is not in the list
  // The lookups above are static and need no game; OnSwitch is called on the window and does.
  ASSERT_TRUE(StartGame());
  EXPECT_THROW(SettingWindow::Instance->OnSwitch(SlideButtonType(5), true), std::out_of_range);
}

TEST_F(PeripheryTest, ARestoreGivesBackEntitlementsOnlyAndItsRowGoesForGood) {
  ASSERT_TRUE(StartGame());
  OpenSettings();
  using P = SettingWindow::Path;
  // The row must be visible before the restore, or its disappearance below would prove nothing.
  ASSERT_TRUE(Node("SettingWindow", P::RestoreGo)->activeSelf());
  const double gems = DatasManager::PlayerGems(), gold = DatasManager::PlayerGold();
  Tap("SettingWindow", P::Restore);
  // The query is sent a moment after the tap, so the count is read only after this run.
  Run(0.3);
  ASSERT_EQ(host.count("QueryHistoryInApp"), 1u);
  EXPECT_EQ(Text("SettingWindow", P::RestoreTxt), ResourcesManager::Text("key_waiting"));
  Tap("SettingWindow", P::Restore);  // one query at a time
  Run(0.3);
  EXPECT_EQ(host.count("QueryHistoryInApp"), 1u);
  // The history is one comma-separated string: three permanent products and one gem pack, which
  // must be left out.
  const std::string history =
      BillingManager::ProductId("noadspack.1599") + "," + BillingManager::ProductId("offline4h.699") + "," +
      BillingManager::ProductId("offline10h.1499") + "," + BillingManager::ProductId("500gems.499");
  engine::Lifetime life;
  std::vector<std::string> restored;
  BillingManager::PaySuccessCallBack.connect(life, [&](const std::string& id, bool restore) {
    // Only calls flagged as a restore are collected, so a product delivered as an ordinary
    // purchase would be missing from the list.
    if (restore) restored.push_back(id);
  });
  Host("OnPurchaseHistoryResponse", nlohmann::json{{"skus", history}}.dump());
  // Every permanent product of the history reaches its handler as a restore; the gem pack does not.
  std::sort(restored.begin(), restored.end());
  std::vector<std::string> want = {BillingManager::ProductId("noadspack.1599"),
                                   BillingManager::ProductId("offline4h.699"),
                                   BillingManager::ProductId("offline10h.1499")};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(restored, want);
  // The no-ads pack gives back both of its items, just as buying it does, but without its gems.
  for (int g : {10, 17}) EXPECT_TRUE(ShopRecord().GetShopPackageIsBuy(g)) << g;
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems);  // neither the pack's gems nor the gem pack
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold);
  EXPECT_TRUE(System().IsRestore());
  // The row is hidden as soon as the answer is handled, and must still be hidden after the waiting
  // view has closed two seconds later.
  EXPECT_FALSE(Node("SettingWindow", P::RestoreGo)->activeSelf());
  Run(2);
  EXPECT_FALSE(Node("SettingWindow", P::Waiting)->activeSelf());
  EXPECT_FALSE(Node("SettingWindow", P::RestoreGo)->activeSelf());
  EXPECT_TRUE(Shown("PurchaseSucessWindow"));

  Restart();
  ASSERT_TRUE(StartGame());
  EXPECT_TRUE(ShopRecord().GetShopPackageIsBuy(10));
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems);
  OpenSettings();
  EXPECT_FALSE(Node("SettingWindow", P::RestoreGo)->activeSelf());
}

TEST_F(PeripheryTest, AnAnswerJustBeforeTheTimeOutStillHidesTheRestoreRow) {
  ASSERT_TRUE(StartGame());
  OpenSettings();
  using P = SettingWindow::Path;
  Tap("SettingWindow", P::Restore);
  // Follows the window's timing: 0.2 s until the query leaves, then 2.7 s of waiting. The answer
  // arrives at 2.9 s, and the next half second takes the test past the time-out.
  Run(0.2 + 2.7);
  Host("OnPurchaseHistoryResponse", nlohmann::json{{"skus", BillingManager::ProductId("offline1h.199")}}.dump());
  Run(0.5);  // the time-out fires before the hide
  // The time-out may still replace the text, but it must not undo the restore that has been
  // recorded.
  EXPECT_EQ(Text("SettingWindow", P::RestoreTxt), ResourcesManager::Text("key_timeout"));
  Run(2);
  EXPECT_FALSE(Node("SettingWindow", P::Waiting)->activeSelf());
  EXPECT_FALSE(Node("SettingWindow", P::RestoreGo)->activeSelf());  // it stayed before: a second restore
  EXPECT_TRUE(System().IsRestore());
}

TEST_F(PeripheryTest, NothingFoundOrNoAnswerKeepsTheRow) {
  ASSERT_TRUE(StartGame());
  OpenSettings();
  using P = SettingWindow::Path;
  Tap("SettingWindow", P::Restore);
  Run(0.3);
  // A gem pack is used up when bought and cannot be restored, so this history counts as nothing
  // found.
  Host("OnPurchaseHistoryResponse", nlohmann::json{{"skus", BillingManager::ProductId("80gems.099")}}.dump());
  EXPECT_EQ(Text("SettingWindow", P::RestoreTxt), ResourcesManager::Text("key_restore2"));
  Run(1);
  EXPECT_FALSE(Node("SettingWindow", P::Waiting)->activeSelf());
  EXPECT_TRUE(Node("SettingWindow", P::RestoreGo)->activeSelf());

  // Lets the first query's waiting time run out, so the time-out seen below belongs to the second
  // tap alone.
  Run(3);
  Tap("SettingWindow", P::Restore);
  // No answer is posted this time; 3.3 s is enough to pass the time-out.
  Run(3.3);
  EXPECT_EQ(Text("SettingWindow", P::RestoreTxt), ResourcesManager::Text("key_timeout"));
  Run(1.5);
  EXPECT_FALSE(Node("SettingWindow", P::Waiting)->activeSelf());
  EXPECT_TRUE(Node("SettingWindow", P::RestoreGo)->activeSelf());
  EXPECT_FALSE(System().IsRestore());
}

// ---- debug ----

TEST_F(PeripheryTest, TheDebugWindowOpensOnlyWithTheHostsSwitch) {
  ASSERT_TRUE(StartGame());
  EXPECT_FALSE(GameManager::ShowDebug);
  EXPECT_FALSE(Hud("Debug")->activeSelf());
  // The opener may return either value; what counts is that the window does not appear, now or a
  // few frames later.
  EXPECT_FALSE(OpenDebug() && Shown("DebugWindow"));
  Run(0.1);
  EXPECT_FALSE(Shown("DebugWindow"));

  Restart();
  // Given between Restart and StartGame, so the switch is already on when the new game comes up
  // and shows the button.
  host.Answer("RequestConfig", true);
  ASSERT_TRUE(StartGame());
  auto* button = Hud("Debug");
  ASSERT_TRUE(button->activeSelf());
  TapNode(button, "Debug");
  Run(0.1);
  EXPECT_TRUE(Shown("DebugWindow"));
  // The frame rate text needs some running time before there is anything to show.
  Run(0.5);
  EXPECT_EQ(Text("DebugWindow", DebugWindow::Path::Fps), GameManager::FPS);  // the game manager writes it
  EXPECT_NE(GameManager::FPS.find("fps"), std::string::npos);
}

TEST_F(PeripheryTest, DebugEntriesChangeTheGameAndBuildAllLeavesEverythingAtItsTop) {
  host.Answer("RequestConfig", true);
  ASSERT_TRUE(StartGame());
  ASSERT_TRUE(OpenDebug());
  Run(0.1);
  const double gold = DatasManager::PlayerGold(), gems = DatasManager::PlayerGems();
  // The tap adds the entry's own amount, one million gold. The direct call below passes its
  // amount, and a negative one takes away: -50 leaves 50 gems fewer.
  Tap("DebugWindow", Layout::Under(DebugWindow::EntryPath(WindowItemEnum::ADDGOLD), "Button"));
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + 1e6);
  DebugWindow::OnButtonClick(WindowItemEnum::ADDGEM, -50);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems - 50);
  Tap("DebugWindow", Layout::Under(DebugWindow::EntryPath(WindowItemEnum::TESTPersonHp), "Button"));
  const auto* soldiers = DatasManager::GetUserData<DataSolider>();
  // The entry only writes to the log, so the last line is compared with the value from the soldier
  // table.
  EXPECT_EQ(DebugWindow::Instance->LogLines().back(), engine::format("hp : {0}", soldiers->SoliderHp(1, 10)));
  // An entry without an action throws instead of being ignored, both for NONE and for a number
  // outside the enum.
  EXPECT_THROW(DebugWindow::OnButtonClick(WindowItemEnum::NONE, 1), std::out_of_range);
  EXPECT_THROW(DebugWindow::OnButtonClick(WindowItemEnum(99), 1), std::out_of_range);

  Tap("DebugWindow", Layout::Under(DebugWindow::EntryPath(WindowItemEnum::UpgradeAllToMax), "Button"));
  BeanChapter& chapter = *DatasManager::GetUserData<BeanChapter>();
  const DataBuilder& builders = *DatasManager::GetUserData<DataBuilder>();
  int classrooms = 0;
  // Every builder in the table must be built, but only classrooms are held to their highest level;
  // the other types leave the loop early.
  for (const Builder& row : builders.GetAllBuilder()) {
    EXPECT_TRUE(chapter.GetBuilderHasBuilded(row.Group)) << row.Group;
    if (builders.BuilderType(row.Group) != BuildType::ClassRoom) continue;
    ++classrooms;
    EXPECT_EQ(chapter.GetBuilderLevel(row.Group), builders.BuilderMaxLv(row.Group)) << row.Group;
  }
  // The level check sits behind a filter, so this proves that it ran at least once.
  EXPECT_GT(classrooms, 0);
  // Building everything also marks the eight guide steps, 0 to 7, as done in the preferences.
  for (int s = 0; s < 8; ++s) EXPECT_EQ(prefs->getInt(GuideStepName(GuideStep(s)), 0), 1) << s;

  Tap("DebugWindow", Layout::Under(DebugWindow::EntryPath(WindowItemEnum::UnlockAllSoldiers), "Button"));
  auto& soldierRecords = DatasManager::GetUserData<BeanSolider>()->GetSoldierAttrs();
  // An empty list would let the loop pass without checking a soldier.
  ASSERT_FALSE(soldierRecords.empty());
  for (const auto& r : soldierRecords) {
    EXPECT_TRUE(r.IsUnlock) << r.Group;
    // Unlocking brings each soldier to level 1 and no further, unlike the classrooms above.
    EXPECT_EQ(r.Level, 1) << r.Group;
  }
}

TEST_F(PeripheryTest, TheLogKeepsTheLastFiftyLinesAndShowsErrorsLoggedAnywhere) {
  host.Answer("RequestConfig", true);
  ASSERT_TRUE(StartGame());
  // Nothing opens the window in this test: it has to collect errors from the start of the game,
  // shown or not.
  ASSERT_NE(DebugWindow::Instance, nullptr);
  // Sixty errors against room for fifty: faults 0 to 9 drop out, so the first line kept is fault
  // 10 and the last is fault 59. The info line after them must not push out another.
  for (int i = 0; i < 60; ++i) engine::Log::error("fault " + std::to_string(i));
  engine::Log::info("not an error");
  const auto lines = DebugWindow::Instance->LogLines();
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines.front(), "Error: fault 10");
  EXPECT_EQ(lines.back(), "Error: fault 59");
}

// ---- the mystery store ----

class MysteryStoreTest : public PeripheryTest {
 protected:
  // The carriage's rewards as the test names them.
  static void Rewards(std::vector<CarriageRewardStruct> rewards) {
    // The loaded table is the game's own object; only its const view is handed out.
    auto& row = const_cast<DataCarriage*>(DatasManager::GetUserData<DataCarriage>())->AllDataCarriages.at(0);
    // Writes the first row of the carriage table, so the game must be started and the store not
    // yet opened, as the chests are dealt from it on opening. The list must hold three rewards;
    // its entries are read without a check.
    row.RewardType1 = rewards[0].rewardType;
    row.Reward1 = rewards[0].rewardNumber;
    row.RewardType2 = rewards[1].rewardType;
    row.Reward2 = rewards[1].rewardNumber;
    row.RewardType3 = rewards[2].rewardType;
    row.Reward3 = rewards[2].rewardNumber;
  }
  // The ready carriage tapped, as a player would: the store opens with the carriage's callback.
  void OpenStore() {
    auto* carriage = SceneShopMgr::Instance;
    ASSERT_NE(carriage, nullptr);
    // A carriage that is still waiting would not open the store, so this makes the reason for such
    // a failure plain.
    ASSERT_TRUE(carriage->CanGetRewarde());
    // The tap is only queued here and is delivered during the run that follows.
    engine::Input::tap(carriage->gameObject());
    Run(0.1);
    ASSERT_TRUE(Shown("MySteryStoreWindow"));
  }
  static bool CarriageReady() { return SceneShopMgr::Instance->CanGetRewarde(); }
  static MySteryStoreWindow& Store() { return *MySteryStoreWindow::Instance; }
};

TEST_F(MysteryStoreTest, TheChestsHoldGemsAndShareOfTheIncome) {
  ASSERT_TRUE(StartGame());
  // Type 1 is a plain number of gems, and type 0 a percentage of the income: 200 gives income * 2,
  // and 50 gives income / 2.
  Rewards({{1, 50}, {0, 200}, {0, 50}});
  const double income = DatasManager::Instance->AllBuildfInCome();
  // With no income the two gold chests would both hold 0 and the shares could not be told apart.
  ASSERT_GT(income, 0);
  OpenStore();
  std::vector<double> amounts;
  for (const auto& r : Store().CarriageRewardStructs) amounts.push_back(MysteryStore::Amount(r));
  // The deal may put the rewards into any chest, so only the sorted amounts can be compared.
  std::sort(amounts.begin(), amounts.end());
  std::vector<double> want = {50, income * 2, income / 2};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(amounts, want);
}

TEST_F(MysteryStoreTest, OnePickRevealsAllAndASecondPickIsRefused) {
  ASSERT_TRUE(StartGame());
  Rewards({{1, 50}, {0, 200}, {0, 50}});
  OpenStore();
  // The gem chest, wherever the deal put it.
  const auto& dealt = Store().CarriageRewardStructs;
  const int pick =
      int(std::find_if(dealt.begin(), dealt.end(), [](auto& r) { return r.rewardType == 1; }) - dealt.begin());
  // The search gives 3 when no chest holds gems, and that is not a valid chest to tap.
  ASSERT_LT(pick, 3);
  Tap("MySteryStoreWindow", MySteryStoreWindow::ChestPath(pick));
  Run(0.5);
  ASSERT_TRUE(Store().Revealed);
  EXPECT_EQ(Store().SelectIdx, pick);
  // All three icons turn visible, though only the picked chest carries the selected mark.
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(Node("MySteryStoreWindow", MySteryStoreWindow::ChestPart(i, "Image/Icon"))->activeSelf());
  EXPECT_TRUE(Node("MySteryStoreWindow", MySteryStoreWindow::ChestPart(pick, "Image/Selected"))->activeSelf());
  EXPECT_EQ(Text("MySteryStoreWindow", MySteryStoreWindow::ChestPart(pick, "Image/Number")), "x 50");
  // Knowing every reward, the player may not choose again.
  EXPECT_FALSE(Store().OnSelectClick((pick + 1) % 3));
  EXPECT_EQ(Store().SelectIdx, pick);

  const double gems = DatasManager::PlayerGems();
  // The pick alone pays nothing; the gems are added on confirming, and the carriage starts its
  // wait in the same step.
  Tap("MySteryStoreWindow", MySteryStoreWindow::Path::Confirm);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + 50);
  EXPECT_FALSE(CarriageReady());  // the carriage waits for its next turn
  Run(1);
  EXPECT_FALSE(Shown("MySteryStoreWindow"));

  // The reward and the carriage's wait were saved together: a restart pays nothing again.
  Restart();
  ASSERT_TRUE(StartGame());
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + 50);
  EXPECT_FALSE(CarriageReady());
}

TEST_F(MysteryStoreTest, AnEarnedAdvertPaysAllThreeOnceAndTheConfirmCannotPayMore) {
  ASSERT_TRUE(StartGame());
  Rewards({{1, 50}, {0, 200}, {0, 50}});
  OpenStore();
  const double gems = DatasManager::PlayerGems(), gold = DatasManager::PlayerGold();
  // Read before the advert, so that the expected gold rests on the income at the time of the deal.
  const double income = DatasManager::Instance->AllBuildfInCome();
  Tap("MySteryStoreWindow", MySteryStoreWindow::Path::WatchAd);
  // A failed advert pays nothing and leaves the carriage ready, so the player can try again.
  Host("OnRewardGet", "failed");
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems);
  EXPECT_TRUE(CarriageReady());
  Tap("MySteryStoreWindow", MySteryStoreWindow::Path::WatchAd);
  Host("OnRewardGet", "success");
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + 50);
  // Both gold chests are paid together: 200% and 50% make income * 2.5.
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + income * 2.5);
  EXPECT_FALSE(CarriageReady());
  EXPECT_FALSE(Interactable("MySteryStoreWindow", MySteryStoreWindow::Path::Confirm));
  Store().OnConfirm();  // in the 0.8 s before the close
  // A second success is handed straight to the window, as the paid state and not the button has to
  // stop it.
  Store().OnComplete("success");
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + 50);
  Run(1);
  EXPECT_FALSE(Shown("MySteryStoreWindow"));
}

TEST_F(MysteryStoreTest, ClosingEmptyHandedKeepsTheCarriageReadyAndTheNextOpeningDealsAgain) {
  ASSERT_TRUE(StartGame());
  Rewards({{1, 50}, {0, 200}, {0, 50}});
  OpenStore();
  // A chest is picked and revealed but never confirmed, so closing now must not use up the
  // carriage.
  Tap("MySteryStoreWindow", MySteryStoreWindow::ChestPath(1));
  Run(0.5);
  Tap("MySteryStoreWindow", MySteryStoreWindow::Path::btClose);
  Run(1);
  EXPECT_FALSE(Shown("MySteryStoreWindow"));
  EXPECT_TRUE(CarriageReady());
  // Works only because the carriage is still ready; OpenStore asserts that before it taps.
  OpenStore();
  EXPECT_FALSE(Store().Revealed);  // face down again, and a pick is taken
  EXPECT_TRUE(Store().OnSelectClick(0));
}

// ---- the egg break ----

TEST_F(PeripheryTest, EggFiveUsesAFreeStartWithACooldownThatOutlivesARestart) {
  host.Answer("RequestConfig", true);
  ASSERT_TRUE(StartGame());
  ASSERT_TRUE(OpenDebug());
  Run(0.1);
  Tap("DebugWindow", DebugWindow::Path::EggBreak);
  Run(0.1);
  ASSERT_TRUE(Shown("ADEggBrokenWindow"));
  using P = ADEggBrokenWindow::Path;
  // With all five uses left, the start is free: no advert button, no countdown, and the plain
  // start can be tapped.
  EXPECT_FALSE(Node("ADEggBrokenWindow", P::BeginAd)->activeSelf());
  EXPECT_TRUE(Interactable("ADEggBrokenWindow", P::Begin));
  EXPECT_FALSE(Node("ADEggBrokenWindow", P::StartTime)->activeSelf());
  Tap("ADEggBrokenWindow", P::Begin);
  // Checked in the saved preferences and not in memory, so the spent use is known to be stored
  // before the restart.
  EXPECT_EQ(prefs->saved().at(EggBreak::CountKey), engine::Prefs::Value(4));
  Run(1);
  EXPECT_FALSE(Shown("ADEggBrokenWindow"));

  Restart();
  // The host's answer is given again for the new game before it starts.
  host.Answer("RequestConfig", true);
  ASSERT_TRUE(StartGame());
  ASSERT_TRUE(OpenEggBroken());
  Run(0.1);
  EXPECT_EQ(EggBreak::Uses(), 4);
  // From four uses on the advert start is offered, while the free start stays visible but disabled
  // until the cooldown ends.
  EXPECT_TRUE(Node("ADEggBrokenWindow", P::BeginAd)->activeSelf());
  EXPECT_TRUE(Interactable("ADEggBrokenWindow", P::BeginAd));
  EXPECT_FALSE(Interactable("ADEggBrokenWindow", P::Begin));
  const std::string left = Text("ADEggBrokenWindow", P::StartTime);
  // Two texts are accepted, because a second of the thirty minutes may already have passed.
  EXPECT_TRUE(left == "00:30:00" || left == "00:29:59") << left;
  ADEggBrokenWindow::Instance->OnBegin();  // during the cooldown: nothing spent
  EXPECT_EQ(EggBreak::Uses(), 4);
  // A clock moved back never lengthens the cooldown past its full length.
  engine::Clock::advance(engine::TimeSpan::fromHours(-5));
  auto cooldown = EggBreak::CooldownLeft();
  // There is a value only while a cooldown runs, so this must hold before it is read.
  ASSERT_TRUE(cooldown);
  EXPECT_LE(cooldown->totalMinutes(), EggBreak::CooldownMinutes);
  // Counted from the clock that was moved back: 0.1 minute past a full cooldown is enough to end
  // it, with no need to make up the five hours.
  engine::Clock::advance(engine::TimeSpan::fromMinutes(EggBreak::CooldownMinutes + 0.1));
  EXPECT_FALSE(EggBreak::CooldownLeft());
  // Starting returns true and spends a use, taking the count from 4 to 3.
  EXPECT_TRUE(EggBreak::FreeStart());
  EXPECT_EQ(EggBreak::Uses(), 3);
}

TEST_F(PeripheryTest, EggAdvertsSpendAUseOnlyWhenEarnedAndNeverBelowNone) {
  ASSERT_TRUE(StartGame());
  // A single use is left, so one earned advert reaches the lower limit. It is set before the
  // window opens, which then shows the advert start.
  prefs->setInt(EggBreak::CountKey, 1);
  ASSERT_TRUE(OpenEggBroken());
  Run(0.1);
  using P = ADEggBrokenWindow::Path;
  Tap("ADEggBrokenWindow", P::BeginAd);
  Host("OnRewardGet", "failed");
  EXPECT_EQ(EggBreak::Uses(), 1);  // it used to spend one on any result
  EXPECT_TRUE(Shown("ADEggBrokenWindow"));
  Tap("ADEggBrokenWindow", P::BeginAd);
  Host("OnRewardGet", "success");
  EXPECT_EQ(EggBreak::Uses(), 0);
  Run(1);
  EXPECT_FALSE(Shown("ADEggBrokenWindow"));
  ASSERT_TRUE(OpenEggBroken());
  Run(0.1);
  // With no uses left the button stays visible but cannot be tapped.
  EXPECT_TRUE(Node("ADEggBrokenWindow", P::BeginAd)->activeSelf());
  EXPECT_FALSE(Interactable("ADEggBrokenWindow", P::BeginAd));
  // Calls the advert start past the disabled button; even an earned advert must leave the count at
  // 0 and not take it to -1.
  EggBreak::AdvertStart();
  Host("OnRewardGet", "success");
  EXPECT_EQ(EggBreak::Uses(), 0);
}

}  // namespace

// The battle's windows in the running game with the HUD's host: the rally window (level-up in gems, the way to the
// battlefield), the battle menu (dispatch quota and cooldown) and the war chest (once, twice after an advert, and
// kept when its window closes without taking it).
#include <map>
#include <string>

#include "academy/build/BuildMgr.h"
#include "academy/scene/AcademyScene.h"
#include "academy/soldiers/SoldierControl.h"
#include "academy/soldiers/SoldierManager.h"
#include "academy/soldiers/SoldierScene.h"
#include "battle/BattleMenu.h"
#include "battle/BattleScene.h"
#include "battle/BattlefieldManager.h"
#include "battle/EnemyBuildMgr.h"
#include "battle/RallyWindow.h"
#include "battle/WarRewardWindow.h"
#include "bridge/NativeBridge.h"
#include "core/effects/ZoomInOut.h"
#include "core/services/GuideServices.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "core/windows/WindowNames.h"
#include "core/windows/WindowRegistry.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanEntity.h"
#include "data/records/BeanSolider.h"
#include "data/tables/DataMonster.h"
#include "engine/kernel/HostChannel.h"
#include "engine/ui/Input.h"
#include "engine/values/Format.h"
#include "kit/WindowKit.h"
#include "tests/support/AllRoomsSave.h"
#include "tests/support/GameHarness.h"

namespace {

// Plays the battle's windows as a player would: the fixture boots the game on the all-rooms save,
// the tests tap window nodes and let time run, then compare texts, balances and the chapter's
// records. The accessors dereference game singletons, so StartGame must have succeeded before any
// of them is used. Restart saves and boots again, which shows what was really stored rather than
// only held in memory. The constant is the building id that the chapter, the price tables and the
// window arguments share.
constexpr int Rally = 10;

class BattleWindowsTest : public GameHarness {
 protected:
  BattleWindowsTest() {
    // The save is written while no runtime is alive, so the new one starts on the all-rooms data.
    runtime.reset();
    AllRoomsSave::Write(*prefs, {});
    runtime.emplace();
  }

  bool StartGame() {
    // Set before the boot, so code that asks about adverts during start-up already gets this
    // answer.
    host.Answer("IsRewardAdLoaded", true);
    const bool ok = Boot(
        [] {
          AcademyScene::Register();
          SoldierScene::Register();
          BattleScene::Register();
        },
        [] { return BattlefieldManager::Instance && RallyWindow::Instance && BattleMenu::Instance; });
    // Two soldier types to send.
    if (ok) {
      int n = 0;
      // Assigns the flag on every entry, so the first two types in list order are unlocked and the
      // later ones locked, whatever the save held.
      for (auto& a : DatasManager::GetUserData<BeanSolider>()->SoliderAttrs) a.IsUnlock = n++ < 2;
    }
    return ok;
  }
  // Saves first, because the new start reads only what was stored. Fetch singletons and window
  // nodes again afterwards instead of keeping pointers from before. StartGame also sets the
  // soldier unlocks anew.
  bool Restart() {
    DatasManager::Instance->BeanEntity()->Save();
    NewProcess();
    return StartGame();
  }

  static BattlefieldManager& Field() { return *BattlefieldManager::Instance; }
  static EnemyBuildMgr& Enemy() { return *EnemyBuildMgr::Instance; }
  static BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
  static const DataBuilder& Tables() { return *DatasManager::GetUserData<DataBuilder>(); }
  // The cost stands in the row of the level being reached, so going from level 2 to 3 costs
  // Price(3).
  static double Price(int level) { return Tables().GetRallyBuild(Rally, level)->CostNum; }
  // Takes the number of rows as the top level, which holds as long as the table has one row per
  // level, counted from 1.
  static int Highest() { return int(Tables().GetRallyBuildsByGroup(Rally).size()); }

  engine::GameObject* Rw(std::string_view path) { return WindowNode(WindowNames::RallyWindow, path); }
  engine::GameObject* Chest(std::string_view path) { return WindowNode(WindowNames::WarRewardWindow, path); }
  // The menu is reached through its own instance instead of the window lookup. An empty path means
  // its root, as in the two helpers above.
  engine::GameObject* Menu(std::string_view path) {
    auto* root = BattleMenu::Instance->gameObject();
    return path.empty() ? root : root->find(std::string(path));
  }

  // Calls the tap handler directly, so neither the camera nor hit testing plays a part; the wait
  // lets the window open.
  void OpenRally() {
    Field().onTap();
    Run(0.5);
  }

  // Every building of the standing set down: the fight is won and the box waits.
  void Win() {
    // Hits each building until it counts as destroyed. The cap ends the loop if hits stop having
    // an effect, so a broken fight fails a later check instead of hanging the run.
    for (auto& b : Enemy().ActiveSet()->builds)
      for (int n = 0; n < 100000 && !b->IsDestroy(); ++n) b->BeHit("attack", 4, 10);
  }
  // Posts the advert's result on the channel the native side uses, then runs briefly so that the
  // game can handle it.
  void Reward(const std::string& result) {
    engine::HostChannel::post(std::string(NativeBridge::Receiver), "OnRewardGet", result);
    Run(0.05);
  }
  // These soldiers join the waiting forces at the rally building. They are not yet on the
  // battlefield, so BattlefieldManager::soldiers stays empty until a dispatch.
  void StandBy(int rank, int count) {
    for (int i = 0; i < count; ++i)
      Field().AddForces(
          *SoldierManager::Instance->CreateSoldier(Field().transform().position(), SoldierRank(rank), false, false));
  }
};

// ---- Every window of the battle ----

TEST_F(BattleWindowsTest, EveryPathResolvesEveryButtonAnswersAndNoTextOrSpriteIsMissing) {
  ASSERT_TRUE(StartGame());
  StandBy(1, 1);
  Win();
  auto check = [](engine::GameObject* root) {
    for (auto* b : root->getComponentsInChildren<engine::Button>(true))
      EXPECT_GT(b->onClick.listenerCount(), 0) << b->gameObject()->name();
    for (auto* t : root->getComponentsInChildren<engine::Text>(true)) {
      // Searching from position 0 gives 0 only when the text starts with the prefix. A label still
      // showing "key_currmax" was never translated and fails here.
      EXPECT_NE(t->text.rfind("key_", 0), 0u) << t->gameObject()->name() << ": " << t->text;
      EXPECT_NE(t->text.rfind("Key_", 0), 0u) << t->gameObject()->name() << ": " << t->text;
    }
    // The pictures the battle names (a button's own picture is the kit's).
    engine::Vec2 size;
    for (auto* i : root->getComponentsInChildren<engine::Image>(true))
      if (!i->sprite.empty() && !i->gameObject()->getComponent<engine::Button>()) {
        // The size is only an output the lookup requires; what counts is whether the sprite is
        // found.
        EXPECT_TRUE(engine::SpriteCatalogue::find(i->sprite, size)) << i->gameObject()->name() << ": " << i->sprite;
      }
  };
  for (const auto& w : WindowKit::Windows()) {
    // The adventure and event windows open on their own arguments and are walked by their own test.
    if (w.name != WindowNames::RallyWindow && w.name != WindowNames::WarRewardWindow) continue;
    SCOPED_TRACE(w.name);
    auto* root = WindowNode(w.name, "");
    ASSERT_NE(root, nullptr);
    for (const auto& path : w.paths) EXPECT_NE(root->find(path), nullptr) << path;
    ASSERT_TRUE(WindowRegistry::ShowWindow(w.name, WindowArgs{Rally}));
    // Long enough for the chest to pass its flash frame, since its buttons stay hidden before
    // that.
    Run(1.5);
    ASSERT_TRUE(root->activeSelf());
    check(root);
    if (auto* window = root->getComponent<Window>()) window->CloseWindow();
    Run(1.0);
  }
  // The menu is not among the windows walked above, so it is shown and checked on its own.
  BattleMenu::Instance->ShowOrHolden(true);
  Run(0.1);
  check(Menu(""));
}

// ---- Rally window ----

TEST_F(BattleWindowsTest, ATapOnTheRallyBuildingShowsItsLevelCapacityAndRows) {
  ASSERT_TRUE(StartGame());
  StandBy(1, 2);
  OpenRally();
  ASSERT_TRUE(Rw("")->activeSelf());
  const int level = Chapter().GetBuilderLevel(Rally);
  EXPECT_EQ(TextAt(Rw(RallyWindow::Path::LvTxt), "LvTxt"), engine::format("Lv.{0}/{1}", level, Highest()));
  EXPECT_EQ(TextAt(Rw(RallyWindow::Path::CurrentNumber), "CurrentNumber"),
            engine::format(ResourcesManager::Text("key_currmax"), Tables().RallyBuildHasSoliderNum(Rally, level)));
  // Needs a saved level below the highest, because the expected text is worked out from the next
  // level's capacity.
  EXPECT_EQ(TextAt(Rw(RallyWindow::Path::NextNumber), "NextNumber"),
            engine::format(ResourcesManager::Text("key_nextmax"), Tables().RallyBuildHasSoliderNum(Rally, level + 1)));
  EXPECT_EQ(TextAt(Rw(Layout::Under(RallyWindow::RowPath(1), SoliderItem::Path::OtherNumTxt)), "row 1"), "2");
  EXPECT_FALSE(
      Rw(Layout::Under(RallyWindow::RowPath(1), SoliderItem::Path::SelfBtn))->getComponent<ButtonEx>()->interactable)
      << "the rally window's rows cannot be pressed";
}

TEST_F(BattleWindowsTest, TheLevelUpPaysItsGemPriceOnceAndOneGemLessChangesNothing) {
  ASSERT_TRUE(StartGame());
  const int level = Chapter().GetBuilderLevel(Rally);
  const double price = Price(level + 1);
  DatasManager::SetPlayerGems(price - 1);
  OpenRally();
  EXPECT_FALSE(Rw(RallyWindow::Path::LvUpBtn)->getComponent<ButtonEx>()->interactable);
  // Goes past the button so that the handler itself has to refuse; a check in the button's state
  // alone would not be enough.
  RallyWindow::Instance->OnLvUpClick();  // a tap the greyed button would not take
  EXPECT_EQ(Chapter().GetBuilderLevel(Rally), level);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), price - 1);

  DatasManager::SetPlayerGems(price);
  // The balance was changed behind the open window, so the button must be brought up to date
  // before it can take the tap.
  RallyWindow::Instance->Refresh();
  TapNode(Rw(RallyWindow::Path::LvUpBtn), "LvUpBtn");
  EXPECT_EQ(Chapter().GetBuilderLevel(Rally), level + 1);
  // Exactly the price was in hand, so a correct single payment leaves nothing.
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), 0);
  EXPECT_EQ(TextAt(Rw(RallyWindow::Path::LvTxt), "LvTxt"), engine::format("Lv.{0}/{1}", level + 1, Highest()));

  ASSERT_TRUE(Restart());
  EXPECT_EQ(Chapter().GetBuilderLevel(Rally), level + 1);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), 0) << "nothing charged again";
}

TEST_F(BattleWindowsTest, AtTheHighestLevelTheFinishMarkStandsInPlaceOfTheLevelUp) {
  ASSERT_TRUE(StartGame());
  Chapter().SetBuilderLevel(Rally, Highest());
  OpenRally();
  EXPECT_FALSE(Rw(RallyWindow::Path::LvUpBtn)->activeSelf());
  EXPECT_TRUE(Rw(RallyWindow::Path::FinishGo)->activeSelf());
  // With no further level to price, the cost label keeps showing the price of the highest level
  // itself.
  EXPECT_EQ(TextAt(Rw(RallyWindow::Path::LvUpCost), "LvUpCost"),
            Utils::BigNumberToString(engine::truncateToInt64(Price(Highest()))));
  // Only asks that the upgrade is refused, not for which reason.
  EXPECT_NE(RallyLevelAction(Rally).Validate(), UpgradeRefusal::None);
}

// Fight mode and the menu's visibility have to change together, both on entering and on going
// home.
TEST_F(BattleWindowsTest, TheFightButtonClosesTheWindowShowsTheBattleMenuAndEntersFightMode) {
  ASSERT_TRUE(StartGame());
  OpenRally();
  TapNode(Rw(RallyWindow::Path::FightingBtn), "FightingBtn");
  Run(0.5);
  EXPECT_FALSE(RallyWindow::Instance->IsWindowShowed);
  EXPECT_TRUE(BuildMgr::IsFighting);
  EXPECT_TRUE(Menu("")->activeSelf());
  TapNode(Menu(BattleMenu::Path::GoHome), "GoHome");
  EXPECT_FALSE(BuildMgr::IsFighting);
  EXPECT_FALSE(Menu("")->activeSelf());
}

TEST_F(BattleWindowsTest, TheAssaultFlagOfAnUnbuiltRallyGroundTakesNoTap) {
  ASSERT_TRUE(StartGame());
  Chapter().SetBuilderHasBuilded(Rally, false);
  Chapter().SetBuilderLevel(Rally, 0);
  auto* flag = Field().btAssault->gameObject();
  // The flag has to be visible, otherwise a tap without effect would prove nothing.
  ASSERT_TRUE(flag->activeInHierarchy());
  // Input taps are hit-tested on screen, so the camera is brought to the flag and given a second
  // to arrive.
  ZoomInOut::Instance->FocusTargetWithScale(flag->transform(), 8);
  Run(1);
  engine::Input::tap(flag);
  Run(0.5);
  EXPECT_FALSE(BuildMgr::IsFighting);
  EXPECT_FALSE(Menu("")->activeSelf());
  // The level stays at 0, so this flag alone makes the difference between the two taps.
  Chapter().SetBuilderHasBuilded(Rally, true);
  engine::Input::tap(flag);
  Run(0.5);
  EXPECT_TRUE(BuildMgr::IsFighting) << "built, the same tap starts the fight";
}

// ---- Battle menu ----

TEST_F(BattleWindowsTest, TheQuotaRunsOutAtItsLastDispatchAndComesBackAfterTheCooldown) {
  ASSERT_TRUE(StartGame());
  Chapter().SetBuilderLevel(Rally, 3);
  // Eight soldiers are more than the quota, so the presses end at the quota and not for want of
  // soldiers. The two assertions below keep this true if the tables change.
  StandBy(1, 8);
  auto& menu = *BattleMenu::Instance;
  menu.ShowOrHolden(true);
  Run(0.1);
  const int quota = menu.HasSoliderConst;
  ASSERT_GT(quota, 0);
  ASSERT_LT(quota, 8);
  const auto row = Layout::Under(BattleMenu::RowPath(1), SoliderItem::Path::SelfBtn);
  for (int i = 0; i < quota; ++i) TapNode(Menu(row), "row 1");
  EXPECT_EQ(int(BattlefieldManager::soldiers.size()), quota) << "the last dispatch of the quota still leaves";
  EXPECT_TRUE(menu.IsCooling());
  EXPECT_FALSE(Menu(row)->getComponent<ButtonEx>()->interactable);
  // Going home and coming back must not refill the quota or shorten the wait.
  TapNode(Menu(BattleMenu::Path::GoHome), "GoHome");
  menu.ShowOrHolden(true);
  Run(0.1);
  EXPECT_FALSE(Menu(row)->getComponent<ButtonEx>()->interactable) << "re-entering during the cooldown";
  Run(menu.CDTimeConst + 1.0);
  EXPECT_FALSE(menu.IsCooling());
  EXPECT_EQ(menu.HasSolider, quota);
  EXPECT_TRUE(Menu(row)->getComponent<ButtonEx>()->interactable);
}

TEST_F(BattleWindowsTest, LeavingBeforeAnyDispatchStartsNoCooldownAndAfterOneItDoes) {
  ASSERT_TRUE(StartGame());
  StandBy(1, 3);
  auto& menu = *BattleMenu::Instance;
  menu.ShowOrHolden(true);
  // Opened and closed with the whole quota unused, which is the one way of leaving that costs
  // nothing here.
  menu.ShowOrHolden(false);
  Run(0.1);
  EXPECT_FALSE(menu.IsCooling());
  menu.ShowOrHolden(true);
  Run(0.1);
  TapNode(Menu(Layout::Under(BattleMenu::RowPath(1), SoliderItem::Path::SelfBtn)), "row 1");
  menu.ShowOrHolden(false);
  Run(0.1);
  EXPECT_TRUE(menu.IsCooling());
  EXPECT_EQ(menu.HasSolider, 0) << "the rest of the quota is lost";
}

// Nobody is put on standby here while the quota is still full, so a press that does nothing must
// not use up a dispatch.
TEST_F(BattleWindowsTest, APressOnATypeWithoutStandbySoldiersDoesNothing) {
  ASSERT_TRUE(StartGame());
  auto& menu = *BattleMenu::Instance;
  menu.ShowOrHolden(true);
  Run(0.1);
  const int left = menu.HasSolider;
  TapNode(Menu(Layout::Under(BattleMenu::RowPath(1), SoliderItem::Path::SelfBtn)), "row 1");
  EXPECT_EQ(menu.HasSolider, left);
  EXPECT_TRUE(BattlefieldManager::soldiers.empty());
}

// The guide as the battle menu sees it: whether a step runs, and the heads handed to it by index.
struct HeadsGuide : IGuide {
  bool running = false;
  std::map<int, engine::GameObject*> heads;
  int events = 0;
  // Installs itself for as long as it lives and leaves no guide behind. The tests create it after
  // StartGame, so it hears only from windows opened later.
  HeadsGuide() { GuideServices::Install(this); }
  ~HeadsGuide() override { GuideServices::Install(nullptr); }
  bool IsRunGuide() const override { return running; }
  // Counts only "Click", so other events the game sends during a step do not disturb the total.
  void SendEvent(std::string_view e) override { events += e == "Click" ? 1 : 0; }
  void SetFightSoldierUI(int index, engine::GameObject* head) override { heads[index] = head; }
};

TEST_F(BattleWindowsTest, TheBattleMenuHandsTheGuideTheHeadOfEachTypeAndTheRallyWindowNone) {
  ASSERT_TRUE(StartGame());
  HeadsGuide guide;
  OpenRally();
  EXPECT_TRUE(guide.heads.empty()) << "the rally window's rows cannot be pressed";
  TapNode(Rw(RallyWindow::Path::FightingBtn), "FightingBtn");
  Run(0.5);
  ASSERT_TRUE(BuildMgr::IsFighting);
  for (int group : {1, 2}) {
    SCOPED_TRACE(group);
    ASSERT_EQ(guide.heads.count(group), 1u);
    // The head is the row's own button object, the same node a press would land on.
    EXPECT_EQ(guide.heads[group], Menu(Layout::Under(BattleMenu::RowPath(group), SoliderItem::Path::SelfBtn)));
  }
}

TEST_F(BattleWindowsTest, DuringATutorialStepAHeadCountsDownFromTwoAndSendsNobody) {
  ASSERT_TRUE(StartGame());
  HeadsGuide guide;
  guide.running = true;
  Chapter().SetBuilderLevel(Rally, 3);
  StandBy(1, 1);
  auto& menu = *BattleMenu::Instance;
  menu.ShowOrHolden(true);
  Run(0.1);
  // With a quota of two or less, the cooldown could stop the presses and hide what the guide does.
  ASSERT_GT(menu.HasSoliderConst, 2) << "the quota lets both presses through";
  const auto row = BattleMenu::RowPath(1);
  auto shown = [&] {
    return Menu(Layout::Under(row, SoliderItem::Path::SoliderNum))->getComponent<engine::Text>()->text;
  };
  // Only one soldier stands by, yet the head shows 2: during a step the number is the tutorial's
  // own count.
  EXPECT_EQ(shown(), "2");
  for (const char* next : {"1", "0"}) {
    TapNode(Menu(Layout::Under(row, SoliderItem::Path::SelfBtn)), "row 1");
    EXPECT_EQ(shown(), next);
  }
  EXPECT_EQ(guide.events, 2);
  EXPECT_TRUE(BattlefieldManager::soldiers.empty()) << "the guide puts its own fighters on the field";
  // The waiting soldier is still there, so the presses took nobody from the forces either.
  EXPECT_EQ(BattlefieldManager::GetRankForcesCount(SoldierRank(1)), 1);
}

// ---- War chest ----

class WarChestTest : public BattleWindowsTest {
 protected:
  // The box tapped after a victory, and the chest's flash frame reached.
  void OpenChest() {
    Win();
    Field().ClickGetRewardeBox();
    Run(1.5);
  }
};

TEST_F(WarChestTest, TheChestShowsItsLinesAtTheFlashFrameAndPaysThemOnce) {
  ASSERT_TRUE(StartGame());
  // Written out instead of calling OpenChest, because the state shortly after the tap, before the
  // flash frame, is checked too.
  Win();
  Field().ClickGetRewardeBox();
  Run(0.1);
  ASSERT_TRUE(Chest("")->activeSelf());
  EXPECT_FALSE(Chest(WarRewardWindow::Path::viewButton)->activeSelf()) << "before the flash frame";
  Run(1.5);
  ASSERT_TRUE(Chest(WarRewardWindow::Path::viewButton)->activeSelf());
  // Rebuilds the chest from the enemy base's level to get the expected contents, before the
  // payment changes anything.
  const WarChest chest(EnemyBuildMgr::CurrEnemyHqLv());
  const double gold = DatasManager::PlayerGold(), gems = DatasManager::PlayerGems();
  TapNode(Chest(WarRewardWindow::Path::Confirm), "Confirm");
  double coins = 0, gemsWon = 0;
  // Sums per slot, so a kind that fills two slots counts twice. The slot's own amount is left
  // aside in favour of Amount(kind).
  for (const auto& [kind, amount] : chest.Slots()) {
    if (kind == WarChest::Coins) coins += chest.Amount(kind);
    if (kind == WarChest::Gems) gemsWon += chest.Amount(kind);
  }
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + coins);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + gemsWon);
  Run(0.5);
  EXPECT_FALSE(WarRewardWindow::Instance->IsWindowShowed);
  EXPECT_EQ(Enemy().EnemyHqState(), 1) << "the rebuild waits its 5 s";
  ASSERT_TRUE(Restart());
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + coins) << "nothing paid twice";
  EXPECT_FALSE(Enemy().IsBoxWaiting());
}

TEST_F(WarChestTest, OnlyAnAdvertReportedAsASuccessPaysTheChestTwice) {
  ASSERT_TRUE(StartGame());
  OpenChest();
  const WarChest chest(EnemyBuildMgr::CurrEnemyHqLv());
  const double gold = DatasManager::PlayerGold();
  TapNode(Chest(WarRewardWindow::Path::btAdsConfirm), "btAdsConfirm");
  // A failed advert must leave the window open and the gold unchanged, so that the player can try
  // again.
  Reward("failed");
  EXPECT_TRUE(WarRewardWindow::Instance->IsWindowShowed);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold);
  TapNode(Chest(WarRewardWindow::Path::btAdsConfirm), "btAdsConfirm");
  Reward("success");
  double coins = 0;
  for (const auto& [kind, amount] : chest.Slots())
    if (kind == WarChest::Coins) coins += chest.Amount(kind);
  // Twice in total, not twice on top: with 30 coins in the chest the balance rises by 60.
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + 2 * coins);
}

TEST_F(WarChestTest, AChestClosedWithoutTakingWaitsOnTheMapAgainAndSurvivesARestart) {
  ASSERT_TRUE(StartGame());
  OpenChest();
  const double gold = DatasManager::PlayerGold();
  WarRewardWindow::Instance->CloseWindow();  // the backdrop
  // Seven seconds outlast the 5 s wait before a rebuild, so a base still in state 0 shows that
  // none was started.
  Run(7);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold);
  EXPECT_TRUE(Field().btRewardeBox->activeSelf());
  EXPECT_TRUE(Enemy().IsBoxWaiting());
  EXPECT_EQ(Enemy().EnemyHqState(), 0) << "no rebuild while the chest waits";
  ASSERT_TRUE(Restart());
  // Fetched after the restart, since the box belongs to the newly built scene.
  auto* box = Field().btRewardeBox.get();
  ASSERT_TRUE(box->activeSelf());
  // Tapped where it stands on the map.
  ZoomInOut::Instance->FocusTargetWithScale(box->transform(), 8);
  Run(1);
  // This tap goes through the input, unlike the direct call in OpenChest, so the box must really
  // be reachable on the map.
  engine::Input::tap(box);
  Run(1.5);
  ASSERT_TRUE(WarRewardWindow::Instance->IsWindowShowed);
  TapNode(Chest(WarRewardWindow::Path::Confirm), "Confirm");
  EXPECT_GT(DatasManager::PlayerGold(), gold) << "the kept chest pays once taken";
}

}  // namespace

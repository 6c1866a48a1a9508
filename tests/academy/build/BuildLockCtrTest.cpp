// Build flags (looks, the paid build, refusals, language changes, save and reload), region locks and the road block.
#include "academy/build/BuildLockCtr.h"

#include "core/util/Utils.h"
#include "data/buildings/DataBuilder.h"
#include "data/records/BeanSolider.h"
#include "data/records/FullSave.h"
#include "tests/academy/AcademyFixture.h"

namespace {

// Each test builds a flag on an unbuilt room, changes the currencies or presses a button, and then
// checks the flag's look, the chapter record and the balance. The buttons are pressed through
// their click events, so a press also reaches a button whose look is hidden.
class BuildLockCtrTest : public AcademyFixture {
 protected:
  // An unbuilt room with its flag: both looks, both buttons, a name label and the two value labels.
  BuildLockCtr* MakeFlag(int buildId) {
    // Every flag uses the same tree name whatever its building id. The costs, honor and names
    // checked here are looked up by id.
    room = MakeRoom(buildId, SoldierTreeName::S1Room2);
    auto* obj = room->gameObject();
    room->viewLock = engine::GameObject::create("viewLock", obj);
    auto* flagObj = engine::GameObject::create("BuildFlag", room->viewLock.get());
    auto* flag = flagObj->addComponent<BuildLockCtr>();
    flag->viewLackHoner = engine::GameObject::create("viewLackHoner", flagObj);
    flag->viewCanBuild = engine::GameObject::create("viewCanBuild", flagObj);
    flag->skeletonBuild = engine::GameObject::create("skeletonBuild", flagObj);
    flag->btLackClick = engine::RectTransform::create("btLack", flag->viewLackHoner.get())
                            ->gameObject()
                            ->addComponent<engine::Button>();
    flag->btBuildClick = engine::RectTransform::create("btBuild", flag->viewCanBuild.get())
                             ->gameObject()
                             ->addComponent<engine::Button>();
    flag->tBuildName.emplace_back(
        engine::RectTransform::create("name", flagObj)->gameObject()->addComponent<NewTextEx>());
    flag->tNeedHonerValue = engine::RectTransform::create("honor", flagObj)->gameObject()->addComponent<engine::Text>();
    flag->tCostValue = engine::RectTransform::create("cost", flagObj)->gameObject()->addComponent<engine::Text>();
    // The room must know its flag before the step below, because the flag is set up from the
    // room's start.
    room->buildLockCtr = flag;
    Step(0.05);  // the room's start sets the flag up
    return flag;
  }
  static const DataBuilder& Data() { return *DatasManager::GetUserData<DataBuilder>(); }
  // Invoking the event skips hit testing and visibility. The tests rely on this to press the build
  // button while the honor look is showing.
  void Press(BuildLockCtr* flag, bool build) { (build ? flag->btBuildClick : flag->btLackClick)->onClick.invoke(); }
  // The room of the latest MakeFlag call; a test that makes several flags sees only the last one
  // here.
  TestRoom* room = nullptr;
};

TEST_F(BuildLockCtrTest, AFlagShowsNameHonorAndCostAndSwitchesLooksWithTheCurrencies) {
  auto* flag = MakeFlag(6);
  double cost = Data().BuilderBuildCost(6);
  // A price of 0 would make the "one less" case below meaningless, so the row has to carry a real
  // cost.
  ASSERT_GT(cost, 0);
  EXPECT_EQ(flag->tCostValue->text, Utils::BigNumberToString(std::int64_t(cost)));
  EXPECT_EQ(flag->tNeedHonerValue->text, Utils::BigNumberToString(Data().BuilderNeedHonor(6)));
  EXPECT_EQ(flag->tBuildName[0]->LanguageKey(), Data().GetBuilderTips(6));

  // The flag reacts to the balance change itself; no frame is stepped between setting the gold and
  // checking the look.
  DatasManager::SetPlayerGold(cost - 1);
  // Being short of gold does not bring up the honor look. Honor picks between the two looks, while
  // gold changes the price colour and the build animation within the second one.
  EXPECT_TRUE(flag->viewCanBuild->activeSelf());
  EXPECT_FALSE(flag->viewLackHoner->activeSelf());
  EXPECT_EQ(flag->tCostValue->color, flag->cRed);
  EXPECT_FALSE(flag->skeletonBuild->activeSelf());
  // A balance equal to the cost already counts as enough, so the comparison includes the exact
  // amount.
  DatasManager::SetPlayerGold(cost);
  EXPECT_EQ(flag->tCostValue->color, flag->cNormal);
  EXPECT_TRUE(flag->skeletonBuild->activeSelf());
}

TEST_F(BuildLockCtrTest, ExactlyEnoughGoldBuildsLeavingNoneAndTheBuildSurvivesARestart) {
  auto* flag = MakeFlag(6);
  double cost = Data().BuilderBuildCost(6);
  DatasManager::SetPlayerGold(cost);
  // The variable's address serves as the key under which the writer is added and removed; its
  // value is never used.
  int soldiers = 0;
  // The writer stands in for the soldiers' part of a full save. Finding its entry in the stored
  // preferences shows that the build triggered a save of everything and not just of the chapter.
  FullSave::AddWriter(&soldiers, [] { engine::Prefs::current().setString("SoldierState", "[]"); });
  Press(flag, true);
  // The key is the address of a local variable, so the writer must be removed before the test
  // ends. It also keeps the later steps from writing the soldiers' entry again.
  FullSave::RemoveWriter(&soldiers);
  EXPECT_TRUE(prefs->saved().count("SoldierState")) << "the build's save carries the soldiers";
  EXPECT_TRUE(Chapter().GetBuilderHasBuilded(6));
  // The balance was exactly the cost, so 0 means the price was taken once and in full.
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  EXPECT_FALSE(room->viewLock->activeSelf());
  EXPECT_EQ(guide.events, std::vector<std::string>{"ClickBuildRoom"});
  EXPECT_EQ(sounds.count("ui_button_basic"), 1);
  ASSERT_EQ(host.count("Event_coin_use"), 1u);
  EXPECT_NE(RecordingHost::line(host.calls("Event_coin_use")[0]).find("room_build"), std::string::npos);

  // A second press never pays again.
  DatasManager::SetPlayerGold(cost);
  // The gold was refilled first, so the second press is turned down because the building stands
  // and not for lack of money.
  Press(flag, true);
  EXPECT_EQ(DatasManager::PlayerGold(), cost);
  EXPECT_EQ(host.count("Event_coin_use"), 1u);

  // The build, the payment and the soldiers' state were saved in one full save: a new process continues with all.
  Restart();
  EXPECT_TRUE(Chapter().GetBuilderHasBuilded(6));
  // The refill before the second press was not followed by a save, so the reloaded balance is the
  // 0 stored with the build.
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  // A finished build starts at level 1, and that level is part of the same save.
  EXPECT_EQ(Chapter().GetBuilderLevel(6), 1);
}

TEST_F(BuildLockCtrTest, TooLittleGoldOrHonorRefusesAndChangesNothing) {
  auto* flag = MakeFlag(7);
  double cost = Data().BuilderBuildCost(7);
  int honor = Data().BuilderNeedHonor(7);
  ASSERT_GT(honor, 0);
  // Honor is one short while the gold is twice the cost, so honor alone can cause the refusals
  // that follow.
  DatasManager::SetPlayerHonor(honor - 1);
  DatasManager::SetPlayerGold(cost * 2);
  EXPECT_TRUE(flag->viewLackHoner->activeSelf());
  EXPECT_FALSE(flag->viewCanBuild->activeSelf());
  Press(flag, false);
  Press(flag, true);  // honor is checked before the price even from the build button
  // One error sound for each of the two presses: the honor button and the build button both refuse
  // aloud.
  EXPECT_EQ(sounds.count("clickError"), 2);
  EXPECT_FALSE(Chapter().GetBuilderHasBuilded(7));
  EXPECT_EQ(DatasManager::PlayerGold(), cost * 2);

  DatasManager::SetPlayerHonor(honor);
  // Now the honor is exactly enough and the gold is one short, which isolates the price check.
  DatasManager::SetPlayerGold(cost - 1);
  Press(flag, true);
  EXPECT_EQ(sounds.count("clickError"), 3);
  EXPECT_FALSE(Chapter().GetBuilderHasBuilded(7));
  EXPECT_EQ(DatasManager::PlayerGold(), cost - 1);
  // A refused build must leave no trace outside the flag either: no guide event and no report of
  // spent coins.
  EXPECT_TRUE(guide.events.empty());
  EXPECT_EQ(host.count("Event_coin_use"), 0u);
  // The flag belongs to building 7, so a click carrying id 5 is ignored. The error count staying
  // at 3 shows that it is not even treated as a refusal.
  flag->OnClickBuildFlag(5);
  EXPECT_EQ(sounds.count("clickError"), 3);
}

TEST_F(BuildLockCtrTest, BuildingElevenIsFreeAndTheFreeTextFollowsTheLanguage) {
  auto* flag = MakeFlag(11);
  EXPECT_EQ(flag->BuildCost(), 0);
  EXPECT_EQ(flag->tCostValue->text, GameServices::GetLanguage("key_free"));
  // The text and the key are overwritten by hand, so the checks below pass only if the language
  // change writes both again.
  flag->tCostValue->text = "stale";
  flag->tBuildName[0]->Languagekey = "stale";
  ChangeNotify::OnLanguageModify(10);
  EXPECT_EQ(flag->tCostValue->text, GameServices::GetLanguage("key_free"));
  EXPECT_EQ(flag->tBuildName[0]->LanguageKey(), Data().GetBuilderTips(11));
  double gold = DatasManager::PlayerGold();
  Press(flag, true);
  EXPECT_TRUE(Chapter().GetBuilderHasBuilded(11));
  // The gold is compared with the balance before the press, so the check holds whatever amount the
  // fixture starts with.
  EXPECT_EQ(DatasManager::PlayerGold(), gold);
}

TEST_F(BuildLockCtrTest, BuildingsSevenEightAndThirteenStartTheirGuideSteps) {
  struct Case {
    int buildId;
    GuideStep step;
  };
  // Building 6 is the counter-example. Guide1 in its row only marks that no step is expected; it
  // is not a step that should start.
  for (const Case& c : {Case{7, GuideStep::GuideHolywater}, Case{8, GuideStep::GuideAdvanced},
                        Case{13, GuideStep::GuideBar}, Case{6, GuideStep::Guide1}}) {
    SCOPED_TRACE(c.buildId);
    // The fake guide collects steps over the whole test, so it is emptied for each case, and a
    // fresh flag with its own room follows.
    guide.started.clear();
    auto* flag = MakeFlag(c.buildId);
    // Both currencies are set far above any requirement, so each press builds and only the guide
    // step differs.
    DatasManager::SetPlayerHonor(1e9);
    DatasManager::SetPlayerGold(1e12);
    Press(flag, true);
    ASSERT_TRUE(Chapter().GetBuilderHasBuilded(c.buildId));
    if (c.step == GuideStep::Guide1)
      EXPECT_TRUE(guide.started.empty());
    else
      EXPECT_EQ(guide.started, std::vector<GuideStep>{c.step});
  }
}

// The locks read the chapter when they start and again when a matching change is announced.
// Writing a building's record alone does not move them, so each test changes the data first and
// then sends the notification.
class RegionLockTest : public AcademyFixture {
 protected:
  RegionLockClr* MakeLock(LockBuild builds) {
    engine::BuildScope scope;
    auto* obj = engine::GameObject::create("RegionLock");
    auto* lock = obj->addComponent<RegionLockClr>();
    lock->lockBuilds = std::move(builds);
    lock->buildLock = engine::GameObject::create("wall", obj);
    return lock;
  }
};

TEST_F(RegionLockTest, AWallStandsOnceItsHeadsAreBuiltUntilTheFirstWalledBuildingIs) {
  // The first list holds the heads and the second the walled buildings; the two flags choose the
  // wall behaviour here and the build lock behaviour in the next test.
  auto* lock = MakeLock({{"5", "6"}, {"7", "8"}, true, false});
  Step(0.05);
  EXPECT_FALSE(lock->buildLock->activeSelf());  // 6 is not built
  Chapter().SetBuilderHasBuilded(6, true);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::BuilderBuild);
  // Marking 6 as built is enough to raise the wall, so building 5, the other head, already stands
  // in a fresh chapter.
  EXPECT_TRUE(lock->buildLock->activeSelf());
  // Building 8 is enough although 7 is still missing: the wall falls with any one of the walled
  // buildings and does not wait for all of them.
  Chapter().SetBuilderHasBuilded(8, true);
  // This notification carries the building's id and the earlier one carried nothing; the lock has
  // to update on both forms.
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::BuilderBuild, std::vector<int>{8});
  EXPECT_FALSE(lock->buildLock->activeSelf());
}

TEST_F(RegionLockTest, ABuildLockShowsOnceAllItsBuildingsStandAndAnEmptyListNever) {
  auto* lock = MakeLock({{}, {"1", "6"}, false, true});
  // "All buildings stand" is trivially true for an empty list, so this case needs its own rule: a
  // lock without buildings stays hidden.
  auto* empty = MakeLock({{}, {}, false, true});
  Step(0.05);
  EXPECT_FALSE(lock->buildLock->activeSelf());
  Chapter().SetBuilderHasBuilded(6, true);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::GoldChange);  // another kind: no update
  // The data already allows the lock to show at this point. It stays hidden because a gold change
  // is not a reason to look again.
  EXPECT_FALSE(lock->buildLock->activeSelf());
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::BuilderBuild);
  EXPECT_TRUE(lock->buildLock->activeSelf());
  EXPECT_FALSE(empty->buildLock->activeSelf());
}

TEST_F(RegionLockTest, TheRoadBlockLiftsWhenWarriorTwoIsUnlockedAndStaysLiftedAfterARestart) {
  auto* block = engine::GameObject::create("RoadBlock");
  block->addComponent<RoadBlockCtr>();
  Step(0.05);
  EXPECT_TRUE(block->activeSelf());
  auto* soldiers = DatasManager::GetUserData<BeanSolider>();
  soldiers->SetSoliderIsUnlock(2, true);
  // Warrior 2 is already unlocked here, yet the block stays because the notification names warrior
  // 3. The id sent with the change has to match as well.
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::RefreshWarBlock, 3);
  EXPECT_TRUE(block->activeSelf());
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::RefreshWarBlock, 2);
  EXPECT_FALSE(block->activeSelf());

  // The unlock is saved explicitly, since the restart continues from stored data and would lose a
  // change held only in memory.
  soldiers->Save();
  Restart();
  auto* again = engine::GameObject::create("RoadBlock");
  again->addComponent<RoadBlockCtr>();
  Step(0.05);
  // No notification was sent to the new block. It reads the unlock when it starts and hides by
  // itself.
  EXPECT_FALSE(again->activeSelf());
}

}  // namespace

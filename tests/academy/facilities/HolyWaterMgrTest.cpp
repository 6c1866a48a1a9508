#include "academy/facilities/HolyWaterMgr.h"

#include <functional>
#include <utility>
#include <vector>

#include "data/buildings/DataBuilder.h"
#include "data/records/FullSave.h"
#include "tests/academy/FacilityFixture.h"

namespace holy_water_mgr_test {

class HolyWaterMgrTest : public facility_fixture::FacilityFixture {
 protected:
  HolyWaterMgrTest() {
    Chapter().SetBuilderLevel(28, 1);
    manager->SaveBeanEntity();
    perMinute = DatasManager::GetUserData<DataBuilder>()->SpecialBuildGetNumber(28, 1);
    cap = DatasManager::GetUserData<DataBuilder>()->SpecialBuildGetNumberMax(28, 1);
  }

  HolyWaterMgr* MakeFountain() {
    engine::BuildScope scope;
    auto* obj = engine::GameObject::create("Fountain");
    auto* f = obj->addComponent<HolyWaterMgr>();
    button = View("collect", false);
    bar = engine::GameObject::create("bar")->addComponent<engine::Image>();
    label = Label("value");
    f->iGetRewarde = button;
    f->imgProgress = bar;
    f->tValue = label;
    return f;
  }
  // The scene ends: the fountain stores its earning.
  void EndScene(HolyWaterMgr* f) {
    engine::destroy(f->gameObject());
    runtime->step(1.0 / 60);
  }
  void SetGuideDone() {
    engine::Prefs::current().setInt("GuideHolywater", 1);
    engine::Prefs::current().save();
  }

  double perMinute = 0, cap = 0;
  engine::GameObject* button = nullptr;
  engine::Image* bar = nullptr;
  engine::Text* label = nullptr;
};

TEST_F(HolyWaterMgrTest, DoesNotFillBeforeItsTutorialStepIsDone) {
  auto* f = MakeFountain();
  Step(120);
  EXPECT_EQ(f->Earning(), 0);
  EXPECT_FALSE(button->activeSelf());
  f->onTap();
  EXPECT_TRUE(windows.opened.empty());
}

TEST_F(HolyWaterMgrTest, FillsASixtiethOfTheMinuteProductionEverySecondUpToTheCap) {
  ASSERT_GT(perMinute, 0);
  SetGuideDone();
  auto* f = MakeFountain();
  Step(30.5);  // the first step at start, then one a second
  EXPECT_NEAR(f->Earning(), 31 * perMinute / 60, 1e-4);
  EXPECT_FALSE(button->activeSelf());
  Step(31);
  EXPECT_TRUE(button->activeSelf());  // a minute's production has gathered
  Step(1);
  EXPECT_NEAR(bar->fillAmount(), f->Earning() / cap, 1e-4);  // the bar follows in 0.2 s
  EXPECT_EQ(label->text, "+0");

  EndScene(f);
  engine::Prefs::current().setFloat("HolyWaterEarning", float(cap - 0.001));
  auto* again = MakeFountain();
  Step(5);
  EXPECT_FLOAT_EQ(again->Earning(), float(cap));
  EXPECT_EQ(label->text, "+" + std::to_string(int(cap)));
}

TEST_F(HolyWaterMgrTest, EarningOutlastsARestartAndIsCollectedOnce) {
  SetGuideDone();
  auto* f = MakeFountain();
  Step(100);
  const float before = f->Earning();
  ASSERT_GT(before, 0);
  EndScene(f);
  Restart();
  f = MakeFountain();
  runtime->step(1.0 / 60);
  const float resumed = f->Earning();
  EXPECT_GE(resumed, before);  // continues from the stored earning
  EXPECT_LT(resumed, before + 2 * perMinute / 60);
  Step(300);
  const auto whole = std::int64_t(f->Earning());
  ASSERT_GE(whole, 1);
  const double runes = DatasManager::PlayerRunes();
  f->ClickGetRewarde();
  EXPECT_DOUBLE_EQ(DatasManager::PlayerRunes(), runes + double(whole));  // the fraction is dropped
  EXPECT_EQ(f->Earning(), 0);
  EXPECT_EQ(bar->fillAmount(), 0);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(Tail(host.calls("Event_rune_get"), 2), "\"fountain\"," + engine::json::formatDouble(double(whole)));
  EXPECT_EQ(guide.events, (std::vector<std::string>{"ClickHolywater"}));

  // The process dies before the scene ends: the runes stay and the emptied fountain does not pay them again.
  Restart();
  EXPECT_DOUBLE_EQ(DatasManager::PlayerRunes(), runes + double(whole));
  f = MakeFountain();
  runtime->step(1.0 / 60);
  EXPECT_LT(f->Earning(), 2 * perMinute / 60);
}

TEST_F(HolyWaterMgrTest, ButtonAtStartNeedsMoreThanAMinutesProduction) {
  SetGuideDone();
  engine::Prefs::current().setFloat("HolyWaterEarning", float(perMinute) + 0.01f);
  auto* f = MakeFountain();
  runtime->step(1.0 / 60);
  EXPECT_TRUE(button->activeSelf());
  EndScene(f);

  engine::Prefs::current().setInt("GuideHolywater", 0);
  engine::Prefs::current().setFloat("HolyWaterEarning", 30);
  MakeFountain();
  runtime->step(1.0 / 60);
  EXPECT_FALSE(button->activeSelf());  // the tutorial flag is needed too
}

TEST_F(HolyWaterMgrTest, TutorialFillsToAHundredAtOnce) {
  auto* f = MakeFountain();
  runtime->step(1.0 / 60);
  f->AddEarning(true);
  EXPECT_EQ(f->Earning(), 100);
  EXPECT_TRUE(button->activeSelf());
  EXPECT_EQ(label->text, "+100");
  runtime->step(0.3);
  EXPECT_EQ(bar->fillAmount(), 1);
}

// The tutorial's fill of 100 lies above level 2's limit of 96: the upgrade reads the new rate and caps the earning.
TEST_F(HolyWaterMgrTest, UpgradeChangesTheRateAndCapsTheEarningAtTheNewLimit) {
  auto* f = MakeFountain();
  runtime->step(1.0 / 60);
  f->AddEarning(true);
  auto* builder = DatasManager::GetUserData<DataBuilder>();
  const double newCap = builder->SpecialBuildGetNumberMax(28, 2);
  ASSERT_LT(newCap, 100);
  Chapter().SetBuilderLevel(28, 2);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::UpgradeWater);
  EXPECT_FLOAT_EQ(f->CurrRunesValue(), float(builder->SpecialBuildGetNumber(28, 2)));
  EXPECT_FLOAT_EQ(f->ResultNumMax(), float(newCap));
  EXPECT_FLOAT_EQ(f->Earning(), float(newCap));
  EXPECT_EQ(label->text, "+" + std::to_string(int(newCap)));
  const double runes = DatasManager::PlayerRunes();
  f->ClickGetRewarde();
  EXPECT_DOUBLE_EQ(DatasManager::PlayerRunes(), runes + int(newCap));

  // Below the limit an upgrade leaves the earning as it is.
  SetGuideDone();
  Step(10);
  const float gathered = f->Earning();
  ASSERT_GT(gathered, 0);
  Chapter().SetBuilderLevel(28, 3);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::UpgradeWater);
  EXPECT_FLOAT_EQ(f->Earning(), gathered);
}

// A fountain that stood unbuilt at the scene's start fills at its first level's rate as soon as it is built, by the
// flag's notice or by the build list's; the tutorial's fill above that level's cap is left as it is.
TEST_F(HolyWaterMgrTest, BuiltDuringPlayItFillsAtItsFirstLevelsRateAtOnce) {
  const std::vector<std::pair<const char*, std::function<void()>>> notices = {
      {"the flag's", [] { ChangeNotify::OnDataModifyHandle(ChangeNotifys::BuilderBuild); }},
      {"the build list's", [] { ChangeNotify::OnDataModifyHandle(ChangeNotifys::BuilderBuild, std::vector<int>{28}); }},
  };
  SetGuideDone();
  for (const auto& [name, notice] : notices) {
    SCOPED_TRACE(name);
    Chapter().SetBuilderLevel(28, 0);
    engine::Prefs::current().setFloat("HolyWaterEarning", 0);
    auto* f = MakeFountain();
    Step(61);
    EXPECT_EQ(f->Earning(), 0);  // unbuilt: nothing to fill with

    Chapter().SetBuilderLevel(28, 1);
    notice();
    EXPECT_FLOAT_EQ(f->CurrRunesValue(), float(perMinute));
    EXPECT_FLOAT_EQ(f->ResultNumMax(), float(cap));
    Step(61);
    EXPECT_NEAR(f->Earning(), perMinute, perMinute / 20);
    EXPECT_TRUE(button->activeSelf());
    f->AddEarning(true);
    notice();  // another building built later
    EXPECT_EQ(f->Earning(), 100);
    EndScene(f);
  }
}

// Every full save carries the earning: a process killed after one resumes from it, not from the last scene end.
TEST_F(HolyWaterMgrTest, EveryFullSaveCarriesTheEarningSoAKillLosesNothingSaved) {
  SetGuideDone();
  auto* f = MakeFountain();
  Step(100);
  const float saved = f->Earning();
  ASSERT_GT(saved, 0);
  FullSave::WriteAll();  // what a full save does before it commits
  manager->SaveBeanEntity();
  engine::Prefs::current().save();
  Step(20);  // gathered after the save: lost by the kill
  Restart();
  f = MakeFountain();
  runtime->step(1.0 / 60);
  EXPECT_GE(f->Earning(), saved);
  EXPECT_LT(f->Earning(), saved + 2 * perMinute / 60);

  // Once the fountain is gone it writes nothing more.
  EndScene(f);
  engine::Prefs::current().setFloat("HolyWaterEarning", 7);
  FullSave::WriteAll();
  EXPECT_FLOAT_EQ(engine::Prefs::current().getFloat("HolyWaterEarning", 0), 7);
}

TEST_F(HolyWaterMgrTest, TapOpensTheSpecialWindowOnceTheStepIsDone) {
  SetGuideDone();
  auto* f = MakeFountain();
  BuildMgr::IsFighting = true;
  f->onTap();
  EXPECT_TRUE(windows.opened.empty());
  BuildMgr::IsFighting = false;
  f->onTap();
  EXPECT_EQ(windows.opened, (std::vector<OpenedWindow>{{"SpecialWindow", {28}}}));
  EXPECT_EQ(sounds.count("clickbtn"), 1);
}

}  // namespace holy_water_mgr_test

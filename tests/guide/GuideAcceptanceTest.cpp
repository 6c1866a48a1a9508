// The tutorial as a new player meets it: a player who taps only what the guide points at gets through the first
// step from a fresh install; quitting in the middle starts it over with what a start-over keeps.
#include <algorithm>

#include "academy/rewards/MainQuest.h"
#include "academy/soldiers/SoldierManager.h"
#include "core/audio/SoundManager.h"
#include "core/windows/WindowNames.h"
#include "core/windows/WindowRegistry.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanShop.h"
#include "data/records/BeanSystemInfo.h"
#include "tests/guide/GuideFixture.h"

namespace {

class GuideAcceptanceTest : public GuideFixture {};

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

TEST_F(GuideAcceptanceTest, APlayerTappingOnlyWhatTheGuidePointsAtFinishesTheFirstStepFromAFreshInstall) {
  ASSERT_TRUE(StartGame());
  runtime->step(Frame);
  ASSERT_TRUE(Running());
  EXPECT_EQ(GuideServices::CurrGuideStep(), GuideStep::Guide1);

  // The daily sign-in is refused while the step runs, and opens on its own once it ends.
  auto* signIn = WindowRegistry::Find(WindowNames::SignInWindow);
  ASSERT_NE(signIn, nullptr);
  bool signInDuringTheStep = false;
  const auto taps = PlayUntil(
      [&] {
        signInDuringTheStep = signInDuringTheStep || signIn->IsWindowShowed;
        return false;
      },
      900);
  EXPECT_FALSE(Running()) << "stuck at task " << StuckAt() << " after " << taps.size() << " taps";
  EXPECT_TRUE(Done(GuideStep::Guide1));
  EXPECT_EQ(prefs->saved().count("Guide1"), 1u) << "the flag reaches the disk at once";
  // It pointed at the campus and at the windows, and the player followed.
  EXPECT_TRUE(Contains(taps, "dialog"));
  EXPECT_TRUE(Contains(taps, "Room_1"));
  EXPECT_TRUE(Contains(taps, "Room_5"));
  EXPECT_TRUE(Contains(taps, "LvUpBtn"));
  EXPECT_TRUE(Contains(taps, "Close"));
  // The main quest: its button, the task's text, then its reward and close, or its go button.
  const auto quest = std::find(taps.begin(), taps.end(), "TaskBtn");
  ASSERT_NE(quest, taps.end());
  const auto info = std::find(quest, taps.end(), "MainTaskInfo");
  ASSERT_NE(info, taps.end());
  const auto get = std::find(info, taps.end(), "GetReward");
  EXPECT_TRUE(get != taps.end() ? std::find(get, taps.end(), "Close") != taps.end()
                                : std::find(info, taps.end(), "Goto") != taps.end());
  EXPECT_FALSE(WindowRegistry::Find(WindowNames::MainTaskWindow)->IsWindowShowed);

  EXPECT_FALSE(signInDuringTheStep);
  Run(0.5);
  EXPECT_TRUE(signIn->IsWindowShowed) << "the sign-in opens once the first step is over";

  // The game goes on from here: a restart keeps the academy and starts no step.
  const double gold = DatasManager::PlayerGold();
  DatasManager::Instance->SaveBeanEntity();
  engine::Prefs::current().save();
  ASSERT_TRUE(Restart());
  runtime->step(Frame);
  EXPECT_FALSE(Running());
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold);
}

// The first quest task already finished when the step reaches the quest window: the finger goes to the reward, then
// to the window's close, not to the go button.
TEST_F(GuideAcceptanceTest, AFinishedFirstQuestTaskIsTakenAndTheWindowClosedInTheFirstStep) {
  ASSERT_TRUE(StartGame());
  runtime->step(Frame);
  ASSERT_TRUE(Running());
  auto pointsAt = [](const char* name) {
    auto* t = Pointing();
    auto* target = t ? t->Target->get() : nullptr;
    return target && target->name() == name;
  };
  PlayUntil([&] { return pointsAt("TaskBtn"); }, 900);
  ASSERT_TRUE(pointsAt("TaskBtn")) << "stuck at task " << StuckAt();
  ASSERT_EQ(MainQuest::Position(), 0);
  Chapter().SetMainTaskFinish(MainQuest::Current()->Group, true);
  const double gold = DatasManager::PlayerGold();
  const auto taps = PlayStep(120);
  EXPECT_FALSE(Running()) << "stuck at task " << StuckAt();
  EXPECT_TRUE(Done(GuideStep::Guide1));
  EXPECT_TRUE(Contains(taps, "GetReward"));
  EXPECT_TRUE(Contains(taps, "Close"));
  EXPECT_FALSE(Contains(taps, "Goto"));
  EXPECT_EQ(MainQuest::Position(), 1) << "the reward moved the chain on";
  EXPECT_GT(DatasManager::PlayerGold(), gold);
  EXPECT_FALSE(WindowRegistry::Find(WindowNames::MainTaskWindow)->IsWindowShowed);
}

TEST_F(GuideAcceptanceTest, QuittingDuringTheFirstStepStartsItOverAndKeepsPurchasesLifetimeValueAndSettings) {
  ASSERT_TRUE(StartGame());
  runtime->step(Frame);
  ASSERT_TRUE(Running());
  PlayStep(20);  // into the step: the recruit walks
  ASSERT_TRUE(Running());
  ASSERT_FALSE(Done(GuideStep::Guide1));
  // What a start-over keeps: the shop record (a purchase), the lifetime values and the settings; the chapter goes.
  DatasManager::SetPlayerGold(123456);
  DatasManager::Instance->SaveBeanEntity();
  auto& store = engine::Prefs::current();
  auto edit = [&](const std::string& key, const std::string& from, const std::string& to) {
    std::string text = store.getString(key);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << key << ": " << text;
    store.setString(key, text.replace(at, from.size(), to));
  };
  edit(BeanShop::Key, "\"IsBuy\":false", "\"IsBuy\":true");
  edit(BeanSystemInfo::Key, "\"IsOpenMusic\":true", "\"IsOpenMusic\":false");
  store.setString("LtvScore", "2.5");
  store.setString("LtvIap", "9.99");
  store.save();
  const std::string shop = store.getString(BeanShop::Key), settings = store.getString(BeanSystemInfo::Key);

  ASSERT_TRUE(Restart());
  runtime->step(Frame);
  ASSERT_TRUE(Running()) << "the first step runs again";
  EXPECT_EQ(GuideServices::CurrGuideStep(), GuideStep::Guide1);
  auto* dialog = ActiveTask<DialogNode>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->DialogTextKey, "key_guide1_1") << "from its first line";
  EXPECT_NE(DatasManager::PlayerGold(), 123456) << "the chapter started over";
  EXPECT_EQ(engine::Prefs::current().getString(BeanShop::Key), shop);
  EXPECT_EQ(engine::Prefs::current().getString("LtvScore"), "2.5");
  EXPECT_EQ(engine::Prefs::current().getString("LtvIap"), "9.99");
  EXPECT_EQ(engine::Prefs::current().getString(BeanSystemInfo::Key), settings);
  EXPECT_FALSE(DatasManager::GetUserData<BeanSystemInfo>()->IsOpenMusic()) << "the settings are in force";
}

TEST_F(GuideAcceptanceTest, AFreshInstallHoldsTheRecruitsAndTheWindowsForTheFirstStep) {
  ASSERT_TRUE(StartGame());
  runtime->step(Frame);
  ASSERT_TRUE(Running());
  ASSERT_NE(SoundManager::Instance, nullptr);
  EXPECT_FLOAT_EQ(SoundManager::Instance->MusicSource->volume(), GuideMgr::GuideMusicVolume);
  EXPECT_TRUE(UiNode("GuideMgr/viewGuide")->activeInHierarchy());
  EXPECT_FALSE(engine::Input::multiTouchEnabled());
  ASSERT_NE(BuildMgr::Instance->mtCamera.get(), nullptr);
  EXPECT_TRUE(BuildMgr::Instance->mtCamera->isGuideShowing);
  // The recruit timer waits for the step's own spawn, however long the welcome is read.
  Run(30);
  EXPECT_EQ(AliveSoldiers(), 0);
  EXPECT_TRUE(DialogShown());
  engine::Input::tap(Dialog());
  Run(10);
  engine::Input::tap(Dialog());
  Run(0.5);
  EXPECT_GE(AliveSoldiers(), 1) << "the tutorial's own soldier came";
}

TEST_F(GuideAcceptanceTest, WithTheSkipSwitchNoStepEverStarts) {
  ASSERT_TRUE(StartGame(/*skipGuide=*/true));
  Run(5);
  EXPECT_FALSE(Running());
  EXPECT_TRUE(Done(GuideStep::Guide1));
  GuideServices::DoStartGuide(GuideStep::GuideBar);
  EXPECT_FALSE(Running());
  EXPECT_FALSE(Done(GuideStep::GuideBar)) << "nothing is written either";
  EXPECT_FALSE(UiNode("GuideMgr/viewGuide")->activeInHierarchy());
}

}  // namespace

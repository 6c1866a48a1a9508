/*
 * Checks how a building window takes its arguments and follows the player's balance, then how a
 * row of finger markers and a floating income label behave. Two stub windows count redraws in
 * place of drawing prices, one through Refresh and one through RefreshItems. The fixture puts a
 * stub on a new node and steps one frame; a test then opens it, lets the clock run and changes the
 * balance through DatasManager. Results are read from the counters and from the size of the
 * ChangeNotify signal.
 */
#include "kit/BuildingWindow.h"

#include <gtest/gtest.h>

#include "engine/kernel/Log.h"
#include "engine/presentation/Tween.h"
#include "kit/FloatInCome.h"
#include "tests/academy/AcademyFixture.h"

namespace {

class UpgradeWindow : public BuildingWindow<UpgradeWindow> {
 public:
  // Stays 0 until OnShowSetData runs, so a refused opening can be told from one that passed a
  // nonzero id.
  int BuildID = 0;
  int refreshes = 0;
  void Refresh() override { ++refreshes; }

 protected:
  void OnShowSetData(const WindowArgs& args) override { BuildID = WindowArgInt(args, 0); }
};

// A window written before Refresh(): its price redraw still follows the balance.
class OlderWindow : public BuildingWindow<OlderWindow> {
 public:
  int redraws = 0;

 protected:
  void RefreshItems() override { ++redraws; }
};

class BuildingWindowTest : public AcademyFixture {
 protected:
  template <class W = UpgradeWindow>
  W* Make(const std::string& name = "UpgradeWindow") {
    auto* obj = engine::RectTransform::create(name)->gameObject();
    engine::RectTransform::create("Panel", obj);
    auto* w = obj->addComponent<W>();
    runtime->step(1.0 / 60);
    return w;
  }
};

TEST_F(BuildingWindowTest, ArgumentsThatAreNoIntegersAreRefusedWithAClearErrorAndOpenNothing) {
  auto* w = Make();
  engine::Log::Capture log;
  w->ShowWindow({5, std::string("two")});
  // The predicate is constantly false, so runUntil simply spends the full 0.1 s.
  runtime->runUntil(0.1, [] { return false; });
  EXPECT_FALSE(w->IsWindowShowed);
  EXPECT_EQ(w->BuildID, 0);
  // The index in the message counts from 0: "two" is the second value and is named argument 1.
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "UpgradeWindow.ShowWindow refused: argument 1 is not an integer"));
  // The digit string "6" and the whole double 2.0 both pass as integers, and the earlier refusal
  // does not stop the same window from opening.
  w->ShowWindow({std::string("6"), 2.0});
  runtime->runUntil(0.1, [] { return false; });
  EXPECT_TRUE(w->IsWindowShowed);
  EXPECT_EQ(w->BuildID, 6);
}

TEST_F(BuildingWindowTest, PricesFollowGoldAndHonorOnlyWhileShown) {
  auto* w = Make();
  DatasManager::SetPlayerGold(10);
  EXPECT_EQ(w->refreshes, 0) << "hidden";
  w->ShowWindow({5});
  runtime->runUntil(0.1, [] { return false; });
  DatasManager::SetPlayerGold(20);
  DatasManager::SetPlayerHonor(3);
  DatasManager::SetPlayerGems(3);
  // Gold and honor give one refresh each and gems none; the total of 2 also shows that opening
  // does not go through Refresh.
  EXPECT_EQ(w->refreshes, 2);
}

TEST_F(BuildingWindowTest, APaymentRedrawsTheShownWindowOnceAndNoneOfFiftyHiddenOnes) {
  // Taken before any window exists, so the counts below are relative and handlers already
  // connected do not matter.
  const std::size_t listeners = ChangeNotify::DataModifyHandleSingle().size();
  std::vector<UpgradeWindow*> windows;
  for (int i = 0; i < 50; ++i) windows.push_back(Make("UpgradeWindow_" + std::to_string(i)));
  EXPECT_EQ(listeners, ChangeNotify::DataModifyHandleSingle().size()) << "no handler for a hidden window";
  auto redrawn = [&] {
    int n = 0;
    for (auto* w : windows) n += w->refreshes;
    return n;
  };
  // One less than the current balance is a real change whatever gold the fixture starts with.
  DatasManager::SetPlayerGold(DatasManager::PlayerGold() - 1);
  EXPECT_EQ(0, redrawn());

  auto* shown = windows[17];
  shown->ShowWindow({5});
  runtime->runUntil(0.1, [] { return false; });
  EXPECT_EQ(listeners + 1, ChangeNotify::DataModifyHandleSingle().size());
  DatasManager::SetPlayerGold(DatasManager::PlayerGold() - 1);
  EXPECT_EQ(1, shown->refreshes);
  EXPECT_EQ(1, redrawn()) << "only the shown one";

  shown->CloseWindow();
  runtime->runUntil(0.1, [] { return false; });
  EXPECT_EQ(listeners, ChangeNotify::DataModifyHandleSingle().size());
  DatasManager::SetPlayerGold(DatasManager::PlayerGold() - 1);
  EXPECT_EQ(1, redrawn()) << "hidden again";
}

TEST_F(BuildingWindowTest, AWindowWithTheOlderPriceRedrawStillFollowsTheBalanceWhileShown) {
  auto* w = Make<OlderWindow>("OlderWindow");
  DatasManager::SetPlayerGold(10);
  w->ShowWindow({5});
  runtime->runUntil(0.1, [] { return false; });
  DatasManager::SetPlayerHonor(4);
  // The total is 1 because neither the gold set while hidden nor the opening itself calls
  // RefreshItems.
  EXPECT_EQ(1, w->redraws);
}

TEST(TaskFinger, TheFingerOfTheNamedRowShowsAndTheOthersHide) {
  engine::Runtime runtime;
  std::vector<engine::Handle<engine::GameObject>> fingers;
  for (int i = 0; i < 3; ++i) fingers.emplace_back(engine::GameObject::create("taskFinger" + std::to_string(i)));
  auto shown = [&] {
    std::vector<bool> out;
    for (auto& f : fingers) out.push_back(f->activeSelf());
    return out;
  };
  // Rows count from 1, so row 2 shows the finger at index 1.
  TaskFinger::ShowRow(fingers, 2);
  EXPECT_EQ((std::vector<bool>{false, true, false}), shown());
  // Row 4 is past the three fingers: all are hidden, and the one shown before does not stay.
  TaskFinger::ShowRow(fingers, 4);
  EXPECT_EQ((std::vector<bool>{false, false, false}), shown());
  TaskFinger::ShowRow(fingers, 1);
  TaskFinger::HideAll(fingers);
  EXPECT_EQ((std::vector<bool>{false, false, false}), shown());
}

TEST_F(BuildingWindowTest, TwoFloatingLabelsRiseIndependentlyAndEachGoesAboutASecondAfterItsClick) {
  auto* item = engine::RectTransform::create("LvUpItem")->gameObject();
  auto* templ = FloatInCome::BuildTemplate(*item);
  templ->getComponent<engine::RectTransform>()->anchoredPosition = {30, 40};
  // Counts by the clone's name, which leaves out the template that stays behind.
  auto count = [item] {
    int n = 0;
    for (int i = 0; i < item->childCount(); ++i) n += item->child(i)->name() == "FloatInCome(Clone)" ? 1 : 0;
    return n;
  };
  auto* first = FloatInCome::Show(*templ, *item, 1234.9);
  // The fraction is cut, not rounded: 1234.9 reads +1234.
  EXPECT_EQ(first->Number->text, "+1234");
  EXPECT_FLOAT_EQ(first->getComponent<engine::RectTransform>()->anchoredY(), 40);
  runtime->runUntil(0.3, [] { return false; });
  FloatInCome* second = FloatInCome::Show(*templ, *item, 2500000);
  EXPECT_EQ(second->Number->text, "+" + Utils::BigNumberToString(2500000));
  EXPECT_EQ(count(), 2);
  runtime->runUntil(0.6, [] { return false; });  // 0.9 s after the first click
  EXPECT_GT(first->getComponent<engine::RectTransform>()->anchoredY(), 40 + 60);
  EXPECT_FLOAT_EQ(first->transform().localScale().x, 1);
  runtime->runUntil(0.15, [] { return false; });  // 1.05 s
  // The second label was shown at 0.3 s, so it is only 0.75 s old here and remains; 0.3 s later it
  // has passed a second too.
  EXPECT_EQ(count(), 1);
  EXPECT_FALSE(templ->gameObject()->activeSelf()) << "the template stays hidden";
  runtime->runUntil(0.3, [] { return false; });
  EXPECT_EQ(count(), 0);
}

}  // namespace

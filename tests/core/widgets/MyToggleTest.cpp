/*
 * Checks how toggles and their group keep one tab on, which objects each tab shows, and which
 * events are raised in what order. Tabs builds the group with its toggles, runs one frame and
 * records each value change with the index of its toggle. Tests then click or call a toggle and
 * compare IsOn, the Background and Checkmark objects and the recorded events. These three can
 * differ, because some calls change the state without touching the objects or raising events.
 */
#include "core/widgets/MyToggle.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/kernel/Runtime.h"
#include "tests/support/ThrowsMentioning.h"

namespace {

using namespace engine;

struct Tabs {
  Runtime rt;
  MyToggleGroup* group = nullptr;
  std::vector<MyToggle*> toggles;
  std::vector<std::pair<int, bool>> events;  // toggle index, value

  // Three tabs; `on` says which start on. The group is enabled when `enableGroup`.
  explicit Tabs(std::vector<bool> on, bool enableGroup = true) {
    auto* root = GameObject::create("Tabs");
    group = root->addComponent<MyToggleGroup>();
    // Kept off while the list is filled, because an enabled group corrects its toggles: with an
    // incomplete list it could switch on a first tab that should stay off.
    group->setEnabled(false);
    for (int i = 0; i < int(on.size()); ++i) {
      auto* obj = GameObject::create("Tab" + std::to_string(i + 1), root);
      obj->addComponent<Button>();
      auto* t = obj->addComponent<MyToggle>();
      t->Background = GameObject::create("Background", obj);
      t->Checkmark = GameObject::create("Checkmark", obj);
      // Set directly and before the listener is added, so the starting state is not recorded as an
      // event.
      t->IsOn = on[i];
      t->ToggleGroup = group;
      t->onValueChanged.addListener([this, i](bool v) { events.push_back({i, v}); });
      group->Toggles.push_back(t);
      toggles.push_back(t);
    }
    // Brings Background and Checkmark in line with the starting state before the group gets to
    // correct it.
    for (auto* t : toggles) t->Refresh();
    if (enableGroup) group->setEnabled(true);
    rt.step(1.0 / 60);
  }
  std::vector<bool> states() const {
    std::vector<bool> s;
    for (auto* t : toggles) s.push_back(t->IsOn);
    return s;
  }
};

TEST(MyToggle, AGroupEnabledWithAllOffTurnsItsFirstOn) {
  Tabs tabs({false, false, false});
  EXPECT_EQ(tabs.states(), (std::vector<bool>{true, false, false}));
  ASSERT_FALSE(tabs.events.empty());
  // Events from the setup are still in the list here; the first one is the group switching on tab
  // 0.
  EXPECT_EQ(tabs.events.front(), (std::pair<int, bool>{0, true}));
  EXPECT_TRUE(tabs.toggles[0]->Checkmark->activeSelf());
  EXPECT_FALSE(tabs.toggles[0]->Background->activeSelf());
}

TEST(MyToggle, AGroupWithTwoOnKeepsTheFirstOfThem) {
  Tabs tabs({false, true, true});
  EXPECT_EQ(tabs.states(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(tabs.group->GetFirstActiveToggle(), tabs.toggles[1]);
  EXPECT_EQ(tabs.group->ActiveToggles(), std::vector<MyToggle*>{tabs.toggles[1]});
}

TEST(MyToggle, ClickingATabSwitchesTheOthersOffAndClickingItAgainChangesNothing) {
  Tabs tabs({true, false, false});
  // Drops what the setup recorded, so that only the click's events are compared.
  tabs.events.clear();
  tabs.toggles[2]->getComponent<Button>()->simulateClick();
  EXPECT_EQ(tabs.states(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(tabs.toggles[2]->Checkmark->activeSelf());
  EXPECT_TRUE(tabs.toggles[0]->Background->activeSelf());
  // Every other toggle is forced off, with its event, then the clicked one reports.
  EXPECT_EQ(tabs.events, (std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, true}}));

  tabs.events.clear();
  tabs.toggles[2]->getComponent<Button>()->simulateClick();
  EXPECT_TRUE(tabs.events.empty());
  EXPECT_EQ(tabs.states(), (std::vector<bool>{false, false, true}));
}

TEST(MyToggle, TheOnlyToggleOnCannotBeSwitchedOffInAnActiveGroup) {
  Tabs tabs({true, false, false});
  // Refused, since it would leave the active group with no tab on.
  tabs.toggles[0]->Set(false, true);
  EXPECT_EQ(tabs.states(), (std::vector<bool>{true, false, false}));
}

TEST(MyToggle, SetIsOnWithoutNotifyLeavesTheObjectsUntilRefresh) {
  Tabs tabs({true, false, false});
  tabs.events.clear();
  tabs.toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(tabs.toggles[1]->IsOn);
  EXPECT_FALSE(tabs.toggles[0]->IsOn);  // the group still switched the other off, quietly
  // The objects lag behind the state: tab 1 is on without its checkmark, and tab 0 is off but
  // still shows its own.
  EXPECT_FALSE(tabs.toggles[1]->Checkmark->activeSelf());
  EXPECT_TRUE(tabs.toggles[0]->Checkmark->activeSelf());
  EXPECT_TRUE(tabs.events.empty());
  tabs.toggles[1]->Refresh();
  EXPECT_TRUE(tabs.toggles[1]->Checkmark->activeSelf());
}

TEST(MyToggle, SetToggleOnOffAlwaysFiresAndIgnoresTheGroup) {
  Tabs tabs({true, false, false});
  tabs.events.clear();
  // Tab 0 is on already and still reports. Switching on tab 1 the same way leaves two tabs on
  // although the group is enabled.
  tabs.toggles[0]->SetToggleOnOff(true);
  tabs.toggles[1]->SetToggleOnOff(true);
  EXPECT_EQ(tabs.events, (std::vector<std::pair<int, bool>>{{0, true}, {1, true}}));
  EXPECT_EQ(tabs.states(), (std::vector<bool>{true, true, false}));
}

TEST(MyToggle, WithoutAnActiveGroupAToggleSwitchesFreely) {
  Tabs tabs({true, false, false}, false);
  // With the group left disabled, nothing stops the tabs from being all off after this call or two
  // on after the next ones.
  tabs.toggles[0]->Set(false, true);
  tabs.toggles[1]->Set(true, true);
  tabs.toggles[2]->Set(true, true);
  EXPECT_EQ(tabs.states(), (std::vector<bool>{false, true, true}));
}

TEST(MyToggleGroup, NotifyToggleOnRefusesAToggleOutsideItsList) {
  Tabs tabs({true, false, false});
  auto* stranger = GameObject::create("Stranger")->addComponent<MyToggle>();
  EXPECT_THAT([&] { tabs.group->NotifyToggleOn(stranger, true); },
              testing::ThrowsMessage<std::invalid_argument>("Toggle Stranger is not part of ToggleGroup Tabs"));
  EXPECT_THROW(tabs.group->NotifyToggleOn(nullptr, true), std::invalid_argument);
  // The refused calls left tab 0 on, so a toggle is checked for membership before the others are
  // switched off.
  EXPECT_EQ(tabs.states(), (std::vector<bool>{true, false, false}));
}

}  // namespace

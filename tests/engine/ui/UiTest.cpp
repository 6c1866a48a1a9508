/*
 * Checks the UI components against values worked out by hand: rectangles from anchors, pivot and
 * scale, then images, buttons, toggles and the value controls. The tests construct a Runtime
 * first, hang components on game objects, drive them through setters or simulated clicks, and read
 * back state or what their listeners recorded. Screen, SpriteCatalogue and Layout are reached
 * through static calls, so the first two are put back by the tests that change them, and Layout's
 * counter is compared with an earlier reading.
 */
#include "engine/ui/Ui.h"

#include <gtest/gtest.h>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Templates.h"

namespace {

using namespace engine;

TEST(RectTransform, RectanglesFollowAnchorsPivotAndScale) {
  Runtime rt;
  RectTransform* canvas = RectTransform::create("Canvas");
  canvas->gameObject()->addComponent<Canvas>();
  EXPECT_EQ(canvas->worldRect(), (Rect{0, 0, 1080, 1920}));
  RectTransform* panel = RectTransform::create("Panel", canvas->gameObject());
  panel->sizeDelta = {400, 200};
  panel->anchoredPosition = {170, 0};
  // The panel's default anchors sit at the canvas centre, (540, 960), so its pivot lands on (710,
  // 960). Taking off half of 400 by 200 puts the minimum corner at (510, 860).
  EXPECT_EQ(panel->worldRect(), (Rect{540 + 170 - 200, 960 - 100, 400, 200}));
  // A child stretched over the panel, then the panel at half size: the child shrinks about the pivot too.
  RectTransform* child = RectTransform::create("Child", panel->gameObject());
  child->stretch();
  EXPECT_EQ(child->worldRect(), panel->worldRect());
  // The pivot stays at (710, 960) while the size halves to 200 by 100, which moves the minimum
  // corner to (610, 910). The child's own scale is untouched, so its rectangle changes through the
  // parent alone.
  panel->gameObject()->transform().setLocalScale({0.5f, 0.5f, 1});
  EXPECT_EQ(child->worldRect(), (Rect{710 - 100, 960 - 50, 200, 100}));
  // Screen point to local and back.
  Vec2 local = child->screenToLocal({710 + 50, 960});
  EXPECT_FLOAT_EQ(local.x, 100);  // half-scale: 50 px is 100 units
  EXPECT_FLOAT_EQ(child->localToScreen(local).x, 760);
  child->setPosition({100, 100, 0});
  EXPECT_FLOAT_EQ(child->position().x, 100);
  EXPECT_FLOAT_EQ(child->position().y, 100);
}

TEST(RectTransform, ASafeAreaPanelReadsTheScreen) {
  Runtime rt;
  Screen::setSize(1080, 2340);
  Screen::setSafeArea({0, 0, 1080, 2240});
  Rect safe = Screen::safeArea();
  RectTransform* panel = RectTransform::create("Safe");
  // Dividing by the screen size turns the safe rectangle into anchor fractions: the top anchor is
  // 2240 / 2340, about 0.957. With a zero size delta the rectangle is just the span between the
  // anchors, so its top comes back as 2240 pixels.
  panel->anchorMin = {safe.xMin() / Screen::width(), 0};
  panel->anchorMax = {safe.xMax() / Screen::width(), safe.yMax() / Screen::height()};
  panel->sizeDelta = {0, 0};
  EXPECT_LT(panel->anchorMax.y, 1);
  EXPECT_FLOAT_EQ(panel->worldRect().yMax(), 2240);
  // The first test counts on a 1080 by 1920 screen, so the taller one must not outlive this test.
  Screen::reset();
}

TEST(Image, FillIsClampedAndNativeSizeComesFromTheCatalogue) {
  Runtime rt;
  RectTransform* node = RectTransform::create("Icon");
  auto* img = node->gameObject()->addComponent<Image>();
  img->setFillAmount(1.5f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);
  img->setFillAmount(-1);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0);
  SpriteCatalogue::add("coin", {64, 48});
  img->sprite = "coin";
  img->setNativeSize();
  EXPECT_EQ(node->size(), (Vec2{64, 48}));
  // A name the catalogue doesn't hold leaves the size as it was, instead of collapsing the node to
  // zero.
  img->sprite = "missing";
  img->setNativeSize();
  EXPECT_EQ(node->size(), (Vec2{64, 48}));
  SpriteCatalogue::clear();
}

TEST(Button, SimulatedClickRunsDownUpClickAndSharedListsReachBoth) {
  Runtime rt;
  auto* b = RectTransform::create("Btn")->gameObject()->addComponent<Button>();
  std::vector<std::string> seen;
  b->onPointerDown.addListener([&](const PointerEvent&) { seen.push_back("down"); });
  b->onPointerUp.addListener([&](const PointerEvent&) { seen.push_back("up"); });
  b->onClick.addListener([&] { seen.push_back("click"); });
  b->simulateClick();
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));
  auto* region = RectTransform::create("Region")->gameObject()->addComponent<Button>();
  // Sharing joins the click lists alone; the region's pointer-down and pointer-up lists stay its
  // own.
  region->onClick.shareWith(b->onClick);
  region->simulateClick();
  EXPECT_EQ(seen.back(), "click");
  region->onClick.reset();  // a fresh list: the real button keeps its own
  EXPECT_EQ(region->onClick.listenerCount(), 0);
  EXPECT_EQ(b->onClick.listenerCount(), 1);
  // Switching interactable off holds back the click but not the two pointer events.
  b->interactable = false;
  seen.clear();
  b->simulateClick();
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}

TEST(Toggle, ChangeEventsGroupsAndNotify) {
  Runtime rt;
  auto* group = GameObject::create("Tabs")->addComponent<ToggleGroup>();
  std::vector<Toggle*> t;
  std::vector<std::string> log;
  for (const char* name : {"Build", "Statistics", "Recruit"}) {
    auto* tg = RectTransform::create(name, group->gameObject())->gameObject()->addComponent<Toggle>();
    tg->setGroup(group);
    // The name is captured by value because the loop variable changes on each pass; the log is
    // captured by reference so that the three toggles write to one sequence.
    tg->onValueChanged.addListener([&log, name](bool on) { log.push_back(std::string(name) + (on ? "+" : "-")); });
    t.push_back(tg);
  }
  t[0]->setIsOn(true);
  t[1]->setIsOn(true);
  EXPECT_FALSE(t[0]->isOn());
  // The group turns the others off before the new one announces itself.
  EXPECT_EQ(log, (std::vector<std::string>{"Build+", "Build-", "Statistics+"}));
  t[1]->setIsOn(true);  // no change, no event
  EXPECT_EQ(log.size(), 3u);
  t[1]->notify();  // regardless
  EXPECT_EQ(log.back(), "Statistics+");
  // While allowSwitchOff is false, the toggle that is on can be turned off only by turning on
  // another.
  t[1]->setIsOn(false);  // the group keeps one on
  EXPECT_TRUE(t[1]->isOn());
  group->allowSwitchOff = true;
  t[1]->setIsOn(false);
  EXPECT_FALSE(group->anyTogglesOn());
}

TEST(Controls, SliderDropdownScrollViewAndLayout) {
  Runtime rt;
  GameObject* root = GameObject::create("Panel");
  auto* s = root->addComponent<Slider>();
  float got = -1;
  s->onValueChanged.addListener([&](float v) { got = v; });
  // The listener receives the clamped value, 1, not the 2 that was asked for.
  s->setValue(2);
  EXPECT_FLOAT_EQ(s->value(), 1);
  EXPECT_FLOAT_EQ(got, 1);
  auto* d = GameObject::create("Lang")->addComponent<Dropdown>();
  d->options = {"English", "中文"};
  int chosen = -1;
  d->onValueChanged.addListener([&](int v) { chosen = v; });
  // With two options the last index is 1, so 5 is clamped to it.
  d->setValue(5);
  EXPECT_EQ(d->value(), 1);
  EXPECT_EQ(chosen, 1);
  ScrollView* view = ScrollView::create("Scroll View", root);
  EXPECT_NE(view->gameObject()->find("Viewport/Content"), nullptr);
  // The viewport then follows the view's height of 500. Content 1500 high leaves 1000 units of
  // travel, which is the offset expected at the bottom.
  view->viewport->sizeDelta = {0, 0};
  view->gameObject()->getComponent<RectTransform>()->sizeDelta = {400, 500};
  view->content->sizeDelta = {0, 1500};
  view->setVerticalNormalizedPosition(0);  // the bottom
  EXPECT_FLOAT_EQ(view->content->anchoredPosition.y, 1000);
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0);
  // A clone's references point into the clone.
  GameObject* copy = instantiate(*view->gameObject(), root);
  auto* copied = copy->getComponent<ScrollView>();
  EXPECT_EQ(copied->content->gameObject(), copy->find("Viewport/Content"));
  int before = Layout::rebuildCount();
  Layout::rebuildNow(view->content);
  EXPECT_EQ(Layout::rebuildCount(), before + 1);
}

}  // namespace

/*
 * Follows the icons that fly to a counter when the player gains something. A request goes through
 * a static call into the manager's queue, and on a runtime step the manager starts a burst: 25
 * icon copies, plus a flash and a label when the amount is positive. The icons scatter, then fly
 * to the object the installed targets name for their type, or end early if there is none. The
 * fixture supplies those targets and hidden templates, and the tests count live copies by name as
 * time is stepped. The final test repeats the flight on a canvas, where positions come from
 * rectangles.
 */
#include "core/effects/UIEffectMgr.h"

#include <algorithm>
#include <vector>

#include "core/effects/FlyIconCtr.h"
#include "engine/kernel/Time.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Ui.h"
#include "tests/core/ResourcesFixture.h"

namespace {

// Gems have their own end point, and every other type, experience included, goes to the coins.
struct Counters : IFlyIconTargets {
  engine::GameObject* coins = nullptr;
  engine::GameObject* gems = nullptr;
  engine::GameObject* EndPos(IconType type) const override { return type == IconType::Gem ? gems : coins; }
};

class UIEffectMgrTest : public ResourcesFixture {
 protected:
  UIEffectMgrTest() {
    counters.coins = engine::GameObject::create("IconCoinsEndPos");
    counters.coins->transform().setPosition({3, 4, 5});
    counters.gems = engine::GameObject::create("IconGemsEndPos");
    counters.gems->transform().setPosition({-3, 4, 5});
    // The manager is given the address of a member of this fixture, so the destructor must take it
    // back before the member dies.
    UIEffectMgr::InstallTargets(&counters);
    engine::BuildScope scope;
    auto* obj = engine::GameObject::create("UIEffectMgr");
    mgr = obj->addComponent<UIEffectMgr>();
    mgr->iconFlyCoins = Icon("IconCoin", obj);
    mgr->iconFlyGems = Icon("IconGem", obj);
    mgr->effCoin = Hidden("effCoin", obj);
    mgr->preIconFlyFlashBack = Hidden("Flash", obj);
    auto* label = Hidden("FlyIconCtr", obj);
    auto* ctr = label->addComponent<FlyIconCtr>();
    // Six icons are needed because the label shows one by index, and experience uses the last,
    // index 5.
    for (int i = 0; i < 6; ++i) ctr->imgIcon.push_back(engine::GameObject::create("icon" + std::to_string(i), label));
    ctr->tValue = engine::GameObject::create("Value", label)->addComponent<engine::Text>();
    mgr->preFlyIconCtr = label;
  }
  ~UIEffectMgrTest() override { UIEffectMgr::InstallTargets(nullptr); }

  static engine::GameObject* Hidden(const char* name, engine::GameObject* parent) {
    auto* o = engine::GameObject::create(name, parent);
    o->setActive(false);
    return o;
  }
  static engine::GameObject* Icon(const char* name, engine::GameObject* parent) {
    auto* o = Hidden(name, parent);
    o->addComponent<engine::Image>();
    return o;
  }
  // Live copies under the manager with the given name.
  int Count(const std::string& name) const {
    int n = 0;
    // Counts hidden copies too, unlike Labels, and skips those already being destroyed.
    for (int i = 0; i < mgr->gameObject()->childCount(); ++i) {
      auto* c = mgr->gameObject()->child(i);
      if (c->name() == name + "(Clone)" && !c->isDestroying()) ++n;
    }
    return n;
  }
  // Returns the texts of shown labels in child order; the hidden template is left out by the
  // activeSelf check.
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (int i = 0; i < mgr->gameObject()->childCount(); ++i)
      if (auto* c = mgr->gameObject()->child(i)->getComponent<FlyIconCtr>(); c && c->gameObject()->activeSelf())
        out.push_back(c->tValue->text);
    return out;
  }

  Counters counters;
  UIEffectMgr* mgr = nullptr;
};

TEST_F(UIEffectMgrTest, WaitingRequestAbsorbsLaterGainsOfItsType) {
  GameServices::FlyIcon(IconType::Coin, 100);  // through the data layer's service
  runtime.step(0.1);                           // the first burst starts
  // The request for 100 has already left the queue, so these two cannot be added to it. The first
  // waits and the second joins it: 10 + 15 = 25.
  UIEffectMgr::FlyIcon(IconType::Coin, 10);
  UIEffectMgr::FlyIcon(IconType::Coin, 15);
  ASSERT_EQ(mgr->Queue().size(), 1u);
  EXPECT_EQ(mgr->Queue().front().AddValue, 25);
  // The total is now 0.9 s, past the 0.8 s interval, so the waiting request starts and gets a
  // single label.
  runtime.step(0.8);
  EXPECT_TRUE(mgr->Queue().empty());
  EXPECT_EQ(Labels(), (std::vector<std::string>{"+100", "+25"}));
}

TEST_F(UIEffectMgrTest, BurstsStartAtMostEveryIntervalInRequestOrder) {
  UIEffectMgr::FlyIcon(IconType::Coin, 1);
  UIEffectMgr::FlyIcon(IconType::Gem, 2);
  UIEffectMgr::FlyIcon(IconType::Exp, 3);
  std::vector<std::pair<double, std::int64_t>> starts;
  std::optional<std::int64_t> last;
  for (int f = 0; f < 150; ++f) {
    runtime.step(1.0 / 60);
    // tempFlyIcon holds the request started last, so a change in its amount marks a new burst.
    // That works because the three amounts differ, and -1 matches none of them.
    if (UIEffectMgr::tempFlyIcon && UIEffectMgr::tempFlyIcon->AddValue != last.value_or(-1)) {
      last = UIEffectMgr::tempFlyIcon->AddValue;
      starts.emplace_back(engine::Time::time(), *last);
    }
  }
  ASSERT_EQ(starts.size(), 3u);
  // Starts are expected at 0, 0.8 and 1.6 s; 0.02 allows slightly more than one frame of 1/60 s.
  // The 150 frames cover 2.5 s.
  EXPECT_NEAR(starts[0].first, 0.0, 0.02);
  EXPECT_NEAR(starts[1].first, 0.8, 0.02);
  EXPECT_NEAR(starts[2].first, 1.6, 0.02);
  EXPECT_EQ(starts[2].second, 3);
}

TEST_F(UIEffectMgrTest, TwentyFiveIconsReachTheCounterAndBurstThere) {
  UIEffectMgr::FlyIcon(IconType::Gem, 150000);
  runtime.step(1.0 / 60);
  EXPECT_EQ(Count("IconGem"), 25);
  EXPECT_EQ(Count("IconCoin"), 0);
  // The label shortens large amounts: 150000 is shown as +150K.
  EXPECT_EQ(Labels(), std::vector<std::string>{"+150K"});
  EXPECT_EQ(Count("Flash"), 1);
  ASSERT_TRUE(runtime.runUntil(10, [&] { return Count("IconGem") == 0; }));
  // Gems have no burst template here; coins do.
  UIEffectMgr::FlyIcon(IconType::Coin, 5);
  runtime.step(1.0 / 60);
  // The wait stops at the first burst seen, so the count after it is only bounded by the number of
  // icons.
  ASSERT_TRUE(runtime.runUntil(10, [&] { return Count("effCoin") > 0; }));
  EXPECT_LE(Count("effCoin"), 25);
}

TEST_F(UIEffectMgrTest, ZeroOrNegativeAmountFliesWithoutFlashOrLabel) {
  UIEffectMgr::FlyIcon(IconType::Coin, 0);
  runtime.step(1.0 / 60);
  // A zero amount still sends the full 25 icons; only the flash and the label depend on it being
  // positive.
  EXPECT_EQ(Count("IconCoin"), 25);
  EXPECT_EQ(Count("Flash"), 0);
  EXPECT_TRUE(Labels().empty());
}

TEST_F(UIEffectMgrTest, ExperienceFliesCoinIconsAndEndsWithoutABurst) {
  UIEffectMgr::FlyIcon(IconType::Exp, 7);
  runtime.step(1.0 / 60);
  EXPECT_EQ(Count("IconCoin"), 25);
  // All icons have to be gone before the bursts are counted, or a late one could be missed.
  ASSERT_TRUE(runtime.runUntil(10, [&] { return Count("IconCoin") == 0; }));
  EXPECT_EQ(Count("effCoin"), 0);
  // The label shows the sixth icon only.
  for (int i = 0; i < mgr->gameObject()->childCount(); ++i)
    if (auto* c = mgr->gameObject()->child(i)->getComponent<FlyIconCtr>(); c && c->gameObject()->activeSelf()) {
      for (int k = 0; k < 6; ++k) EXPECT_EQ(c->imgIcon[k]->activeSelf(), k == 5);
    }
}

TEST_F(UIEffectMgrTest, WithoutAHudCounterIconsEndAfterScattering) {
  UIEffectMgr::InstallTargets(nullptr);
  UIEffectMgr::FlyIcon(IconType::Coin, 3);
  runtime.step(1.0 / 60);
  EXPECT_EQ(Count("IconCoin"), 25);
  // Half a second in all is enough for the scattering; with no counter to fly to, the icons end
  // there.
  runtime.step(0.4);
  runtime.step(0.1);
  EXPECT_EQ(Count("IconCoin"), 0);
}

// On the canvas, where a node shows is its rectangle: icons start at the middle of the screen and land on the
// counter as drawn, wherever its transform stands.
TEST_F(UIEffectMgrTest, CanvasIconsLandOnTheCounterAsDrawn) {
  auto* canvas = engine::RectTransform::create("Canvas");
  canvas->gameObject()->addComponent<engine::Canvas>();
  auto* counter = engine::RectTransform::create("Zuanshi", canvas->gameObject());
  // Anchored to the top right corner and moved inwards, the counter is drawn somewhere other than
  // where its transform stands.
  counter->anchorMin = counter->anchorMax = {1, 1};
  counter->anchoredPosition = {-200, -100};
  counters.gems = counter->gameObject();
  const engine::Vec3 drawnAt = counter->position();
  // If the two places were equal, the test could not tell which one the icons fly to.
  ASSERT_NE(drawnAt, counter->gameObject()->transform().position());
  auto* icon = engine::RectTransform::create("CanvasGem", mgr->gameObject())->gameObject();
  icon->addComponent<engine::Image>();
  icon->setActive(false);
  // Replaces the fixture's gem template with one that has a rectangle, before the first burst is
  // made.
  mgr->iconFlyGems = icon;

  UIEffectMgr::FlyIcon(IconType::Gem, 10);
  runtime.step(1.0 / 60);
  const engine::Vec2 middle{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
  struct Seen {
    // A handle lets the test notice the icon's end while its last position stays in the record.
    engine::Handle<engine::GameObject> icon;
    engine::Vec3 at;
    bool landed = false;
  };
  std::vector<Seen> seen;
  int landed = 0;
  // At most 600 frames, ten seconds, so a stuck icon fails the final count instead of hanging the
  // test.
  for (int f = 0; f < 600 && landed < 25; ++f) {
    for (int i = 0; i < mgr->gameObject()->childCount(); ++i) {
      auto* c = mgr->gameObject()->child(i);
      if (c->name() != "CanvasGem(Clone)" || c->isDestroying()) continue;
      const engine::Vec3 p = c->getComponent<engine::RectTransform>()->position();
      auto it = std::find_if(seen.begin(), seen.end(), [c](const Seen& s) { return s.icon.get() == c; });
      if (it == seen.end()) {
        // Scattered around the middle first: within three canvas units of it.
        EXPECT_LE(engine::Vec2::distance({p.x, p.y}, middle), 300.5f);
        seen.push_back({c, p});
      } else {
        it->at = p;
      }
    }
    // Positions are recorded before the step and endings looked for after it, so an icon that has
    // just ended was last seen one frame earlier. At 600 units a second that is 600 / 60 = 10
    // units, plus 0.5 of slack.
    runtime.step(1.0 / 60);
    for (auto& s : seen)
      if (!s.landed && !s.icon.alive()) {
        // The last place seen is one frame's flight from the counter at most (600 units a second).
        EXPECT_LE(engine::Vec2::distance({s.at.x, s.at.y}, {drawnAt.x, drawnAt.y}), 600.0f / 60 + 0.5f);
        s.landed = true;
        ++landed;
      }
  }
  EXPECT_EQ(landed, 25);
}

}  // namespace

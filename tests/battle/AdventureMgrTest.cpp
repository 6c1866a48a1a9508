// Adventure spots in the running game: the timer makes spots at the layout's points until three are open, a tap on
// a spot opens its window, the fight pays exactly its reward once and takes the spot off the map and the save, and
// a layout with fewer than three points does not load.
#include "battle/AdventureMgr.h"

#include <gtest/gtest.h>

#include <set>

#include "battle/AdventureWindow.h"
#include "battle/BattlefieldManager.h"
#include "battle/EventsScene.h"
#include "battle/Figures.h"
#include "core/startup/AssetChecks.h"
#include "core/windows/WindowNames.h"
#include "engine/presentation/Camera.h"
#include "engine/ui/Input.h"
#include "tests/battle/EventsFixture.h"

namespace eventtests {
namespace {

class AdventureMgrTest : public EventsFixture {
 protected:
  AdventureMgr& Mgr() { return *AdventureMgr::Instance; }
  std::vector<AdventureItemControl*> Spots() {
    std::vector<AdventureItemControl*> out;
    for (auto& h : Mgr().itemList)
      if (auto* s = h.get()) out.push_back(s);
    return out;
  }
  AdventureItemControl* SpotOf(const std::string& uuid) {
    for (auto* s : Spots())
      if (s->Attr().UUID == uuid) return s;
    return nullptr;
  }
  // Runs until `n` adventures are open (each refresh time at most), counting the seconds it took.
  double UntilOpen(std::size_t n) {
    double waited = 0;
    while (Open().size() < n && waited < 4 * Mgr().RefreshTimeMax()) {
      Run(0.5);
      waited += 0.5;
    }
    return waited;
  }
  // Brings a spot into the camera's view and taps it through the input.
  void TapSpot(AdventureItemControl* spot) {
    ASSERT_NE(spot, nullptr);
    auto* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const auto at = spot->transform().position();
    cam->transform().setPosition({at.x, at.y, cam->transform().position().z});
    // Interface rectangles placed under map objects (the battlefield's bars and assault button, the fountain's
    // bar) are hit-tested in screen space and cover the map's middle; the spot's own tap is what is tested here.
    if (auto* academy = engine::GameObject::findGlobal("GameSceneMgr/Academy", true))
      for (auto* g : academy->getComponentsInChildren<engine::Graphic>(true)) g->raycastTarget = false;
    Run(0.05);
    engine::Input::tap(spot->gameObject());
    Run(0.1);
  }
  static engine::GameObject* Node(std::string_view path) { return WindowNode(WindowNames::AdventureWindow, path); }
  static bool WindowShown() {
    auto* root = WindowNode(WindowNames::AdventureWindow, "");
    return root && root->activeSelf();
  }
};

TEST_F(AdventureMgrTest, SpotsAppearEachRefreshUntilThreeAreOpenWithTheFixedFirstPowers) {
  ASSERT_TRUE(Start());
  SoldierType1(true);
  const int refresh = Mgr().RefreshTimeMax();
  ASSERT_GT(refresh, 0);
  const int budget = Chapter().ChapterAdventureCount();
  ASSERT_TRUE(Open().empty());

  Run(refresh - 0.5);
  EXPECT_TRUE(Open().empty()) << "not before the refresh time";
  for (std::size_t n = 1; n <= 3; ++n) {
    EXPECT_LE(UntilOpen(n), refresh + 0.5) << n;
    ASSERT_EQ(Open().size(), n);
  }
  EXPECT_EQ(Chapter().ChapterAdventureCount(), budget - 3);
  std::set<int> points;
  for (const auto& a : Open()) points.insert(a.pointIndex);
  EXPECT_EQ(points, (std::set<int>{1, 2, 3})) << "one spot per point";
  EXPECT_EQ(Spots().size(), 3u);
  for (auto* s : Spots()) {
    const auto p = s->transform().position();
    const auto q = Mgr().pointList[s->Attr().pointIndex - 1]->transform().position();
    EXPECT_FLOAT_EQ(p.x, q.x);
    EXPECT_FLOAT_EQ(p.y, q.y);
    ASSERT_NE(s->getComponent<engine::TapCollider2D>(), nullptr) << "a spot takes taps on the map";
    int shown = 0;
    for (auto& f : s->items) shown += f->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "the figure of its monster group alone";
  }

  // Three open: the timer stands; fighting one lets the fourth come.
  Run(3.0 * refresh);
  EXPECT_EQ(Open().size(), 3u);
  std::vector<double> powers;
  for (const auto& a : Open()) powers.push_back(a.MonsterPower);
  EXPECT_EQ(powers, (std::vector<double>{100, 200, 400}));
  for (int i = 0; i < 2; ++i) {
    auto& first = Open().front();
    first.MonsterPower = 0;  // the fight needs the player at least as strong
    ASSERT_TRUE(AdventureMgr::Fight(first.UUID));
    Run(0.1);
    EXPECT_EQ(Spots().size(), Open().size());
    UntilOpen(3);
  }
  ASSERT_EQ(Open().size(), 3u);
  EXPECT_EQ(Open()[1].MonsterPower, 600);
  EXPECT_EQ(Open()[2].MonsterPower, 800);
}

TEST_F(AdventureMgrTest, NothingIsCreatedWhileSoldierType1IsLocked) {
  ASSERT_TRUE(Start());
  SoldierType1(false);
  const int budget = Chapter().ChapterAdventureCount();
  Run(3.0 * Mgr().RefreshTimeMax());
  EXPECT_TRUE(Open().empty());
  EXPECT_EQ(Chapter().ChapterAdventureCount(), budget);
  EXPECT_LT(Mgr().Timer(), float(Mgr().RefreshTimeMax())) << "the timer keeps resetting";
}

TEST_F(AdventureMgrTest, ATapOpensTheWindowAndTheFightPaysExactlyOnceAcrossARestart) {
  ASSERT_TRUE(Start());
  SoldierType1(true);
  UntilOpen(1);
  ASSERT_EQ(Open().size(), 1u);
  const std::string uuid = Open().front().UUID;
  // The saved adventure as the test needs it; spots are rebuilt from the save at every start.
  auto reshape = [&](double power) {
    AdventureAttr& a = Open().front();
    a.RewardType = 1;  // gems
    a.RewardNum = 15;
    a.MonsterPower = power;
    Chapter().Save();
    Restart();
  };

  // Stronger than the player: no flag, red, the fight refused.
  reshape(Power() + 1);
  TapSpot(SpotOf(uuid));
  ASSERT_TRUE(WindowShown());
  EXPECT_EQ(sounds.count("ui_button_basic"), 1);
  auto* window = AdventureWindow::Instance;
  EXPECT_EQ(window->AdventureStruct.UUID, uuid);
  EXPECT_FALSE(window->Fighting->interactable);
  EXPECT_EQ(window->MonsterPower->color, AdventureWindow::ColorRed);
  EXPECT_FALSE(SpotOf(uuid)->flag->activeSelf());
  const double gems = DatasManager::PlayerGems();
  EXPECT_FALSE(AdventureMgr::Fight(uuid));
  EXPECT_EQ(DatasManager::PlayerGems(), gems);
  window->CloseWindow();
  Run(1);

  // Exactly as strong: the flag, green, the button open; the button shows no number.
  reshape(Power());
  window = AdventureWindow::Instance;
  EXPECT_TRUE(SpotOf(uuid)->flag->activeSelf());
  TapSpot(SpotOf(uuid));
  ASSERT_TRUE(WindowShown());
  EXPECT_TRUE(window->Fighting->interactable);
  EXPECT_EQ(window->MonsterPower->color, AdventureWindow::ColorGreen);
  EXPECT_EQ(TextAt(Node(AdventureWindow::Path::CurrentReward), "reward"), "15");
  const std::string label = TextAt(Node(AdventureWindow::Path::FightingLabel), "fight");
  EXPECT_FALSE(label.empty());
  EXPECT_EQ(label.find_first_of("0123456789"), std::string::npos) << label;

  const double before = DatasManager::PlayerGems();
  TapNode(Node(AdventureWindow::Path::Fighting), "fight");
  Run(1);
  EXPECT_EQ(DatasManager::PlayerGems(), before + 15);
  EXPECT_FALSE(WindowShown());
  EXPECT_TRUE(Open().empty());
  EXPECT_EQ(SpotOf(uuid), nullptr);
  EXPECT_FALSE(AdventureMgr::Fight(uuid)) << "a second fight pays nothing";

  Restart();
  EXPECT_EQ(DatasManager::PlayerGems(), before + 15);
  EXPECT_TRUE(std::none_of(Open().begin(), Open().end(), [&](const AdventureAttr& o) { return o.UUID == uuid; }));
  EXPECT_EQ(Spots().size(), Open().size());
}

TEST_F(AdventureMgrTest, OpenAdventuresComeBackAsSpotsAfterARestart) {
  ASSERT_TRUE(Start());
  SoldierType1(true);
  UntilOpen(2);
  ASSERT_EQ(Open().size(), 2u);
  const auto before = Open();
  Restart();
  ASSERT_EQ(Open().size(), 2u);
  for (const auto& a : before) EXPECT_NE(SpotOf(a.UUID), nullptr) << a.UUID;
}

TEST_F(AdventureMgrTest, AGoldRewardIsItsShareOfTheIncomePerMinuteOtherKindsTheirNumber) {
  ASSERT_TRUE(Start());
  SoldierType1(true);
  UntilOpen(2);
  ASSERT_EQ(Open().size(), 2u);
  const double income = Figures::Income();
  ASSERT_GT(income, 0);
  struct Case {
    int type;
    double num;
    double (*balance)();
    double paid;
  };
  const Case cases[] = {{0, 50, &DatasManager::PlayerGold, 0.5 * income}, {3, 7, &DatasManager::PlayerRunes, 7}};
  for (std::size_t i = 0; i < 2; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.type);
    AdventureAttr& a = Open().front();
    a.RewardType = c.type;
    a.RewardNum = c.num;
    a.MonsterPower = 0;
    EXPECT_DOUBLE_EQ(AdventureMgr::RewardOf(a).second, c.paid);
    const double before = c.balance();
    ASSERT_TRUE(AdventureMgr::Fight(a.UUID));
    EXPECT_DOUBLE_EQ(c.balance(), before + c.paid);
  }
  EXPECT_EQ(sounds.count("getcoins"), 1) << "the coin sound for gold only";
}

TEST(AdventureLayout, FewerThanThreePointsIsAnErrorNamingTheFile) {
  struct Case {
    const char* text;
    bool loads;
  };
  const std::string spot = R"({"name": "Spot", "children": [{"name": "Monster_1"}, {"name": "Flag_1"}]})";
  auto layout = [&](int points) {
    std::string s = R"({"nodes": [{"name": "Academy", "children": [{"name": "Adventure", "children": [)";
    for (int i = 1; i <= points; ++i) s += R"({"name": "Point_)" + std::to_string(i) + R"("}, )";
    return s + spot + "]}]}]}";
  };
  for (int points : {0, 2, 3, 4}) {
    SCOPED_TRACE(points);
    auto l = AcademyLayout::Parse(layout(points), "layout/Small.json");
    if (points >= 3) {
      EXPECT_NO_THROW(EventsScene::CheckPoints(l));
    } else {
      try {
        EventsScene::CheckPoints(l);
        ADD_FAILURE() << "loaded";
      } catch (const LayoutError& e) {
        EXPECT_NE(std::string(e.what()).find("layout/Small.json"), std::string::npos) << e.what();
      }
    }
  }
  auto none = AcademyLayout::Parse(R"({"nodes": [{"name": "Academy"}]})", "layout/None.json");
  EXPECT_THROW(EventsScene::CheckPoints(none), LayoutError);
}

}  // namespace
}  // namespace eventtests

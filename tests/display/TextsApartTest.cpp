// What a player reads on the screen: in every window, each section of the shop and on the HUD, no two texts are
// painted over each other. The texts are measured with the fonts the window paints them with, at the window's
// usual size, where the smallest font is used the most.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "academy/scene/AcademyScene.h"
#include "academy/soldiers/SoldierScene.h"
#include "battle/BattleScene.h"
#include "core/startup/GameManager.h"
#include "core/windows/WindowNames.h"
#include "core/windows/WindowRegistry.h"
#include "data/economy/DatasManager.h"
#include "display/Frame.h"
#include "display/Looks.h"
#include "display/Painter.h"
#include "engine/ui/Screen.h"
#include "engine/values/DateTime.h"
#include "hud/HudScene.h"
#include "hud/MenuPanel.h"
#include "kit/WindowKit.h"
#include "screens/ScreensScene.h"
#include "tests/support/GameHarness.h"
#include "tests/support/WindowOpenings.h"

namespace {

using display::DrawItem;
using display::PixelRect;

class TextsApartTest : public GameHarness {
 protected:
  TextsApartTest() {
    AfterTeardown([] { MenuPanel::OpenWindow().clear(); });
    display::Composer::applyView(view);
    started = Boot(
        [] {
          AcademyScene::Register();
          SoldierScene::Register();
          BattleScene::Register();
          HudScene::Register();
          ScreensScene::Register();
        },
        [] { return MenuPanel::Instance != nullptr; });
  }
  ~TextsApartTest() override {
    EndProcess();
    MenuPanel::SignInAutoOpen = nullptr;
    engine::Screen::reset();
  }

  struct Shown {
    PixelRect box;
    const DrawItem* item;
  };
  // The texts of the UI painted from item `from` on, each where its glyphs show (cut by its clip).
  std::vector<Shown> TextsFrom(std::size_t from) {
    std::vector<Shown> out;
    for (std::size_t i = from; i < frame.items.size(); ++i) {
      const DrawItem& d = frame.items[i];
      if (d.kind != DrawItem::Kind::Text) continue;
      const PixelRect box = painter.textBox(d).intersect(d.clip);
      if (!box.empty()) out.push_back({box, &d});
    }
    return out;
  }
  // Each pair of texts painted over each other, as "a" / "b" lines. Glyph boxes carry the font's line gap, so
  // boxes that touch by a pixel are apart.
  static std::string Overlaps(const std::vector<Shown>& texts) {
    std::ostringstream out;
    for (std::size_t i = 0; i < texts.size(); ++i)
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        const PixelRect c = texts[i].box.intersect(texts[j].box);
        if (c.w <= 1 || c.h <= 2) continue;
        out << "  \"" << texts[i].item->text << "\" (" << texts[i].item->source << ") over \"" << texts[j].item->text
            << "\" (" << texts[j].item->source << ")\n";
      }
    return out.str();
  }
  // The frame as it stands; the index of the shown window's first item (its backdrop), or the UI's first.
  std::size_t Compose() {
    runtime->runUntil(1.0, [] { return false; });  // past a window's pop-in
    composer.compose(view, frame);
    std::size_t from = std::size_t(frame.worldItems);
    for (std::size_t i = from; i < frame.items.size(); ++i)
      if (frame.items[i].source == "ShieldBg") from = i;
    return from;
  }

  display::View view = display::View::fitting(1280, 720, 1080, 1920);
  display::Composer composer{display::Looks::fromResources()};
  display::Painter painter{display::Painter::defaultFonts()};
  display::Frame frame;
  bool started = false;
};

TEST_F(TextsApartTest, EachSectionOfTheShopShowsItsRowsReadable) {
  ASSERT_TRUE(started);
  if (!painter.hasFonts()) GTEST_SKIP() << "no font installed";
  // One tab after the other: each opening scrolls the list to its section.
  for (int tab = 0; tab < 5; ++tab) {
    SCOPED_TRACE("tab " + std::to_string(tab));
    ASSERT_TRUE(WindowRegistry::ShowWindow(WindowNames::ShopWindow, WindowArgs{tab}));
    const auto texts = TextsFrom(Compose());
    EXPECT_GT(texts.size(), 8u) << "the rows' texts are painted";
    EXPECT_EQ(Overlaps(texts), "");
    WindowRegistry::CloseWindow(WindowNames::ShopWindow);
    runtime->runUntil(1.0, [] { return false; });
  }
}

TEST_F(TextsApartTest, EveryWindowShowsItsTextsApart) {
  ASSERT_TRUE(started);
  if (!painter.hasFonts()) GTEST_SKIP() << "no font installed";
  DatasManager::SetPlayerHonor(1e6);
  GameManager::ShowDebug = true;
  AfterTeardown([] { GameManager::ShowDebug = false; });
  for (const auto& w : WindowKit::Windows()) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(WindowRegistry::ShowWindow(w.name, WindowOpening(w.name)));
    EXPECT_EQ(Overlaps(TextsFrom(Compose())), "") << w.name;
    WindowRegistry::CloseWindow(w.name);
    runtime->runUntil(1.0, [] { return false; });
  }
}

TEST_F(TextsApartTest, TheHudShowsItsTextsApart) {
  ASSERT_TRUE(started);
  if (!painter.hasFonts()) GTEST_SKIP() << "no font installed";
  const auto texts = TextsFrom(Compose());
  // The event bar's name and countdown and the no-ads offer's countdown are among them.
  auto shows = [&](std::string_view source) {
    return std::any_of(texts.begin(), texts.end(), [&](const Shown& t) { return t.item->source == source; });
  };
  EXPECT_TRUE(shows("tEventNameState") && shows("tTimer") && shows("tTime"));
  EXPECT_EQ(Overlaps(texts), "");
  // A shape stands for a HUD button by a word, never by its sprite's name.
  for (const Shown& t : texts) EXPECT_FALSE(t.item->text.starts_with("hud_")) << t.item->text;
}

}  // namespace

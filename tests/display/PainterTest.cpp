// Painting into memory: shapes in their colour inside their clip, outlines inside their shape, texts in the Latin and
// the CJK font, and the text cache that does not grow with texts no longer drawn.
#include "display/Painter.h"

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/CodePoints.h"

namespace {

using display::DrawItem;
using display::Frame;
using display::OffscreenTarget;
using display::Painter;
using display::PixelRect;
using display::Shape;

constexpr engine::Color kBlack{0, 0, 0, 1};
const PixelRect kAll{0, 0, 200, 100};

DrawItem Box(PixelRect r, engine::Color c, Shape shape = Shape::Rect, PixelRect clip = kAll) {
  DrawItem d;
  d.shape = shape;
  d.rect = r;
  d.color = c;
  d.clip = clip;
  return d;
}

DrawItem Words(std::string text, PixelRect r) {
  DrawItem d;
  d.kind = DrawItem::Kind::Text;
  d.rect = r;
  d.color = engine::Color::white();
  d.clip = kAll;
  d.text = std::move(text);
  d.fontPixels = 18;
  return d;
}

// Pixels within a rectangle that are not the background.
int Lit(const OffscreenTarget& t, PixelRect r) {
  int n = 0;
  for (int y = int(r.y); y < int(r.y + r.h); ++y)
    for (int x = int(r.x); x < int(r.x + r.w); ++x) n += t.pixel(x, y) != 0 ? 1 : 0;
  return n;
}

TEST(Painter, ShapesFillTheirRectangleInsideTheirClip) {
  OffscreenTarget target(200, 100);
  Painter painter({});
  Frame f;
  f.items.push_back(Box({10, 10, 50, 40}, {1, 0, 0, 1}));
  f.items.push_back(Box({100, 10, 80, 80}, {0, 1, 0, 1}, Shape::Ellipse, {100, 10, 40, 80}));  // clipped in half
  DrawItem half = Box({10, 60, 100, 30}, {0, 0, 1, 1});
  half.fill = 0.5f;  // a horizontal fill shows its left half
  f.items.push_back(half);
  painter.paint(f, kBlack, target);
  EXPECT_EQ(target.pixel(30, 30), 0xFF0000u);
  EXPECT_EQ(target.pixel(5, 5), 0u);
  EXPECT_EQ(target.pixel(125, 50), 0x00FF00u);
  EXPECT_EQ(target.pixel(160, 50), 0u);  // past the clip
  EXPECT_EQ(target.pixel(101, 12), 0u);  // an ellipse leaves its corners
  EXPECT_EQ(target.pixel(40, 75), 0x0000FFu);
  EXPECT_EQ(target.pixel(90, 75), 0u);
}

TEST(Painter, HalfTransparentShapesBlend) {
  OffscreenTarget target(200, 100);
  Painter painter({});
  Frame f;
  f.items.push_back(Box({0, 0, 200, 100}, {1, 1, 1, 1}));
  f.items.push_back(Box({0, 0, 100, 100}, {0, 0, 0, 0.5f}, Shape::RoundRect));
  painter.paint(f, kBlack, target);
  const std::uint32_t p = target.pixel(50, 50);
  EXPECT_NEAR(int(p >> 16), 127, 2);
  EXPECT_EQ(target.pixel(150, 50), 0xFFFFFFu);
}

TEST(Painter, OutlinesRunInsideTheirShape) {
  OffscreenTarget target(200, 100);
  Painter painter({});
  Frame f;
  DrawItem ring = Box({20, 20, 60, 60}, {1, 1, 1, 1}, Shape::Ellipse);
  ring.kind = DrawItem::Kind::Outline;
  DrawItem frame = Box({110, 20, 60, 60}, {1, 1, 1, 1});
  frame.kind = DrawItem::Kind::Outline;
  f.items = {ring, frame};
  painter.paint(f, kBlack, target);
  EXPECT_EQ(target.pixel(50, 20), 0xFFFFFFu);  // the ellipse's top
  EXPECT_EQ(target.pixel(50, 50), 0u);         // its middle stays empty
  EXPECT_EQ(target.pixel(21, 22), 0u);         // and so does the corner outside it
  EXPECT_EQ(target.pixel(110, 50), 0xFFFFFFu);
  EXPECT_EQ(target.pixel(111, 50), 0xFFFFFFu);  // two pixels wide
  EXPECT_EQ(target.pixel(112, 50), 0u);
  EXPECT_EQ(target.pixel(140, 79), 0xFFFFFFu);
}

TEST(Painter, ARadialFillShowsItsPartFromTheTopClockwise) {
  OffscreenTarget target(200, 100);
  Painter painter({});
  Frame f;
  DrawItem dial = Box({50, 0, 100, 100}, {1, 0, 0, 1}, Shape::Ellipse);
  dial.fill = 0.25f;
  dial.fillMethod = engine::FillMethod::Radial360;
  f.items = {dial};
  painter.paint(f, kBlack, target);
  EXPECT_EQ(target.pixel(120, 20), 0xFF0000u);  // top right quarter
  EXPECT_EQ(target.pixel(80, 20), 0u);          // top left
  EXPECT_EQ(target.pixel(120, 80), 0u);         // bottom right
  // Short of a quarter turn, and past half of one.
  struct Case {
    float fill;
    int x, y;
    bool lit;
  };
  for (const Case& c :
       {Case{0.1f, 105, 5, true}, Case{0.1f, 140, 50, false}, Case{0.1f, 120, 80, false}, Case{0.1f, 95, 5, false},
        Case{0.6f, 120, 80, true}, Case{0.6f, 80, 95, true}, Case{0.6f, 60, 45, false}, Case{0.6f, 70, 60, false}}) {
    f.items[0].fill = c.fill;
    painter.paint(f, kBlack, target);
    EXPECT_EQ(target.pixel(c.x, c.y), c.lit ? 0xFF0000u : 0u) << "fill " << c.fill << " at " << c.x << ", " << c.y;
  }
}

// A backdrop over the whole target dims everything drawn before it as blending would, and nothing after it.
TEST(Painter, AFullScreenBackdropDimsWhatLiesUnderIt) {
  OffscreenTarget target(200, 100);
  Painter painter({});
  Frame f;
  f.items.push_back(Box({0, 0, 100, 100}, {1, 1, 1, 1}));
  f.items.push_back(Box({0, 0, 50, 50}, {1, 0, 0, 0.5f}));
  f.items.push_back(Box({0, 0, 200, 100}, {0, 0, 0, 0.5f}));  // the backdrop
  f.items.push_back(Box({150, 0, 50, 50}, {0, 1, 0, 1}));     // the window over it
  painter.paint(f, {0, 0, 1, 1}, target);
  auto near = [](std::uint32_t got, int r, int g, int b) {
    const int gr = int(got >> 16), gg = int((got >> 8) & 0xFF), gb = int(got & 0xFF);
    return std::abs(gr - r) <= 2 && std::abs(gg - g) <= 2 && std::abs(gb - b) <= 2;
  };
  EXPECT_TRUE(near(target.pixel(75, 75), 128, 128, 128)) << std::hex << target.pixel(75, 75);  // white, dimmed
  EXPECT_TRUE(near(target.pixel(25, 25), 128, 64, 64)) << std::hex << target.pixel(25, 25);    // half red on it
  EXPECT_TRUE(near(target.pixel(125, 75), 0, 0, 128)) << std::hex << target.pixel(125, 75);    // the background
  EXPECT_EQ(target.pixel(175, 25), 0x00FF00u);
  // An opaque one hides all before it.
  f.items[2].color = {0.2f, 0.2f, 0.2f, 1};
  painter.paint(f, {0, 0, 1, 1}, target);
  EXPECT_EQ(target.pixel(25, 25), 0x333333u);
  EXPECT_EQ(target.pixel(125, 75), 0x333333u);
  EXPECT_EQ(target.pixel(175, 25), 0x00FF00u);
}

// A backdrop is taken for the whole target only when it paints every pixel centre: one a fraction short of the
// edge (as the screen's scale makes them) still does; one short by more than half a pixel leaves the last column to
// the background, never to what the last frame left there.
TEST(Painter, ABackdropCoversTheTargetByItsPixelCentres) {
  struct Case {
    float width;
    engine::Color backdrop;
    std::uint32_t lastColumn;
  };
  const Case cases[] = {
      {199.9f, {0.2f, 0.2f, 0.2f, 1}, 0x333333u},
      {199.4f, {0.2f, 0.2f, 0.2f, 1}, 0x0000FFu},  // the background, not the stale red
      {199.9f, {0, 0, 0, 0.5f}, 0x000080u},        // the background dimmed by half
      {199.4f, {0, 0, 0, 0.5f}, 0x0000FFu},
  };
  for (const Case& c : cases) {
    OffscreenTarget target(200, 100);
    Painter painter({});
    Frame stale;
    stale.items = {Box(kAll, {1, 0, 0, 1})};
    painter.paint(stale, kBlack, target);
    Frame f;
    f.items.push_back(Box({0, 0, 200, 100}, {1, 1, 1, 1}, Shape::Rect, {0, 0, 199, 100}));  // all but the last column
    f.items.push_back(Box({0, 0, c.width, 100}, c.backdrop));
    painter.paint(f, {0, 0, 1, 1}, target);
    const std::uint32_t got = target.pixel(199, 50);
    for (int shift : {0, 8, 16})
      EXPECT_NEAR(int((got >> shift) & 0xFF), int((c.lastColumn >> shift) & 0xFF), 1)
          << "width " << c.width << " alpha " << c.backdrop.a << ": " << std::hex << got;
  }
}

// What a large opaque shape drawn later hides is skipped; what shows past it, through its rounded corner, through a
// translucent one, or is drawn after it still shows.
TEST(Painter, OnlyWhatALaterOpaqueShapeHidesWhollyIsLeftOut) {
  OffscreenTarget target(200, 100);
  Painter painter({});
  const engine::Color red{1, 0, 0, 1}, grey{0.2f, 0.2f, 0.2f, 1};
  Frame f;
  f.items.push_back(Box({20, 20, 20, 20}, red));  // wholly under the panel
  f.items.push_back(Box({90, 20, 30, 20}, red));  // half out of it
  f.items.push_back(Box({0, 0, 3, 3}, red));      // in its rounded corner
  f.items.push_back(Box({140, 10, 20, 20}, red));
  f.items.push_back(Box({0, 0, 100, 100}, grey, Shape::RoundRect));  // the panel
  f.items.push_back(Box({130, 0, 40, 40}, {0, 0, 0, 0.5f}));         // a translucent one over the last red
  f.items.push_back(Box({50, 50, 10, 10}, {0, 1, 0, 1}));            // drawn on the panel
  painter.paint(f, kBlack, target);
  EXPECT_EQ(target.pixel(30, 30), 0x333333u);
  EXPECT_EQ(target.pixel(95, 30), 0x333333u);
  EXPECT_EQ(target.pixel(110, 30), 0xFF0000u);
  EXPECT_EQ(target.pixel(0, 0), 0xFF0000u);
  EXPECT_EQ(target.pixel(10, 10), 0x333333u);
  EXPECT_NEAR(int(target.pixel(150, 20) >> 16), 128, 2);  // red, half dimmed
  EXPECT_EQ(target.pixel(150, 20) & 0xFFFFu, 0u);
  EXPECT_EQ(target.pixel(55, 55), 0x00FF00u);
}

TEST(Painter, TextsShowInTheLatinAndTheCjkFont) {
  OffscreenTarget target(200, 100);
  Painter painter(Painter::defaultFonts());
  if (!painter.hasFonts()) GTEST_SKIP() << "no font installed (scripts/deps.sh installs them)";
  Frame f;
  f.items.push_back(Words("Classroom", {0, 0, 200, 50}));
  f.items.push_back(Words("训练室", {0, 50, 200, 50}));
  painter.paint(f, kBlack, target);
  EXPECT_GT(Lit(target, {0, 0, 200, 50}), 80);
  EXPECT_GT(Lit(target, {0, 50, 200, 50}), 80);
  EXPECT_EQ(Lit(target, {0, 0, 30, 100}), 0);  // centred: the left edge stays empty
}

// A text is drawn in one font: every text of the shipped table, in every language, has a font with all its glyphs,
// so no Chinese, Japanese or Korean character shows as a missing-glyph box.
TEST(Painter, EveryShippedTextHasAFontWithAllItsGlyphs) {
  Painter painter(Painter::defaultFonts());  // starts the font library
  if (!painter.hasFonts()) GTEST_SKIP() << "no font installed (scripts/deps.sh installs them)";
  std::vector<TTF_Font*> fonts;
  for (const auto& file : Painter::defaultFonts())
    if (std::filesystem::exists(file))
      if (TTF_Font* f = TTF_OpenFont(file.c_str(), 18)) fonts.push_back(f);
  auto covers = [](TTF_Font* f, const std::vector<char32_t>& text) {
    for (char32_t c : text)
      if (c > ' ' && !TTF_GlyphIsProvided32(f, Uint32(c))) return false;
    return true;
  };
  std::ifstream in(std::filesystem::path(ACADEMY_SOURCE_ASSETS) / "lang" / "Language.json");
  std::string missing;
  std::map<std::string, int> eastAsian;  // cells beyond Latin, by column: the check saw them
  for (const auto& row : nlohmann::json::parse(in))
    for (const auto& [column, cell] : row.items()) {
      if (column == "Key" || !cell.is_string()) continue;
      const auto text = CodePoints(cell.get<std::string>());
      if (std::any_of(text.begin(), text.end(), [](char32_t c) { return c >= 0x3000; })) ++eastAsian[column];
      if (std::none_of(fonts.begin(), fonts.end(), [&](TTF_Font* f) { return covers(f, text); }))
        missing += "\n  " + row["Key"].get<std::string>() + " " + column + ": " + cell.get<std::string>();
    }
  for (TTF_Font* f : fonts) TTF_CloseFont(f);
  EXPECT_EQ(missing, "") << "texts no font draws whole";
  for (const char* column : {"CnLanguage", "CtLanguage", "Japanese", "Korean"})
    EXPECT_GT(eastAsian[column], 100) << column;
}

// A text is blended by its glyphs' coverage times its alpha, and only inside its clip.
TEST(Painter, TextsBlendByTheirAlphaInsideTheirClip) {
  Painter painter(Painter::defaultFonts());
  if (!painter.hasFonts()) GTEST_SKIP() << "no font installed";
  auto brightest = [](const OffscreenTarget& t, PixelRect r) {
    int most = 0;
    for (int y = int(r.y); y < int(r.y + r.h); ++y)
      for (int x = int(r.x); x < int(r.x + r.w); ++x) most = std::max(most, int(t.pixel(x, y) & 0xFF));
    return most;
  };
  OffscreenTarget target(200, 100);
  Frame f;
  DrawItem half = Words("Classroom", {0, 0, 200, 50});
  half.clip = {0, 0, 100, 50};
  DrawItem faint = Words("Classroom", {0, 50, 200, 50});
  faint.color = {1, 1, 1, 0.5f};
  f.items = {half, faint};
  painter.paint(f, kBlack, target);
  EXPECT_GT(Lit(target, {0, 0, 100, 50}), 40);
  EXPECT_EQ(Lit(target, {100, 0, 100, 50}), 0);  // past the clip
  EXPECT_EQ(brightest(target, {0, 0, 100, 50}), 255);
  EXPECT_NEAR(brightest(target, {0, 50, 200, 50}), 128, 6);  // half white, over a little of its shadow
}

// A name standing in for art shows only where it fits its shape; a text box reports where the glyphs land, the
// same place painting puts them.
TEST(Painter, ANameThatDoesNotFitItsShapeIsNotPainted) {
  Painter painter(Painter::defaultFonts());
  if (!painter.hasFonts()) GTEST_SKIP() << "no font installed";
  OffscreenTarget target(300, 100);
  Frame f;
  DrawItem wide = Words("facility_1201", {0, 0, 300, 50});
  DrawItem narrow = Words("facility_1201", {0, 50, 30, 50});
  wide.onlyIfFits = narrow.onlyIfFits = true;
  DrawItem text = Words("facility_1201", {0, 50, 30, 50});  // a text of its own runs past its box
  const PixelRect box = painter.textBox(wide);
  EXPECT_GT(box.w, 30);
  EXPECT_LT(box.w, 300);
  EXPECT_NEAR(box.x + box.w / 2, 150, 1);
  EXPECT_TRUE(painter.textBox(narrow).empty());
  EXPECT_GT(painter.textBox(text).w, 30);
  f.items = {wide, narrow};
  painter.paint(f, kBlack, target);
  EXPECT_GT(Lit(target, {0, 0, 300, 50}), 20);
  EXPECT_EQ(Lit(target, {0, 50, 300, 50}), 0);
}

TEST(Painter, TextsNoLongerDrawnLeaveTheCache) {
  OffscreenTarget target(200, 100);
  Painter painter(Painter::defaultFonts());
  if (!painter.hasFonts()) GTEST_SKIP() << "no font installed";
  Frame f;
  // A counter that changes every frame, as gold does.
  for (int i = 0; i < 1000; ++i) {
    f.items = {Words(std::to_string(i), {0, 0, 200, 100})};
    painter.paint(f, kBlack, target);
  }
  EXPECT_LE(painter.cachedTexts(), 200u);
  EXPECT_GT(painter.cachedTexts(), 0u);
}

}  // namespace

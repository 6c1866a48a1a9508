#include "display/Looks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/store/Resources.h"

namespace {

using display::Looks;
using display::Shape;

// Heads is in the catalogue but has no look, which keeps "family known" apart from "look found".
// The hud_ entries overlap on purpose, so that one name can match several of them.
Looks Fixture() {
  Looks l;
  l.loadCatalogue(R"({"Coins": [{"name": "coin_1"}, {"name": "coin_2"}], "Heads": [{"name": "head_1"}]})", "cat.json");
  l.loadLooks(R"({
    "families": {"Coins": {"shape": "ellipse", "color": "#FF0"}},
    "sprites": {"coin_2": {"shape": "diamond", "color": "#00F"}, "hud_*": {"color": "#111"},
                "hud_Big*": {"color": "#222"}, "hud_BigOne": {"color": "#333", "label": "One"}},
    "nodes": {"Panel": {"shape": "roundrect", "color": "#0008", "backdrop": true}},
    "objects": {"Room_*": {"size": [6, 5], "label": "*"}},
    "skeletons": {"soldier": {"shape": "figure", "outline": "#FFFFFF80"}}
  })",
              "looks.json");
  return l;
}

// "hud_BigTwo" matches both "hud_*" and "hud_Big*" and takes #222 from the longer; "hud_BigOne"
// matches those too, but its exact entry wins with #333. The hud_ entries name no shape, so they
// come out as Rect.
TEST(Looks, ExactNameThenLongestPrefixThenFamily) {
  Looks l = Fixture();
  struct Case {
    const char* sprite;
    Shape shape;
    float r, g, b;
  } cases[] = {
      {"coin_2", Shape::Diamond, 0, 0, 1},  // exact beats the family
      {"coin_1", Shape::Ellipse, 1, 1, 0},  // the family's look
      {"hud_BigOne", Shape::Rect, 0.2f, 0.2f, 0.2f},
      {"hud_BigTwo", Shape::Rect, 0x22 / 255.0f, 0x22 / 255.0f, 0x22 / 255.0f},  // the longer prefix
      {"hud_Small", Shape::Rect, 0x11 / 255.0f, 0x11 / 255.0f, 0x11 / 255.0f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.sprite);
    const display::Look* look = l.sprite(c.sprite);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->shape, c.shape);
    EXPECT_NEAR(look->color.r, c.r, 1e-6);
    EXPECT_NEAR(look->color.g, c.g, 1e-6);
    EXPECT_NEAR(look->color.b, c.b, 1e-6);
  }
  EXPECT_EQ(l.sprite("head_1"), nullptr);  // a family without a look
  EXPECT_EQ(l.sprite("nothing"), nullptr);
  EXPECT_EQ(l.family("head_1"), "Heads");
  EXPECT_TRUE(l.node("Panel")->backdrop);
  // A node below a described one does not inherit its look.
  EXPECT_EQ(l.node("Panel/x"), nullptr);
  EXPECT_EQ(l.object("Room_5")->size.x, 6);
  // The star comes back as written; the lookup does not put the object's name in its place.
  EXPECT_EQ(l.object("Room_5")->label, "*");
  EXPECT_NEAR(l.skeleton("soldier")->outline->a, 128 / 255.0f, 1e-6);
}

// In the short forms each digit is doubled, so the 8 in "#0F08" becomes 0x88, an alpha of 136/255.
// Without alpha digits the colour is opaque.
TEST(Looks, ColoursInEveryWrittenForm) {
  struct Case {
    const char* text;
    engine::Color c;
  } cases[] = {
      {"#F00", {1, 0, 0, 1}},
      {"#0F08", {0, 1, 0, 0x88 / 255.0f}},
      {"#336699", {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}},
      {"#33669900", {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 0}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    engine::Color got = Looks::parseColor(c.text);
    EXPECT_NEAR(got.r, c.c.r, 1e-6);
    EXPECT_NEAR(got.g, c.c.g, 1e-6);
    EXPECT_NEAR(got.b, c.c.b, 1e-6);
    EXPECT_NEAR(got.a, c.c.a, 1e-6);
  }
  // These are an empty text, a missing hash, digit counts of 2, 5 and 7, and letters that are not
  // hexadecimal.
  for (const char* bad : {"", "F00", "#F0", "#12345", "#GG0000", "#1234567"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(Looks::parseColor(bad), std::invalid_argument);
  }
}

// Parsing a colour throws std::invalid_argument, which is not a std::runtime_error. The "red" case
// therefore needs loadLooks to turn it into an error that carries file and entry; otherwise it
// would slip past the catch below.
TEST(Looks, ABadTableNamesTheFileAndTheEntry) {
  struct Case {
    const char* text;
    const char* mentions;
  } cases[] = {
      {R"({"sprites": {"a": {"shape": "star"}}})", "sprites.a: unknown shape 'star'"},
      {R"({"nodes": {"Panel": {"color": "red"}}})", "nodes.Panel"},
      {R"({"objects": {"Room": {"size": [1]}}})", "objects.Room"},
      {R"({"skeletons": []})", "skeletons"},
      {R"({"sprites": {"a": 3}})", "sprites.a: a look is an object"},
      {R"({"sprites": )", "looks.json"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh object for each case, so nothing loaded by an earlier one can affect the result.
    Looks l;
    try {
      l.loadLooks(c.text, "looks.json");
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("looks.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

// The same name has to give the same colour on each call, or an undescribed thing would change
// colour between lookups.
TEST(Looks, AnUndescribedNameKeepsOneColourOfItsOwn) {
  auto a = Looks::fallback("Room_5"), again = Looks::fallback("Room_5"), b = Looks::fallback("Room_6");
  EXPECT_EQ(a.color, again.color);
  EXPECT_NE(a.color, b.color);
  EXPECT_EQ(a.label, "*");
  // Mid-range, so that a white label reads on it.
  for (float v : {a.color.r, a.color.g, a.color.b}) {
    EXPECT_GE(v, 0.2f);
    EXPECT_LE(v, 0.7f);
  }
}

TEST(Looks, TheShippedTablesLoad) {
  Looks l;
  // Both shipped files parse and the shipped families each have a look.
  ASSERT_NO_THROW(l = [] {
    // The root has to be set before fromResources reads the tables.
    engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
    return Looks::fromResources();
  }());
  for (const char* sprite : {"facility_501", "currency_coins", "hud_TaskBtn", "runes_1"}) {
    SCOPED_TRACE(sprite);
    EXPECT_NE(l.sprite(sprite), nullptr);
  }
  EXPECT_NE(l.object("Room_5"), nullptr);
  EXPECT_NE(l.skeleton("soldier"), nullptr);
}

}  // namespace

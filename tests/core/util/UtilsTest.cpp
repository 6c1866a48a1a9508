/*
 * Checks the general helpers: number shortening, component lookup, enum names, colours, Base64,
 * and the UI, curve and shuffle tools. Most cases compare one call with a worked result. The UI
 * cases first create a Runtime for their objects, and its steps move the counting label forward.
 * Two cases touch shared state: the culture, held by a scope object, and the random stream, seeded
 * before use.
 */
#include "core/util/Utils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "core/util/ExtensionsFunc.h"
#include "core/util/MyTools.h"
#include "engine/kernel/Runtime.h"
#include "engine/values/Culture.h"
#include "engine/values/Random.h"

namespace {

using namespace engine;

struct ShortCase {
  std::int64_t n;
  const char* text;
};

TEST(Utils, BigNumberToStringShortensByDigitCountInSinglePrecision) {
  // The unit is picked from the length of the printed number, sign included, before rounding, so a
  // value that rounds up keeps its unit: 999999 is 999.999K and prints 1000K, not 1.00M. Floats
  // just below 1e9 lie 64 apart, so 999999999 becomes 1e9 before the division. The suffixes q
  // (1e15) and Q (1e18) differ only in case.
  const ShortCase cases[] = {
      {0, "0"},
      {99999, "99999"},
      {-9999, "-9999"},
      {100000, "100K"},
      {123456, "123K"},
      {999999, "1000K"},  // no decimals at six digits: rounded, not cut
      {-99999, "-100K"},  // six characters with the sign
      {1234567, "1.23M"},
      {999999999, "1000.00M"},  // the float quotient is exactly 1000
      {1234567890, "1.23B"},
      {1500000000000, "1.50T"},
      {2500000000000000, "2.50q"},
      {3000000000000000000, "3.00Q"},
      {std::numeric_limits<std::int64_t>::max(), "9.22Q"},
      {std::numeric_limits<std::int64_t>::min(), "-9.22Q"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::BigNumberToString(c.n), c.text) << c.n;
}

TEST(Utils, BigNumberToStringFollowsTheCurrentCulture) {
  // Holds until the end of this test. Only the decimal separator changes, so the K form, which has
  // no decimals, stays the same.
  Culture::Scope comma(Culture::commaDecimal());
  EXPECT_EQ(Utils::BigNumberToString(1234567), "1,23M");
  EXPECT_EQ(Utils::BigNumberToString(123456), "123K");
}

TEST(Utils, FindLooksUpAComponentByPathFromTheRoot) {
  Runtime rt;
  auto* root = RectTransform::create("Panel");
  auto* close = RectTransform::create("Close", RectTransform::create("Title", root->gameObject())->gameObject());
  auto* button = close->gameObject()->addComponent<Button>();

  EXPECT_EQ(Utils::Find<Button>(root->gameObject(), "Title/Close"), button);
  EXPECT_EQ(Utils::Find<RectTransform>(&root->transform(), ""), root);  // empty path: the root's own
  EXPECT_EQ(Utils::Find<Button>(root->gameObject(), "Title/Nothing"), nullptr);
  EXPECT_EQ(Utils::Find<Image>(root->gameObject(), "Title/Close"), nullptr);
  // The cast picks the pointer type, since a bare nullptr would fit both the object and the
  // transform form.
  EXPECT_EQ(Utils::Find<Button>(static_cast<Transform*>(nullptr), "Title/Close"), nullptr);
}

}  // namespace

namespace sample {
enum class Scene { Star = 0, Loading = 1, Game_0 = 2 };
constexpr Utils::EnumName<Scene> kSceneNames[] = {
    {Scene::Star, "Star"}, {Scene::Loading, "Loading"}, {Scene::Game_0, "Game_0"}};
// The unnamed parameter only carries the type: it lets an unqualified call find this function in
// the enum's own namespace. The span stays valid because the array has static storage.
std::span<const Utils::EnumName<Scene>> EnumNames(Scene) { return kSceneNames; }
}  // namespace sample

namespace {

TEST(Utils, GetNameFromEnumGivesTheDeclaredNameOrNone) {
  EXPECT_EQ(Utils::GetNameFromEnum(sample::Scene::Game_0), "Game_0");
  EXPECT_EQ(Utils::GetNameFromEnum(sample::Scene::Star), "Star");
  EXPECT_EQ(Utils::GetNameFromEnum(static_cast<sample::Scene>(7)), std::nullopt);
}

TEST(Utils, HexToColorReadsThreeOrFourChannels) {
  Color c = Utils::HexToColor("#FF8000");
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FLOAT_EQ(c.g, 128 / 255.0f);
  EXPECT_FLOAT_EQ(c.b, 0);
  EXPECT_FLOAT_EQ(c.a, 1);
  EXPECT_FLOAT_EQ(Utils::HexToColor("#00000080").a, 128 / 255.0f);
  EXPECT_THROW(Utils::HexToColor("#12"), std::invalid_argument);
  EXPECT_THROW(Utils::HexToColor("#GG0000"), std::invalid_argument);
}

TEST(Utils, Base64RoundTripsUtf8AndRejectsOtherText) {
  EXPECT_EQ(Utils::EncodeBase64(""), "");
  EXPECT_EQ(Utils::EncodeBase64("Ma"), "TWE=");
  EXPECT_EQ(Utils::EncodeBase64("Man"), "TWFu");
  EXPECT_EQ(Utils::DecodeBase64("TQ=="), "M");
  const std::string text = "应用debug设置 True";
  EXPECT_EQ(Utils::DecodeBase64(Utils::EncodeBase64(text)), text);
  EXPECT_EQ(Utils::DecodeBase64(""), "");
  // In turn: a length that is no multiple of four, padding before the end, and a character outside
  // the alphabet.
  EXPECT_THROW(Utils::DecodeBase64("TWF"), std::invalid_argument);
  EXPECT_THROW(Utils::DecodeBase64("T=Fu"), std::invalid_argument);
  EXPECT_THROW(Utils::DecodeBase64("TW!u"), std::invalid_argument);
}

TEST(MyTools, DoValueChangeCountsTheLabelOutExpoAndStopsWhenKilled) {
  Runtime rt;
  auto* label = RectTransform::create("Gold")->gameObject()->addComponent<Text>();
  MyTools::DoValueChange(*label, 0, 1234567);
  // Out-expo is fast at first: a sixth of the time gives 1 - 2^(-10/6), about 0.68 of the end
  // value, so the label is well on its way but not there.
  rt.step(0.5);
  EXPECT_NE(label->text, "1.23M");  // still counting after 0.5 of 3 s
  rt.runUntil(3.1, [] { return false; });
  EXPECT_EQ(label->text, "1.23M");

  MyTools::DoValueChange(*label, 0, 50000);
  rt.step(1.0 / 60);
  // The count is 1, so the first run, which ended by itself, is no longer held.
  EXPECT_EQ(MyTools::DOKill(*label, true), 1);
  EXPECT_EQ(label->text, "50000");  // completed on kill
  EXPECT_EQ(MyTools::DOKill(*label), 0);
}

TEST(MyTools, SetUITargetToGrayTouchesActiveImagesAndTextsOnly) {
  Runtime rt;
  auto* root = RectTransform::create("Btn")->gameObject();
  auto* img = root->addComponent<Image>();
  auto* label = RectTransform::create("Label", root)->gameObject()->addComponent<Text>();
  auto* hidden = RectTransform::create("Hidden", root)->gameObject();
  auto* hiddenImg = hidden->addComponent<Image>();
  hidden->setActive(false);

  MyTools::SetUITargetToGray(root, true, "UIGray");
  EXPECT_EQ(img->material, "UIGray");
  EXPECT_EQ(label->material, "UIGray");
  EXPECT_EQ(hiddenImg->material, "");
  MyTools::SetUITargetToGray(root, false, "UIGray");
  EXPECT_EQ(img->material, "");
  EXPECT_EQ(label->material, "");
}

TEST(MyTools, ParabolaPeaksAtHalfwayAndUsesTheUnclampedTimeForHeight) {
  // The arc adds 4 times 3 times (t - t squared) to the straight line: at 0.5 that is 12 times
  // 0.25 = 3. At 1.5 it is 12 times -0.75 = -9, so y ends at 2 - 9 = -7.
  Vec3 mid = MyTools::Parabola(Vec3{0, 0, 1}, Vec3{4, 2, 1}, 3, 0.5f);
  EXPECT_FLOAT_EQ(mid.x, 2);
  EXPECT_FLOAT_EQ(mid.y, 1 + 3);
  EXPECT_FLOAT_EQ(mid.z, 1);
  Vec2 past = MyTools::Parabola(Vec2{0, 0}, Vec2{4, 2}, 3, 1.5f);
  EXPECT_FLOAT_EQ(past.x, 4);                           // clamped along the line
  EXPECT_FLOAT_EQ(past.y, 2 + 4 * 3 * (1.5f - 2.25f));  // but the arc keeps falling
}

TEST(ExtensionsFunc, ShuffleExDrawsFromTheLastIndexDownOnTheSharedStream) {
  std::vector<int> empty;
  EXPECT_TRUE(ExtensionsFunc::ShuffleEx(empty).empty());

  Random::shared().setSeed(7);
  std::vector<int> items{1, 2, 3, 4, 5};
  std::vector<int>& same = ExtensionsFunc::ShuffleEx(items);
  EXPECT_EQ(&same, &items);

  Random::shared().setSeed(7);
  std::vector<int> expected{1, 2, 3, 4, 5};
  // The same seed replays the draws: each i swaps with an index from 0 to i, so another direction
  // or range could give another list.
  for (int i = 4; i >= 0; --i) std::swap(expected[i], expected[Random::shared().range(0, i + 1)]);
  EXPECT_EQ(items, expected);
}

}  // namespace

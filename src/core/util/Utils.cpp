/*
 * Formats amounts, converts colours and Base64, and builds the popup tweens. The conversions are
 * pure functions that throw on malformed input. The window functions set the starting state at
 * once and return a sequence that plays afterwards, with callbacks attached to its stages.
 * FadeWindow combines the others: a fade on the backdrop and a pop on its first child.
 */
#include "core/util/Utils.h"

#include <array>
#include <stdexcept>

#include "engine/presentation/TweenKinds.h"
#include "engine/values/Format.h"

namespace Utils {

namespace {

// One step of the short format: the longest text it serves, then how to scale, print and mark the
// number.
struct ShortRow {
  int maxLength;
  float divisor;
  const char* format;
  const char* suffix;
};

// By the length of the decimal text (a minus sign counts); int64 texts have at most 20 characters.
constexpr std::array<ShortRow, 6> kShortRows{{
    {6, 1e3f, "0", "K"},
    {9, 1e6f, "0.00", "M"},
    {12, 1e9f, "0.00", "B"},
    {15, 1e12f, "0.00", "T"},
    {18, 1e15f, "0.00", "q"},
    {20, 1e18f, "0.00", "Q"},
}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the two digits at `at` as one byte scaled to 0..1, so "80" gives 128 / 255, about 0.5. The
// caller makes sure both characters exist.
float HexChannel(std::string_view hex, std::size_t at) {
  int hi = HexDigit(hex[at]), lo = HexDigit(hex[at + 1]);
  if (hi < 0 || lo < 0) throw std::invalid_argument("HexToColor: not a hexadecimal colour: " + std::string(hex));
  return float(hi * 16 + lo) / 255.0f;
}

// A character's position in this string is its six-bit value, which serves both directions.
constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(char c) {
  auto at = kBase64.find(c);
  return at == std::string_view::npos ? -1 : int(at);
}

}  // namespace

std::string BigNumberToString(std::int64_t n) {
  std::string text = std::to_string(n);
  const int length = int(text.size());
  if (length <= 5) return text;
  // Rows run from short to long, so the first that is long enough wins: 1234567 has seven
  // characters, skips the K row and gives "1.23M". The minus sign moves -12345 to six characters,
  // hence "-12K".
  for (const auto& row : kShortRows) {
    if (length > row.maxLength) continue;
    // Single precision on purpose: the rounding of the float quotient is what players see (999999999 -> 1000.00M).
    float quotient = float(n) / row.divisor;
    return engine::toText(quotient, row.format) + row.suffix;
  }
  return text;  // unreachable: every int64 text fits the last row
}

engine::Color HexToColor(std::string_view hex) {
  // substr(1) on an empty view would throw std::out_of_range; this way empty input meets the
  // length check and gets the same exception as other bad text.
  std::string_view digits = hex.empty() ? hex : hex.substr(1);
  if (digits.size() < 6) throw std::invalid_argument("HexToColor: not a hexadecimal colour: " + std::string(hex));
  engine::Color c{HexChannel(digits, 0), HexChannel(digits, 2), HexChannel(digits, 4), 1.0f};
  // With exactly seven digits the last is ignored and alpha stays 1.
  if (digits.size() >= 8) c.a = HexChannel(digits, 6);
  return c;
}

std::string EncodeBase64(std::string_view text) {
  std::string out;
  // Rounds up to whole groups: four bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((text.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < text.size(); i += 3) {
    // The cast through uint8_t keeps bytes above 127 from sign-extending over the rest of the
    // block. "Hi" becomes 0x486900, whose six-bit parts 18, 6 and 36 give "SGk" plus one '='.
    std::uint32_t block = std::uint32_t(std::uint8_t(text[i])) << 16;
    if (i + 1 < text.size()) block |= std::uint32_t(std::uint8_t(text[i + 1])) << 8;
    if (i + 2 < text.size()) block |= std::uint32_t(std::uint8_t(text[i + 2]));
    out += kBase64[(block >> 18) & 63];
    out += kBase64[(block >> 12) & 63];
    out += i + 1 < text.size() ? kBase64[(block >> 6) & 63] : '=';
    out += i + 2 < text.size() ? kBase64[block & 63] : '=';
  }
  return out;
}

std::string DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) throw std::invalid_argument("DecodeBase64: length is not a multiple of 4");
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int pad = 0;
    std::uint32_t block = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      char c = text[i + k];
      int v = 0;
      // Padding counts only in the third or fourth place of the last group. There v stays 0, so
      // the block still receives its full 24 bits.
      if (c == '=' && last && k >= 2) {
        ++pad;
      } else if (pad > 0 || (v = Base64Value(c)) < 0) {
        throw std::invalid_argument("DecodeBase64: not Base64 text");
      }
      block = (block << 6) | std::uint32_t(v);
    }
    out += char((block >> 16) & 0xFF);
    // Each '=' takes one byte off the group, so "SGk=" yields two bytes and "SA==" one.
    if (pad < 2) out += char((block >> 8) & 0xFF);
    if (pad < 1) out += char(block & 0xFF);
  }
  return out;
}

engine::Sequence PopShowWindow(engine::Transform& panel, std::function<void()> before,
                               std::function<void()> /*immediate*/, std::function<void()> after) {
  // Position and scale are set before activation, so the panel does not appear at its former size;
  // `before` then finds it already active.
  panel.setLocalPosition({0, 0, 0});
  panel.setLocalScale(engine::Vec3::one() * 0.5f);
  panel.gameObject()->setActive(true);
  if (before) before();
  auto seq = engine::Sequence::create();
  seq.append(engine::tweenScale(panel, 1.0f, DO_WIN_DURATION).ease(engine::Ease::OutBack));
  if (after) seq.onComplete(std::move(after));
  return seq;
}

engine::Sequence PopHideWindow(engine::Transform& panel, std::function<void()> immediate, std::function<void()> after) {
  // A pop-in still running would compete with the shrink for the same scale.
  engine::Tweens::killTarget(&panel);
  auto shrink = engine::tweenScale(panel, 0.4f, DO_WIN_DURATION).ease(engine::Ease::InBack);
  if (immediate) shrink.onComplete(std::move(immediate));
  auto seq = engine::Sequence::create();
  seq.append(shrink);
  if (after) seq.onComplete(std::move(after));
  return seq;
}

engine::Sequence FadeIn(engine::Graphic& image, float alpha, std::function<void()> after) {
  // The fade starts from the current alpha, so it is cleared first.
  image.setAlpha(0);
  auto seq = engine::Sequence::create();
  seq.append(engine::tweenFade(image, alpha, DO_WIN_DURATION));
  if (after) seq.onComplete(std::move(after));
  return seq;
}

engine::Sequence FadeOut(engine::Graphic& image, float alpha, std::function<void()> after) {
  // The graphic may be destroyed before the fade completes; the handle then gives null, the alpha
  // write is skipped and `after` still runs.
  engine::Handle<engine::Graphic> target(&image);
  auto seq = engine::Sequence::create();
  seq.append(engine::tweenFade(image, alpha, DO_WIN_DURATION).ease(engine::Ease::Linear));
  seq.onComplete([target, after = std::move(after)] {
    if (auto* g = target.get()) g->setAlpha(0);
    if (after) after();
  });
  return seq;
}

engine::Sequence FadeWindow(bool show, engine::Transform& backdrop, float fadeInAlpha, std::function<void()> callback) {
  engine::GameObject* obj = backdrop.gameObject();
  auto* image = obj->getComponent<engine::Image>();
  engine::GameObject* child = obj->child(0);
  if (!image || !child)
    throw std::invalid_argument("FadeWindow: backdrop " + obj->name() + " needs an image and a first child");
  if (show) {
    obj->setActive(true);
    // The fade's own sequence is dropped, so stopping the returned pop does not stop the fade.
    FadeIn(*image, fadeInAlpha);
    // The callback lands in the `before` slot here but in `immediate` when hiding, which is why it
    // runs at once on show and only after the shrink on hide.
    return PopShowWindow(child->transform(), std::move(callback));
  }
  FadeOut(*image, 0);
  return PopHideWindow(child->transform(), std::move(callback));
}

}  // namespace Utils

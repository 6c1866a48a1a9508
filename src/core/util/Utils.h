// Shared static operations of the game: the short-number formatter, component lookup by path, enumeration names,
// colour and Base64 conversions, and the pop and fade tweens every popup panel opens and closes with.
//
// Extends the `Utils` namespace of the data layer (`Utils::GetJsonTable`), which holds the table loading.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/kernel/GameObject.h"
#include "engine/presentation/Tween.h"
#include "engine/ui/Ui.h"
#include "engine/values/Color.h"

namespace Utils {

// Duration of every window pop, slide and fade.
inline constexpr double DO_WIN_DURATION = 0.35;
inline constexpr double DO_SCALE_DURATION = 0.15;

// The one formatter for amounts on screen: up to five characters in full, then thousands ("123K"), millions
// ("1.23M"), billions (B), 10^12 (T), 10^15 (q) and 10^18 (Q). Computed in single precision in the current culture,
// so 999999 gives "1000K" and 999999999 gives "1000.00M".
std::string BigNumberToString(std::int64_t n);

// Component T of the child of root at path ("a/b/c"), of root itself when the path is empty; null when the root or
// the child does not exist, or the child has no T.
template <class T>
T* Find(engine::Transform* root, std::string_view path) {
  if (!root || !root->gameObject()) return nullptr;
  engine::GameObject* node = path.empty() ? root->gameObject() : root->gameObject()->find(path);
  return node ? node->getComponent<T>() : nullptr;
}
template <class T>
T* Find(engine::GameObject* root, std::string_view path) {
  return root ? Find<T>(&root->transform(), path) : nullptr;
}

// One declared name of an enumeration. An enumeration E gets names by declaring, in its own namespace,
//   std::span<const Utils::EnumName<E>> EnumNames(E);
// returning its values in declaration order (found by argument-dependent lookup).
template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

// The declared name of the value; none when the value has no name (a cast integer outside the enumeration).
template <class E>
std::optional<std::string> GetNameFromEnum(E value) {
  for (const auto& entry : EnumNames(E{}))
    if (entry.value == value) return std::string(entry.name);
  return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA": the first character is dropped, alpha is 255 unless eight characters remain after it.
// Digits that are not hexadecimal, or a text too short for three channels, throw std::invalid_argument.
engine::Color HexToColor(std::string_view hex);

// Standard Base64 of the bytes and back; empty input gives the empty text. Text that is not Base64 throws
// std::invalid_argument.
std::string EncodeBase64(std::string_view text);
std::string DecodeBase64(std::string_view text);

// Pop-in of a panel: at the local origin from half size to full size over DO_WIN_DURATION, out-back. `before` runs
// at once, `after` when the pop has ended; `immediate` is not used (kept for the callers' shape).
engine::Sequence PopShowWindow(engine::Transform& panel, std::function<void()> before = {},
                               std::function<void()> immediate = {}, std::function<void()> after = {});
// Pop-out of a panel: stops the panel's tweens, shrinks it to 0.4 over DO_WIN_DURATION, in-back; `immediate` runs
// when it has shrunk and `after` right after it. The panel stays active.
engine::Sequence PopHideWindow(engine::Transform& panel, std::function<void()> immediate = {},
                               std::function<void()> after = {});
// Backdrop fade-in from alpha 0 to `alpha` (default easing), then `after`.
engine::Sequence FadeIn(engine::Graphic& image, float alpha, std::function<void()> after = {});
// Backdrop fade-out to `alpha`, linear; the alpha ends at 0 whatever `alpha` was, then `after`.
engine::Sequence FadeOut(engine::Graphic& image, float alpha, std::function<void()> after = {});
// The backdrop's fade plus the pop of its first child. Show: activates the backdrop, fades it in to `fadeInAlpha`
// and pops the child open with `callback` run at once. Hide: fades it out and pops the child shut with `callback`
// run when it has shrunk (deactivating the backdrop is the callback's business). Returns the pop. A backdrop
// without an image or without a child throws std::invalid_argument before anything moves.
engine::Sequence FadeWindow(bool show, engine::Transform& backdrop, float fadeInAlpha,
                            std::function<void()> callback = {});

}  // namespace Utils

/*
 * Remembers a written text as the key unless a key is already held, then swaps a marked text for
 * its translation, if there is one.
 */
#include "core/texts/GuideText.h"

#include <algorithm>
#include <cctype>

#include "core/services/WidgetServices.h"
#include "core/texts/KeyMark.h"
#include "engine/presentation/Device.h"

using labels::ContainsKeyMark;

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

}  // namespace

void GuideText::setText(std::string value) {
  text = std::move(value);
  if (!ContainsKeyMark(Lower(Languagekey))) Languagekey = text;
  if (ContainsKeyMark(Lower(text))) {
    // The mark is matched in any letter case, but the lookup gets the text as written.
    if (auto translated = WidgetServices::Text(text, engine::Device::systemLanguage())) text = *translated;
  }
}

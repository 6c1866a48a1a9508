/*
 * Turns a locale name into the platform's language number. The name comes from the environment, is
 * cut into lower-case tags, and its first tag picks the language, with later tags consulted for
 * Chinese alone. A name that matches nothing stays empty in the optional until LanguageOfLocale
 * turns it into English.
 */
#include "app/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

#include "engine/presentation/Device.h"

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values other than EOF, so the bytes pass through unsigned
  // char.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

// "zh_Hant_TW.UTF-8@x" -> {"zh", "hant", "tw"}: the parts before the codeset and the modifier, lower case.
std::vector<std::string> Subtags(std::string_view locale) {
  // With neither mark present the search gives npos, and substr then keeps the whole name.
  locale = locale.substr(0, locale.find_first_of(".@"));
  std::vector<std::string> tags;
  while (!locale.empty()) {
    const auto cut = locale.find_first_of("_-");
    tags.push_back(Lower(locale.substr(0, cut)));
    if (cut == std::string_view::npos) break;
    locale.remove_prefix(cut + 1);
  }
  return tags;
}

// Chinese has no row, because its script depends on the later tags and is settled before this
// table is searched.
constexpr std::array<std::pair<std::string_view, int>, 8> kLanguages = {{
    {"en", engine::Device::kEnglish},
    {"fr", 14},
    {"de", 15},
    {"it", 21},
    {"ja", engine::Device::kJapanese},
    {"ko", 23},
    {"pt", 28},
    {"es", 34},
}};

}  // namespace

std::optional<int> KnownLanguageOfLocale(std::string_view locale) {
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0)
    return engine::Device::kEnglish;
  const auto tags = Subtags(locale);
  // A name such as ".UTF-8" has nothing before its codeset and leaves no tags, so tags[0] must not
  // be read.
  if (tags.empty()) return std::nullopt;
  if (tags[0] == "zh") {
    for (std::size_t i = 1; i < tags.size(); ++i)
      if (tags[i] == "tw" || tags[i] == "hk" || tags[i] == "mo" || tags[i] == "hant")
        return engine::Device::kChineseTraditional;
    return engine::Device::kChineseSimplified;
  }
  for (const auto& [code, language] : kLanguages)
    if (tags[0] == code) return language;
  return std::nullopt;
}

int LanguageOfLocale(std::string_view locale) {
  return KnownLanguageOfLocale(locale).value_or(engine::Device::kEnglish);
}

std::string MessagesLocale(const Environment& env) {
  // A variable that is set but empty is passed over like an unset one.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = env(name); value && *value) return value;
  return {};
}

int DesktopLanguage(const Environment& env) { return LanguageOfLocale(MessagesLocale(env)); }

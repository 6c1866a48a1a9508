// The localisation table: one row per text key with its ten language columns, and the lookup by key and
// platform language code (42 = the player's chosen language).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/values/Json.h"

struct LanguageObj {
  std::string Key;
  std::string CnLanguage;  // Chinese, simplified
  std::string EnLanguage;
  std::string CtLanguage;  // Chinese, traditional
  std::string German;
  std::string French;
  std::string Italian;
  std::string Spanish;
  std::string Portuguese;
  std::string Japanese;
  std::string Korean;
  JSON_FIELDS(Key, CnLanguage, EnLanguage, CtLanguage, German, French, Italian, Spanish, Portuguese, Japanese, Korean)
};

class LanguageObject {
 public:
  // Callers pass this to mean the language chosen in the settings.
  static constexpr int ChosenLanguage = 42;
  static constexpr const char* DefaultPath = "lang/Language";

  std::vector<LanguageObj> Languages;

  // The row's text for the language, unchanged even when empty; the key itself when no row has it. The key map is
  // built from Languages on the first lookup and kept for the asset's life (a later duplicate of a key is ignored
  // with a warning).
  std::string GetLanguage(std::string_view key, int lang);
  // Whether the key map has been built.
  bool HasDictionary() const { return LanguagesDictionary.has_value(); }

  // 42 becomes the chosen language of the settings record, or the device's language before there is one.
  static int ResolveLanguage(int lang);
  // The column a language code reads: 6/40 Chinese, 41 traditional Chinese, 14, 15, 21, 22, 23, 28, 34 their own,
  // anything else English.
  static const std::string& Column(const LanguageObj& row, int lang);

  // The table at a resource path ("lang/Language"): a JSON array of rows. Throws naming the path when it is absent
  // or does not read.
  static LanguageObject Load(std::string_view path = DefaultPath);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::optional<std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>>> LanguagesDictionary;
};

/*
 * Parses the localisation table and answers lookups by key. Load checks the raw JSON cells before
 * the typed parse builds the rows. The first GetLanguage call indexes those rows by key; each call
 * then resolves the language code, finds the row and picks one column. The index holds row
 * positions, so Languages must not be reordered, shortened or re-keyed once a lookup has been
 * made.
 */
#include "core/texts/LanguageObject.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "data/economy/DatasManager.h"
#include "data/records/BeanSystemInfo.h"
#include "engine/kernel/Log.h"
#include "engine/presentation/Device.h"
#include "engine/store/Resources.h"

std::string LanguageObject::GetLanguage(std::string_view key, int lang) {
  if (!LanguagesDictionary) {
    auto& map = LanguagesDictionary.emplace();
    for (std::size_t i = 0; i < Languages.size(); ++i) {
      // A failed emplace leaves the earlier entry alone: if rows 3 and 8 share a key, the map
      // keeps 3.
      if (!map.emplace(Languages[i].Key, i).second)
        engine::Log::warning("Duplicate language key " + Languages[i].Key + ", the first row is kept");
    }
  }
  lang = ResolveLanguage(lang);
  // The transparent hash and comparison let find take the string_view without building a temporary
  // string.
  auto it = LanguagesDictionary->find(key);
  if (it == LanguagesDictionary->end()) return std::string(key);
  return Column(Languages[it->second], lang);
}

int LanguageObject::ResolveLanguage(int lang) {
  // Any code but 42 passes through unchecked; Column sends the ones it does not list to English.
  if (lang != ChosenLanguage) return lang;
  // The settings record exists only once a chapter's records are loaded; before that the device decides.
  if (DatasManager::Instance) {
    if (auto* info = DatasManager::GetUserData<BeanSystemInfo>()) return info->Language();
  }
  return engine::Device::systemLanguage();
}

// The reference points into the row, so it lasts only as long as the row does.
const std::string& LanguageObject::Column(const LanguageObj& row, int lang) {
  switch (lang) {
    case 6:
    case 40:
      return row.CnLanguage;
    case 41:
      return row.CtLanguage;
    case 14:
      return row.French;
    case 15:
      return row.German;
    case 21:
      return row.Italian;
    case 22:
      return row.Japanese;
    case 23:
      return row.Korean;
    case 28:
      return row.Portuguese;
    case 34:
      return row.Spanish;
    default:
      return row.EnLanguage;
  }
}

LanguageObject LanguageObject::Load(std::string_view path) {
  auto text = engine::Resources::loadText(path);
  if (!text) throw std::runtime_error(std::string(path) + " not found");
  // The table reader turns a number into its digits; in a text table that is a damaged cell, not a text.
  const auto rows = nlohmann::json::parse(*text, nullptr, false);
  // Parsing was told not to throw, so malformed text yields a discarded value that is no array; it
  // skips this check and goes on to parseTable.
  if (rows.is_array())
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].is_object())
        for (const auto& [column, cell] : rows[i].items())
          if (!cell.is_string() && !cell.is_null())
            throw std::runtime_error(std::string(path) + ": row " + std::to_string(i) + " column \"" + column +
                                     "\" holds " + cell.dump() + " where a text belongs");
  LanguageObject asset;
  asset.Languages = engine::json::parseTable<LanguageObj>(*text, path);
  return asset;
}

/*
 * Keeps a process-wide list of named checks and runs it behind four built-in ones, turning the
 * first std::exception into the returned text.
 */
#include "core/startup/AssetChecks.h"

#include <exception>
#include <utility>
#include <vector>

#include "core/audio/AudioAsset.h"
#include "core/texts/LanguageObject.h"
#include "core/texts/SpriteAsset.h"
#include "data/tables/DataEntity.h"

namespace AssetChecks {
namespace {

std::vector<std::pair<std::string, Check>>& Added() {
  // Made on first use, so code that runs during static initialisation can already add checks.
  static std::vector<std::pair<std::string, Check>> checks;
  return checks;
}

}  // namespace

void Add(const std::string& name, Check check) {
  for (auto& [n, c] : Added())
    if (n == name) {
      c = std::move(check);
      return;
    }
  Added().emplace_back(name, std::move(check));
}

void Clear() { Added().clear(); }

std::string Run() {
  std::vector<Check> checks{[] { LanguageObject::Load(); }, [] { AudioAsset::Load(); }, [] { SpriteAsset::Load(); },
                            [] { DataEntity::CheckAllChapters(); }};
  for (auto& [name, check] : Added()) checks.push_back(check);
  for (auto& check : checks) {
    try {
      check();
    } catch (const std::exception& e) {
      // An empty text would read as success, so a check must throw with words in it.
      return e.what();
    }
  }
  return {};
}

}  // namespace AssetChecks

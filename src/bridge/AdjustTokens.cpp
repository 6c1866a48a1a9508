/*
 * Keeps one token text per known event name in a map that lives as long as the program. The map
 * starts with all names and empty tokens; loading and Set change only the values, so the set of
 * names is fixed by kNames. A load first empties everything, then fills in what the file gives, so
 * no token of an earlier load survives. Bad input from a file is logged and passed over, while an
 * unknown name given to Set throws.
 */
#include "bridge/AdjustTokens.h"

#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/kernel/Log.h"
#include "engine/store/Resources.h"

namespace AdjustTokens {
namespace {

// The only names that can hold a token. Spelling counts: a key in the settings file, or a token
// name in BillingManager's product table, has to match an entry here exactly.
constexpr std::string_view kNames[] = {
    "Adjust_2_watch_video_ad",
    "Adjust_1_all_iap_act",
    "Adjust_2_all_iap_act",
    "Adjust_build_sword_act",
    "Adjust_build_shield_act",
    "Adjust_build_monstercombat_act",
    "Adjust_build_rune_act",
    "Adjust_build_dormitory1_act",
    "Adjust_build_archery_act",
    "Adjust_build_monsterresearch_act",
    "Adjust_build_2swords_act",
    "Adjust_build_chanting_act",
    "Adjust_build_office_act",
    "Adjust_build_restaurant_act",
    "Adjust_build_tavern_act",
    "Adjust_unlock_lance_act",
    "Adjust_unlock_magra_act",
    "Adjust_unlock_galo_act",
    "Adjust_unlock_frien_act",
    "Adjust_unlock_savannah_act",
    "Adjust_unlock_lamak_act",
    "Adjust_unlock_adri_act",
    "Adjust_unlock_brana_act",
    "Adjust_buildUpgrade_sword_lv30_act",
    "Adjust_buildUpgrade_sword_lv40_act",
    "Adjust_buildUpgrade_shield_lv20_act",
    "Adjust_buildUpgrade_shield_lv40_act",
    "Adjust_buildUpgrade_monstercombat_lv20_act",
    "Adjust_buildUpgrade_monstercombat_lv30_act",
    "Adjust_buildUpgrade_monstercombat_lv50_act",
    "Adjust_buildUpgrade_rune_lv30_act",
    "Adjust_buildUpgrade_rune_lv60_act",
    "Adjust_buildUpgrade_archery_lv10_act",
    "Adjust_buildUpgrade_monsterresearch_lv20_act",
    "Adjust_buildUpgrade_swords_lv10_act",
    "Adjust_buildUpgrade_chanting_lv10_act",
    "Adjust_buildSeat_rune_seats_6",
    "Adjust_buildServe_rune_time_23s",
    "Adjust_glory_480",
    "Adjust_glory_750",
    "Adjust_glory_850",
    "Adjust_glory_1300",
    "Adjust_glory_2000",
    "Adjust_glory_2200",
    "Adjust_glory_2500",
    "Adjust_unlock3maids_act",
    "Adjust_unlock3dressing_act",
    "Adjust_build3dormitories_act",
    "Adjust_speedup_ad_watch",
    "Adjust_warrior_ad_watch",
    "Adjust_coin_ad_watch",
    "Adjust_allreward_ad_watch",
    "Adjust_nationalrecruitment_ad_watch",
    "Adjust_offline_ad_watch",
    "Adjust_gem80_iap_099",
    "Adjust_gem500_iap_499",
    "Adjust_gem1200_iap_999",
    "Adjust_gem2500_iap_1999",
    "Adjust_gem6500_iap_4999",
    "Adjust_offline_1h_iap_199",
    "Adjust_offline_4h_iap_699",
    "Adjust_offline_10h_iap_1499",
    "Adjust_assistant_pack_iap_799",
    "Adjust_minister_pack_iap_1499",
    "Adjust_value_pack_iap_499",
    "Adjust_newbie_pack_iap_299",
    "Adjust_expert_pack_iap_699",
    "Adjust_offline_pack_iap_1499",
    "Adjust_kingdom_pack_iap_2999",
    "Adjust_adfree_pack_iap_1599",
    "Adjust_1_coins_12min_iap_099",
    "Adjust_iaa_ltv01",
    "Adjust_iaa_ltv02",
    "Adjust_iaa_ltv03",
    "Adjust_iaa_ltv04",
    "Adjust_iaa_ltv05",
    "Adjust_iaa_ltv07",
    "Adjust_iaa_ltv1",
    "Adjust_iaa_ltv2",
    "Adjust_iaa_ltv3",
    "Adjust_iaaiap_ltv1",
    "Adjust_iaaiap_ltv2",
    "Adjust_iaaiap_ltv3",
    "Adjust_iaaiap_ltv4",
    "Adjust_iaaiap_ltv5",
    "Adjust_iaaiap_ltv6",
    "Adjust_iaaiap_ltv7",
    "Adjust_iaaiap_ltv9",
    "Adjust_iaaiap_ltv14",
    "Adjust_iaaiap_ltv15",
    "Adjust_iaaiap_ltv19",
    "Adjust_iaaiap_ltv29",
    "Adjust_iaaiap_ltv49",
};
// Has to be changed together with the list, so a line lost or added by accident stops the build.
// It does not notice a misspelt name.
static_assert(std::size(kNames) == 93);

// Made on first use, so it can be called from other static initialisers. The std::less<>
// comparison lets find take a string_view without building a string.
std::map<std::string, std::string, std::less<>>& tokens() {
  static std::map<std::string, std::string, std::less<>> t = [] {
    std::map<std::string, std::string, std::less<>> m;
    for (auto n : kNames) m.emplace(std::string(n), std::string());
    return m;
  }();
  return t;
}

}  // namespace

std::span<const std::string_view> Names() { return kNames; }

void Clear() {
  // Only the texts are emptied. The keys stay, because LoadText and Set accept a name by finding
  // it here.
  for (auto& [name, token] : tokens()) token.clear();
}

int LoadText(std::string_view text, std::string_view source) {
  Clear();
  // The last argument turns exceptions off, so malformed text yields a discarded value that the
  // next check catches.
  nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Log::warning(std::string(source) + ": not a JSON object of token names; no attribution tokens set");
    return 0;
  }
  int set = 0;
  for (auto it = j.begin(); it != j.end(); ++it) {
    auto slot = tokens().find(it.key());
    if (slot == tokens().end()) {
      engine::Log::warning(std::string(source) + ": unknown attribution event " + it.key());
      // One bad entry does not stop the load; the ones after it are still read.
      continue;
    }
    if (!it.value().is_string()) {
      engine::Log::warning(std::string(source) + ": token of " + it.key() + " is not text");
      continue;
    }
    slot->second = it.value().get<std::string>();
    // An empty text is accepted but not counted: a file with one filled and one empty token
    // returns 1.
    if (!slot->second.empty()) ++set;
  }
  return set;
}

int Load() {
  constexpr std::string_view path = "bridge/AdjustTokens";
  auto text = engine::Resources::loadText(path);
  if (!text) {
    // Optional, but a game without it is not the one the host expects: the bridge loads it once a start.
    engine::Log::warning(std::string(path) + ": no such file; attribution events carry no tokens");
    // Without this, tokens from an earlier load would stay in force although the file is gone.
    Clear();
    return 0;
  }
  return LoadText(*text, path);
}

// Unknown and unset names look the same to the caller. The reference is to the stored text itself,
// so a later Set or Load shows through it; copy it to keep the present value.
const std::string& Get(std::string_view name) {
  static const std::string empty;
  auto it = tokens().find(name);
  return it == tokens().end() ? empty : it->second;
}

void Set(std::string_view name, std::string token) {
  auto it = tokens().find(name);
  if (it == tokens().end()) throw std::invalid_argument("unknown attribution event " + std::string(name));
  it->second = std::move(token);
}

}  // namespace AdjustTokens

/*
 * Two-way mapping between sound values and clip names, with one table indexed by enum value
 * serving both directions.
 */
#include "core/audio/SoundName.h"

#include <array>

namespace {
// Position is the link: entry i names the value i, so a new sound goes to the same place here and
// in the enum, and SoundNameCount grows with it. Too few entries still compile and leave empty
// names at the end.
constexpr std::array<std::string_view, SoundNameCount> kNames = {
    "advancedSucc",
    "Battle",
    "bgm",
    "bigGoblin_dead",
    "ClickBack",
    "clickbtn",
    "clickError",
    "Final",
    "firework",
    "flyweapon",
    "getcoins",
    "getgems",
    "Goblin_die",
    "openpage",
    "purchase",
    "soldier_die",
    "soldier_mass",
    "soldier_win",
    "talk1",
    "talk2",
    "talk3",
    "talk4",
    "talk5",
    "taskComplete",
    "ui_build_up",
    "ui_button_basic",
    "ui_button_Off",
    "ui_button_popup",
    "ui_card_play",
    "ui_chest_open",
    "ui_crystal",
    "ui_fuwenjingsui",
    "ui_get_chest",
    "ui_get_coins",
    "ui_get_gold",
    "ui_level_up",
    "ui_Monsterappears",
    "ui_new_role_obtain",
    "ui_new_specs",
    "ui_Newfacility",
    "ui_pay",
    "ui_rune",
    "ui_Unlockspecialitems",
    "ui_upgrades",
    "ui_war_spirit",
    "战士图鉴进阶",
};
}  // namespace

// The range check covers casts from arbitrary integers: -1 or 46 gives an empty name instead of a
// read outside the table.
std::string_view EnumName(SoundName v) {
  int i = static_cast<int>(v);
  return i >= 0 && i < SoundNameCount ? kNames[i] : std::string_view{};
}

// Linear, case-sensitive search: "battle" does not find "Battle".
std::optional<SoundName> SoundNameFromName(std::string_view name) {
  for (int i = 0; i < SoundNameCount; ++i)
    if (kNames[i] == name) return static_cast<SoundName>(i);
  return std::nullopt;
}

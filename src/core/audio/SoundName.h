// The sound clips the game plays by name; a value's name is the clip's name in the sound catalogue.
#pragma once

#include <optional>
#include <string_view>

enum class SoundName {
  advancedSucc = 0,
  Battle,
  bgm,
  bigGoblin_dead,
  ClickBack,
  clickbtn,
  clickError,
  Final,
  firework,
  flyweapon,
  getcoins,
  getgems,
  Goblin_die,
  openpage,
  purchase,
  soldier_die,
  soldier_mass,
  soldier_win,
  talk1,
  talk2,
  talk3,
  talk4,
  talk5,
  taskComplete,
  ui_build_up,
  ui_button_basic,
  ui_button_Off,
  ui_button_popup,
  ui_card_play,
  ui_chest_open,
  ui_crystal,
  ui_fuwenjingsui,
  ui_get_chest,
  ui_get_coins,
  ui_get_gold,
  ui_level_up,
  ui_Monsterappears,
  ui_new_role_obtain,
  ui_new_specs,
  ui_Newfacility,
  ui_pay,
  ui_rune,
  ui_Unlockspecialitems,
  ui_upgrades,
  ui_war_spirit,
  // The clip's own name is "战士图鉴进阶" (see EnumName); C++ names cannot carry it portably.
  zhanshitujianjinjie,
};
inline constexpr int SoundNameCount = 46;

// The clip name of a value; empty for a value that has no name.
std::string_view EnumName(SoundName v);
// The value whose clip name is `name` exactly; none for any other text.
std::optional<SoundName> SoundNameFromName(std::string_view name);

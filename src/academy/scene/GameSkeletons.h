// The skeletons the game plays and every animation and skin name its code asks of them: the templates take their
// animation sets from here, and the shipped animation data must cover every name listed (the data check reads
// this table). A new name the code plays goes into this table.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "academy/soldiers/PlayerBase.h"

namespace GameSkeletons {

// Skeleton names of the animation data file.
inline constexpr std::string_view Soldier = "soldier";
inline constexpr std::string_view Face = "face";  // the two emotion faces over a soldier
inline constexpr std::string_view Puff = "puff";  // the smoke puff of a changed dress or a failed advance
inline constexpr std::string_view LobbyClerk = "clerk";
inline constexpr std::string_view DressDoor = "dressDoor";
inline constexpr std::string_view DormClerk = "dormClerk";
inline constexpr std::string_view Airship = "airship";
inline constexpr std::string_view Arrow = "arrow";
inline constexpr std::string_view Station = "station";
inline constexpr std::string_view Target = "target";
inline constexpr std::string_view Teacher = "teacher";
inline constexpr std::string_view Admin = "admin";
// The celebration of the glory popup: an intro that turns into a loop.
inline constexpr std::string_view Glory = "glory";
inline constexpr std::string_view GloryIntro = "tanchu";
inline constexpr std::string_view GloryLoop = "xunhuan";
// The soldier standing still on the interface (the new type's popup).
inline constexpr std::string_view SoldierIdle = "f_daiji";

// The battle's figures: the wave monster, the boss by the headquarters and the stone thrower on a tower.
inline constexpr std::string_view Monster = "monster";
inline constexpr std::string_view Boss = "boss";
inline constexpr std::string_view Thrower = "thrower";
inline constexpr std::string_view Chest = "chest";  // the war chest of the reward window

// The animator clips of the airship (trigger name = clip name) and their lengths in seconds.
inline constexpr std::string_view AirshipShow = "ShipShow";
inline constexpr std::string_view AirshipOut = "ShipOut";

struct Uses {
  std::string_view skeleton;
  std::vector<std::string> animations;
  std::vector<std::string> skins;
  std::vector<std::string> events;  // events some animation of the skeleton must carry
};
// Every skeleton with the names the code plays on it, animation sets included.
const std::vector<Uses>& All();

// The soldier's sets: facing the viewer and facing away; ranks 0..6 each have an attack list.
PlayerBase::PlayerAnim SoldierForward();
PlayerBase::PlayerAnim SoldierBack();
inline constexpr int AttackRanks = 7;
// Teachers' and administrators' sets, and their special animation.
PlayerBase::PlayerAnim StaffForward(std::string_view skeleton);
PlayerBase::PlayerAnim StaffBack(std::string_view skeleton);
inline constexpr std::string_view StaffSpecial = "special";

// The battle figures' sets, one for both facings; every rank entry holds the figure's attacks.
PlayerBase::PlayerAnim MonsterSet();
PlayerBase::PlayerAnim BossSet();
PlayerBase::PlayerAnim ThrowerSet();

// The airship's animations as the scene sets them on AirshipMgr.
struct AirshipAnims {
  std::string fly = "fly", stay = "stay", arrive = "arrive", depart = "depart";
};

// A station device's animation names for each 10-level band (idle, work, opening, closing).
inline constexpr int StationBands = 11;
std::vector<std::string> StationAnims(std::string_view kind);

// The clip lengths of an animator in the animation data file ("animators"); empty when it has none.
std::map<std::string, double> AnimatorClips(std::string_view animator);

// Every animation name of a set (empty names left out).
std::vector<std::string> NamesOf(const PlayerBase::PlayerAnim& set);

}  // namespace GameSkeletons

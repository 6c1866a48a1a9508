/*
 * Builds the animation sets of the figures and, from those same sets, the table of names each
 * skeleton must supply. All gathers set names through NamesOf, so renaming an animation in a set
 * updates the table by itself, while the names written out directly in All must be kept in step by
 * hand. Merge joins the lists. AnimatorClips stands apart: it reads clip lengths from the
 * animation data file on every call.
 */
#include "academy/scene/GameSkeletons.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/kernel/Log.h"
#include "engine/presentation/AnimationData.h"
#include "engine/store/Resources.h"

namespace GameSkeletons {
namespace {

using Anim = PlayerBase::PlayerAnim;

// Melee ranks strike with "gongji", the archers (3, 4) shoot with "sheji", rank 5 sings.
std::vector<PlayerBase::PlayerAttList> Attacks() {
  // One entry for each rank from 0 to 6, which has to agree with AttackRanks.
  return {{"rank0", {"attack1", "attack2"}}, {"rank1", {"attack1", "attack3"}},
          {"rank2", {"attack3", "attack4"}}, {"rank3", {"shoot"}},
          {"rank4", {"shoot", "shoot2"}},    {"rank5", {"sing"}},
          {"rank6", {"attack4", "dajian"}}};
}

Anim SoldierSet(bool back) {
  // Only walk, idle, run and eat take the suffix: the back set has "walk_b" but still plain
  // "beat". Names shared by both sets collapse to one when All merges them.
  const std::string v = back ? "_b" : "";
  Anim a;
  a.anim_walk = "walk" + v;
  a.anim_idle = "idle" + v;
  a.anim_run = "run" + v;
  a.anim_beat = "beat";
  a.anim_dead = "dead";
  a.anim_readyAdvanced = "readyAdvanced";
  a.anim_advanced = "advanced";
  a.anim_defense = "defense";
  a.anim_win = "win";
  a.animShoot = "shoot";
  a.animProvoke = "provoke";
  a.animDajian = "dajian";
  a.animSing = "sing";
  a.animSleep = "sleep";
  a.animEat = "eat" + v;
  a.animSuccTraining = "training_success";
  a.animFailTraining = "training_fail";
  a.anim_att = Attacks();
  return a;
}

Anim StaffSet(bool back) {
  const std::string v = back ? "_b" : "";
  Anim a;
  a.anim_walk = "walk" + v;
  a.anim_idle = "idle" + v;
  // Unlike a soldier's, the staff beat also has a back version. Fields not set here stay empty,
  // and NamesOf leaves them out.
  a.anim_beat = "beat" + v;
  return a;
}

Anim FighterSet(std::vector<std::string> attacks) {
  Anim a;
  a.anim_walk = "walk";
  a.anim_idle = "idle";
  a.anim_run = "run";
  a.anim_beat = "beat";
  a.anim_dead = "dead";
  a.anim_win = "win";
  // Repeats one attack list under rank0 to rank6, so a lookup by rank finds the same attacks
  // whichever rank is used.
  for (int r = 0; r < AttackRanks; ++r) a.anim_att.push_back({"rank" + std::to_string(r), attacks});
  return a;
}

// Appends what is not there yet and keeps first-seen order: {walk, idle} with {idle, run} gives
// {walk, idle, run}. Taking the first list by value leaves the caller's copy unchanged.
std::vector<std::string> Merge(std::vector<std::string> a, const std::vector<std::string>& b) {
  for (auto& n : b)
    if (std::find(a.begin(), a.end(), n) == a.end()) a.push_back(n);
  return a;
}

}  // namespace

Anim SoldierForward() { return SoldierSet(false); }
Anim SoldierBack() { return SoldierSet(true); }
// The skeleton name is ignored here and in StaffBack, so teachers and administrators share one
// set.
Anim StaffForward(std::string_view) { return StaffSet(false); }
Anim StaffBack(std::string_view) { return StaffSet(true); }

Anim MonsterSet() { return FighterSet({"attack1", "attack2"}); }

Anim BossSet() {
  Anim a = FighterSet({"attack1", "smash"});
  a.animProvoke = "roar";
  // Replaces the "win" that FighterSet put in, so the boss's entry in All does not ask for that
  // name.
  a.anim_win = "chuixiong";
  return a;
}

Anim ThrowerSet() {
  Anim a;
  a.anim_idle = "idle";
  a.anim_att = {{"throw", {"throw"}}};
  return a;
}

std::vector<std::string> NamesOf(const Anim& s) {
  std::vector<std::string> out;
  // The fields are listed by hand. A new animation field must be added here too, or its name never
  // reaches the table in All.
  for (const std::string* n :
       {&s.anim_walk, &s.anim_idle, &s.anim_beat, &s.anim_run, &s.anim_dead, &s.anim_readyAdvanced, &s.anim_advanced,
        &s.anim_defense, &s.anim_win, &s.animShoot, &s.animProvoke, &s.animDajian, &s.animSing, &s.animSleep,
        &s.animEat, &s.animSuccTraining, &s.animFailTraining})
    if (!n->empty()) out = Merge(out, {*n});
  for (auto& list : s.anim_att) out = Merge(out, list.atts);
  return out;
}

std::vector<std::string> StationAnims(std::string_view kind) {
  std::vector<std::string> out;
  // Bands count from 1, so "idle" gives "idle_1" up to "idle_11".
  for (int band = 1; band <= StationBands; ++band) out.push_back(std::string(kind) + "_" + std::to_string(band));
  return out;
}

std::map<std::string, double> AnimatorClips(std::string_view animator) {
  std::map<std::string, double> out;
  auto text = engine::Resources::loadText(engine::AnimationLibrary::kResourcePath);
  if (!text) return out;
  try {
    auto file = nlohmann::json::parse(*text);
    auto it = file.find("animators");
    if (it == file.end() || !it->contains(std::string(animator))) return out;
    // A clip without a length is recorded as 0. If an entry throws, the error is logged and the
    // clips read before it are still returned.
    for (auto& [clip, data] : (*it)[std::string(animator)].items()) out[clip] = data.value("length", 0.0);
  } catch (const std::exception& e) {
    engine::Log::error(std::string(engine::AnimationLibrary::kResourcePath) + ": " + e.what());
  }
  return out;
}

const std::vector<Uses>& All() {
  // Built once, on the first call. Soldier skins run from "lv_0" to "lv_7" plus the two added by
  // name, ten in all.
  static const std::vector<Uses> all = [] {
    std::vector<std::string> skins;
    for (int i = 0; i <= 7; ++i) skins.push_back("lv_" + std::to_string(i));
    skins.push_back("kr_01");
    skins.push_back("kr_04");
    const AirshipAnims ship;
    std::vector<std::string> station;
    // Four kinds with 11 bands each make 44 station names.
    for (auto kind : {"idle", "work", "open", "close"}) station = Merge(station, StationAnims(kind));
    auto staff = [](std::string_view sk) {
      return Merge(Merge(NamesOf(StaffForward(sk)), NamesOf(StaffBack(sk))), {std::string(StaffSpecial)});
    };
    return std::vector<Uses>{
        {Soldier,
         Merge(Merge(NamesOf(SoldierForward()), NamesOf(SoldierBack())), {std::string(SoldierIdle)}),
         skins,
         {"gongji", "sheji", "sing"}},
        {Face, {"shibai", "xuexi", "shengqi", "kaixin"}, {}, {}},
        {Puff, {"animation"}, {}, {}},
        {LobbyClerk, {"xiezi", "daiji"}, {}, {}},
        {DressDoor, {"guanmen", "huanzhuang", "kaimen", "kaizhe"}, {}, {}},
        {DormClerk, {"look", "read"}, {}, {}},
        {Airship, {ship.fly, ship.stay, ship.arrive, ship.depart}, {}, {}},
        {Arrow, {"lan", "lv"}, {}, {}},
        {Station, station, {}, {}},
        {Target, {"f_gongji", "f_daiji"}, {}, {}},
        {Teacher, staff(Teacher), {}, {}},
        {Admin, staff(Admin), {}, {}},
        {Glory, {std::string(GloryIntro), std::string(GloryLoop)}, {"default"}, {}},
        {Monster, NamesOf(MonsterSet()), {}, {"gongji"}},
        {Boss, NamesOf(BossSet()), {}, {"gongji", "roar", "chuixiong"}},
        {Thrower, NamesOf(ThrowerSet()), {}, {"gongji"}},
        {Chest, {"open", "loop"}, {}, {"shanguang"}},
    };
  }();
  return all;
}

}  // namespace GameSkeletons

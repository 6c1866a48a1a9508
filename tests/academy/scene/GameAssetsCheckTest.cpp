// The shipped assets hold everything the code and the trees name: every animation, skin and event of the skeletons
// the game plays (GameSkeletons lists the code's names), and every animation, face, talk line, tree and sound that a
// tree task's fields name. A field the check should read goes into the field table below.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "academy/scene/GameSkeletons.h"
#include "academy/soldiers/AirshipMgr.h"
#include "academy/soldiers/PlayerMeme.h"
#include "academy/soldiers/SoldierTreeName.h"
#include "engine/store/Resources.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Read with plain file streams, so the checks that use only JSON need no resource root. The
// airship test sets the same directory as the root before it asks for animator clips.
const fs::path Assets = ACADEMY_SOURCE_ASSETS;

// A missing or malformed file makes the parse throw, so the calling test fails there instead of
// going on with an empty document.
json Load(const fs::path& p) { return json::parse(std::ifstream(p)); }

const json& AnimData() {
  // Parsed once and kept for the whole process, which lets the tests hold references into it. It
  // is const, so operator[] adds no entry and needs the key to exist.
  static const json data = Load(Assets / "layout" / "anim.json");
  return data;
}

// False for an unknown skeleton, a skeleton without an animations object and an unknown clip
// alike. A failure here may therefore be about the skeleton and not the animation.
bool HasAnimation(std::string_view skeleton, const std::string& name) {
  const auto& sk = AnimData()["skeletons"];
  auto it = sk.find(std::string(skeleton));
  return it != sk.end() && it->contains("animations") && (*it)["animations"].contains(name);
}

// The union of the keys of all language files: a key needs to be filled in just one of them to
// count.
std::set<std::string> LangKeys() {
  std::set<std::string> keys;
  for (auto& f : fs::directory_iterator(Assets / "lang")) {
    if (f.path().extension() != ".json") continue;
    auto doc = Load(f.path());
    // A file is either a bare array of rows or an object holding them under "Languages"; an object
    // without that member adds nothing. The conditional yields a temporary copy, which the const
    // reference keeps alive through the loop.
    const json& rows = doc.is_array() ? doc : doc.value("Languages", json::array());
    // A row with an empty or absent English text is left out, so a key that exists but has no text
    // fails the checks just as a missing key does.
    for (auto& r : rows)
      if (r.contains("Key") && r.value("EnLanguage", "") != "") keys.insert(r["Key"].get<std::string>());
  }
  return keys;
}

std::set<std::string> SoundNames() {
  std::set<std::string> out;
  // Held in a named variable because the loop below runs over a reference into it; a temporary
  // document would be gone before the first clip was read.
  const json doc = Load(Assets / "catalog" / "sounds.json");
  for (auto& c : doc["AudioClips"]) out.insert(c["name"].get<std::string>());
  return out;
}

// The animation set names of PlayerAnimEnum, in value order, and the name each resolves to in a set.
std::string AnimOf(const PlayerBase::PlayerAnim& a, const std::string& e) {
  // Built anew on each call because the values come from the set passed in: the same enum name
  // gives one clip for the forward set and may give another for the back set.
  const std::map<std::string, std::string> by = {{"Walk", a.anim_walk},
                                                 {"Idle", a.anim_idle},
                                                 {"Beat", a.anim_beat},
                                                 {"Run", a.anim_run},
                                                 {"Dead", a.anim_dead},
                                                 {"Advanced", a.anim_advanced},
                                                 {"Defense", a.anim_defense},
                                                 {"Win", a.anim_win},
                                                 {"Shoot", a.animShoot},
                                                 {"Provoke", a.animProvoke},
                                                 {"Dajian", a.animDajian},
                                                 {"Sing", a.animSing},
                                                 {"Sleep", a.animSleep},
                                                 {"Eat", a.animEat},
                                                 {"SuccessTraining", a.animSuccTraining},
                                                 {"FailTraining", a.animFailTraining}};
  // Attacks are lists per rank, so the first attack of the first rank stands for them all here.
  // Without one the result is empty, which the tree check reports as its own failure. The attack
  // test covers the remaining ranks.
  if (e == "Attack") return a.anim_att.empty() || a.anim_att[0].atts.empty() ? "" : a.anim_att[0].atts[0];
  auto it = by.find(e);
  // An unlisted name comes back marked: "Jump" gives "?Jump". That is not empty, so it passes the
  // empty-name check and then fails the animation lookup with the odd name in the message.
  return it == by.end() ? "?" + e : it->second;
}

// Turns the text of a tree field into the enum value by its position in the list: "TrainingFail"
// stands at index 2 and gives PlayerMeme(2). Text that matches nothing gives -1, which the caller
// tests for before using the value.
PlayerMeme MemeOf(const std::string& name) {
  for (int i = 0; i <= 7; ++i) {
    // The order must follow the numeric values of PlayerMeme, and the loop bound must stay the
    // last index, 7. A new meme needs both changed, along with the 0 to 7 loops of the attack and
    // face test.
    static const char* names[] = {"None",      "TrainingSuccess", "TrainingFail", "Training",
                                  "QueueFail", "AdvanceSuccess",  "AdvanceFail",  "TrainingOnceFail"};
    if (name == names[i]) return PlayerMeme(i);
  }
  return PlayerMeme(-1);
}

struct TreeFile {
  fs::path path;
  std::string folder;  // soldier, teacher, admin, ...
  json doc;
};

// Searches subfolders too, but keeps just the name of the directory directly holding the file, as
// that is what picks the figure: trees/teacher/x.json gets "teacher".
std::vector<TreeFile> Trees() {
  std::vector<TreeFile> out;
  for (auto& f : fs::recursive_directory_iterator(Assets / "trees"))
    if (f.path().extension() == ".json")
      out.push_back({f.path(), f.path().parent_path().filename().string(), Load(f.path())});
  return out;
}

// Visits a node before its children, down to any depth. Nodes without fields are passed on as
// well, so the callback has to filter them.
void EachTask(const json& node, const std::function<void(const json&)>& f) {
  f(node);
  if (node.contains("children"))
    for (auto& c : node["children"]) EachTask(c, f);
}

// Folder of trees -> the skeleton and the sets its figures play.
struct Figure {
  // A view, not a copy: the name it is given must outlive the figure.
  std::string_view skeleton;
  std::vector<PlayerBase::PlayerAnim> sets;
};
// Staff folders get their own skeleton and both facings. Every other folder falls through to the
// soldier, so trees for a figure with another skeleton need a branch here or their names are
// checked against the wrong one.
Figure FigureOf(const std::string& folder) {
  using namespace GameSkeletons;
  if (folder == "teacher") return {Teacher, {StaffForward(Teacher), StaffBack(Teacher)}};
  if (folder == "admin") return {Admin, {StaffForward(Admin), StaffBack(Admin)}};
  return {Soldier, {SoldierForward(), SoldierBack()}};
}

TEST(GameAssetsCheck, EverySkeletonTheCodePlaysHasEachAnimationSkinAndEventItNames) {
  const auto& sk = AnimData()["skeletons"];
  for (const auto& uses : GameSkeletons::All()) {
    SCOPED_TRACE(std::string(uses.skeleton));
    // Stops the whole test, not just this round: the lookup below needs the key, and the skeletons
    // after it go unchecked until this one is present.
    ASSERT_TRUE(sk.contains(std::string(uses.skeleton)));
    const auto& data = sk[std::string(uses.skeleton)];
    for (auto& a : uses.animations) {
      EXPECT_TRUE(HasAnimation(uses.skeleton, a)) << a;
      // The first expectation does not stop the test, so the length is read only once the clip is
      // known to exist. A clip without a length counts as 0 and fails.
      if (HasAnimation(uses.skeleton, a)) {
        EXPECT_GT(data["animations"][a].value("length", 0.0), 0) << a;
      }
    }
    std::set<std::string> skins;
    for (auto& s : data.value("skins", json::array())) skins.insert(s.get<std::string>());
    for (auto& s : uses.skins) EXPECT_TRUE(skins.count(s)) << s;
    // Events are pooled over all clips of the skeleton: a name passes if any one clip fires it.
    // Whether the right clip does so is checked for attacks in the next test.
    std::set<std::string> events;
    for (auto& [name, clip] : data["animations"].items())
      for (auto& e : clip.value("events", json::array())) events.insert(e["name"].get<std::string>());
    for (auto& e : uses.events) EXPECT_TRUE(events.count(e)) << e;
  }
}

TEST(GameAssetsCheck, EveryAttackOfEveryRankStrikesOnAnEventAndTheFacesCoverEveryMeme) {
  const auto& anims = AnimData()["skeletons"]["soldier"]["animations"];
  for (const auto& set : {GameSkeletons::SoldierForward(), GameSkeletons::SoldierBack()}) {
    // The sets must hold one entry per attack rank, for the forward and the back view alike.
    ASSERT_EQ(int(set.anim_att.size()), GameSkeletons::AttackRanks);
    for (auto& rank : set.anim_att) {
      // An empty list would otherwise pass unnoticed, as the loop below would have nothing to
      // check.
      ASSERT_FALSE(rank.atts.empty()) << rank.name;
      for (auto& a : rank.atts) {
        ASSERT_TRUE(anims.contains(a)) << a;
        bool hits = false;
        for (auto& e : anims[a].value("events", json::array())) {
          auto n = e["name"].get<std::string>();
          // Any one of the three events makes the clip count as striking; a clip may fire others
          // besides.
          hits = hits || n == "gongji" || n == "sheji" || n == "sing";
        }
        EXPECT_TRUE(hits) << rank.name << " " << a << " never strikes";
      }
    }
  }
  // Starts at 0, so even None must have a face animation in the data.
  for (int m = 0; m <= 7; ++m)
    EXPECT_TRUE(HasAnimation(GameSkeletons::Face, std::string(PlayerMemeFace(PlayerMeme(m))))) << m;
  // Memes 1 to 7 each need a talk list, since its pointer is dereferenced directly. None is left
  // out here, and the tree check below accepts a meme without a list.
  const auto keys = LangKeys();
  for (int m = 1; m <= 7; ++m)
    for (auto k : *SoldierTalk::TalkKeys(PlayerMeme(m))) EXPECT_TRUE(keys.count(std::string(k))) << k;
}

TEST(GameAssetsCheck, TheAirshipAnimatorClipsAndTheSoundsTheCodeNamesExist) {
  engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
  auto clips = GameSkeletons::AnimatorClips(GameSkeletons::Airship);
  // A clip the data lacks reads as 0 through the map's operator[], so this one comparison catches
  // a missing clip as well as one without length.
  EXPECT_GT(clips["ShipShow"], 0);
  EXPECT_GT(clips["ShipOut"], 0);
  const auto sounds = SoundNames();
  for (const char* s : {AirshipMgr::HornClip, "flyweapon"}) EXPECT_TRUE(sounds.count(s)) << s;
}

// What a tree task's field names, by field name; a new kind of field is one more row.
enum class Names { PlayerAnim, Animation, Meme, Tree, Sound, Text };
// Fields not listed here are skipped without a message. A listed name is checked the same way in
// every task that has it, so two tasks must not use one name for different kinds of thing.
const std::map<std::string, Names> TaskFields = {{"action", Names::PlayerAnim},
                                                 {"action2", Names::PlayerAnim},
                                                 {"AnimAction1", Names::Animation},
                                                 {"AnimAction2", Names::Animation},
                                                 {"Meme", Names::Meme},
                                                 {"Talk", Names::Meme},
                                                 {"treeName", Names::Tree},
                                                 {"Region", Names::Tree},
                                                 {"sound", Names::Sound},
                                                 {"clip", Names::Sound},
                                                 {"key", Names::Text},
                                                 {"textKey", Names::Text}};

TEST(GameAssetsCheck, EveryNameATreeTaskGivesExistsInTheShippedAssets) {
  const auto keys = LangKeys();
  const auto sounds = SoundNames();
  std::set<std::string> trees;
  // The names the code knows, taken from the enum and not from the files.
  for (int i = 0; i < SoldierTreeNameCount; ++i) trees.insert(std::string(EnumName(SoldierTreeName(i))));
  std::set<std::string> shipped;
  // Keyed by the name written inside each document; the file's own name plays no part.
  for (auto& t : Trees()) shipped.insert(t.doc.value("name", ""));
  int checked = 0;
  for (auto& t : Trees()) {
    const Figure fig = FigureOf(t.folder);
    // The callback is a function of its own, so a fatal assertion in it leaves just the current
    // node and the walk goes on with the next.
    EachTask(t.doc["root"], [&](const json& node) {
      if (!node.contains("fields")) return;
      for (auto& [field, value] : node["fields"].items()) {
        auto kind = TaskFields.find(field);
        // Numbers, flags and other values that are not text name no asset and are not counted as
        // checked.
        if (kind == TaskFields.end() || !value.is_string()) continue;
        const std::string v = value.get<std::string>();
        const std::string where = t.path.filename().string() + " " + node.value("task", "") + "." + field + "=" + v;
        ++checked;
        switch (kind->second) {
          case Names::PlayerAnim:
            // The task may play while the figure faces either way, so the name has to resolve to
            // an existing clip in each of its sets.
            for (auto& set : fig.sets) {
              auto name = AnimOf(set, v);
              EXPECT_FALSE(name.empty()) << where;
              EXPECT_TRUE(HasAnimation(fig.skeleton, name)) << where << " -> " << name;
            }
            break;
          case Names::Animation:
            EXPECT_TRUE(HasAnimation(fig.skeleton, v)) << where;
            break;
          case Names::Meme: {
            auto m = MemeOf(v);
            ASSERT_NE(int(m), -1) << where;
            EXPECT_TRUE(HasAnimation(GameSkeletons::Face, std::string(PlayerMemeFace(m)))) << where;
            // A null list means the meme has no lines to say, which is allowed; its face was still
            // required above.
            if (auto* k = SoldierTalk::TalkKeys(m)) {
              for (auto key : *k) EXPECT_TRUE(keys.count(std::string(key))) << where << " " << key;
            }
            break;
          }
          case Names::Tree:
            EXPECT_TRUE(trees.count(v)) << where;
            // A treeName must be an enum name and also have a shipped tree. A Region needs just
            // the enum name.
            if (field == "treeName") {
              EXPECT_TRUE(shipped.count(v)) << where << ": no tree file";
            }
            break;
          case Names::Sound:
            EXPECT_TRUE(sounds.count(v)) << where;
            break;
          case Names::Text:
            EXPECT_TRUE(keys.count(v)) << where;
            break;
        }
      }
    });
  }
  // Guards against a pass on nothing, for instance when field names change and no row of the table
  // matches any more.
  EXPECT_GT(checked, 0) << "no tree names anything the check reads";
}

}  // namespace

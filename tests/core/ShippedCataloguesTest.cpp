// The shipped text, sprite and sound catalogues answer every key, icon and clip the tables and the code name.
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "core/audio/SoundName.h"
#include "core/effects/EffectMgr.h"
#include "data/tables/CellLists.h"
#include "tests/core/ResourcesFixture.h"

namespace {

class ShippedCataloguesTest : public ResourcesFixture {
 protected:
  ShippedCataloguesTest() {
    engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
    rm = engine::GameObject::create("ResourcesManager")->addComponent<ResourcesManager>();
  }
  // Every text cell of the shipped tables in the named columns; with a file name, only that table's (every
  // chapter's), whole numbers as their text too.
  static std::set<std::string> Cells(std::initializer_list<const char*> columns, std::string_view file = "") {
    std::set<std::string> out;
    for (auto& f :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(ACADEMY_SOURCE_ASSETS) / "Datas")) {
      if (f.path().extension() != ".json" || (!file.empty() && f.path().filename() != file)) continue;
      auto rows = nlohmann::json::parse(std::ifstream(f.path()));
      for (auto& r : rows)
        for (auto* c : columns) {
          if (!r.contains(c)) continue;
          if (r[c].is_string() && !r[c].get<std::string>().empty()) out.insert(r[c].get<std::string>());
          if (!file.empty() && r[c].is_number_integer()) out.insert(std::to_string(r[c].get<long long>()));
        }
    }
    return out;
  }
  ResourcesManager* rm;
};

TEST_F(ShippedCataloguesTest, EveryKeyHasEnglishAndNoKeyRepeats) {
  std::set<std::string> keys;
  for (auto& row : rm->Language->Languages) {
    EXPECT_TRUE(keys.insert(row.Key).second) << "duplicate " << row.Key;
    EXPECT_FALSE(row.EnLanguage.empty()) << row.Key;
  }
  auto named = Cells({"NameKey", "NameID", "Description", "Describe", "ShotDescription", "BuildLangKey", "TaskKey",
                      "AttributeName", "SceneName", "SceneDesc", "Name"});
  for (const char* k : {"key_136", "key_zuanshibuzu", "key_zhanhunbuzu", "key_fuwnbuzu", "key_156", "key_150",
                        "key_155", "key_session_1", "key_session_35", "key_teach1_2", "key_tips_1"})
    named.insert(k);
  // The unlock popup's tip of each soldier type.
  for (const auto& group : Cells({"Group"}, "Solider.json")) named.insert("key_tips_" + group);
  // The shop, offline income, sign-in and main quest windows.
  for (const char* k : {"key_free",        "key_getfreegems", "key_yigoumai", "key_onlineincome",
                        "key_offlinetime", "key_offline",     "key_shouyi",   "key_offlineIncomeInfo",
                        "key_hour",        "key_minutes",     "key_signDay",  "key_6",
                        "key_lingqu",      "key_shoptitle",   "key_shoptab0", "key_shoptab1",
                        "key_shoptab2",    "key_shoptab3",    "key_shoptab4", "key_signin_title",
                        "key_taskalldone", "key_taskgo"})
    named.insert(k);
  for (auto& k : named) {
    if (k.rfind("key_", 0) == 0) {
      EXPECT_TRUE(keys.count(k)) << k;
    }
  }
}

TEST_F(ShippedCataloguesTest, EveryTableIconIsInItsFamily) {
  auto check = [&](SpriteType type, std::set<std::string> names) {
    for (auto& n : names) EXPECT_NE(rm->SpriteAsset->ByName(*rm->SpriteAsset->Family(type), n), nullptr) << n;
  };
  check(SpriteType::FacilitySprite, Cells({"FacilityIcon"}));
  check(SpriteType::AdventureMonsters, Cells({"ResIcon"}));
  check(SpriteType::SoliderHeadSprite, Cells({"HeadIcon"}));
  EXPECT_EQ(rm->SpriteAsset->BuildIconSprite.size(), 11u) << "one per building type";
  EXPECT_EQ(rm->SpriteAsset->PlayerCurrencySprites.size(), 5u);
}

// The sprites the windows compose from the tables: a dormitory's facility icon with the level's suffix (0 for
// levels 0 and 1, then 1 and 2), a skill's icon with "_h" while locked, a teacher's type icon; and the landed arrows'
// sprites the effect manager names.
TEST_F(ShippedCataloguesTest, EverySpriteTheWindowsComposeIsInTheCatalogue) {
  const auto dir = std::filesystem::path(ACADEMY_SOURCE_ASSETS) / "Datas" / "DataChapter_1";
  std::set<std::string> dormFacilities;
  for (auto& b : nlohmann::json::parse(std::ifstream(dir / "Builder.json")))
    if (b["BuildType"] == 4) {
      // The split views point into the cell, which must outlive the loop.
      const std::string cell = b["Facility"].get<std::string>();
      for (auto& id : CellLists::Split(cell)) dormFacilities.insert(std::string(id));
    }
  ASSERT_FALSE(dormFacilities.empty());
  for (auto& f : nlohmann::json::parse(std::ifstream(dir / "Facility.json"))) {
    if (!dormFacilities.count(std::to_string(f["Group"].get<int>()))) continue;
    for (int suffix = 0; suffix <= 2; ++suffix) {
      const std::string name = f["FacilityIcon"].get<std::string>() + std::to_string(suffix);
      EXPECT_NE(rm->SpriteAsset->GetFacilitySprite(name), nullptr) << name;
    }
  }
  for (auto& skill : nlohmann::json::parse(std::ifstream(dir / "FuncBuilderAttributes.json"))) {
    const std::string locked = skill["Icon"].get<std::string>() + "_h";
    EXPECT_NE(rm->SpriteAsset->GetBuildSkillSprite(locked), nullptr) << locked;
  }
  for (auto& teacher : nlohmann::json::parse(std::ifstream(dir / "Teacher.json"))) {
    const std::string type = "teachertype_" + std::to_string(teacher["TeacherType"].get<int>());
    EXPECT_NE(SpriteAsset::ByName(rm->SpriteAsset->TeacherTypeSprite, type), nullptr) << type;
  }
  auto* effects = engine::GameObject::create("EffectMgr")->addComponent<EffectMgr>();
  for (const std::string& name : {effects->sprArrowLv, effects->sprArrowLan})
    EXPECT_NE(SpriteAsset::ByName(rm->SpriteAsset->SceneSprites, name), nullptr) << name;
}

TEST_F(ShippedCataloguesTest, EverySoundNameHasAClip) {
  for (int i = 0; i < SoundNameCount; ++i) {
    auto clip = rm->GetAudioClip(EnumName(SoundName(i)));
    ASSERT_NE(clip, nullptr) << EnumName(SoundName(i));
    EXPECT_GT(clip->length, 0);
  }
}

}  // namespace

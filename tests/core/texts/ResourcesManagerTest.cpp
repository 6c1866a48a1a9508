/*
 * Checks how the resources manager answers for texts, sprites and audio clips, and what a miss
 * gives: the key itself for a text, null for a sprite or clip. Make() fills small catalogues in
 * memory and hands them to the fixture, which returns the live manager to query. The last test
 * goes without it, to have the catalogues looked up on disk. Where log lines are checked, the
 * capture is created before the calls that write them.
 */
#include "core/texts/ResourcesManager.h"

#include <filesystem>

#include "engine/kernel/Log.h"
#include "engine/ui/Ui.h"
#include "tests/core/ResourcesFixture.h"

namespace {

class ResourcesManagerTest : public ResourcesFixture {
 protected:
  ResourcesManager* Make() {
    LanguageObject lang;
    lang.Languages = {Row("key_128", "Upgrade", "升级")};
    SpriteAsset sprites;
    sprites.SoliderSprite = Sprites({"solider_1_0", "twin", "twin"});
    sprites.SoliderSprite[2].width = 7;  // tells the second "twin" apart
    sprites.BuildIconSprite = Sprites({"build_0", "build_1"});
    sprites.PlayerCurrencySprites = Sprites({"coin", "gem"});
    return MakeResources(std::move(lang), std::move(sprites), Clips({{"bgm", 60}}));
  }
};

TEST_F(ResourcesManagerTest, PublishesItselfAndAnswersTheTextService) {
  // With no manager yet, the text service falls back to the key.
  EXPECT_EQ(GameServices::GetLanguage("key_128", 10), "key_128");
  auto* rm = Make();
  EXPECT_EQ(ResourcesManager::Instance, rm);
  EXPECT_EQ(GameServices::GetLanguage("key_128", 10), "Upgrade");
  EXPECT_EQ(GameServices::GetLanguage("key_128", 6), "升级");
  EXPECT_EQ(ResourcesManager::Text("key_128", 10), "Upgrade");
  engine::destroy(rm->gameObject());
  runtime.step(0.1);
  EXPECT_EQ(ResourcesManager::Instance, nullptr);
  EXPECT_EQ(GameServices::GetLanguage("key_128", 10), "key_128");
  EXPECT_EQ(ResourcesManager::Text("key_128", 10), "key_128");
}

TEST_F(ResourcesManagerTest, SpriteByNameTakesTheFirstInArrayOrder) {
  auto* rm = Make();
  const Sprite* s = rm->GetSprite(SpriteType::SoliderSprite, "twin");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->width, 64);
  // The address is compared, not the contents: the result points into the manager's own array and
  // is no copy, so changing that array could leave it dangling.
  EXPECT_EQ(s, &rm->SpriteAsset->SoliderSprite[1]);
  // Another family does not answer for it.
  engine::Log::Capture log;
  EXPECT_EQ(rm->GetSprite(SpriteType::TeacherSprite, "twin"), nullptr);
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "The Sprite ----->twin<----- not founded on Facility"));
}

TEST_F(ResourcesManagerTest, SpriteMissesWarnWithWhatWasAsked) {
  auto* rm = Make();
  engine::Log::Capture log;
  EXPECT_EQ(rm->GetSprite(SpriteType::SoliderSprite, "Twin"), nullptr);  // case-sensitive
  // 11 matches no sprite family, so the lookup is null even for a name and an index that exist in
  // another one.
  EXPECT_EQ(rm->GetSprite(static_cast<SpriteType>(11), "solider_1_0"), nullptr);
  EXPECT_EQ(rm->GetSprite(static_cast<SpriteType>(11), 0), nullptr);
  EXPECT_EQ(rm->GetSprite(SpriteType::BuildIconSprite, 2), nullptr);
  EXPECT_EQ(rm->GetSprite(SpriteType::BuildIconSprite, -1), nullptr);
  std::vector<std::string> warnings;
  // The whole log is collected, so the comparison also proves one line per miss, in call order,
  // and nothing else; index misses print the number in place of a name.
  for (auto& l : log.lines()) warnings.push_back(l.text);
  EXPECT_EQ(warnings, (std::vector<std::string>{"The Sprite ----->Twin<----- not founded on Facility",
                                                "The Sprite ----->solider_1_0<----- not founded on Facility",
                                                "The Sprite ----->0<----- not founded on Facility",
                                                "The Sprite ----->2<----- not founded on Facility",
                                                "The Sprite ----->-1<----- not founded on Facility"}));
}

TEST_F(ResourcesManagerTest, SpriteByIndexAndCurrencySprite) {
  auto* rm = Make();
  ASSERT_NE(rm->GetSprite(SpriteType::BuildIconSprite, 1), nullptr);
  EXPECT_EQ(rm->GetSprite(SpriteType::BuildIconSprite, 1)->name, "build_1");
  // Started after the family lookups: a currency index past the end, 2 with two sprites, gives
  // null without the warning that GetSprite writes.
  engine::Log::Capture log;
  ASSERT_NE(rm->GetCurrencySprite(1), nullptr);
  EXPECT_EQ(rm->GetCurrencySprite(1)->name, "gem");
  EXPECT_EQ(rm->GetCurrencySprite(2), nullptr);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ResourcesManagerTest, SpriteSizesReachTheUi) {
  // The size catalogue is static, so sizes left by an earlier test could satisfy the find;
  // clearing it first shows that Make() registers them.
  engine::SpriteCatalogue::clear();
  Make();
  engine::Vec2 size;
  ASSERT_TRUE(engine::SpriteCatalogue::find("coin", size));
  EXPECT_EQ(size.x, 64);
  EXPECT_EQ(size.y, 32);
}

TEST_F(ResourcesManagerTest, ClipsByExactName) {
  auto* rm = Make();
  ASSERT_NE(rm->GetAudioClip("bgm"), nullptr);
  EXPECT_EQ(rm->GetAudioClip("bgm")->length, 60);
  EXPECT_EQ(rm->GetAudioClip("BGM"), nullptr);
}

TEST_F(ResourcesManagerTest, UnsetCatalogueMissingOnDiskLogsAndShowsKeys) {
  auto dir = std::filesystem::path(::testing::TempDir()) / "no-catalogues";
  std::filesystem::create_directories(dir);
  engine::Resources::setRoot(dir);
  engine::Log::Capture log;
  // Added by hand with no catalogue set: all three loads are tried inside addComponent, before any
  // step, and one failure does not stop the next.
  auto* rm = engine::GameObject::create("ResourcesManager")->addComponent<ResourcesManager>();
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "lang/Language not found"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "catalog/sprites not found"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "catalog/sounds not found"));
  EXPECT_EQ(rm->GetLanguage("key_128", 10), "key_128");
  EXPECT_EQ(rm->GetAudioClip("bgm"), nullptr);
}

}  // namespace

// Effects on the caller's own source: fixed volume, the caller's looping, the sound switch, a fair draw from a list.
#include "core/audio/FxSound.h"

#include <map>

#include "tests/core/ResourcesFixture.h"

namespace {

class FxSoundTest : public ResourcesFixture {
 protected:
  // The source lives on an object the test creates, since PlaySound takes its source as an
  // argument.
  FxSoundTest() { source = engine::GameObject::create("Soldier")->addComponent<engine::AudioSource>(); }
  engine::AudioSource* source;
  engine::AudioClipPtr hit = engine::makeClip("hit", 0.4);
};

TEST_F(FxSoundTest, PlaysTheClipAtSevenTenthsKeepingTheSourcesLooping) {
  source->setLoop(true);
  // The volume starts at 0.2 so that the 0.7 read back can only come from PlaySound.
  source->setVolume(0.2f);
  FxSound::PlaySound(source, hit);
  EXPECT_EQ(source->clip(), hit);
  EXPECT_FLOAT_EQ(source->volume(), 0.7f);
  EXPECT_TRUE(source->loop());
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(FxSoundTest, NothingWhileSoundIsOffOrWithoutSourceOrClip) {
  FxSound::PlaySound(nullptr, hit);
  FxSound::PlaySound(source, engine::AudioClipPtr{});
  // Both calls gave up before assigning anything, so the source still holds no clip.
  EXPECT_EQ(source->clip(), nullptr);
  Settings().SystemInfo.IsOpenSound = false;
  FxSound::PlaySound(source, hit);
  FxSound::PlaySound(source, std::vector<engine::AudioClipPtr>{hit, hit});
  EXPECT_EQ(source->playCount(), 0);
  EXPECT_EQ(source->clip(), nullptr);
}

TEST_F(FxSoundTest, EmptyListDrawsNothingAndPlaysNothing) {
  // auto drops the reference, so this is a copy of the shared generator. Both must later yield the
  // same number, which fails if the empty list cost a draw.
  auto before = engine::Random::shared();
  FxSound::PlaySound(source, std::vector<engine::AudioClipPtr>{});
  EXPECT_EQ(source->playCount(), 0);
  EXPECT_EQ(engine::Random::shared().range(0, 1000000), before.range(0, 1000000)) << "the stream did not move";
}

TEST_F(FxSoundTest, EachOfThreeClipsIsDrawnWithEqualChance) {
  std::vector<engine::AudioClipPtr> clips{engine::makeClip("a", 1), engine::makeClip("b", 1), engine::makeClip("c", 1)};
  // A fixed seed makes the 3000 draws, and so the counts below, repeatable.
  engine::Random::shared().setSeed(11);
  std::map<std::string, int> seen;
  for (int i = 0; i < 3000; ++i) {
    FxSound::PlaySound(source, clips);
    ++seen[source->clip()->name];
  }
  ASSERT_EQ(seen.size(), 3u);
  // The expected count is 3000 / 3 = 1000. The standard deviation is about 26, so 120 leaves more
  // than four of them on each side.
  for (auto& [name, n] : seen) EXPECT_NEAR(n, 1000, 120) << name;
}

}  // namespace

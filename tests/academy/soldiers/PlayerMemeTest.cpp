/*
 * Checks which face name a meme maps to and which talk keys can be drawn for it. Both run over
 * tables of cases, and values outside the enum are tried too, so the fallbacks are pinned as well.
 * Talk is drawn from the shared random generator, which is seeded first so that a run repeats.
 */
#include "academy/soldiers/PlayerMeme.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/values/Random.h"

namespace {

TEST(PlayerMeme, EachMemeShowsItsFace) {
  struct Case {
    PlayerMeme meme;
    const char* face;
  };
  const Case cases[] = {
      {PlayerMeme::TrainingFail, "shibai"},
      {PlayerMeme::AdvanceFail, "shibai"},
      {PlayerMeme::TrainingOnceFail, "shibai"},
      {PlayerMeme::Training, "xuexi"},
      {PlayerMeme::QueueFail, "shengqi"},
      {PlayerMeme::None, "kaixin"},
      {PlayerMeme::TrainingSuccess, "kaixin"},
      {PlayerMeme::AdvanceSuccess, "kaixin"},
      {PlayerMeme(42), "kaixin"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlayerMemeFace(c.meme), c.face) << int(c.meme);
}

// Without a text service every key shows as itself, so the drawn key is what the player would read.
TEST(SoldierTalk, ATalkIsOneOfTheFiveKeysOfItsMemeDrawnUniformly) {
  struct Case {
    PlayerMeme meme;
    int first;
  };
  const Case cases[] = {{PlayerMeme::Training, 1},         {PlayerMeme::TrainingSuccess, 6},
                        {PlayerMeme::TrainingFail, 11},    {PlayerMeme::QueueFail, 16},
                        {PlayerMeme::AdvanceSuccess, 21},  {PlayerMeme::AdvanceFail, 26},
                        {PlayerMeme::TrainingOnceFail, 31}};
  engine::Random::shared().setSeed(3);
  for (const auto& c : cases) {
    std::set<std::string> want, seen;
    // Each meme here owns a block of five numbers: first 6 gives key_session_6 to key_session_10.
    for (int i = 0; i < 5; ++i) want.insert("key_session_" + std::to_string(c.first + i));
    // One of five equally likely keys is missed by all 200 draws with a chance of 0.8^200, about
    // 4e-20.
    for (int i = 0; i < 200; ++i) seen.insert(SoldierTalk::GetTalk(c.meme));
    EXPECT_EQ(seen, want) << int(c.meme);
  }
}

TEST(SoldierTalk, NoneAndUnknownMemesSayTheEmptyKey) {
  EXPECT_EQ(SoldierTalk::GetTalk(PlayerMeme::None), "");
  EXPECT_EQ(SoldierTalk::GetTalk(PlayerMeme(9)), "");
  EXPECT_EQ(SoldierTalk::TalkKeys(PlayerMeme::None), nullptr);
}

}  // namespace

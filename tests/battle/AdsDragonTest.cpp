// The dragon's advert scene beside the battlefield: its clips on the timeline player, the attack's reward handed
// out once at the clip's end, the fall back to standing and the advert offer it opens.
#include "battle/AdsDragonTimelineCtr.h"
#include "engine/kernel/Log.h"
#include "tests/battle/BattleFixture.h"

namespace battletests {
namespace {

// Runs the dragon's timeline controller inside the started battle and reads the results from its
// player: the current clip, the wrap mode and whether it is playing. Both accessors dereference
// the controller's instance, so a test must call Start() before using them. The state table covers
// direct clip changes, and the remaining tests follow an attack to its end and the request for the
// advert window.
class AdsDragonTest : public BattleFixture {
 protected:
  AdsDragonTimelineCtr& Dragon() { return *AdsDragonTimelineCtr::Instance; }
  engine::Timeline& Player() { return *Dragon().playableDirector; }
};

struct StateCase {
  int state;
  engine::WrapMode wrap;
  bool stand;  // the standing clip
};

class DragonStateTest : public AdsDragonTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(DragonStateTest, EachStatePlaysItsClipWithItsWrapMode) {
  ASSERT_TRUE(Start());
  ASSERT_NE(AdsDragonTimelineCtr::Instance, nullptr);
  EXPECT_FALSE(Player().isPlaying()) << "nothing plays until asked";
  const auto& c = GetParam();
  Dragon().SetTimeLineState(c.state);
  EXPECT_TRUE(Player().isPlaying());
  EXPECT_EQ(Player().wrapMode, c.wrap);
  // Compares in both directions: state 7 must play the standing clip and the other listed states
  // must not.
  EXPECT_EQ(Player().clip() == Dragon().tlClipStand, c.stand);
}

INSTANTIATE_TEST_SUITE_P(States, DragonStateTest,
                         ::testing::Values(StateCase{0, engine::WrapMode::None, false},
                                           StateCase{1, engine::WrapMode::Loop, false},
                                           StateCase{3, engine::WrapMode::None, false},
                                           StateCase{7, engine::WrapMode::Hold, true}));

TEST_F(AdsDragonTest, TheAttackHandsItsRewardOutOnceAndTheDragonStandsAgain) {
  ASSERT_TRUE(Start());
  int rewards = 0;
  Dragon().SetAtt([&rewards] { ++rewards; });
  EXPECT_EQ(Player().clip(), Dragon().tlClip2);
  // Half a second beyond the clip's length leaves frames for the end to be noticed, the reward
  // paid and the standing clip started.
  Frames(Dragon().tlClip2->duration + 0.5);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(Player().clip(), Dragon().tlClipStand);
  EXPECT_EQ(Dragon().AdsState(), -1);
  // Asks for the reward directly, without a new attack, to show that the stored callback is
  // already spent.
  Dragon().GetReward();
  EXPECT_EQ(rewards, 1) << "at most once per attack";
}

TEST_F(AdsDragonTest, TheButtonAsksForTheAdvertOfferOfGroupTwo) {
  ASSERT_TRUE(Start());
  engine::Log::Capture log;
  Dragon().ShowAdsWindow();
  EXPECT_TRUE(log.contains("AdvertWindow")) << "the battle's scene alone has no advert window to open";
}

}  // namespace
}  // namespace battletests

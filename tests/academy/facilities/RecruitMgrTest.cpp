/*
 * Checks the recruiting office's warning mark and its tap. The fixture reads the real recruit rate
 * from the data, and the tests set the two desk ratios around it, then either call the check
 * directly or let time trigger it.
 */
#include "academy/facilities/RecruitMgr.h"

#include "data/buildings/DataPublicity.h"
#include "tests/academy/FacilityFixture.h"

namespace recruit_mgr_test {

class RecruitMgrTest : public facility_fixture::FacilityFixture {
 protected:
  RecruitMgrTest() {
    engine::BuildScope scope;
    mark = View("mark", false);
    office = engine::GameObject::create("Office")->addComponent<RecruitMgr>();
    office->skeletonMark = mark;
    rate = DatasManager::GetUserData<DataPublicity>()->RecruitEfficiency(4, Chapter().GetPublicityLv());
  }
  engine::GameObject* mark = nullptr;
  RecruitMgr* office = nullptr;
  double rate = 0;
};

TEST_F(RecruitMgrTest, WarnsWhileRecruitingIsSlowerThanEitherDesk) {
  ASSERT_GT(rate, 0);
  struct Case {
    double dressing, registration;
    bool warned;
  };
  // The comparison is strict: a desk exactly as fast as recruiting gives no warning, and one
  // faster desk is enough for it.
  const Case cases[] = {{0, 0, false},       {rate + 1, 0, true},        {0, rate + 1, true},
                        {rate, rate, false}, {rate + 1, rate + 1, true}, {rate - 1, rate - 1, false}};
  for (const auto& c : cases) {
    ratios.dressing = c.dressing;
    ratios.registration = c.registration;
    office->CheckRecruit();
    EXPECT_EQ(mark->activeSelf(), c.warned) << c.dressing << " " << c.registration;
  }
}

TEST_F(RecruitMgrTest, ChecksAfterAFifthOfASecondAndThenEveryFiveSeconds) {
  ratios.dressing = rate + 1;
  Step(0.1);
  EXPECT_FALSE(mark->activeSelf());
  Step(0.2);
  EXPECT_TRUE(mark->activeSelf());
  ratios.dressing = 0;
  // The first check comes at 0.2 s and the next at 5.2 s. This step ends at 4.8 s, so the mark
  // still shows the old result; the next ends at 5.4 s.
  Step(4.5);
  EXPECT_TRUE(mark->activeSelf());
  Step(0.6);
  EXPECT_FALSE(mark->activeSelf());
}

TEST_F(RecruitMgrTest, TapOpensTheRecruitmentTab) {
  BuildMgr::IsFighting = true;
  office->onTap();
  EXPECT_TRUE(windows.opened.empty());
  BuildMgr::IsFighting = false;
  office->onTap();
  EXPECT_EQ(windows.opened, (std::vector<OpenedWindow>{{"GeneralInformationWindow", {2}}}));
  // One event after two taps: the tap during the fight reported nothing.
  EXPECT_EQ(guide.events, (std::vector<std::string>{"ClickRecruit"}));
  EXPECT_EQ(sounds.count("clickbtn"), 1);
}

}  // namespace recruit_mgr_test

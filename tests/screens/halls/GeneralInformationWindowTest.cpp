/*
 * Checks the general information window tab by tab: the build list, the statistics and the recruit
 * campaigns. Table rows and balances are set first, a tab is opened to draw them, and taps then
 * change the chapter and the gold. Where a refusal is tested, gold is one short of the price and
 * then equal to it, so a wrong charge shows up either way. Rooms built here are reported through
 * ChangeNotify when the window closes, and a save with a restart shows what lasts.
 */
#include "screens/halls/GeneralInformationWindow.h"

#include "academy/management/RecruitOffice.h"
#include "data/buildings/DataPublicity.h"
#include "data/buildings/DataStaff.h"
#include "tests/screens/GameWindowsFixture.h"

namespace {

using GW = GeneralInformationWindow;

class GeneralInformationWindowTest : public GameWindowsFixture {
 protected:
  void OpenTab(int tab) {
    ASSERT_NE(GW::Instance, nullptr);
    // The number picks the tab: 0 the build list, 1 the statistics, 2 the recruit campaigns.
    GW::Instance->ShowWindow({tab});
    runtime->step(0.05);
  }
  static std::string In(std::string_view path) { return "GeneralInformationWindow:" + std::string(path); }
  static std::string Row(int build, std::string_view path) { return In(Layout::Under(GW::RowPath(build), path)); }
  static DataPublicity& Office() { return const_cast<DataPublicity&>(*DatasManager::GetUserData<DataPublicity>()); }
};

TEST_F(GeneralInformationWindowTest, ATapOnTheOfficeOpensTheRecruitTabAndACampaignCountsDownAcrossARestart) {
  ASSERT_TRUE(started);
  auto* office = engine::GameObject::findGlobal("RecruitMgr");
  ASSERT_NE(office, nullptr);
  engine::Input::tap(office);
  runtime->step(1.0 / 60);
  runtime->step(0.05);
  ASSERT_TRUE(GW::Instance->IsWindowShowed);
  EXPECT_TRUE(Node(In(GW::Path::RecruitGo))->activeSelf());

  Tap(In(GW::TypePath(1)));
  const double price = RecruitOffice::CampaignPrice(1);
  ASSERT_GT(price, 0);
  EXPECT_EQ(TextOf(In(GW::Path::RecruitCost)), Utils::BigNumberToString(engine::truncateToInt64(price)));
  DatasManager::SetPlayerGold(price - 1);
  Tap(In(GW::Path::RecruitSelectBtn));
  EXPECT_FALSE(RecruitOffice::IsRunning());
  EXPECT_EQ(DatasManager::PlayerGold(), price - 1);
  DatasManager::SetPlayerGold(price);
  Tap(In(GW::Path::RecruitSelectBtn));
  EXPECT_EQ(RecruitOffice::RunningType(), 1);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  // The condition is never true, so this simply plays a full second, enough for a campaign of 30
  // minutes to count down from 30:00 to 29:59.
  runtime->runUntil(1.0, [] { return false; });
  const std::string left = TextOf(In(GW::Path::tTimeInfo));
  EXPECT_EQ(left.substr(left.size() - 5), "29:59");
  EXPECT_TRUE(Node(In(GW::Path::CancelRecruitGo))->activeSelf());

  Tap(In(GW::Path::Close));
  runtime->step(1.0);
  DatasManager::Instance->SaveBeanEntity();
  // The moment before the restart is put back as the new process's clock, so the remaining time
  // does not depend on where that clock starts.
  const auto now = engine::Clock::now();
  Restart();
  engine::Clock::set(now);
  EXPECT_EQ(RecruitOffice::RunningType(), 1);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  // Less than 1800 s can be left, so the campaign must end by itself within this run; the level
  // then reads -1, the value for no campaign.
  runtime->runUntil(1800, [] { return !RecruitOffice::IsRunning(); });
  EXPECT_EQ(Chapter().GetPublicityAdmissionsLv(), -1);
}

TEST_F(GeneralInformationWindowTest, TheStatisticsShowTheRateTheDeskServes) {
  ASSERT_TRUE(started);
  // Every campaign row gets the same values, so whichever one applies can't change the result.
  for (auto& row : Office().Publicitys) row.Addation = "12,0;12,0;12,0";
  auto& staff = const_cast<DataStaff&>(*DatasManager::GetUserData<DataStaff>());
  // Fixed service times for the three places at the desk replace the shipped ones and the extra
  // time is zeroed, so the expected rate of 12 does not move with the tables.
  const double seconds[] = {10, 15, 20};
  for (int slot = 0; slot < 3; ++slot) {
    const int g = Builder().BaseBuilderStaffGroup(1, slot);
    for (auto& s : staff.AllDataStaffs)
      if (s.Group == g) s.UsingTime = seconds[slot], s.UsingTimeAddtion = 0;
    Chapter().SetStaffDoJob(1, g, true);
  }
  OpenTab(1);
  EXPECT_EQ(TextOf(In(GW::Path::RecruitEfficiencyTxt)), engine::format(ResourcesManager::Text("key_137"), 12.0));
  EXPECT_EQ(TextOf(In(GW::Path::DormitoryCountTxt)), "0");
}

TEST_F(GeneralInformationWindowTest, TheStatisticsRowsShowEachRoomAndBuildTheNextOneForExactlyItsPrice) {
  ASSERT_TRUE(started);
  using SI = GeneralInformationStatisticsItem;
  auto Stat = [](int build, std::string_view path) { return In(Layout::Under(GW::StatisticsRowPath(build), path)); };
  // The second classroom needs honor, shown from 100 on.
  for (auto& b : const_cast<DataBuilder&>(Builder()).AllBuilders)
    if (b.Group == 6) b.NeedPoint = 150;
  // With no honor at first, room 6 shows its need of 150 in the not-enough colour even though its
  // button is already there.
  DatasManager::SetPlayerHonor(0);
  OpenTab(1);
  // The first classroom stands: its level, the gold of a lesson and its success rate.
  ASSERT_TRUE(Chapter().GetBuilderHasBuilded(5));
  const int level = Chapter().GetBuilderLevel(5);
  EXPECT_EQ(TextOf(Stat(5, SI::Path::LevelTxt)), std::to_string(level));
  EXPECT_EQ(TextOf(Stat(5, SI::Path::InCome)),
            Utils::BigNumberToString(engine::truncateToInt64(DatasManager::FuncBuilderStudyCost(5, level))));
  EXPECT_EQ(TextOf(Stat(5, SI::Path::SuccessRate)),
            engine::format("{0} %", DatasManager::FuncBuilderStudySuccessOdds(5, level)));
  EXPECT_TRUE(Shown(Stat(5, SI::Path::IsUnLock)));
  EXPECT_FALSE(Shown(Stat(5, SI::Path::UnlockBtn)));
  // The next room can be built; the one after it waits for it, locked and without a button.
  EXPECT_TRUE(Shown(Stat(6, SI::Path::UnlockBtn)));
  EXPECT_FALSE(Shown(Stat(6, SI::Path::imgLock)));
  EXPECT_FALSE(Shown(Stat(7, SI::Path::UnlockBtn)));
  EXPECT_TRUE(Shown(Stat(7, SI::Path::imgLock)));
  EXPECT_TRUE(Shown(Stat(7, SI::Path::tLastUnlock)));
  const int need = Builder().BuilderNeedHonor(6);
  EXPECT_EQ(TextOf(Stat(6, SI::Path::NeedRongYaoTxt)), "150");
  EXPECT_TRUE(Shown(Stat(6, SI::Path::NeedRongYaoGo)));
  EXPECT_EQ(Node(Stat(6, SI::Path::NeedRongYaoTxt))->getComponent<engine::Text>()->color, SI::cNotEnough);

  const double price = Builder().BuilderBuildCost(6);
  DatasManager::SetPlayerHonor(need);
  // Honor is now enough and gold one short, so a refusal can only come from the gold.
  DatasManager::SetPlayerGold(price - 1);
  OpenTab(1);
  EXPECT_EQ(Node(Stat(6, SI::Path::NeedRongYaoTxt))->getComponent<engine::Text>()->color, SI::cSatisfy);
  Tap(Stat(6, SI::Path::UnlockBtn));
  EXPECT_FALSE(Chapter().GetBuilderHasBuilded(6));
  EXPECT_EQ(DatasManager::PlayerGold(), price - 1);
  DatasManager::SetPlayerGold(price);
  Tap(Stat(6, SI::Path::UnlockBtn));
  EXPECT_TRUE(Chapter().GetBuilderHasBuilded(6));
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  EXPECT_TRUE(Shown(Stat(6, SI::Path::IsUnLock)));
  EXPECT_FALSE(Shown(Stat(7, SI::Path::imgLock)));  // the chain moved on
  Tap(In(GW::Path::Close));
  runtime->step(1.0);
  ASSERT_FALSE(heard.empty());
  // Only the last notice is compared, since others may have been sent earlier in the test.
  EXPECT_EQ(heard.back(), (std::pair<ChangeNotifys, std::vector<int>>{ChangeNotifys::BuilderBuild, {6}}));

  DatasManager::Instance->SaveBeanEntity();
  Restart();
  EXPECT_TRUE(Chapter().GetBuilderHasBuilded(6));
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
}

TEST_F(GeneralInformationWindowTest, TheRecruitTabOffersOneTypePerNameAndMarksHowTheSelectedOneIsPaid) {
  ASSERT_TRUE(started);
  OpenTab(2);
  ASSERT_EQ(RecruitOffice::CampaignCount(), 4);
  for (int k = 0; k < 4; ++k) EXPECT_NE(Node(In(GW::TypePath(k))), nullptr) << k;
  Tap(In(GW::TypePath(3)));
  EXPECT_EQ(TextOf(In("Panel/RecruitGo/RecruitTypeText")), ResourcesManager::Text("key_44"));
  EXPECT_EQ(TextOf(In(GW::Path::RecruitCost)),
            Utils::BigNumberToString(engine::truncateToInt64(RecruitOffice::CampaignPrice(3))));
  // The child RecruitTypeGo is the dimming: shown on the three types not chosen and hidden on the
  // chosen one.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Shown(In(Layout::Under(GW::TypePath(k), "RecruitTypeGo"))), k != 3) << k;

  // Type 0 is paid by an advert: its mark instead of the gold one, and the offer reported each time it is chosen.
  for (int k : {0, 1, 0}) {
    SCOPED_TRACE(k);
    // A negative price marks the type paid by an advert, so it can't be mistaken for a sum of
    // gold.
    const bool advert = RecruitOffice::CampaignPrice(k) < 0;
    ASSERT_EQ(advert, k == 0);
    // The host's record keeps growing, so only the difference around the tap counts. Going 0, 1, 0
    // shows that a return to the advert type reports the offer again.
    const auto offers = host.count("Event_video_ads");
    Tap(In(GW::TypePath(k)));
    EXPECT_EQ(Shown(In(GW::Path::viewAds)), advert);
    EXPECT_EQ(Shown(In(GW::Path::RecruitGoldGo)), !advert);
    EXPECT_EQ(host.count("Event_video_ads") - offers, advert ? 1u : 0u);
  }
  // Not again on the redraws that follow: the heartbeat and a change of gold.
  const auto offers = host.count("Event_video_ads");
  // The gold change causes one kind of redraw and the three seconds cover the heartbeat's; the
  // chosen type stays the same, so the count must stand still.
  DatasManager::SetPlayerGold(DatasManager::PlayerGold() + 1);
  Run(3);
  EXPECT_EQ(host.count("Event_video_ads"), offers);
  EXPECT_TRUE(Shown(In(GW::Path::viewAds)));
  // While a campaign runs, neither: the running mark, and every type but the running one dimmed.
  DatasManager::SetPlayerGold(1e12);
  Tap(In(GW::TypePath(1)));
  Tap(In(GW::Path::RecruitSelectBtn));
  ASSERT_TRUE(RecruitOffice::IsRunning());
  EXPECT_FALSE(Shown(In(GW::Path::viewAds)));
  EXPECT_FALSE(Shown(In(GW::Path::RecruitGoldGo)));
  EXPECT_TRUE(Shown(In(GW::Path::CancelRecruitGo)));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Shown(In(Layout::Under(GW::TypePath(k), "RecruitTypeGo"))), k != 1) << k;
}

TEST_F(GeneralInformationWindowTest, TheBuildListBuildsInOrderAndItsGoToOpensTheRoom) {
  ASSERT_TRUE(started);
  OpenTab(0);
  // Room 5 stands, so 6 is next in order and offers its button, while 7 stays locked until 6 is
  // built.
  EXPECT_TRUE(Node(Row(6, GeneralInformationBuildItem::Path::UnlockBtn))->activeSelf());
  EXPECT_FALSE(Node(Row(7, GeneralInformationBuildItem::Path::UnlockBtn))->activeSelf());
  EXPECT_TRUE(Node(Row(7, GeneralInformationBuildItem::Path::imgLock))->activeSelf());
  const double price = Builder().BuilderBuildCost(6);
  // Far more honor than needed, so that the price in gold alone decides.
  DatasManager::SetPlayerHonor(1e6);
  DatasManager::SetPlayerGold(price);
  Tap(Row(6, GeneralInformationBuildItem::Path::UnlockBtn));
  EXPECT_TRUE(Chapter().GetBuilderHasBuilded(6));
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  EXPECT_TRUE(Node(Row(7, GeneralInformationBuildItem::Path::UnlockBtn))->activeSelf());
  Tap(In(GW::Path::Close));
  runtime->step(1.0);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), (std::pair<ChangeNotifys, std::vector<int>>{ChangeNotifys::BuilderBuild, {6}}));

  OpenTab(0);
  Tap(Row(5, GeneralInformationBuildItem::Path::GoBtn));
  // The room's window need not open at once after the go-to, so up to 5 s are allowed; by then
  // this window must have closed.
  ASSERT_TRUE(runtime->runUntil(5, [] { return TrainingRoomWindow::Instance->IsWindowShowed; }));
  EXPECT_EQ(TrainingRoomWindow::Instance->BuildID, 5);
  EXPECT_FALSE(GW::Instance->IsWindowShowed);
}

}  // namespace

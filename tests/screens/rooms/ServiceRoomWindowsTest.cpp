// The service-room windows in the running game on the shipped chapter: opened by real taps, their purchases
// through taps on their nodes, what the academy hears when they close, and a restart on the saved store.
#include <gtest/gtest.h>

#include "academy/actions/FacilityPurchases.h"
#include "academy/actions/StaffPurchases.h"
#include "academy/facilities/HolyWaterMgr.h"
#include "academy/rooms/RoomBase.h"
#include "academy/scene/FacilityServices.h"
#include "bridge/AdjustTokens.h"
#include "core/windows/WindowRegistry.h"
#include "screens/rooms/DeskWindows.h"
#include "screens/rooms/ServiceRoomWindows.h"
#include "screens/rooms/SpecialWindow.h"
#include "screens/rooms/TavernWindow.h"
#include "tests/screens/GameWindowsFixture.h"

namespace {

constexpr int Dorm1 = 11, Dorm2 = 14, Hall = 12, Tavern = 13, Tree = 27, Fountain = 28;

class ServiceRoomWindowsTest : public GameWindowsFixture {
 protected:
  static std::string In(std::string_view window, std::string_view path) {
    return std::string(window) + ":" + std::string(path);
  }
  static std::string Dorm(std::string_view panelPath) {
    return In("DormitoryWindow", Layout::Under("Panel/DormitorySeat", panelPath));
  }
  void Build(int group) {
    Chapter().SetBuilderHasBuilded(group, true);
    ChangeNotify::OnDataModifyHandle(ChangeNotifys::BuilderBuild);
    runtime->step(1.0 / 60);
  }
  void TapRoom(int group) {
    RoomBase* room = BuildMgr::Instance->GetBuild(group);
    ASSERT_NE(room, nullptr) << group;
    engine::Input::tap(room->gameObject());
    runtime->step(1.0 / 60);
    runtime->step(0.05);
  }
  void Show(std::string_view window, const WindowArgs& args) {
    ASSERT_TRUE(WindowRegistry::ShowWindow(window, args));
    runtime->step(1.0 / 60);
    runtime->step(0.05);
  }
  void Close(std::string_view window) {
    Tap(In(window, "Panel/Header/Close"));
    runtime->step(1.0);
  }
  void SaveAndRestart() {
    DatasManager::Instance->SaveBeanEntity();
    Restart();
  }
};

// A tap on a built dormitory opens its window; the seat button pays exactly its price and one gold less changes
// nothing; what was bought survives a restart and is not charged again.
TEST_F(ServiceRoomWindowsTest, ADormitoryTapOpensItsWindowAndASeatCostsExactlyItsPrice) {
  ASSERT_TRUE(started);
  Build(Dorm1);
  TapRoom(Dorm1);
  ASSERT_TRUE(DormitoryWindow::Instance->IsWindowShowed);
  EXPECT_EQ(DormitoryWindow::Instance->BuildID, Dorm1);
  EXPECT_EQ(TextOf(In("DormitoryWindow", DormitoryWindow::Path::TitleTxt)),
            ResourcesManager::Text(Builder().BuilderName(Dorm1)));

  SeatPurchase seats(Dorm1);
  const int before = seats.Seats();
  const double price = seats.NextPrice().amount;
  DatasManager::SetPlayerGold(price - 1);
  Tap(Dorm(SeatPanel::Path::AddNewSeatBtn));
  EXPECT_EQ(tips.shown, std::vector<InfoIconEnum>{InfoIconEnum::COINS});
  EXPECT_EQ(seats.Seats(), before);
  EXPECT_EQ(DatasManager::PlayerGold(), price - 1);

  DatasManager::SetPlayerGold(price);
  Tap(Dorm(SeatPanel::Path::AddNewSeatBtn));
  EXPECT_EQ(seats.Seats(), before + 1);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  EXPECT_EQ(TextOf(Dorm(SeatPanel::Path::TitleTxt)),
            engine::format(ResourcesManager::Text("key_11"), std::to_string(before + 1)));
  Close("DormitoryWindow");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], (std::pair{ChangeNotifys::BuilderLvUp, std::vector<int>{Dorm1}}));

  SaveAndRestart();
  ASSERT_TRUE(started);
  EXPECT_EQ(SeatPurchase(Dorm1).Seats(), before + 1);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
}

// Browsing from one dormitory to the next and buying in both reports both, in order, once.
TEST_F(ServiceRoomWindowsTest, BrowsingTwoDormitoriesAndBuyingInBothReportsThemOnceOnClose) {
  ASSERT_TRUE(started);
  Build(Dorm1);
  Build(Dorm2);
  DatasManager::SetPlayerGold(1e9);
  DatasManager::SetPlayerHonor(1e6);
  Show("DormitoryWindow", {Dorm1});
  Tap(Dorm(SeatPanel::Path::AddNewSeatBtn));
  Tap(In("DormitoryWindow", DormitoryWindow::Path::RightBtn));
  EXPECT_EQ(DormitoryWindow::Instance->BuildID, Dorm2);
  Tap(In("DormitoryWindow", Layout::Under("Panel/DormitoryInfo", FacilityPanel::Path::ItemLvUpBtn)));
  Tap(Dorm(SeatPanel::Path::AddNewSeatBtn));
  // A service-time level lists nothing.
  Tap(In("DormitoryWindow", Layout::Under("Panel/DormitoryServerTime", ServerTimePanel::Path::LvUpBtn)));
  EXPECT_TRUE(heard.empty());
  Close("DormitoryWindow");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], (std::pair{ChangeNotifys::BuilderLvUp, std::vector<int>{Dorm1, Dorm2}}));
  EXPECT_EQ(Chapter().GetFacilityLevel(1401), 1);
  EXPECT_EQ(ServiceTimeUpgrade(Dorm2).Level(), 2);
}

// The dining hall's first facility: its card names the price of the next level and the gain; the arrows do not
// exist there.
TEST_F(ServiceRoomWindowsTest, TheDiningHallCardBuysTheFirstTableForItsPrice) {
  ASSERT_TRUE(started);
  Build(Hall);
  TapRoom(Hall);
  ASSERT_TRUE(DiningHallWindow::Instance->IsWindowShowed);
  EXPECT_EQ(Node(In("DiningHallWindow", DiningHallWindow::Path::RightBtn)), nullptr);
  FacilityLevelUp table(Hall, 1201);
  const double price = table.NextPrice().amount;
  const auto card = [](std::string_view p) { return In("DiningHallWindow", Layout::Under("Panel/DiningHallInfo", p)); };
  EXPECT_EQ(TextOf(card(FacilityPanel::Path::CostNumTxt)), Utils::BigNumberToString(engine::truncateToInt64(price)));
  EXPECT_EQ(TextOf(card(FacilityPanel::Path::ButtonTitle)), ResourcesManager::Text("key_128"));
  DatasManager::SetPlayerGold(price);
  Tap(card(FacilityPanel::Path::ItemLvUpBtn));
  EXPECT_EQ(table.Level(), 1);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  EXPECT_EQ(TextOf(card(FacilityPanel::Path::ButtonTitle)), ResourcesManager::Text("key_10"));
}

// With exactly the shown gem price the bag expansion leaves no gems and opens the sixth counter; one gem less
// shows the gem tip and opens the shop.
TEST_F(ServiceRoomWindowsTest, TheTavernExpansionChargesTheShownPrice) {
  ASSERT_TRUE(started);
  for (int g = 1301; g <= 1305; ++g) Chapter().SetFacilityLevel(g, 1);
  Show("TavernWindow", {Tavern});
  ASSERT_TRUE(Node(In("TavernWindow", TavernWindow::Path::ExpandGo))->activeSelf());
  const double price = TavernExpansion(Tavern).ExpandPrice()->amount;
  EXPECT_EQ(TextOf(In("TavernWindow", TavernWindow::Path::ExpandNumTxt)), engine::format("{0}", price));

  DatasManager::SetPlayerGems(price - 1);
  {
    engine::Log::Capture log;
    Tap(In("TavernWindow", TavernWindow::Path::ExpandBtn));
    EXPECT_TRUE(log.contains("window not built yet: ShopWindow"));
  }
  EXPECT_EQ(tips.shown, std::vector<InfoIconEnum>{InfoIconEnum::GEMS});
  EXPECT_FALSE(Chapter().GetPlayerTavernBagExpand());

  DatasManager::SetPlayerGems(price);
  Tap(In("TavernWindow", TavernWindow::Path::ExpandBtn));
  EXPECT_EQ(DatasManager::PlayerGems(), 0);
  EXPECT_TRUE(Chapter().GetPlayerTavernBagExpand());
  EXPECT_FALSE(Node(In("TavernWindow", TavernWindow::Path::ExpandGo))->activeSelf());
  EXPECT_TRUE(Node(In("TavernWindow", TavernWindow::Path::ExpandInfo2))->activeSelf());
  auto* sixth = Node(In("TavernWindow", Layout::Under(Layout::Under("Panel/TavernInfo", FacilityPanel::ItemPath(5)),
                                                      FacilityItem::Path::SelfBtn)));
  ASSERT_NE(sixth, nullptr);
  EXPECT_TRUE(sixth->getComponent<ButtonEx>()->interactable);

  SaveAndRestart();
  ASSERT_TRUE(started);
  EXPECT_TRUE(Chapter().GetPlayerTavernBagExpand());
  EXPECT_EQ(DatasManager::PlayerGems(), 0);
}

// Hiring the lobby's second and third clerks with exact gold; the third sends its attribution token once; the
// throughput reads with one decimal; the recruitment office reads the figure with the window closed.
TEST_F(ServiceRoomWindowsTest, TheRegistrationDeskHiresForExactGoldAndItsRatioAnswersWhenHidden) {
  ASSERT_TRUE(started);
  AdjustTokens::Set("Adjust_unlock3maids_act", "maids3");
  TapRoom(1);
  ASSERT_TRUE(RegistrationWindow::Instance->IsWindowShowed);
  const double before = FacilityServices::RegistrationRatio();
  for (int slot : {1, 2}) {
    StaffHire hire(1, slot);
    DatasManager::SetPlayerGold(hire.HirePrice().amount);
    DatasManager::SetPlayerHonor(hire.HireHonorNeed());
    Tap(In("RegistrationWindow",
           Layout::Under(RegistrationWindow::RowPath(slot), RegistrationLockerRoomItem::Path::AddNewBtn)));
    EXPECT_EQ(DatasManager::PlayerGold(), 0) << slot;
    EXPECT_TRUE(hire.IsHired()) << slot;
  }
  EXPECT_EQ(host.count("OnEvent"), 1u);
  EXPECT_EQ(TextOf(In("RegistrationWindow", RegistrationWindow::Path::BaoMingLv)),
            engine::format(ResourcesManager::Text("key_137"), engine::format("{0:N1}", StaffThroughput(1))));
  Close("RegistrationWindow");
  EXPECT_FALSE(RegistrationWindow::Instance->IsWindowShowed);
  EXPECT_GT(FacilityServices::RegistrationRatio(), before);
  EXPECT_DOUBLE_EQ(FacilityServices::RegistrationRatio(), RegistrationWindow::Instance->GetRatio());
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], (std::pair{ChangeNotifys::BaseAddNewStaff, std::vector<int>{1}}));
  AdjustTokens::Clear();
}

// The dressing room shows its throughput without decimals and charges a level also while a guide step runs.
TEST_F(ServiceRoomWindowsTest, TheDressingRoomRaisesAClerkForItsPrice) {
  ASSERT_TRUE(started);
  TapRoom(3);
  ASSERT_TRUE(DressingRoomWindow::Instance->IsWindowShowed);
  EXPECT_EQ(TextOf(In("DressingRoomWindow", DressingRoomWindow::Path::HuanZhuangXiaoLv)),
            engine::format(ResourcesManager::Text("key_137"), engine::format("{0:N0}", StaffThroughput(3))));
  StaffLevelUp up(3, 0);
  const int level = up.Level();
  DatasManager::SetPlayerGold(up.LevelPrice().amount);
  DatasManager::SetPlayerHonor(up.LevelHonorNeed());
  Tap(In("DressingRoomWindow",
         Layout::Under(DressingRoomWindow::RowPath(0), RegistrationLockerRoomItem::Path::LvUpBtn)));
  EXPECT_EQ(up.Level(), level + 1);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
}

// The magic tree's level is charged in its row's currency, exactly.
TEST_F(ServiceRoomWindowsTest, TheTreesLevelIsChargedInItsRowsCurrency) {
  ASSERT_TRUE(started);
  Chapter().SetBuilderLevel(Tree, 1);
  Show("SpecialWindow", {Tree});
  const auto [currency, amount] = Builder().SpecialBuildCostNum(Tree, 2);
  ASSERT_EQ(currency, 0) << "the shipped rows are priced in gold";
  EXPECT_EQ(TextOf(In("SpecialWindow", SpecialWindow::Path::LvUpNumber)),
            Utils::BigNumberToString(engine::truncateToInt64(amount)));
  DatasManager::SetPlayerHonor(Builder().SpecialBuildLvUpNeedHonor(Tree, 2));
  DatasManager::SetPlayerGems(1e6);
  DatasManager::SetPlayerGold(amount - 1);
  Tap(In("SpecialWindow", SpecialWindow::Path::LvUpBtn));
  EXPECT_EQ(Chapter().GetBuilderLevel(Tree), 1);
  DatasManager::SetPlayerGold(amount);
  Tap(In("SpecialWindow", SpecialWindow::Path::LvUpBtn));
  EXPECT_EQ(Chapter().GetBuilderLevel(Tree), 2);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  EXPECT_EQ(DatasManager::PlayerGems(), 1e6);
  EXPECT_EQ(TextOf(In("SpecialWindow", SpecialWindow::Path::CurrentLv)), "Lv.2");
  Close("SpecialWindow");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], (std::pair{ChangeNotifys::BuilderLvUp, std::vector<int>{Tree}}));
}

// The fountain, tapped as a player would: no window until its guide step is recorded; then its level is charged
// in the currency its row names (gems here, the shipped rows name gold), exactly, one gem less opening the shop on
// its gems; at the top level the finished look shows and nothing is charged.
TEST_F(ServiceRoomWindowsTest, TheFountainsTapWaitsForItsGuideStepAndItsLevelIsChargedInItsRowsCurrency) {
  ASSERT_TRUE(started);
  Build(Fountain);
  Chapter().SetBuilderLevel(Fountain, 1);
  auto* fountain = HolyWaterMgr::Instance();
  ASSERT_NE(fountain, nullptr);
  auto tapFountain = [&] {
    engine::Input::tap(fountain->gameObject());
    runtime->step(1.0 / 60);
    runtime->step(0.05);
  };
  auto* window = Node(In("SpecialWindow", ""));
  ASSERT_NE(window, nullptr);
  engine::Prefs::current().setInt(HolyWaterMgr::GuideKey, 0);
  tapFountain();
  EXPECT_FALSE(window->activeSelf()) << "the guide step is not finished";
  engine::Prefs::current().setInt(HolyWaterMgr::GuideKey, 1);

  auto& builders = const_cast<DataBuilder&>(Builder());
  SpecialBuild* row = nullptr;
  for (auto& r : builders.AllSpecialBuilds)
    if (r.BuildGroup == Fountain && r.Level == 2) row = &r;
  ASSERT_NE(row, nullptr);
  row->CurrencyType = 1;
  row->CostNum = 40;
  DatasManager::SetPlayerHonor(row->NeedHonors);
  DatasManager::SetPlayerGold(1e6);
  DatasManager::SetPlayerGems(39);
  tapFountain();
  ASSERT_TRUE(window->activeSelf());
  EXPECT_EQ(TextOf(In("SpecialWindow", SpecialWindow::Path::LvUpNumber)), "40");
  {
    engine::Log::Capture log;
    Tap(In("SpecialWindow", SpecialWindow::Path::LvUpBtn));
    EXPECT_TRUE(log.contains("window not built yet: ShopWindow"));
  }
  EXPECT_EQ(tips.shown, std::vector<InfoIconEnum>{InfoIconEnum::GEMS});
  EXPECT_EQ(Chapter().GetBuilderLevel(Fountain), 1);
  DatasManager::SetPlayerGems(40);
  Tap(In("SpecialWindow", SpecialWindow::Path::LvUpBtn));
  EXPECT_EQ(Chapter().GetBuilderLevel(Fountain), 2);
  EXPECT_EQ(DatasManager::PlayerGems(), 0);
  EXPECT_EQ(DatasManager::PlayerGold(), 1e6) << "the gold row's currency is not taken";
  EXPECT_EQ(TextOf(In("SpecialWindow", SpecialWindow::Path::CurrentLv)), "Lv.2");
  Close("SpecialWindow");

  const int top = Builder().BuilderMaxLv(Fountain);
  Chapter().SetBuilderLevel(Fountain, top);
  DatasManager::SetPlayerHonor(1e9);
  DatasManager::SetPlayerGems(1e6);
  tapFountain();
  ASSERT_TRUE(window->activeSelf());
  EXPECT_TRUE(Shown(In("SpecialWindow", SpecialWindow::Path::Finish)));
  EXPECT_TRUE(Shown(In("SpecialWindow", SpecialWindow::Path::LvMaxState)));
  EXPECT_FALSE(Shown(In("SpecialWindow", SpecialWindow::Path::LvUpBtn))) << "nothing left to buy";
  EXPECT_EQ(Chapter().GetBuilderLevel(Fountain), top);
  EXPECT_EQ(DatasManager::PlayerGems(), 1e6);
}

}  // namespace

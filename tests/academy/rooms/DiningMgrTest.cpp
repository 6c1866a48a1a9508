// The dining hall: table places opened in pairs, the sparkle of a new pair, the places counted only while built,
// its decorations, taps and quest entries.
#include "academy/rooms/DiningMgr.h"
#include "tests/academy/KindsFixture.h"

namespace kindtests {
namespace {

// Fixture for the dining hall on building 12. The seat number counts pairs of places, so the tests
// give halls with even and odd numbers of places.
class DiningMgrTest : public KindsFixture {
 protected:
  // Places stand at x = 0, 1, 2 and so on, which lets a test tell from an effect's x which place
  // it belongs to.
  DiningMgr* MakeHall(int places, bool withDecoration = false) {
    return MakeKind<DiningMgr>(12, SoldierTreeName::DiningRoom, 1, [&](DiningMgr& hall, engine::GameObject* obj) {
      hall.groupIdHead = "12";
      for (int i = 0; i < places; ++i) hall.roomItemControls.push_back(MakePlace<RoomBedControl>(obj, float(i)));
      hall.viewLock = engine::GameObject::create("lock", obj);
      hall.viewUnlock = engine::GameObject::create("unlock", obj);
      if (withDecoration) {
        auto* deco = engine::GameObject::create("deco", obj)->addComponent<AdornControl>();
        // The index joins the hall's head "12" to make the group id "1201", the key under which
        // the bought level is kept. The decoration is not added to the hall's list here; the hall
        // has to find it among its children.
        deco->index = 1;
        deco->lvAdorns.emplace_back(engine::GameObject::create("adorn", deco->gameObject()));
      }
    });
  }
};

TEST_F(DiningMgrTest, PlacesOpenInPairsAndAnOddLastPlaceNeverOpens) {
  Chapter().SetBuilderHasBuilded(12, true);
  Chapter().SetHasSeatNumber(12, 2);
  auto* hall = MakeHall(7);
  Step(0.02);
  EXPECT_EQ(Open(hall->roomItemControls), (std::vector<bool>{true, true, true, true, false, false, false}));
  EXPECT_EQ(hall->GetEmptyPlaceCount(), 4);
  // Four pairs would need 8 places, but 7 hold only three whole pairs, so 6 open and the last
  // stays shut.
  Chapter().SetHasSeatNumber(12, 4);
  hall->RefreshLvAdorn();
  EXPECT_EQ(Open(hall->roomItemControls), (std::vector<bool>{true, true, true, true, true, true, false}));
  auto shown = Effects("effNewAdorn");
  ASSERT_EQ(shown.size(), 1u);  // one per new pair, at its first place
  // Places 4 and 5 are new, and the effect stands at x = 4. The four opened by the first refresh
  // got none.
  EXPECT_FLOAT_EQ(shown[0].x, 4);
  EXPECT_FALSE(hall->roomItemControls[6]->IsUnlock());
}

TEST_F(DiningMgrTest, AnUnbuiltHallOffersNoPlaceAndATapOnlySounds) {
  Chapter().SetHasSeatNumber(12, 1);
  auto* hall = MakeHall(4);
  Step(0.02);
  EXPECT_TRUE(hall->viewLock->activeSelf());
  EXPECT_EQ(hall->GetEmptyPlaceCount(), 0);
  EXPECT_FALSE(hall->HasEmptyPlace());
  hall->onTap();
  EXPECT_TRUE(windows.opened.empty());
  EXPECT_EQ(sounds.count("clickbtn"), 1);

  // No refresh follows, so the free places must be counted from the building record at the time of
  // the call.
  Chapter().SetBuilderHasBuilded(12, true);
  EXPECT_TRUE(hall->HasEmptyPlace());
  hall->roomItemControls[0]->SetUse(true);
  EXPECT_EQ(hall->GetRoom(), hall->roomItemControls[1].get());
  // Seat number 1 opens two places. Once both are used the hall is full, although it was made with
  // four.
  hall->roomItemControls[1]->SetUse(true);
  EXPECT_FALSE(hall->HasEmptyPlace());
  hall->onTap();
  guide.running = true;
  hall->TaskOpen(2, 0, "");
  guide.running = false;
  hall->TaskOpen(2, 0, "");
  // The first window comes from the tap after building and the second from the quest entry. The
  // tap on the unbuilt hall and the entry during the guide leave no trace.
  EXPECT_EQ(windows.opened, (std::vector<OpenedWindow>{{"DiningHallWindow", {12}}, {"DiningHallWindow", {12, 2, 0}}}));
  EXPECT_THROW(hall->GetPoint(), NotImplementedError);
}

TEST_F(DiningMgrTest, DecorationsShowByTheirBoughtLevelAcrossAReload) {
  Chapter().SetBuilderHasBuilded(12, true);
  auto* hall = MakeHall(2, true);
  Step(0.02);
  ASSERT_EQ(hall->adornControls.size(), 1u);
  auto* deco = hall->adornControls[0].get();
  EXPECT_EQ(deco->groupId, "1201");
  // With no level bought the decoration's whole object is hidden; level 1 and a refresh bring it
  // out.
  EXPECT_FALSE(deco->gameObject()->activeSelf());
  Chapter().SetFacilityLevel("1201", 1);
  hall->RefreshLvAdorn();
  EXPECT_TRUE(deco->gameObject()->activeSelf());
  manager->SaveBeanEntity();
  Restart();
  MakeEffects();
  auto* again = MakeHall(2, true);
  Step(0.02);
  ASSERT_EQ(again->adornControls.size(), 1u);
  EXPECT_TRUE(again->adornControls[0]->gameObject()->activeSelf());
}

}  // namespace
}  // namespace kindtests

// The classroom: stations opened by the seat number, the sparkles of new stations and of revealed level
// adornments, the choice of a station, and the stations after a save and reload.
#include "academy/rooms/RoomManager.h"
#include "tests/academy/KindsFixture.h"

namespace kindtests {
namespace {

class RoomManagerTest : public KindsFixture {
 protected:
  // The station at index i is made with 10 + i and adornment i has its parts at x = 100 + i, so
  // the x of a sparkle tells which of them caused it. The lists are filled in the setup callback,
  // before the first Step lets the room refresh.
  RoomManager* MakeClassroom(int stations = 5, int adorns = 3) {
    return MakeKind<RoomManager>(5, SoldierTreeName::S1Room1, 1, [&](RoomManager& room, engine::GameObject* obj) {
      for (int i = 0; i < stations; ++i) room.roomItemControls.push_back(MakePlace<RoomItemControl>(obj, 10 + i));
      for (int i = 0; i < adorns; ++i) {
        auto* adorn = MakeAt(obj, 0, false).get();
        room.lvAdorns.emplace_back(adorn);
        // Two sprites and a figure inside each adornment.
        auto* a = engine::GameObject::create("sprite", adorn);
        a->transform().setPosition({100.f + i, 1, 0});
        a->addComponent<engine::SpriteRenderer>();
        auto* b = engine::GameObject::create("sprite", adorn);
        // The heights 1, 2 and 3 tell the three parts of one adornment apart, which lets a test
        // check the order of the sparkles.
        b->transform().setPosition({100.f + i, 2, 0});
        b->addComponent<engine::SpriteRenderer>();
        auto* c = engine::GameObject::create("figure", adorn);
        c->transform().setPosition({100.f + i, 3, 0});
        c->addComponent<engine::Skeleton>();
      }
    });
  }
};

TEST_F(RoomManagerTest, TheSeatNumberOpensStationsAndANewStationSparklesOnce) {
  Chapter().SetHasSeatNumber(5, 3);
  auto* room = MakeClassroom();
  // The room needs this first refresh to take the seat number 3 as its starting point; the growth
  // to 4 below is measured against it.
  Step(0.02);
  EXPECT_EQ(Open(room->roomItemControls), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_TRUE(Effects("effNewAdorn").empty());  // the first refresh presents nothing

  Chapter().SetHasSeatNumber(5, 4);
  room->RefreshLvAdorn();
  EXPECT_EQ(Open(room->roomItemControls), (std::vector<bool>{true, true, true, true, false}));
  auto shown = Effects("effNewAdorn");
  ASSERT_EQ(shown.size(), 1u);
  // Seat number 4 opens index 3, made with 10 + 3 = 13.
  EXPECT_FLOAT_EQ(shown[0].x, 13);
  // The seat number has not changed since the last refresh, so the count of sparkles stays at 1.
  room->RefreshLvAdorn();
  EXPECT_EQ(Effects("effNewAdorn").size(), 1u);
  EXPECT_EQ(room->LastSeatNum, 4);
}

TEST_F(RoomManagerTest, ALevelThatRevealsAnAdornmentSparklesOnEachSpriteAndFigureInIt) {
  Chapter().SetBuilderLevel(5, 19);
  auto* room = MakeClassroom();
  Step(0.02);
  EXPECT_EQ(Shown(room->lvAdorns), (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(Effects("effNewAdorn").empty());

  // Level 19 shows two adornments and level 20 the third, so this single step crosses a band edge.
  Chapter().SetBuilderLevel(5, 20);
  room->RefreshLvAdorn();
  EXPECT_EQ(Shown(room->lvAdorns), (std::vector<bool>{true, true, true}));
  auto shown = Effects("effNewAdorn");
  ASSERT_EQ(shown.size(), 3u);  // two sprites, then the figure, all of the third adornment
  // 102 is 100 + 2, the x shared by the parts of the adornment at index 2; the two already shown
  // stay quiet.
  for (auto& at : shown) EXPECT_FLOAT_EQ(at.x, 102);
  EXPECT_FLOAT_EQ(shown[0].y, 1);
  EXPECT_FLOAT_EQ(shown[1].y, 2);
  EXPECT_FLOAT_EQ(shown[2].y, 3);
  EXPECT_EQ(room->LastBuildLv, 20);
  Chapter().SetBuilderLevel(5, 21);  // same band: nothing new
  room->RefreshLvAdorn();
  // The effects of the earlier refresh are still counted, so 3 here means that level 21 added
  // none.
  EXPECT_EQ(Effects("effNewAdorn").size(), 3u);
}

TEST_F(RoomManagerTest, SoldiersGetTheFirstOpenFreeStationAndTheSavedIndexGivesItsOwn) {
  Chapter().SetHasSeatNumber(5, 3);
  auto* room = MakeClassroom();
  Step(0.02);
  auto& st = room->roomItemControls;
  EXPECT_FALSE(room->HasPlayerIn());
  EXPECT_EQ(room->GetRoom(), st[0].get());
  st[0]->SetUse(true);
  EXPECT_TRUE(room->HasPlayerIn());
  EXPECT_EQ(room->GetRoom(), st[1].get());
  st[1]->SetUse(true);
  st[2]->SetUse(true);
  EXPECT_EQ(room->GetRoom(), nullptr);  // station 3 exists but is not open
  EXPECT_FALSE(room->HasEmptyPlace());
  // This leaves stations 0 and 2 in use and station 1 free, the state the cases below rely on.
  st[1]->SetUse(false);
  EXPECT_TRUE(room->HasEmptyPlace());
  struct Case {
    int index;
    RoomItemBase* place;
  };
  // Index -1 means no saved station and gives the first open free one, here st[1]. An index from 0
  // to 4 gives that very station, even when it is in use (0) or not open (4). One past the end (5)
  // and other negatives (-2) give null.
  for (const Case& c :
       {Case{-1, st[1].get()}, Case{0, st[0].get()}, Case{4, st[4].get()}, Case{5, nullptr}, Case{-2, nullptr}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(room->GetRoom(c.index, 5), c.place);
  }
  EXPECT_EQ(room->GetPoint(), nullptr);
  EXPECT_EQ(room->GetPlayerIndex(nullptr), 0);
}

TEST_F(RoomManagerTest, StationsOpenFromTheSavedSeatNumberWithoutSparklesAfterAReload) {
  Chapter().SetHasSeatNumber(5, 2);
  // The seat number must be in the store before Restart, or the room made afterwards would not
  // find the 2.
  manager->SaveBeanEntity();
  Restart();
  MakeEffects();
  auto* room = MakeClassroom();
  Step(0.02);
  EXPECT_EQ(Open(room->roomItemControls), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_TRUE(Effects("effNewAdorn").empty());
  Chapter().SetHasSeatNumber(5, 3);  // and it goes on growing
  room->RefreshLvAdorn();
  // Going from 2 to 3 opens one station and gives one sparkle, so the two restored stations were
  // taken as already known.
  EXPECT_EQ(Effects("effNewAdorn").size(), 1u);
}

}  // namespace
}  // namespace kindtests

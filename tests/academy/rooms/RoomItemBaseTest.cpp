// Room places and decorations: adornments by level and bought level, new-adornment sparkles, lesson progress with
// the speed-up, the training device's animations and the hit flash, and the bar's speed-up sprite.
#include "academy/rooms/RoomItemBase.h"
#include "core/effects/EffectMgr.h"
#include "engine/presentation/Rendering.h"
#include "engine/presentation/Skeleton.h"
#include "engine/ui/Ui.h"
#include "tests/academy/AcademyFixture.h"
#include "tests/support/Shown.h"

namespace {

// Builds a room of building 5 and an effect manager for the tests of its places. New-adornment
// sparkles are counted through the manager's children, so nothing else may be attached to that
// object.
class RoomItemBaseTest : public AcademyFixture {
 protected:
  RoomItemBaseTest() {
    auto* fx = engine::GameObject::create("EffectMgr");
    effects = fx->addComponent<EffectMgr>();
    auto* tmpl = engine::GameObject::create("effNewAdorn", fx);
    // The template is a child of the manager and stays inactive itself; the count of sparkles
    // subtracts it.
    tmpl->setActive(false);
    effects->effNewAdorn = tmpl;
    room = MakeRoom(5, SoldierTreeName::S1Room1);
  }
  // Sparkles shown so far: copies of the template under the effect manager.
  int Sparkles() const { return effects->gameObject()->childCount() - 1; }

  // Makes a place of the given type under the room, with the wanted number of adornments and a
  // progress bar. With 0 adornments a test can look at the bar or the animations alone.
  template <class Place>
  Place* MakePlace(int adorns) {
    engine::BuildScope scope;
    auto* obj = engine::GameObject::create("Station", room->gameObject());
    auto* place = obj->addComponent<Place>();
    for (int i = 0; i < adorns; ++i) place->lvAdorns.emplace_back(engine::GameObject::create("adorn", obj));
    // The fill needs a parent of its own, because showing and hiding the progress switches that
    // parent and not the fill image.
    auto* barParent = engine::RectTransform::create("bar", obj);
    place->trainingData.iProgress =
        engine::RectTransform::create("fill", barParent->gameObject())->gameObject()->addComponent<engine::Image>();
    return place;
  }

  EffectMgr* effects = nullptr;
  TestRoom* room = nullptr;
};

TEST_F(RoomItemBaseTest, AStationShowsTheAdornmentOfItsBandNoneBeyondAndTheLastAgainAtLevelHundred) {
  auto* station = MakePlace<RoomItemControl>(3);
  struct Case {
    int level;
    std::vector<bool> shown;
  };
  // Unlike the room, a station shows just the adornment of its own band: level 20 gives index 2
  // alone. From 30 to 99 the band lies past the third and nothing shows, while level 100 brings
  // the last one back.
  for (const Case& c : {Case{0, {true, false, false}}, Case{9, {true, false, false}}, Case{20, {false, false, true}},
                        Case{29, {false, false, true}}, Case{30, {false, false, false}},
                        Case{99, {false, false, false}}, Case{100, {false, false, true}}}) {
    SCOPED_TRACE(c.level);
    Chapter().SetBuilderLevel(5, c.level);
    // SetRoomBase also refreshes the adornments, so calling it again is enough to pick up the new
    // level.
    station->SetRoomBase(room, 0);
    EXPECT_EQ(Shown(station->lvAdorns), c.shown);
    EXPECT_EQ(station->LastBuildLv, c.level);
  }
}

TEST_F(RoomItemBaseTest, OnlyAdornmentsThatAppearAfterTheFirstRefreshSparkle) {
  auto* station = MakePlace<RoomItemControl>(3);
  Step(0.05);
  Chapter().SetBuilderLevel(5, 5);
  station->SetRoomBase(room, 0);
  EXPECT_EQ(Sparkles(), 0);  // the first refresh shows no effect
  // Levels 5 and 7 share band 0, so nothing new appears; level 12 moves to band 1 and gives the
  // first sparkle.
  Chapter().SetBuilderLevel(5, 7);
  station->RefreshAdornState();
  EXPECT_EQ(Sparkles(), 0);
  Chapter().SetBuilderLevel(5, 12);
  station->RefreshAdornState();
  EXPECT_EQ(Sparkles(), 1);
  // Level 25 would bring up the third adornment, but the place is inactive, so the total stays at
  // 1.
  station->gameObject()->setActive(false);
  Chapter().SetBuilderLevel(5, 25);
  station->RefreshAdornState();
  EXPECT_EQ(Sparkles(), 1);  // a hidden place shows none
}

TEST_F(RoomItemBaseTest, BedsShowTheAdornmentOfTheirBoughtLevelAndWriteTheirIdInTwoDigits) {
  auto* bed = MakePlace<RoomBedControl>(3);
  // The bed's id is appended to the group with two digits: 7 becomes 07, and 12 stays as it is.
  bed->id = 7;
  bed->SetGroupId("11");
  EXPECT_EQ(bed->GroupId(), "1107");
  bed->id = 12;
  bed->SetGroupId("11");
  EXPECT_EQ(bed->GroupId(), "1112");
  bed->id = 1;
  bed->SetGroupId("11");
  Chapter().SetBuilderHasBuilded(11, true);
  // The look goes by the group id and not by the room, which is building 5. Bought level 2 of
  // "1101" shows index 1, one less than the level.
  Chapter().SetFacilityLevel("1101", 2);
  bed->SetRoomBase(room, 0);
  EXPECT_EQ(Shown(bed->lvAdorns), (std::vector<bool>{false, true, false}));

  auto* plain = MakePlace<RoomBedControl>(2);
  // An id of -1 marks a bed without levels of its own; its adornments keep the visible state they
  // were created in.
  plain->id = -1;
  plain->SetRoomBase(room, 1);
  EXPECT_EQ(Shown(plain->lvAdorns), (std::vector<bool>{true, true}));  // never touched
}

TEST_F(RoomItemBaseTest, TheQuiltShowsWhileTheBedIsTaken) {
  auto* bed = MakePlace<RoomBedControl>(0);
  bed->objQuilt = engine::GameObject::create("quilt", bed->gameObject());
  // Lets the bed start up first, which hides the quilt that was created visible.
  Step(0.05);
  EXPECT_FALSE(bed->objQuilt->activeSelf());
  bed->SetBedActivate(true);
  EXPECT_TRUE(bed->objQuilt->activeSelf());
  EXPECT_TRUE(bed->IsStudySucc());
}

TEST_F(RoomItemBaseTest, ADecorationIsHiddenUntilBoughtAndBeyondItsCountShowsItsLast) {
  engine::GameObject* obj = nullptr;
  AdornControl* adorn = nullptr;
  {
    engine::BuildScope scope;
    obj = engine::GameObject::create("Adorn", room->gameObject());
    adorn = obj->addComponent<AdornControl>();
    for (int i = 0; i < 2; ++i) adorn->lvAdorns.emplace_back(engine::GameObject::create("lv", obj));
    adorn->index = 3;
  }
  Step(0.05);
  adorn->SetGroupId("11");
  EXPECT_EQ(adorn->groupId, "1103");
  adorn->SetRoomBase(room);
  // Without a bought level the whole decoration is switched off, not merely its parts.
  EXPECT_FALSE(obj->activeSelf());
  Chapter().SetBuilderHasBuilded(11, true);
  Chapter().SetFacilityLevel("1103", 1);
  adorn->RefreshAdornState();
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_EQ(Shown(adorn->lvAdorns), (std::vector<bool>{true, false}));
  // SetRoomBase was already a refresh, so the later purchase counts as a change and sparkles.
  EXPECT_EQ(Sparkles(), 1);  // bought: it appears with a sparkle
  Chapter().SetFacilityLevel("1103", 2);
  adorn->RefreshAdornState();
  EXPECT_EQ(Shown(adorn->lvAdorns), (std::vector<bool>{false, true}));
  EXPECT_EQ(Sparkles(), 2);
  // Level 5 points past the two looks, and the index stops at the last, unlike a station, which
  // shows nothing beyond its bands.
  Chapter().SetFacilityLevel("1103", 5);
  adorn->RefreshAdornState();
  EXPECT_EQ(Shown(adorn->lvAdorns), (std::vector<bool>{false, true}));
}

TEST_F(RoomItemBaseTest, ALessonFillsItsBarAndTheSpeedUpKeepsItsShareDone) {
  auto* station = MakePlace<RoomItemControl>(0);
  station->SetRoomBase(room, 0);
  Step(0.05);
  auto* bar = station->trainingData.iProgress.get();
  EXPECT_FALSE(bar->gameObject()->parent()->activeSelf());
  station->SetProgress(true);
  EXPECT_TRUE(bar->gameObject()->parent()->activeSelf());
  // Showing the bar also starts the lesson with the room's current length.
  EXPECT_FLOAT_EQ(station->LearningTime, room->GetLearnTime());

  // Round numbers replace the room's length: 6 s of 10 s are done, a share of 0.6.
  station->LearningTime = 10;
  float timer = 6;
  bar->setFillAmount(0.6f);
  BuildMgr::IsSpeedUpTraning = true;
  runtime->step(0.1);
  EXPECT_FALSE(station->SetFacilityProgress(timer));
  // The speed-up cuts the length from 10 s to 2 s and keeps the share, so 0.6 * 2 = 1.2 s are
  // done. The frame adds 0.1 s, giving 1.3 s and a bar at 1.3 / 2 = 0.65.
  EXPECT_NEAR(timer, 1.3, 1e-4);
  EXPECT_FLOAT_EQ(station->LearningTime, 2);
  EXPECT_NEAR(bar->fillAmount(), 0.65, 1e-4);
  int calls = 1;  // 0.7 s of 2 s left: the seventh frame of 0.1 s ends the lesson
  // The calls in the loop take the timer from 1.3 to 1.4, 1.5 and so on, reaching 2.0 with the
  // seventh. The count starts at 1 because the finishing call does not raise it. Were the length
  // cut again on every frame, the lesson would end sooner. The bound of 100 stops a lesson that
  // never finishes.
  while (!station->SetFacilityProgress(timer) && calls < 100) {
    runtime->step(0.1);
    ++calls;
  }
  EXPECT_EQ(calls, 7);
  // The flag is shared by all places, so it is switched off again.
  BuildMgr::IsSpeedUpTraning = false;
  station->SetProgress(false);
  EXPECT_FALSE(bar->gameObject()->parent()->activeSelf());
}

TEST_F(RoomItemBaseTest, TheDeviceStartsAndStopsWorkWithTheSoldierAndIdlesByLevelBand) {
  auto* station = MakePlace<RoomItemControl>(0);
  auto* device = station->gameObject()->addComponent<engine::Skeleton>();
  station->skeletonFacilityAnimation = device;
  // Each list has one animation per level band, index 0 for levels below ten.
  station->skeletonAnimIdle = {"idle0", "idle1"};
  station->skeletonAnimWork = {"work0", "work1"};
  station->skeletonAnimAct = {"act0", "act1"};
  station->skeletonAnimClose = {"close0", "close1"};
  Chapter().SetBuilderLevel(5, 3);
  station->SetRoomBase(room, 0);
  EXPECT_EQ(device->currentName(0), "idle0");
  auto* walker = MakeWalker();
  // Starting plays the opening animation of the band and remembers the soldier; stopping plays the
  // closing one and lets the soldier go.
  station->SetFacilityAnimation(true, true, walker);
  EXPECT_EQ(device->currentName(0), "act0");
  EXPECT_EQ(station->Player(), walker);
  station->SetFacilityAnimation(false, true, walker);
  EXPECT_EQ(device->currentName(0), "close0");
  EXPECT_EQ(station->Player(), nullptr);

  Step(0.05);
  // Level 45 gives band 4, which is cut to the last index, 1.
  Chapter().SetBuilderLevel(5, 45);  // past the last band: its last idle, and one sparkle for the new device
  station->RefreshAdornState();
  EXPECT_EQ(device->currentName(0), "idle1");
  EXPECT_EQ(Sparkles(), 1);
}

TEST_F(RoomItemBaseTest, AHitFlashesTheTargetWhiteForATenthOfASecondAndPlaysItsHitAnimation) {
  auto* station = MakePlace<RoomItemControl>(0);
  auto* targetObj = engine::GameObject::create("target", station->gameObject());
  auto* target = targetObj->addComponent<engine::Skeleton>();
  auto* renderer = targetObj->addComponent<engine::SpriteRenderer>();
  station->skeletonFacilityAnimation2 = target;
  Step(0.05);
  station->SetFacitlityPlayerSynchAction("gongji", 0, 1, {});
  // The target's animation is the soldier's action name with "f_" in front.
  EXPECT_EQ(target->currentName(0), "f_gongji");
  EXPECT_EQ(renderer->propertyBlock().getColor("_Black"), engine::Color(1, 1, 1, 1));
  // Passes the 0.1 s of the flash, after which the colour must be back to black.
  Step(0.12);
  EXPECT_EQ(renderer->propertyBlock().getColor("_Black"), engine::Color(0, 0, 0, 1));
  // Checked without a step, so a flash started by another action would still be visible.
  station->SetFacitlityPlayerSynchAction("other", 0, 1, {});
  EXPECT_EQ(renderer->propertyBlock().getColor("_Black"), engine::Color(0, 0, 0, 1));
}

TEST_F(RoomItemBaseTest, TheBarTurnsRainbowWhileTheSpeedUpRuns) {
  auto* obj = engine::RectTransform::create("bar")->gameObject();
  obj->addComponent<engine::Image>()->sprite = "normal";
  auto* ctr = obj->addComponent<TrainingProgressCtr>();
  ctr->sprNormal = "normal";
  ctr->sprRainbow = "rainbow";
  // The bar has to be running before the notifications go out, as it gets no direct call and
  // reacts to them alone.
  Step(0.05);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::TrainingSpeedBegin);
  EXPECT_EQ(obj->getComponent<engine::Image>()->sprite, "rainbow");
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::TrainingSpeedEnd);
  EXPECT_EQ(obj->getComponent<engine::Image>()->sprite, "normal");
}

}  // namespace

namespace {

class RoomItemBaseSounds : public AcademyFixture {
 protected:
  // Raises the skeleton's event directly, so no animation has to be played up to the right moment.
  // The track entry is left at its defaults; the name alone selects the reaction.
  static void Fire(engine::Skeleton& skeleton, const char* name) {
    engine::TrackEntry entry;
    engine::AnimationEventData event;
    event.name = name;
    skeleton.eventFired.raise(entry, event);
  }
};

TEST_F(RoomItemBaseSounds, ATargetsHitEventAndTheBossEventsPlayTheirClipsOnTheirSources) {
  auto* room = MakeRoom(5, SoldierTreeName::S1Room1);
  auto* stationObj = engine::GameObject::create("Station", room->gameObject());
  auto* station = stationObj->addComponent<RoomItemControl>();
  auto* target = engine::GameObject::create("target", stationObj)->addComponent<engine::Skeleton>();
  station->skeletonFacilityAnimation2 = target;
  auto hit = engine::makeClip("hit", 0.3);
  // With a single clip in the list the choice of the hit sound is certain.
  station->fxNearAtt = {hit};

  auto* bossObj = engine::GameObject::create("Boss");
  auto* boss = bossObj->addComponent<RoomBossCtr>();
  boss->skeletonBoss = bossObj->addComponent<engine::Skeleton>();
  boss->aSource = bossObj->addComponent<engine::AudioSource>();
  // The boss compares incoming events with these configured names, which must match those fired
  // below.
  boss->eventRoar = "roar";
  boss->eventChuixiong = "chuixiong";
  boss->fxRoar = engine::makeClip("fxRoar", 1.0);
  boss->fxCx = engine::makeClip("fxCx", 1.0);
  // The station and the boss need to have started before the events are raised, or nobody would be
  // listening.
  Step(0.05);

  Fire(*target, "f_gongji_hit");
  // The test added no audio source to the station, so it must have come from the station itself;
  // the assertion guards the accesses that follow.
  auto* source = stationObj->getComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip(), hit);
  EXPECT_TRUE(source->isPlaying());

  Fire(*boss->skeletonBoss, "chuixiong");
  EXPECT_EQ(boss->aSource->clip(), boss->fxCx);
  // The boss uses one source for both sounds, so the roar replaces the clip set before.
  Fire(*boss->skeletonBoss, "roar");
  EXPECT_EQ(boss->aSource->clip(), boss->fxRoar);
}

}  // namespace

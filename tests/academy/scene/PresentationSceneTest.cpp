// The game scene as the runner plays it: effect managers with their templates, lines counted by the report object,
// the airship drop, soldiers' faces and bubbles, and a run that plays every animation it asks for.
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "academy/rooms/DormMgr.h"
#include "academy/rooms/DressingRoomManager.h"
#include "academy/rooms/LobbyManager.h"
#include "academy/rooms/QueueForDoPath.h"
#include "academy/scene/AcademyScene.h"
#include "academy/scene/GameSkeletons.h"
#include "academy/soldiers/AirshipMgr.h"
#include "academy/soldiers/SoldierControl.h"
#include "academy/soldiers/SoldierManager.h"
#include "academy/soldiers/SoldierScene.h"
#include "academy/soldiers/SoldierTalkCtr.h"
#include "bridge/RecordingHost.h"
#include "core/effects/EffPaymendControl.h"
#include "core/effects/EffectMgr.h"
#include "core/effects/FlyIconCtr.h"
#include "core/effects/GameSceneMgr.h"
#include "core/effects/UIEffectMgr.h"
#include "core/startup/GameScenes.h"
#include "core/texts/NewTextEx.h"
#include "core/texts/ResourcesManager.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/tables/DataAdvert.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Scenes.h"
#include "engine/kernel/Time.h"
#include "engine/presentation/Animator.h"
#include "engine/store/Prefs.h"
#include "engine/store/Resources.h"
#include "engine/ui/Ui.h"

namespace {

// The game up to its running game scene with the academy and its soldiers, as the runner starts it.
class PresentationSceneTest : public ::testing::Test {
 protected:
  // The order matters: preferences go to memory before the runtime exists, leftovers of an earlier
  // test are cleared before anything registers, and the academy and soldier parts register before
  // the scene load that uses them. Assertions cannot end a constructor's test, so the outcome is
  // kept in started and each test asserts it first.
  PresentationSceneTest() {
    engine::Prefs::useMemory();
    runtime.emplace();
    engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
    ChangeNotify::Reset();
    GameScenes::ClearExtensions();
    AcademyScene::Register();
    SoldierScene::Register();
    GameScenes::Register({.isSkipGuide = true});
    // Opened just before the first scene loads, so the lines of the whole start are caught.
    startLog.emplace();
    engine::Scenes::load("Star");
    started =
        runtime->runUntil(20, [] { return engine::Scenes::activeName() == "Game_0" && SoldierManager::Instance; });
    // The condition is never true, so this simply lets 0.1 s of game time pass. The tests below
    // use the same form to wait.
    runtime->runUntil(0.1, [] { return false; });
    // Copied out before the capture is closed; the first test reads these lines after the
    // constructor has finished.
    startLines = startLog->lines();
    startLog.reset();
  }
  ~PresentationSceneTest() override {
    // The runtime goes first, while the registrations its objects were built from still stand; the
    // global state is cleared after it for the next test.
    runtime.reset();
    GameScenes::ClearExtensions();
    AcademyScene::ClearKinds();
    ChangeNotify::Reset();
  }
  // The list holds handles that can outlast their soldiers, so its size is not the number of
  // living ones.
  static int Alive() {
    int n = 0;
    for (auto& s : SoldierManager::SoldierList) n += s.alive() ? 1 : 0;
    return n;
  }
  // Live copies named after a template under `parent`.
  static int Copies(engine::GameObject* parent, const std::string& name) {
    int n = 0;
    // Looks at direct children only. A copy already marked for destruction may still hang in the
    // hierarchy, so it is left out.
    for (int i = 0; i < parent->childCount(); ++i)
      if (parent->child(i)->name() == name + "(Clone)" && !parent->child(i)->isDestroying()) ++n;
    return n;
  }

  // Optional so that the constructor can create it after the preferences are switched and the
  // destructor can end it before the clean-up.
  std::optional<engine::Runtime> runtime;
  // Constructed before the constructor's body runs, so it is already in place when the runtime is
  // created.
  RecordingHost host;
  bool started = false;
  // Engaged during the start only; afterwards startLines holds what it caught.
  std::optional<engine::Log::Capture> startLog;
  std::vector<engine::LogLine> startLines;
};

TEST_F(PresentationSceneTest, TheGameSceneStartsWithEveryPointTreeAndAssetItNamesAndNoAnimationUnknown) {
  ASSERT_TRUE(started);
  for (auto& line : startLines) {
    // These are separate checks because a lookup that found nothing may be logged below error
    // level.
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    EXPECT_EQ(line.text.find("not found:"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("Animation not found"), std::string::npos) << line.text;
  }
  const auto& report = AcademyScene::LastReport();
  EXPECT_TRUE(report.missing.empty());
  EXPECT_TRUE(report.unread.empty());
  // Every sprite an image of the scene shows and every key a translating label reads is in the catalogues.
  std::set<std::string> sprites;
  {
    // The catalogue groups its sprites by family; the families are merged, so an image may use a
    // name from any of them.
    auto doc = nlohmann::json::parse(std::ifstream(std::string(ACADEMY_SOURCE_ASSETS) + "/catalog/sprites.json"));
    for (auto& [family, list] : doc.items())
      for (auto& e : list) sprites.insert(e["name"].get<std::string>());
  }
  int images = 0;
  // The roots are searched with inactive objects included, since templates and closed parts stay
  // hidden until used and would be missed otherwise.
  for (auto* root :
       {engine::GameObject::findGlobal(GameScenes::UIRootName, true),
        engine::GameObject::findGlobal("GameSceneMgr", true), engine::GameObject::findGlobal("EffectMgr", true)}) {
    ASSERT_NE(root, nullptr);
    for (auto* image : root->getComponentsInChildren<engine::Image>(true)) {
      // An image without a sprite is legitimate and does not count towards the minimum below.
      if (image->sprite.empty()) continue;
      ++images;
      EXPECT_TRUE(sprites.count(image->sprite)) << image->gameObject()->name() << ": " << image->sprite;
    }
    for (auto* label : root->getComponentsInChildren<NewTextEx>(true))
      if (!label->LanguageKey().empty()) {
        // A lookup that hands back the key itself is taken as a missing translation.
        EXPECT_NE(ResourcesManager::Text(label->LanguageKey()), label->LanguageKey()) << label->LanguageKey();
      }
  }
  EXPECT_GE(images, 5) << "the flying icons show the currency sprites";
}

TEST_F(PresentationSceneTest, AGainFliesItsIconsFromTheInterfaceManagerWithTheAmountLabel) {
  ASSERT_TRUE(started);
  ASSERT_NE(UIEffectMgr::Instance, nullptr);
  auto* mgr = UIEffectMgr::Instance->gameObject();
  EXPECT_EQ(mgr->parent()->name(), "Canvas");
  // Both gains come before the next step, so they merge: 10 + 15 gives one label reading "+25" and
  // one burst of icons, not two.
  UIEffectMgr::FlyIcon(IconType::Coin, 10);
  UIEffectMgr::FlyIcon(IconType::Coin, 15);
  runtime->step(1.0 / 60);
  EXPECT_EQ(Copies(mgr, "iconFlyCoins"), UIEffectMgr::IconsPerBurst);
  ASSERT_EQ(Copies(mgr, "preFlyIconCtr"), 1);
  FlyIconCtr* label = nullptr;
  // The search may also return the template's own component, so the copy is picked by its
  // "(Clone)" name.
  for (auto* c : mgr->getComponentsInChildren<FlyIconCtr>())
    if (c->gameObject()->name() == "preFlyIconCtr(Clone)") label = c;
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->tValue->text, "+25");
  // The copy's own text and icons, not the template's.
  EXPECT_EQ(label->tValue->gameObject()->parent(), label->gameObject());
  // For coins the first icon shows and the second stays off.
  EXPECT_TRUE(label->imgIcon[0]->activeSelf());
  EXPECT_FALSE(label->imgIcon[1]->activeSelf());
  // The templates stay hidden, and the copies go away on their own.
  EXPECT_FALSE(UIEffectMgr::Instance->iconFlyCoins->activeSelf());
  // Long enough for the flight and the label to end; both kinds of copy must be gone by then.
  runtime->runUntil(6, [] { return false; });
  EXPECT_EQ(Copies(mgr, "iconFlyCoins"), 0);
  EXPECT_EQ(Copies(mgr, "preFlyIconCtr"), 0);
}

TEST_F(PresentationSceneTest, WorldEffectsShowTheirNumbersAndAnArrowLandsAsItsOwnCopy) {
  ASSERT_TRUE(started);
  auto* fx = EffectMgr::Instance;
  ASSERT_NE(fx, nullptr);
  // The payment is rounded and grouped, so 1234.6 reads "+1,235".
  fx->ShowPayment(1234.6, {1, 2, 0}, true);
  fx->ShowAddExp(7, {1, 2, 0});
  std::vector<std::string> texts;
  // The templates carry the same component and are skipped by their exact names; the copies have a
  // suffix.
  for (auto* n : fx->gameObject()->getComponentsInChildren<EffPaymendControl>())
    if (n->gameObject()->name() != "effPayment" && n->gameObject()->name() != "effAddExp") {
      ASSERT_NE(n->text.get(), nullptr);
      EXPECT_EQ(n->text->gameObject()->parent(), n->gameObject());
      texts.push_back(n->text->text);
    }
  EXPECT_EQ(texts, (std::vector<std::string>{"+1,235", "+7"}));
  // Two numbers were shown but a single gold effect, as the experience number brings none.
  EXPECT_EQ(Copies(fx->gameObject(), "effGold"), 1);

  // A training arrow over 4 units flies 0.5 s and lands as its own copy's sprite.
  auto* arrow = fx->CreateSoldierArrow({0, 0, 0}, {4, 0, 0}, 1, true, false, {});
  ASSERT_NE(arrow, nullptr);
  // Parts reached through the copy must hang under the copy: a reference still pointing into the
  // template would change the template for all later arrows.
  ASSERT_NE(arrow->skeletonArrow.get(), nullptr);
  EXPECT_EQ(arrow->skeletonArrow->gameObject()->parent(), arrow->gameObject());
  EXPECT_EQ(arrow->skeletonArrow->currentName(), "lan");
  EXPECT_TRUE(arrow->skeletonArrow->hasAnimation("lan"));
  // At 0.8 s the 0.5 s flight is over and the landed arrow is still on show.
  runtime->runUntil(0.8, [] { return false; });
  EXPECT_TRUE(arrow->arrow->gameObject()->activeSelf());
  EXPECT_EQ(arrow->arrow->sprite, "sprArrowLan");
  // The template's own parts are left as they were.
  auto* templ = fx->preArrow->getComponent<PlayerArrowCtr>();
  EXPECT_EQ(templ->arrow->sprite, "");
  EXPECT_EQ(templ->skeletonArrow->currentName(), "");
  // By now the gold and the arrow must have removed themselves, without a call from the test.
  runtime->runUntil(4, [] { return false; });
  EXPECT_EQ(Copies(fx->gameObject(), "effGold"), 0);
  EXPECT_EQ(Copies(fx->gameObject(), "preArrow"), 0);
}

TEST_F(PresentationSceneTest, TheReportObjectFindsEveryLineOfEveryRoomAndCountsTheSoldiersWaiting) {
  ASSERT_TRUE(started);
  auto* academy = engine::GameObject::findGlobal("Academy", true);
  ASSERT_NE(academy, nullptr);
  auto lines = academy->getComponentsInChildren<QueueForDoPath>(true);
  ASSERT_GT(lines.size(), 5u);
  // Equal sizes here, together with finding each line in the set below, prove that both hold the
  // same lines with no duplicates and no extras.
  EXPECT_EQ(GameSceneMgr::AllQueue.size(), lines.size());
  std::set<WaitingLine*> found;
  for (auto& l : GameSceneMgr::AllQueue) found.insert(l.get());
  for (auto* l : lines)
    EXPECT_TRUE(found.count(l)) << l->gameObject()->parent()->name() << "/" << l->gameObject()->name();
  // Adds up the lines found in the hierarchy, independently of the report object's own list, so
  // that the final comparison means something.
  auto waiting = [&] {
    int n = 0;
    for (auto* l : lines) n += l->GetQueueCount();
    return n;
  };
  // Waits for somebody to queue: comparing the two counts while both are 0 would show very little.
  ASSERT_TRUE(runtime->runUntil(300, [&] { return waiting() > 0; }));
  EXPECT_EQ(GameSceneMgr::GetAllQueueCount(), waiting());
}

TEST_F(PresentationSceneTest, TheExpansionAdvertBringsTheAirshipWhichDropsItsRecruitsAndLeaves) {
  ASSERT_TRUE(started);
  auto* ship = AirshipMgr::Instance;
  ASSERT_NE(ship, nullptr);
  ASSERT_NE(ship->fxHorn, nullptr);
  // Taken from the advert table, so the test follows a changed reward as long as it stays above 0.
  const int n = int(DatasManager::GetUserData<DataAdvert>()->GetAdvertRewardNum(1));
  ASSERT_GT(n, 0);
  // Ordinary recruiting paused: every soldier counted below comes from the airship.
  SoldierManager::Instance->createSoldierTimerMax = 1e6f;
  // Both values are raised: the maximum alone would leave the countdown already running to produce
  // one more soldier.
  SoldierManager::Instance->createSoldierTimer = 1e6f;
  const std::size_t before = SoldierManager::SoldierList.size();

  ChangeNotify::OnDataModifyHandle(ChangeNotifys::Expand);
  EXPECT_EQ(ship->skeletonAirship->currentName(), "fly");
  runtime->step(1.0 / 60);
  EXPECT_EQ(ship->animator->currentClip(), "ShipShow");
  EXPECT_TRUE(ship->aSource->isPlaying());
  // Read from the assets, so the landing is tested 0.1 s before and 0.1 s after the clip's real
  // end.
  const double show = GameSkeletons::AnimatorClips(GameSkeletons::Airship).at("ShipShow");
  ASSERT_GT(show, 0);
  runtime->runUntil(show - 0.1, [] { return false; });
  EXPECT_EQ(ship->skeletonAirship->currentName(), "fly");
  runtime->runUntil(0.2, [] { return false; });
  EXPECT_EQ(ship->skeletonAirship->currentName(), "arrive");
  // Landing by itself brings nobody; the first recruit comes after the wait.
  EXPECT_EQ(SoldierManager::SoldierList.size(), before);

  // Two seconds after landing the first recruit steps out at the drop point, then one a second.
  runtime->runUntil(2.05, [] { return false; });
  ASSERT_EQ(SoldierManager::SoldierList.size(), before + 1);
  auto* first = SoldierManager::SoldierList.back().get();
  ASSERT_NE(first, nullptr);
  auto at = ship->spawnPos->transform().position();
  // The tolerance leaves room for the recruit having already taken a step or two.
  EXPECT_NEAR(first->transform().position().x, at.x, 0.5);
  EXPECT_NEAR(first->transform().position().y, at.y, 0.5);
  runtime->runUntil(n, [] { return false; });
  EXPECT_EQ(SoldierManager::SoldierList.size(), before + std::size_t(n));
  // New soldiers are appended, so the entries from the old size onwards are the airship's.
  for (std::size_t i = before; i < SoldierManager::SoldierList.size(); ++i) {
    auto* s = SoldierManager::SoldierList[i].get();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->Rank() == SoldierRank::Normal || s->Rank() == SoldierRank::Rank0);
    // The rank decides the first tree: Rank0 goes straight to S1Room1, Normal begins with CheckIn.
    EXPECT_EQ(s->CurrentTree, s->Rank() == SoldierRank::Rank0 ? SoldierTreeName::S1Room1 : SoldierTreeName::CheckIn);
  }
  // A second after the last one it sounds the horn and takes off; two seconds later it flies out.
  EXPECT_EQ(ship->skeletonAirship->currentName(), "stay");
  runtime->runUntil(1, [] { return false; });
  EXPECT_EQ(ship->skeletonAirship->currentName(), "depart");
  runtime->runUntil(1.5, [] { return false; });
  // Checked 1.5 s and then 2.1 s after the departure was seen, so the change to ShipOut must fall
  // between the two.
  EXPECT_NE(ship->animator->currentClip(), "ShipOut");
  runtime->runUntil(0.6, [] { return false; });
  EXPECT_EQ(ship->animator->currentClip(), "ShipOut");
  // Departure adds no further recruit.
  EXPECT_EQ(SoldierManager::SoldierList.size(), before + std::size_t(n));
}

TEST_F(PresentationSceneTest, AnAirshipWithNoRecruitsToDropLandsAndLeavesEmpty) {
  ASSERT_TRUE(started);
  auto* ship = AirshipMgr::Instance;
  ASSERT_NE(ship, nullptr);
  // The loaded advert table with its expansion offer rewarding nobody.
  auto* adverts = const_cast<DataAdvert*>(DatasManager::GetUserData<DataAdvert>());
  // Changes the table the running game reads, so it must happen before the advert is announced.
  // Rows of other offers keep their rewards.
  for (auto& row : adverts->AdvertLists)
    if (row.Group == DataAdvert::ExpandOffer) row.RewardNumber = 0;
  SoldierManager::Instance->createSoldierTimerMax = 1e6f;
  SoldierManager::Instance->createSoldierTimer = 1e6f;
  const std::size_t before = SoldierManager::SoldierList.size();
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::Expand);
  // With nobody to drop, the whole visit has to fit in 12 s. The result is not used, because the
  // clip is checked right after.
  runtime->runUntil(12, [&] { return ship->animator->currentClip() == "ShipOut"; });
  EXPECT_EQ(ship->animator->currentClip(), "ShipOut");
  EXPECT_EQ(SoldierManager::SoldierList.size(), before);
}

TEST_F(PresentationSceneTest, ALessonEndsWithAFaceAndATalkBubbleOverTheSoldier) {
  ASSERT_TRUE(started);
  SoldierControl* shown = nullptr;
  // Lessons depend on soldiers arriving and being placed first, hence the long limit. The search
  // stops at the first visible face and leaves its soldier in shown.
  ASSERT_TRUE(runtime->runUntil(900, [&] {
    for (auto& h : SoldierManager::SoldierList)
      if (auto* s = dynamic_cast<SoldierControl*>(h.get()); s && s->skeletonFace->gameObject()->activeSelf()) {
        shown = s;
        return true;
      }
    return false;
  }));
  // A lesson shows the training face now and then, and its end the passed or failed one.
  const std::string face = shown->skeletonFace->currentName();
  // The face can belong to the lesson or to either result, as the search takes whichever shows
  // first.
  EXPECT_TRUE(face == "kaixin" || face == "shibai" || face == "xuexi") << face;
  EXPECT_TRUE(shown->skeletonFace->hasAnimation(face));
  auto* bubble = shown->soldierTalkCtr.get();
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(bubble->activeSelf());
  auto* text = bubble->getComponent<SoldierTalkCtr>()->tTalk.get();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->gameObject()->parent(), bubble);
  // One of the lines of a lesson, in the chosen language.
  std::set<std::string> lines;
  // Built through the same text lookup as the bubble, so the comparison holds whatever language is
  // chosen.
  for (int i = 1; i <= 15; ++i) lines.insert(ResourcesManager::Text("key_session_" + std::to_string(i)));
  EXPECT_TRUE(lines.count(text->text)) << text->text;
}

TEST_F(PresentationSceneTest, AComplaintWithoutTalkPopsTheSecondFaceAloneAndHidesItAfterItsAnimation) {
  ASSERT_TRUE(started);
  ASSERT_TRUE(runtime->runUntil(30, [] { return Alive() > 0; }));
  // One more step lets a soldier created in the last one finish starting before its parts are
  // used.
  runtime->step(1.0 / 60);
  SoldierControl* s = nullptr;
  for (auto& h : SoldierManager::SoldierList)
    if (!s) s = dynamic_cast<SoldierControl*>(h.get());
  ASSERT_NE(s, nullptr);
  auto* face = s->skeletonFace2.get();
  // The second argument, None, is what leaves the talk out.
  s->SetPlayerMeme(PlayerMeme::QueueFail, PlayerMeme::None);
  EXPECT_TRUE(face->gameObject()->activeSelf());
  EXPECT_EQ(face->currentName(), "shengqi");
  // The pop begins at scale 0 and has grown to 0.6 when looked at 0.3 s later.
  EXPECT_FLOAT_EQ(face->transform().localScale().x, 0);
  runtime->runUntil(0.3, [] { return false; });
  EXPECT_NEAR(face->transform().localScale().x, 0.6, 1e-4);
  EXPECT_FALSE(s->skeletonFace->gameObject()->activeSelf());
  EXPECT_FALSE(s->soldierTalkCtr->activeSelf());
  // The face animation (1 s) then the 0.25 s shrink.
  runtime->runUntil(0.6, [] { return false; });
  // 0.9 s after the call the 1 s animation is still playing.
  EXPECT_TRUE(face->gameObject()->activeSelf());
  // Now 1.4 s have passed, beyond the 1.25 s that animation and shrink take together.
  runtime->runUntil(0.5, [] { return false; });
  EXPECT_FALSE(face->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(face->transform().localScale().x, 0);
}

TEST_F(PresentationSceneTest, TheLobbyClerkWritesAndTheBoothDoorClosesWhileTheyServeTheRunningAcademy) {
  ASSERT_TRUE(started);
  auto* lobby = LobbyManager::instance;
  auto* dress = DressingRoomManager::instance;
  ASSERT_NE(lobby, nullptr);
  ASSERT_NE(dress, nullptr);
  // One clerk or door skeleton belongs to each item, so the lists must be equally long before an
  // index into one can stand for the other.
  ASSERT_EQ(lobby->skeletonQt.size(), lobby->itemLv.size());
  ASSERT_EQ(dress->skeletonHuanZhuangShi.size(), dress->itemLv.size());
  for (auto& c : lobby->skeletonQt) {
    EXPECT_EQ(c->skeletonName(), GameSkeletons::LobbyClerk);
    EXPECT_EQ(c->currentName(), "daiji");
  }
  auto* clerk = lobby->skeletonQt[0].get();
  auto* door = dress->skeletonHuanZhuangShi[0].get();
  EXPECT_EQ(door->currentName(), "kaizhe");
  // The clerk changes only when a soldier is served, so the running academy is given time to send
  // one.
  ASSERT_TRUE(runtime->runUntil(300, [&] { return clerk->currentName() == "xiezi"; }));
  EXPECT_TRUE(clerk->hasAnimation("xiezi"));
  ASSERT_TRUE(runtime->runUntil(300, [&] { return door->currentName() == "guanmen"; }));
  runtime->runUntil(0.5, [] { return false; });
  // "guanmen" is a passing animation: within 0.5 s it must have given way to "huanzhuang". The
  // same holds below for "kaimen", which returns the door to the "kaizhe" it began with.
  EXPECT_EQ(door->currentName(), "huanzhuang");
  ASSERT_TRUE(runtime->runUntil(300, [&] { return door->currentName() == "kaimen"; }));
  runtime->runUntil(0.5, [] { return false; });
  EXPECT_EQ(door->currentName(), "kaizhe");
}

TEST_F(PresentationSceneTest, EveryCheckInDeskHasItsClerkLookingUpWhileItServes) {
  ASSERT_TRUE(started);
  ASSERT_NE(DormCheckMgr::Instance, nullptr);
  ASSERT_FALSE(DormCheckMgr::Instance->controls.empty());
  for (auto& h : DormCheckMgr::Instance->controls) {
    auto* desk = h.get();
    ASSERT_NE(desk->skeletonAnim.get(), nullptr);
    EXPECT_EQ(desk->skeletonAnim->skeletonName(), GameSkeletons::DormClerk);
    EXPECT_EQ(desk->skeletonAnim->currentName(), "read");
    // Called directly, so no soldier is needed. Progress is 0 both times, which shows that the
    // flag alone switches the animation.
    desk->SetActivityProgress(0, true);
    EXPECT_EQ(desk->skeletonAnim->currentName(), "look");
    desk->SetActivityProgress(0, false);
    EXPECT_EQ(desk->skeletonAnim->currentName(), "read");
  }
}

TEST_F(PresentationSceneTest, ASoldiersAttackStrikesAtTheHitTimeOfItsAnimationEveryLoop) {
  ASSERT_TRUE(started);
  ASSERT_TRUE(runtime->runUntil(30, [] { return Alive() > 0; }));
  runtime->step(1.0 / 60);
  SoldierControl* s = nullptr;
  for (auto& h : SoldierManager::SoldierList)
    if (!s) s = dynamic_cast<SoldierControl*>(h.get());
  ASSERT_NE(s, nullptr);
  // Held in place: no tree moves it on.
  for (auto* bt : s->getComponents<engine::BehaviorTree>()) bt->disable();
  // Disabling the trees does not end a walk already begun, so the agent is stopped too; walking
  // could otherwise replace the attack animation.
  s->NavAgent()->stop();
  runtime->step(1.0 / 60);
  s->SetPlayerRank(SoldierRank::Rank0);
  std::vector<double> hits;
  s->PlayerActionHandle.connect([&](const std::string& e, int group, int, const auto&) {
    if (e == "gongji") hits.push_back(engine::Time::time());
    // Applies to every event that arrives, not just to the strikes that are recorded.
    EXPECT_EQ(group, 0);
  });
  const double t0 = engine::Time::time();
  s->SetSkeletonAnimation("attack1", true);
  // Covers the strikes at 0.35 s and at 0.7 + 0.35 = 1.05 s, and ends before the third at 1.75 s.
  runtime->runUntil(1.5, [] { return false; });
  // attack1 lasts 0.7 s and strikes at 0.35 s of every loop.
  ASSERT_EQ(hits.size(), 2u);
  // The tolerance is two steps of a sixtieth of a second, since an event is noticed on a step and
  // not at its exact time.
  EXPECT_NEAR(hits[0] - t0, 0.35, 1.0 / 30);
  EXPECT_NEAR(hits[1] - t0, 1.05, 1.0 / 30);
}

TEST_F(PresentationSceneTest, ARunOfTheAcademyPlaysOnlyAnimationsAndSkinsItsDataHolds) {
  ASSERT_TRUE(started);
  engine::Log::Capture log;
  // Brings the airship and its recruits into the run, so their animations are exercised as well.
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::Expand);
  runtime->runUntil(600, [] { return false; });
  // An academy without soldiers would log nothing wrong and prove nothing.
  ASSERT_GT(Alive(), 0);
  for (auto& line : log.lines()) {
    // Looks for these two messages alone; other log lines of the long run do not fail the test.
    EXPECT_EQ(line.text.find("Animation not found"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("Skin not found"), std::string::npos) << line.text;
  }
}

}  // namespace

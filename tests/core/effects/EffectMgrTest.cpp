/*
 * Checks what the effect manager puts into the scene: arrows, floating numbers and the gold
 * sparkle. Each is copied from a template held by the manager, so the fixtures build small
 * templates first and step the runtime once before asking for copies. One fixture covers the
 * flight of arrows, the other adds resources and settings for the numbers and hit sounds. Numbers
 * and sparkles are found by searching the manager's children for shown copies, while arrows are
 * returned by the call that makes them. Things that may vanish during a test are held through
 * handles or read beforehand.
 */
#include "core/effects/EffectMgr.h"

#include <gtest/gtest.h>

#include "core/audio/FxSound.h"
#include "core/effects/EffPaymendControl.h"
#include "engine/kernel/Time.h"
#include "tests/core/CoreFixture.h"
#include "tests/core/ResourcesFixture.h"

namespace {

class EffectMgrTest : public CoreFixture {};

TEST_F(EffectMgrTest, TrainingArrowOverFourUnitsFliesHalfASecondAndATowerShotAimsOneUnitHigher) {
  auto* mgrObj = engine::GameObject::create("EffectMgr");
  auto* mgr = mgrObj->addComponent<EffectMgr>();
  auto* arrowTmpl = engine::GameObject::create("preArrow", mgrObj);
  arrowTmpl->addComponent<PlayerArrowCtr>();
  arrowTmpl->setActive(false);
  mgr->preArrow = arrowTmpl;
  runtime->step(1.0 / 60);

  // A negative time means not landed yet; the callback overwrites it, and the wait below ends on
  // that.
  double landed = -1;
  const double start = engine::Time::unscaledTime();
  auto* a =
      mgr->CreateSoldierArrow({0, 0, 0}, {4, 0, 0}, 0, true, false, [&] { landed = engine::Time::unscaledTime(); });
  ASSERT_NE(a, nullptr);
  // Four units at speed 8 take 4 / 8 = 0.5 s, the half second in the test's name.
  EXPECT_EQ(a->speed, 8);
  // The arrow is destroyed when it lands: read what the test needs before.
  const double distance = a->_distanceToTarget;
  runtime->runUntil(1, [&] { return landed >= 0; });
  // Flight of distance / speed, ended on the fixed step after it (the aim may move by 0.15 per axis).
  EXPECT_NEAR(landed - start, distance / 8, 0.05);
  // The tolerance leaves room for the shifted aim: 0.15 along the flight and 0.15 on another axis
  // change the length by less than 0.25.
  EXPECT_NEAR(distance, 4, 0.25);

  auto* tower = mgr->CreateSoldierArrow({0, 0, 0}, {3, 2, 0}, 1, false, true, {});
  // The target's height of 2 plus the extra unit for a tower gives 3, and 0.151 allows the 0.15
  // shift plus float error.
  EXPECT_NEAR(tower->_targetPosition.y, 3, 0.151);
  EXPECT_EQ(tower->_targetPosition.z, 0);
}

// Floating numbers and the arrow's hit sound, with a settings record for the sound switch.
class EffectMgrFeedbackTest : public ResourcesFixture {
 protected:
  EffectMgrFeedbackTest() {
    Settings();
    auto* obj = engine::GameObject::create("EffectMgr");
    mgr = obj->addComponent<EffectMgr>();
    mgr->effPayment = NumberTemplate("effPayment", obj);
    mgr->effAddExp = NumberTemplate("effAddExp", obj);
    mgr->effGold = engine::GameObject::create("effGold", obj);
    runtime.step(1.0 / 60);  // started: the templates are hidden
    mgr->effGold->setActive(false);
  }
  static engine::GameObject* NumberTemplate(const char* name, engine::GameObject* parent) {
    auto* t = engine::GameObject::create(name, parent);
    auto* number = t->addComponent<EffPaymendControl>();
    number->text = t->addComponent<engine::Text>();
    return t;
  }
  // Shown copies of a template under the manager.
  std::vector<engine::GameObject*> Copies(const std::string& name) const {
    // Only direct children named with the "(Clone)" suffix count, so the template itself is left
    // out. Objects being destroyed can still be listed as children, hence the last condition.
    std::vector<engine::GameObject*> out;
    auto* root = mgr->gameObject();
    for (int i = 0; i < root->childCount(); ++i)
      if (auto* c = root->child(i); c->name() == name + "(Clone)" && c->activeSelf() && !c->isDestroying())
        out.push_back(c);
    return out;
  }
  // An arrow template whose landed sprite keeps it alive 3 s after landing.
  PlayerArrowCtr* Arrow() {
    // Replaces the manager's arrow template, so it must run before the first CreateSoldierArrow of
    // a test. The two clips have different names so that a test can tell which hit was played.
    auto* tmpl = engine::GameObject::create("preArrow", mgr->gameObject());
    auto* ctr = tmpl->addComponent<PlayerArrowCtr>();
    ctr->fxHitTraining = engine::makeClip("hitTraining", 0.3);
    ctr->fxHitEnemy = engine::makeClip("hitEnemy", 0.3);
    ctr->arrow = engine::GameObject::create("arrow", tmpl)->addComponent<engine::SpriteRenderer>();
    tmpl->setActive(false);
    mgr->preArrow = tmpl;
    return ctr;
  }
  EffectMgr* mgr;
};

TEST_F(EffectMgrFeedbackTest, PaymentFloatsHalfAUnitUpAndGoldOnlyWhenAsked) {
  mgr->ShowPayment(1234.6, {2, 1, 0}, false);
  auto numbers = Copies("effPayment");
  ASSERT_EQ(numbers.size(), 1u);
  // The number appears at 1 + 0.5 = 1.5, with the other coordinates unchanged.
  EXPECT_EQ(numbers[0]->transform().position(), (engine::Vec3{2, 1.5f, 0}));
  EXPECT_EQ(numbers[0]->getComponent<EffPaymendControl>()->text->text, "+1,235");
  EXPECT_TRUE(Copies("effGold").empty());

  mgr->ShowPayment(40, {0, 0, 0}, true);
  auto gold = Copies("effGold");
  ASSERT_EQ(gold.size(), 1u);
  // The sparkle starts 0.7 above the given point, a little higher than the number's 0.5.
  EXPECT_EQ(gold[0]->transform().position(), (engine::Vec3{0, 0.7f, 0}));
  // No time has passed since the first payment, so its number is still there beside the new one.
  EXPECT_EQ(Copies("effPayment").size(), 2u);
  // Twenty-one steps make 2.1 s, just over the number's life of two seconds.
  for (int i = 0; i < 21; ++i) runtime.step(0.1);
  EXPECT_TRUE(Copies("effPayment").empty());
  EXPECT_TRUE(Copies("effGold").empty()) << "the sparkle goes with its number";
}

TEST_F(EffectMgrFeedbackTest, ExperienceFloatsSixtyFiveHundredthsUp) {
  mgr->ShowAddExp(12, {1, 1, 0});
  auto exp = Copies("effAddExp");
  ASSERT_EQ(exp.size(), 1u);
  // 1 + 0.65 = 1.65, a different offset from that of a payment.
  EXPECT_FLOAT_EQ(exp[0]->transform().position().y, 1.65f);
  EXPECT_EQ(exp[0]->getComponent<EffPaymendControl>()->text->text, "+12");
  EXPECT_TRUE(Copies("effPayment").empty());
}

TEST_F(EffectMgrFeedbackTest, LandedArrowPlaysItsHitOnItsOwnSourceThroughTheSoundSwitch) {
  Arrow();
  auto* training = mgr->CreateSoldierArrow({0, 0, 0}, {1, 0, 0}, 0, true, false, {});
  auto* enemy = mgr->CreateSoldierArrow({0, 0, 0}, {0.1f, 0, 0}, 0, false, false, {});
  ASSERT_TRUE(training && enemy);
  // Handles rather than pointers: an arrow takes its source along when it is destroyed, and the
  // assertions below must be able to notice that.
  engine::Handle<engine::AudioSource> a(training->_audioSource.get()), b(enemy->_audioSource.get());
  // Both have landed (the enemy's slow arrow flies under 2 s) and stay 3 s after landing.
  for (int i = 0; i < 150; ++i) runtime.step(1.0 / 60);
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(a->clip() && b->clip());
  EXPECT_EQ(a->clip()->name, "hitTraining");
  EXPECT_EQ(b->clip()->name, "hitEnemy");
  EXPECT_FLOAT_EQ(a->volume(), FxSound::Volume);
  // One play shows that the hit is not repeated while the landed arrow remains.
  EXPECT_EQ(a->playCount(), 1);

  settings->SetIsOpenSound(false);
  auto* silent = mgr->CreateSoldierArrow({0, 0, 0}, {1, 0, 0}, 0, true, false, {});
  engine::Handle<engine::AudioSource> c(silent->_audioSource.get());
  // One second is enough for the arrow to land, and it must still exist, or a count of zero would
  // prove nothing.
  for (int i = 0; i < 60; ++i) runtime.step(1.0 / 60);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->playCount(), 0) << "no hit while sound is off";
}

}  // namespace

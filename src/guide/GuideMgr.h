// The tutorial's manager: starts a step when its trigger comes and the step is due, knows whether one runs, forwards
// the player's actions into the running step's tree and records finished steps as done-flags. It also owns the
// guide layer's presentation (mask, click region, finger, dialog) that the step trees' tasks drive.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/services/GuideServices.h"
#include "core/widgets/ButtonEx.h"
#include "core/widgets/TypewriterEffect.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/kernel/Routine.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Skeleton.h"
#include "engine/ui/Ui.h"
#include "engine/values/Vector.h"

// The presenter's animations a dialog line plays; None plays nothing.
enum class GuideAdminAnim { None, daiji, dunpai, dunpai_daiji, fight, good, jiayou, money, speak, wellcome, win };
std::string_view GuideAdminAnimName(GuideAdminAnim anim);

class GuideMgr;

// The port the rest of the game asks (core/services/GuideServices.h), answered by the manager's statics; a member
// of the manager, because the port's questions bear the names of the manager's flags.
class GuidePort : public IGuide {
 public:
  explicit GuidePort(GuideMgr& mgr) : mgr_(mgr) {}
  void DoStartGuide(GuideStep step) override;
  GuideStep CurrGuideStep() const override;
  bool IsRunGuide() const override;
  bool IsPauseProgress() const override;
  void SendEvent(std::string_view eventName) override;
  bool IsSpawnSoldier() const override;
  void SetSpawnSoldier(bool spawn) override;
  void SetHolywaterUnlockBt(engine::GameObject* button) override;
  void SetTeacherUnlockBt(engine::GameObject* button) override;
  void SetFightSoldierUI(int index, engine::GameObject* head) override;
  void ClickSkipAllGuide() override;

 private:
  GuideMgr& mgr_;
};

class GuideMgr : public engine::Component {
 public:
  static constexpr int StepCount = 8;
  // Music while a step runs.
  static constexpr float GuideMusicVolume = 0.4f;
  // Dimming of the screen behind a finger or a dialog, and its fade.
  static constexpr float MaskAlpha = 0.35f;
  static constexpr double MaskFade = 0.25;
  // A circle region is this size whatever the step asks.
  static constexpr float CircleSize = 250;

  static inline GuideMgr* Instance = nullptr;
  static inline bool IsRunGuide = false;
  // Process-wide, never reset by a scene start.
  static inline bool IsSpawnSoldier = true;
  static inline bool IsPauseProgress = false;
  static inline engine::Handle<engine::RectTransform> CurrRectTransform;

  // Scene values.
  engine::Handle<engine::GameObject> viewGuide, viewDialog, skipAllGuide;
  engine::Handle<TypewriterEffect> tDialogText;
  engine::Handle<engine::SkeletonGraphic> skeletonGuidePlayer;
  engine::Handle<engine::RectTransform> transFinger;
  engine::Handle<engine::Image> maskClickRegion, maskFront;
  std::string sprCircle = "guide_circle", sprBox = "guide_box";

  // The last started step.
  GuideStep CurrGuideStep = GuideStep::Guide1;
  // The fighters the guided battle sent in last.
  std::vector<engine::Handle<engine::GameObject>> GuideFighters;

  ~GuideMgr() override;

  // Starts the step unless the guide is skipped, a step runs, the step is done or its pre-check says no.
  void DoStartGuide(GuideStep step);
  // Ends the running step (whichever step is named) and stores that step's flag.
  void FinishGuide(GuideStep step);
  void SendEvent(std::string_view eventName);
  // At start: one of the flags of the fountain, advancement and tavern steps, when its building already stands.
  void InitGuideStepState();
  // Every step finished and every icon revealed (the debug skip and the debug window's build-all).
  void ClickSkipAllGuide();
  void ShowAdRewardCoin();
  void ShowAdSpeed();
  // Debug starters.
  void TestGuide1() { DoStartGuide(GuideStep::Guide1); }
  void TestGuideRecruit() { DoStartGuide(GuideStep::GuideRecruit); }
  void TestGuideHolywater() { DoStartGuide(GuideStep::GuideHolywater); }
  void TestGuideAdvanced() { DoStartGuide(GuideStep::GuideAdvanced); }
  void TestGuideBattlefield() { DoStartGuide(GuideStep::GuideBattlefield); }
  void TestGuideBar() { DoStartGuide(GuideStep::GuideBar); }
  void TestGuideTeacher() { DoStartGuide(GuideStep::GuideTeacher); }

  static bool IsDone(GuideStep step);
  engine::BehaviorTree* CurrTree() const { return _currTree.get(); }
  engine::BehaviorTree* TreeOf(GuideStep step) const;

  // ---- presentation ----
  // Shows the click region over a target (see the task SetClickRegion); hiding zeroes it and, for a box, drops
  // the box's listeners.
  void SetClickRegion(bool isShow, bool isUI, bool isBox, engine::Vec2 clickRegion, engine::Button* guideButton,
                      bool showAction);
  void SetClickRegion(engine::Vec2 clickRegion);
  void ShowFinger(bool isShow);
  void SetShowMask(bool isShow);
  void SetFingerFlipY(bool flipY);
  void SetFingerFlipX(bool flipX);
  // Off: every scroll view found at start is disabled; on: each gets back the flag it had then.
  void SetScrollRect(bool isEnable);
  // Finger and click region together, to a screen point or an anchored position in the guide layer.
  void SetFingerPos3(engine::Vec3 screen);
  void SetFingerPos2(engine::Vec2 anchored);
  void ShowDialog(const std::string& text, GuideAdminAnim actionName, GuideAdminAnim actionName2);
  void HideDialog();
  // The dialog panel's button: a tap while the text types completes it, the next moves the step on.
  void ClickDialog();
  // The dimming fade alone and the dialog panel hidden (what a dialog node does when it ends).
  void FadeOutDialog();

 protected:
  void onCreated() override;
  void onStarted() override;
  void onLateUpdate() override;
  void onDestroyed() override;
  const engine::MethodTable* methodTable() const override;

 private:
  // The running step's tree ended without finishing its step: the step ends unrecorded (its trigger may bring it
  // back) instead of holding every running-step rule until the next start.
  void AbandonStep();
  // What both ends of a step undo.
  void EndStepPresentation();
  engine::Routine StartRoutine();
  static void WriteFlag(GuideStep step);
  void FadeMask(float alpha);
  void FlipFinger(bool y, bool flip);
  void SetCameraGuide(bool showing);
  void Uninstall();

  GuidePort port_{*this};
  engine::Handle<engine::BehaviorTree> _currTree;
  std::vector<engine::Handle<engine::BehaviorTree>> _guideTrees;
  engine::Handle<engine::SkeletonGraphic> _skeletonFinger;
  std::vector<engine::Handle<engine::ScrollView>> _scrollRects;
  std::vector<bool> _scrollRectsEnable;
  engine::Handle<engine::AudioSource> _source;
};

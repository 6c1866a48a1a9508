/*
 * Runs the tutorial one step at a time. DoStartGuide checks whether a step is due, sets up the
 * guide layer and enables the behavior tree named after the step; the tree's tasks then drive the
 * finger, mask, click region and dialog, and player actions reach it through SendEvent.
 * FinishGuide ends a step and stores its flag, while onLateUpdate catches a tree that stopped
 * without doing so. The static IsRunGuide gates all of this: while it is true no other step
 * starts, and while it is false events are dropped. GuidePort exposes the manager through
 * GuideServices from onCreated until Uninstall.
 */
#include "guide/GuideMgr.h"

#include <algorithm>

#include "academy/build/BuildMgr.h"
#include "academy/facilities/HolyWaterMgr.h"
#include "academy/scene/AcademyServices.h"
#include "academy/soldiers/SoldierManager.h"
#include "academy/soldiers/SoldierServices.h"
#include "core/audio/SoundManager.h"
#include "core/services/HudServices.h"
#include "core/startup/GameManager.h"
#include "core/startup/GameScenes.h"
#include "core/texts/ResourcesManager.h"
#include "core/windows/UIManager.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "data/tables/DataAdvert.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/presentation/Tween.h"
#include "engine/presentation/TweenKinds.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Input.h"
#include "engine/values/Random.h"
#include "guide/GuideGlobalVarMgr.h"

// The strings are animation names handed to the presenter's skeleton, so their spelling has to
// match the skeleton asset. "None" is not meant to be played: ShowDialog tests for the enum value
// first. The return after the switch covers a value outside the enum.
std::string_view GuideAdminAnimName(GuideAdminAnim anim) {
  switch (anim) {
    case GuideAdminAnim::None:
      return "None";
    case GuideAdminAnim::daiji:
      return "daiji";
    case GuideAdminAnim::dunpai:
      return "dunpai";
    case GuideAdminAnim::dunpai_daiji:
      return "dunpai_daiji";
    case GuideAdminAnim::fight:
      return "fight";
    case GuideAdminAnim::good:
      return "good";
    case GuideAdminAnim::jiayou:
      return "jiayou";
    case GuideAdminAnim::money:
      return "money";
    case GuideAdminAnim::speak:
      return "speak";
    case GuideAdminAnim::wellcome:
      return "wellcome";
    case GuideAdminAnim::win:
      return "win";
  }
  return "None";
}

namespace {

BeanChapter* Chapter() { return DatasManager::GetUserData<BeanChapter>(); }

// Also false when there is no chapter data, so a step that waits for a building does not start
// then.
bool Built(int buildId) {
  auto* chapter = Chapter();
  return chapter && chapter->GetBuilderHasBuilded(buildId);
}

}  // namespace

// ---- GuidePort ----

void GuidePort::DoStartGuide(GuideStep step) { mgr_.DoStartGuide(step); }
GuideStep GuidePort::CurrGuideStep() const { return mgr_.CurrGuideStep; }
bool GuidePort::IsRunGuide() const { return GuideMgr::IsRunGuide; }
bool GuidePort::IsPauseProgress() const { return GuideMgr::IsPauseProgress; }
void GuidePort::SendEvent(std::string_view eventName) { mgr_.SendEvent(eventName); }
bool GuidePort::IsSpawnSoldier() const { return GuideMgr::IsSpawnSoldier; }
void GuidePort::SetSpawnSoldier(bool spawn) { GuideMgr::IsSpawnSoldier = spawn; }
// The unlock buttons and fighter heads are kept by GuideGlobalVarMgr, not by the manager. While
// that object has no instance the value is dropped, not queued.
void GuidePort::SetHolywaterUnlockBt(engine::GameObject* button) {
  if (auto* vars = GuideGlobalVarMgr::Instance()) vars->SetHolywaterUnlockBt(button);
}
void GuidePort::SetTeacherUnlockBt(engine::GameObject* button) {
  if (auto* vars = GuideGlobalVarMgr::Instance()) vars->SetTeacherUnlockBt(button);
}
void GuidePort::SetFightSoldierUI(int index, engine::GameObject* head) {
  if (auto* vars = GuideGlobalVarMgr::Instance()) vars->SetFightSoldierUI(index, head);
}
void GuidePort::ClickSkipAllGuide() { mgr_.ClickSkipAllGuide(); }

// ---- lifecycle ----

GuideMgr::~GuideMgr() { Uninstall(); }

void GuideMgr::Uninstall() {
  // Called from both onDestroyed and the destructor: after the first call Instance is no longer
  // this object, so the second returns here. The test also keeps an old manager from undoing the
  // registration of a newer one.
  if (Instance != this) return;
  Instance = nullptr;
  CurrRectTransform = nullptr;
  // port_ is a member and dies with the manager, so a pointer left installed would dangle. A
  // different port installed in the meantime stays.
  if (GuideServices::Guide() == &port_) GuideServices::Install(nullptr);
}

// Methods that can be called by name. The strings FinishGuide passes to invoke must match entries
// here, so rename both together.
const engine::MethodTable* GuideMgr::methodTable() const {
  static const auto table = engine::MethodTable::of<GuideMgr>({
      {"ShowAdRewardCoin", &GuideMgr::ShowAdRewardCoin},
      {"ShowAdSpeed", &GuideMgr::ShowAdSpeed},
      {"ClickSkipAllGuide", &GuideMgr::ClickSkipAllGuide},
  });
  return &table;
}

// The trees are gathered once, so they must already sit on this object when the manager is added;
// TreeOf does not find one added later.
void GuideMgr::onCreated() {
  Instance = this;
  GuideServices::Install(&port_);
  _guideTrees.clear();
  for (auto* tree : gameObject()->getComponents<engine::BehaviorTree>()) _guideTrees.emplace_back(tree);
}

void GuideMgr::onDestroyed() { Uninstall(); }

void GuideMgr::onStarted() { startRoutine(StartRoutine()); }

engine::Routine GuideMgr::StartRoutine() {
  // A static outlives the scene: left true by a scene that closed in mid-step, it would make
  // DoStartGuide refuse every step.
  IsRunGuide = false;
  CurrRectTransform = getComponent<engine::RectTransform>();
  if (auto* finger = transFinger.get()) _skeletonFinger = finger->getComponent<engine::SkeletonGraphic>();
  _scrollRects.clear();
  _scrollRectsEnable.clear();
  if (auto* ui = engine::GameObject::findGlobal(GameScenes::UIRootName))
    // Hidden windows' too: the windows hide themselves before this start, and show their lists later.
    for (auto* scroll : ui->getComponentsInChildren<engine::ScrollView>(true)) {
      // Two parallel lists: index i means the same scroll view in both. SetScrollRect relies on
      // this to give back the state found here.
      _scrollRects.emplace_back(scroll);
      _scrollRectsEnable.push_back(scroll->enabled());
    }
  if (auto* v = viewDialog.get()) v->setActive(false);
  if (auto* v = viewGuide.get()) v->setActive(false);
  ShowFinger(false);
  if (auto* t = tDialogText.get()) t->ClearText();
  if (auto* skip = skipAllGuide.get()) skip->setActive(GameManager::ShowDebug);
  co_await engine::endOfFrame();
  // Has to follow the hiding above, because starting a step turns viewGuide on again.
  DoStartGuide(GuideStep::Guide1);
  if (auto* presenter = skeletonGuidePlayer.get()) presenter->clearTrack(1);
  InitGuideStepState();
}

// ---- steps ----

bool GuideMgr::IsDone(GuideStep step) { return engine::Prefs::current().getInt(GuideStepName(step), 0) == 1; }

// The key is the step's name, which TreeOf also matches against tree names, so renaming a step
// orphans the flags already stored. IsDone reads a missing key as 0, that is, not done.
void GuideMgr::WriteFlag(GuideStep step) {
  auto& prefs = engine::Prefs::current();
  prefs.setInt(GuideStepName(step), 1);
  prefs.save();
}

engine::BehaviorTree* GuideMgr::TreeOf(GuideStep step) const {
  const std::string name = GuideStepName(step);
  for (const auto& h : _guideTrees)
    if (auto* tree = h.get(); tree && tree->treeName() == name) return tree;
  return nullptr;
}

// Showing also stops a motion already under way; ending a step only lowers the flag.
void GuideMgr::SetCameraGuide(bool showing) {
  auto* build = BuildMgr::Instance;
  auto* camera = build ? build->mtCamera.get() : nullptr;
  if (!camera) return;
  camera->isGuideShowing = showing;
  if (showing) camera->stopMotion();
}

void GuideMgr::DoStartGuide(GuideStep step) {
  // A refused start is not remembered; whatever triggered it has to call again.
  if (GameManager::IsSkipGuide || IsRunGuide) return;
  if (IsDone(step)) return;
  switch (step) {
    case GuideStep::Guide1:
      IsSpawnSoldier = false;
      break;
    case GuideStep::GuideBuildS1Room2:
      // What the step teaches has already been done, so it is recorded without being run. The bare
      // returns in the cases below leave no flag instead, so that a later trigger can try again.
      if (Built(6)) {
        WriteFlag(step);
        return;
      }
      break;
    case GuideStep::GuideRecruit:
      // At publicity level 2 or more the step is recorded and skipped; at level 1, or without
      // chapter data, it runs.
      if (auto* chapter = Chapter(); chapter && chapter->GetPublicityLv() >= 2) {
        WriteFlag(step);
        return;
      }
      break;
    case GuideStep::GuideHolywater:
      // The lesson is the fountain's collect button: it waits for classroom 3 and the fountain to stand, whichever
      // is built second.
      if (!Built(7) || !Built(28)) return;
      if (auto* icons = HudServices::MenuIconManager()) icons->ShowRuneIcon();
      if (auto* fountain = HolyWaterMgr::Instance()) fountain->AddEarning(true);
      break;
    case GuideStep::GuideAdvanced:
      break;
    case GuideStep::GuideBattlefield:
      // The lesson is a fight from the rally ground, begun at its assault flag and ended by the fall of the
      // enemy base: without the ground there is no battle menu to send the fighters from, in a fight already on
      // the flag takes no tap, and a base that lies fallen (its chest waiting, or rebuilding) cannot fall again;
      // each would hold every tap for good. It waits, unrecorded, as it does for classroom 4.
      if (!Built(8) || !Built(10) || BuildMgr::IsFighting) return;
      if (auto* battle = SoldierServices::Battle(); battle && battle->IsEnemyBaseDown()) return;
      if (auto* build = BuildMgr::Instance) build->SetCameraBound();
      break;
    case GuideStep::GuideBar:
      // Recorded at the start rather than at the finish, so this step is not offered again even
      // when it is abandoned halfway.
      WriteFlag(step);
      break;
    case GuideStep::GuideTeacher:
      if (!Built(8)) return;
      break;
  }
  // A step without its tree would hold every running-step rule until the next start: refuse it instead. The
  // start-up check makes this unreachable with the shipped trees.
  auto* tree = TreeOf(step);
  if (!tree) {
    engine::Log::error("GuideMgr: no tree " + GuideStepName(step) + "; the step does not start");
    return;
  }
  if (auto* sound = SoundManager::Instance) sound->SetMusicVolume(GuideMusicVolume);
  if (auto* v = viewGuide.get()) v->setActive(true);
  // The step and the flag are set before the tree is enabled, and so is _currTree below: SendEvent
  // needs both the flag and the tree, and the tree's first tasks may already depend on them.
  CurrGuideStep = step;
  IsRunGuide = true;
  UIManager::HideAllWindow();
  SetCameraGuide(true);
  engine::Input::setMultiTouchEnabled(false);
  // Nothing can be tapped through the region until the tree gives it a size.
  SetClickRegion(engine::Vec2{0, 0});
  _currTree = tree;
  tree->enable();
}

// Leaves the music volume, the done-flag and the scroll views alone; those are up to FinishGuide
// and AbandonStep. ShowFinger(false) also fades the mask out.
void GuideMgr::EndStepPresentation() {
  IsRunGuide = false;
  SetCameraGuide(false);
  if (auto* v = viewDialog.get()) v->setActive(false);
  if (auto* v = viewGuide.get()) v->setActive(false);
  engine::Input::setMultiTouchEnabled(true);
  ShowFinger(false);
}

void GuideMgr::FinishGuide(GuideStep step) {
  EndStepPresentation();
  WriteFlag(step);
  if (auto* sound = SoundManager::Instance) sound->SetMusicVolume(1);
  // What follows belongs to the end of the first step only: advert icons, soldier speed and the
  // sign-in window. The reward-coin and speed icons come later, after the delays held in the
  // advert data.
  if (step != GuideStep::Guide1) return;
  AcademyServices::ShowADIcon(AdvertType::Expand);
  if (auto* adverts = DatasManager::GetUserData<DataAdvert>()) {
    invoke("ShowAdRewardCoin", adverts->GetAdvertFirstTime(2));
    invoke("ShowAdSpeed", adverts->GetAdvertFirstTime(3));
  }
  if (auto* soldiers = SoldierManager::Instance) soldiers->SetAllSoldierSpeed();
  // Refused while a step runs: it is asked again now.
  if (auto* menu = HudServices::MenuPanel()) menu->AutoOpenShowSignIn();
}

void GuideMgr::onLateUpdate() {
  if (!IsRunGuide) return;
  auto* tree = _currTree.get();
  // FinishGuide clears IsRunGuide, so a step that ended properly does not get this far. A tree
  // that is gone or has stopped while the flag is still up can no longer finish its step.
  if (!tree || !tree->isRunning()) AbandonStep();
}

void GuideMgr::AbandonStep() {
  engine::Log::error("GuideMgr: the tree of " + GuideStepName(CurrGuideStep) +
                     " ended without finishing its step; the step ends unrecorded");
  EndStepPresentation();
  // The tree may have stopped between switching the scroll views off and on again, or with a click
  // region open, so both are put back here. FinishGuide does not do this.
  SetScrollRect(true);
  SetClickRegion(engine::Vec2{0, 0});
  if (auto* sound = SoundManager::Instance) sound->SetMusicVolume(1);
}

void GuideMgr::SendEvent(std::string_view eventName) {
  if (!IsRunGuide) return;
  if (auto* tree = _currTree.get()) tree->sendEvent(std::string(eventName));
}

// One else-if chain, so at most one flag is written, the first match in this order: with 7 and 8
// both built, only GuideHolywater is marked.
void GuideMgr::InitGuideStepState() {
  if (Built(7)) {
    WriteFlag(GuideStep::GuideHolywater);
  } else if (Built(8)) {
    WriteFlag(GuideStep::GuideAdvanced);
  } else if (Built(13)) {
    WriteFlag(GuideStep::GuideBar);
  }
}

void GuideMgr::ClickSkipAllGuide() {
  // The cast relies on the steps being numbered from 0 to StepCount - 1. The pass for Guide1 also
  // schedules the two delayed advert icons, which are shown at once further down.
  for (int i = 0; i < StepCount; ++i) FinishGuide(GuideStep(i));
  if (auto* icons = HudServices::MenuIconManager()) {
    icons->ShowTopResMenu();
    icons->ShowTaskIcon();
    icons->ShowDoubleIncomeIcon();
    icons->ShowNewbiePack();
    icons->ShowRuneIcon();
    icons->ShowSignIn();
    icons->ShowIcons();
  }
  AcademyServices::ShowADIcon(AdvertType::Expand);
  AcademyServices::ShowADIcon(AdvertType::Speed);
  AcademyServices::ShowADIcon(AdvertType::RewardCoin);
  engine::Prefs::current().save();
}

void GuideMgr::ShowAdRewardCoin() { AcademyServices::ShowADIcon(AdvertType::RewardCoin); }
void GuideMgr::ShowAdSpeed() { AcademyServices::ShowADIcon(AdvertType::Speed); }

// ---- presentation ----

void GuideMgr::FadeMask(float alpha) {
  auto* mask = maskFront.get();
  if (!mask) return;
  // An earlier fade is ended first; otherwise two tweens would pull the alpha toward different
  // values.
  engine::Tweens::killTarget(static_cast<const engine::Component*>(mask));
  engine::tweenFade(*mask, alpha, MaskFade);
}

// The finger, the dialog and SetShowMask share one mask and the last call wins: hiding the finger
// while a dialog is open also clears the dimming behind the dialog.
void GuideMgr::ShowFinger(bool isShow) {
  if (auto* finger = transFinger.get()) finger->gameObject()->setActive(isShow);
  FadeMask(isShow ? MaskAlpha : 0);
}

void GuideMgr::SetShowMask(bool isShow) { FadeMask(isShow ? MaskAlpha : 0); }

// Sets the sign outright instead of toggling it, so repeating a call changes nothing.
// FlipFinger(true, true) gives y = -1 and leaves x as it was; a scale other than 1 on the chosen
// axis is lost.
void GuideMgr::FlipFinger(bool y, bool flip) {
  auto* finger = _skeletonFinger.get();
  if (!finger) return;
  auto s = finger->transform().localScale();
  (y ? s.y : s.x) = flip ? -1.f : 1.f;
  finger->transform().setLocalScale(s);
}

void GuideMgr::SetFingerFlipY(bool flipY) { FlipFinger(true, flipY); }
void GuideMgr::SetFingerFlipX(bool flipX) { FlipFinger(false, flipX); }

void GuideMgr::SetScrollRect(bool isEnable) {
  for (std::size_t i = 0; i < _scrollRects.size(); ++i) {
    auto* scroll = _scrollRects[i].get();
    if (!scroll) continue;
    // A view that was disabled at start stays disabled even when isEnable is true.
    scroll->setEnabled(isEnable && _scrollRectsEnable[i]);
  }
}

// The region moves with the finger so that the place that takes the tap stays where the finger
// points.
void GuideMgr::SetFingerPos3(engine::Vec3 screen) {
  if (auto* finger = transFinger.get()) finger->setPosition(screen);
  if (auto* region = maskClickRegion.get())
    if (auto* rect = region->rectTransform()) rect->setPosition(screen);
}

void GuideMgr::SetFingerPos2(engine::Vec2 anchored) {
  if (auto* finger = transFinger.get()) finger->anchoredPosition = anchored;
  if (auto* region = maskClickRegion.get())
    if (auto* rect = region->rectTransform()) rect->anchoredPosition = anchored;
}

void GuideMgr::SetClickRegion(engine::Vec2 clickRegion) {
  if (auto* region = maskClickRegion.get())
    if (auto* rect = region->rectTransform()) rect->sizeDelta = clickRegion;
}

void GuideMgr::SetClickRegion(bool isShow, bool isUI, bool isBox, engine::Vec2 clickRegion, engine::Button* guideButton,
                              bool showAction) {
  auto* region = maskClickRegion.get();
  if (!region) return;
  auto* button = region->getComponent<engine::Button>();
  auto* rect = region->rectTransform();
  if (!isShow) {
    SetClickRegion(engine::Vec2{0, 0});
    // Only a box drops its listeners here. A circle's may be shared with the real button.
    if (isBox && button) button->onClick.removeAllListeners();
    return;
  }
  if (!showAction || !rect) return;
  if (isUI && guideButton && button) {
    auto* from = dynamic_cast<ButtonEx*>(guideButton);
    auto* to = dynamic_cast<ButtonEx*>(button);
    if (from && to) to->soundName = from->soundName;
    // The region's button takes on the target's listeners and click sound, so tapping the region
    // acts like tapping the target itself.
    button->onClick.shareWith(guideButton->onClick);
  }
  if (isBox) {
    region->type = engine::ImageType::Sliced;
    region->sprite = sprBox;
    rect->sizeDelta = clickRegion;
    if (button) {
      // A box does not press the target: it discards the listeners set so far, including any
      // shared above, and a tap sends ClickTaskInfo to the running tree.
      button->onClick.reset();
      button->onClick.addListener([] { GuideServices::SendEvent("ClickTaskInfo"); });
    }
    region->raycastTarget = true;
  } else {
    region->type = engine::ImageType::Simple;
    region->sprite = sprCircle;
    rect->sizeDelta = {CircleSize, CircleSize};
    // Without a button to press, the circle only marks a place and takes no taps.
    region->raycastTarget = guideButton != nullptr;
    if (guideButton && button) button->interactable = false;
  }
  auto& t = region->transform();
  engine::Tweens::killTarget(&t);
  // The region shrinks from three times its size to normal in 0.35. A circle's button, disabled
  // above, becomes interactable only at the end, so a tap during the zoom does nothing. The
  // callback holds a handle because the region may be gone by then.
  t.setLocalScale({3, 3, 1});
  engine::tweenScale(t, 1.f, 0.35).onComplete([h = engine::Handle<engine::Image>(region)] {
    if (auto* r = h.get())
      if (auto* b = r->getComponent<engine::Button>()) b->interactable = true;
  });
}

void GuideMgr::ShowDialog(const std::string& text, GuideAdminAnim actionName, GuideAdminAnim actionName2) {
  FadeMask(MaskAlpha);
  if (auto* t = tDialogText.get()) t->ClearText();
  if (auto* v = viewDialog.get()) v->setActive(true);
  auto* presenter = skeletonGuidePlayer.get();
  if (auto* t = tDialogText.get()) {
    // Runs when the text effect completes: speak2 is set again without looping, which ends the
    // looped talking started below. The handle covers a presenter destroyed meanwhile.
    t->StartEffect(ResourcesManager::Text(text), [h = skeletonGuidePlayer] {
      if (auto* p = h.get()) p->setAnimation(1, "speak2", false);
    });
  }
  // Cleared first, so that if no voice plays for this line, ClickDialog does not stop a source
  // left from an earlier one.
  _source = nullptr;
  if (auto* sound = SoundManager::Instance) {
    const int voice = engine::Random::presentation().range(1, 6);
    if (auto* source = sound->PlaySound("talk" + std::to_string(voice))) {
      _source = source;
      source->setPitch(engine::Random::presentation().range(1.f, 1.2f));
    }
  }
  if (!presenter || actionName == GuideAdminAnim::None) return;
  // Track 0 carries the gesture and track 1 the talking, so both play together. actionName2 is
  // queued behind the gesture and loops; with None nothing follows it.
  presenter->setAnimation(0, GuideAdminAnimName(actionName), false);
  presenter->setAnimation(1, "speak2", true);
  if (actionName2 != GuideAdminAnim::None) presenter->addAnimation(0, GuideAdminAnimName(actionName2), true);
}

void GuideMgr::FadeOutDialog() {
  FadeMask(0);
  if (auto* v = viewDialog.get()) v->setActive(false);
}

void GuideMgr::HideDialog() { FadeOutDialog(); }

void GuideMgr::ClickDialog() {
  if (auto* sound = SoundManager::Instance) sound->PlaySound("clickbtn");
  auto* typing = tDialogText.get();
  if (!typing) return;
  // Tested before FinishEffect below, so the tap that completes the text cannot also send
  // ClickDialog; that takes a second tap.
  if (typing->IsStartType() && typing->isFinish()) {
    typing->ResetValue();
    if (auto* tree = _currTree.get()) tree->sendEvent("ClickDialog");
    if (auto* source = _source.get()) source->stop();
  }
  if (typing->IsStartType()) typing->FinishEffect();
}

/*
 * Drives the places and decorations of a room: levels decide which adornment shows, lesson time
 * fills the bar, and animation events choose sounds. A refresh notes what showed, switches the
 * adornments and then sparkles on those that newly appeared; while IsInit is false no sparkle
 * plays. A lesson starts with SetProgress and advances through SetFacilityProgress, with the
 * elapsed time kept by the caller.
 */
#include "academy/rooms/RoomItemBase.h"

#include <algorithm>
#include <cstdio>

#include "academy/build/BuildMgr.h"
#include "academy/rooms/RoomBase.h"
#include "academy/soldiers/PlayerBase.h"
#include "core/effects/EffectMgr.h"
#include "engine/kernel/Time.h"
#include "engine/values/Random.h"

void ShowNewAdornments(const std::vector<engine::Handle<engine::GameObject>>& adorns, const std::vector<bool>& before,
                       engine::GameObject* place, engine::GameObject* effPoint) {
  if (!place || !place->activeInHierarchy() || !EffectMgr::Instance) return;
  engine::GameObject* at = effPoint ? effPoint : place;
  // The shorter list sets the bound, so a missing `before` entry means no sparkle. Going from
  // {shown, hidden} to {hidden, shown} sparkles once, for the second; several new adornments all
  // play at the same point.
  for (std::size_t i = 0; i < adorns.size() && i < before.size(); ++i)
    if (auto* a = adorns[i].get(); a && !before[i] && a->activeSelf())
      EffectMgr::Instance->ShowNewAorn(at->transform().position(), false);
}

namespace {
std::vector<bool> States(const std::vector<engine::Handle<engine::GameObject>>& adorns) {
  std::vector<bool> out;
  // An empty handle counts as hidden, which keeps the result aligned with `adorns` by index.
  for (auto& h : adorns) out.push_back(h && h->activeSelf());
  return out;
}
void SetShown(const engine::Handle<engine::GameObject>& h, bool on) {
  if (auto* o = h.get()) o->setActive(on);
}
void HideParent(const engine::Handle<engine::Image>& bar) {
  if (auto* img = bar.get()) {
    // A bar without a parent stays visible and is only emptied.
    if (auto* p = img->gameObject()->parent()) p->setActive(false);
    img->setFillAmount(0);
  }
}
}  // namespace

// ---- RoomItemBase

void RoomItemBase::onCreated() { ChangeAdorn.assign(lvAdorns.size(), false); }

void RoomItemBase::onStarted() {
  if (!effPoint) effPoint = gameObject();
}

void RoomItemBase::HideBar() { HideParent(trainingData.iProgress); }

void RoomItemBase::NoteAdornments() {
  if (IsInit) ChangeAdorn = States(lvAdorns);
}

void RoomItemBase::SetFacilityShow() {
  gameObject()->setActive(_isUnlock);
  RefreshAdornState();
}

void RoomItemBase::SetProgress(bool isShow) {
  auto* bar = trainingData.iProgress.get();
  if (!bar) return;
  auto* parent = bar->gameObject()->parent();
  if (!isShow) {
    if (parent) parent->setActive(false);
    return;
  }
  // The length is read once per lesson and then stays fixed unless a speed-up replaces it; without
  // a room the previous LearningTime remains.
  if (auto* room = roomBase.get()) LearningTime = room->GetLearnTime();
  if (parent) parent->setActive(true);
  bar->setFillAmount(0);
}

bool RoomItemBase::SetFacilityProgress(float& timer) {
  auto* bar = trainingData.iProgress.get();
  if (BuildMgr::IsSpeedUpTraning) {
    LearningTime = 2;
    // The fill carries the share done over to the 2 s scale: 6 of 10 s left a fill of 0.6, so the
    // timer becomes 1.2 and 0.8 s remain. Without a bar the timer goes back to 0.
    if (timer > 2) timer = (bar ? bar->fillAmount() : 0) * 2;
  }
  timer += engine::Time::deltaTime();
  if (bar && LearningTime > 0) bar->setFillAmount(timer / LearningTime);
  return LearningTime <= timer;
}

// ---- RoomItemControl

void RoomItemControl::onStarted() {
  RoomItemBase::onStarted();
  auto* source = getComponent<engine::AudioSource>();
  if (!source) source = gameObject()->addComponent<engine::AudioSource>();
  source->setLoop(false);
  source->setPlayOnAwake(false);
  _aSource = source;
  HideBar();
  if (auto* target = skeletonFacilityAnimation2.get()) {
    target->eventFired.connect(this, [this](const engine::TrackEntry&, const engine::AnimationEventData& e) {
      // The match is on a part of the name, so an event that merely contains "gongji" plays a
      // random clip too.
      if (e.name.find("gongji") == std::string::npos || fxNearAtt.empty() || !_aSource) return;
      int pick = engine::Random::shared().range(0, int(fxNearAtt.size()));
      _aSource->setClip(fxNearAtt[pick]);
      _aSource->play();
    });
  }
  _mpb = engine::MaterialPropertyBlock();
}

void RoomItemControl::SetRoomBase(RoomBase* rBase, int tIndex) {
  roomBase = rBase;
  index = tIndex;
  // Taking the new room's level first keeps the refresh from seeing a tier change when the station
  // is bound again to a room of another level.
  LastBuildLv = rBase ? rBase->GetBuildLv() : 0;
  RefreshAdornState();
}

void RoomItemControl::RefreshAdornState() {
  auto* room = roomBase.get();
  int level = room ? room->GetBuildLv() : 0;
  if (!lvAdorns.empty()) {
    // Noted before everything is hidden, so an adornment that goes off and on again below is not
    // taken for new.
    NoteAdornments();
    for (auto& a : lvAdorns) SetShown(a, false);
    // Ten levels share one adornment: level 37 gives entry 3. Level 100 gives entry 10, past the
    // end of a ten-entry list, so the last entry is shown explicitly.
    std::size_t k = std::size_t(level / 10);
    if (k < lvAdorns.size()) SetShown(lvAdorns[k], true);
    if (level == 100) SetShown(lvAdorns.back(), true);
    if (IsInit) ShowNewAdornments(lvAdorns, ChangeAdorn, gameObject(), effPoint.get());
  }
  // LastBuildLv still holds the old level during this call, which compares it with the new one;
  // storing the level earlier would lose the device's sparkle.
  SetSkeletonAnim(_isActivity, false);
  if (room) LastBuildLv = level;
  IsInit = true;
}

void RoomItemControl::SetSkeletonAnim(bool activity, bool isAddAnim) {
  auto* device = skeletonFacilityAnimation.get();
  if (!device || skeletonAnimIdle.empty()) return;
  auto* room = roomBase.get();
  int level = room ? room->GetBuildLv() : 0;
  // The tier is capped at the last idle name: with four idle names, level 75 uses 3. The other
  // lists may be shorter, and then the name is empty.
  int a = std::min(level / 10, int(skeletonAnimIdle.size()) - 1);
  auto name = [a](const std::vector<std::string>& names) -> std::string {
    return a < int(names.size()) ? names[a] : std::string();
  };
  if (isAddAnim) {
    if (activity) {
      device->setAnimation(0, name(skeletonAnimAct), false);
      device->addAnimation(0, name(skeletonAnimWork), true);
    } else {
      device->setAnimation(0, name(skeletonAnimClose), false);
      device->addAnimation(0, name(skeletonAnimIdle), true);
    }
    return;
  }
  if (activity) {
    device->setAnimation(0, name(skeletonAnimWork), true);
    return;
  }
  // A visible station sparkles when its idle look changes: from level 19 to 20 the tier goes from
  // 1 to 2, and the effect plays if the two idle names differ.
  int last = LastBuildLv / 10;
  if (IsInit && gameObject()->activeInHierarchy() && last != a && last >= 0 && last < int(skeletonAnimIdle.size()) &&
      skeletonAnimIdle[last] != skeletonAnimIdle[a] && EffectMgr::Instance)
    EffectMgr::Instance->ShowNewAorn(device->transform().position(), false);
  device->setAnimation(0, skeletonAnimIdle[a], true);
}

void RoomItemControl::SetFacilityAnimation(bool activity, bool isAddAnim, PlayerBase* soldier) {
  // Kept so that a later refresh can set the same state again without the transition clip.
  _isActivity = activity;
  SetSkeletonAnim(activity, isAddAnim);
  _player = activity ? soldier : nullptr;
}

void RoomItemControl::SetFacitlityPlayerSynchAction(const std::string& actionName, int /*group*/, int /*lv*/,
                                                    const std::vector<engine::AudioClipPtr>& /*fxHit*/) {
  if (actionName == "gongji") {
    if (auto* target = skeletonFacilityAnimation2.get()) {
      SetSkeletonFlash(*target);
      target->setAnimation(0, "f_gongji", false);
      target->addAnimation(0, "f_daiji", true);
    }
  } else if (actionName == "sheji") {
    auto* soldier = _player.get();
    auto* aim = shootPoint.get();
    if (soldier && aim && EffectMgr::Instance)
      EffectMgr::Instance->CreateSoldierArrow(soldier->transform().position(), aim->transform().position(),
                                              int(soldier->Rank()) > 3 ? 1 : 0, true, false, {});
  }
}

void RoomItemControl::SetSkeletonFlash(engine::Skeleton& animation) {
  // Found once and reused, so later calls are expected to pass the same target.
  if (!_skeletonMeshRenderer) _skeletonMeshRenderer = animation.getComponent<engine::Renderer>();
  if (_skeletonMeshRenderer) startRoutine(SkeletonFlash());
}

// Sets the colour property to white for 0.1 s and then to black. The renderer is fetched from its
// handle again after the wait, because it may be gone by then.
engine::Routine RoomItemControl::SkeletonFlash() {
  _mpb.setColor(ColorPropertyName, engine::Color(1, 1, 1, 1));
  if (auto* r = _skeletonMeshRenderer.get()) r->setPropertyBlock(_mpb);
  co_await engine::wait(0.1);
  _mpb.setColor(ColorPropertyName, engine::Color(0, 0, 0, 1));
  if (auto* r = _skeletonMeshRenderer.get()) r->setPropertyBlock(_mpb);
}

bool RoomItemControl::IsStudySucc() {
  auto* room = roomBase.get();
  return room && room->IsStudySucc();
}

// ---- RoomBedControl

void RoomBedControl::onStarted() {
  RoomItemBase::onStarted();
  HideBar();
  SetShown(objQuilt, false);
}

void RoomBedControl::SetGroupId(const std::string& groupIdHead) {
  char digits[16];
  // With the head "12" and id 3 the group id is "1203".
  std::snprintf(digits, sizeof digits, "%02d", id);
  groupId = groupIdHead + digits;
}

void RoomBedControl::SetRoomBase(RoomBase* rBase, int tIndex) {
  index = tIndex;
  roomBase = rBase;
  RefreshAdornState();
}

void RoomBedControl::RefreshAdornState() {
  if (id == -1) return;
  auto* room = roomBase.get();
  int lv = room ? room->GetRoomItemLv(groupId) : 0;
  NoteAdornments();
  // Levels count from 1: level 2 shows entry 1 alone, and level 0 or one past the list shows none.
  for (std::size_t i = 0; i < lvAdorns.size(); ++i) SetShown(lvAdorns[i], lv == int(i) + 1);
  if (IsInit) ShowNewAdornments(lvAdorns, ChangeAdorn, gameObject(), effPoint.get());
  IsInit = true;
}

void RoomBedControl::SetBedActivate(bool isActivate) { SetShown(objQuilt, isActivate); }

// ---- AdornControl

void AdornControl::onStarted() {
  ChangeAdorn.assign(lvAdorns.size(), false);
  // A refresh that ran before this point played no sparkle; later ones compare with the state they
  // find.
  IsInit = true;
}

void AdornControl::SetGroupId(const std::string& groupIdHead) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", index);
  groupId = groupIdHead + digits;
}

void AdornControl::SetRoomBase(RoomBase* rBase) {
  roomBase = rBase;
  RefreshAdornState();
}

void AdornControl::RefreshAdornState() {
  auto* room = roomBase.get();
  int lv = room ? room->GetRoomItemLv(groupId) : 0;
  _isUnlock = lv > 0;
  // Comes before the sparkle step, which does nothing for an inactive place; a decoration that has
  // just been unlocked can therefore sparkle too.
  gameObject()->setActive(_isUnlock);
  if (IsInit) ChangeAdorn = States(lvAdorns);
  if (lv <= int(lvAdorns.size())) {
    for (std::size_t i = 0; i < lvAdorns.size(); ++i) SetShown(lvAdorns[i], lv == int(i) + 1);
  } else if (!lvAdorns.empty()) {
    SetShown(lvAdorns.back(), true);
  }
  if (IsInit) ShowNewAdornments(lvAdorns, ChangeAdorn, gameObject(), effPoint.get());
}

// ---- TrainingProgressCtr

void TrainingProgressCtr::onStarted() {
  _iProgress = getComponent<engine::Image>();
  // A lesson bar starts hidden and first starts with its first lesson, maybe during a speed-up begun before.
  if (auto* bar = _iProgress.get()) bar->sprite = BuildMgr::IsSpeedUpTraning ? sprRainbow : sprNormal;
  ChangeNotify::DataModifyHandleSingle().connect(this, [this](ChangeNotifys k) {
    auto* bar = _iProgress.get();
    if (!bar) return;
    if (k == ChangeNotifys::TrainingSpeedBegin) bar->sprite = sprRainbow;
    if (k == ChangeNotifys::TrainingSpeedEnd) bar->sprite = sprNormal;
  });
}

// The notifier is shared and its handler captures `this`, so the connection must be cut before the
// component goes away.
void TrainingProgressCtr::onDestroyed() { ChangeNotify::DataModifyHandleSingle().disconnect(this); }

// ---- RoomBossCtr

void RoomBossCtr::onStarted() {
  auto* boss = skeletonBoss.get();
  if (!boss) return;
  boss->eventFired.connect(this, [this](const engine::TrackEntry&, const engine::AnimationEventData& e) {
    auto* source = aSource.get();
    if (!source) return;
    // Both sounds use one source, so a later event replaces the clip of an earlier one.
    if (e.name == eventRoar && fxRoar) {
      source->setClip(fxRoar);
      source->play();
    } else if (e.name == eventChuixiong && fxCx) {
      source->setClip(fxCx);
      source->play();
    }
  });
}

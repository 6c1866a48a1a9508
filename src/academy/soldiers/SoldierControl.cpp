/*
 * Runs a soldier around its behaviour trees: SetTreeEnable switches the named tree on and the
 * others off, while other methods show rank, mood, health and effects. Child objects are held
 * through handles and tested before use, since a soldier may lack them or they may be destroyed
 * first. A save combines the live step with sBean, the state last loaded. Loading fills sBean
 * before it starts the tree, so that ResumeOf can tell finished steps from new ones; SwitchTree
 * resets this progress before another tree begins.
 */
#include "academy/soldiers/SoldierControl.h"

#include <algorithm>
#include <optional>
#include <string>

#include "academy/rooms/QueueForDoPath.h"
#include "academy/soldiers/SoldierManager.h"
#include "academy/soldiers/SoldierServices.h"
#include "academy/soldiers/SoldierTalkCtr.h"
#include "core/effects/EffectMgr.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanSolider.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Templates.h"
#include "engine/presentation/Ease.h"
#include "engine/presentation/Tween.h"
#include "engine/presentation/TweenKinds.h"
#include "engine/values/Culture.h"
#include "engine/values/Format.h"

namespace {
void SetShown(const engine::Handle<engine::GameObject>& obj, bool shown) {
  if (auto* o = obj.get()) o->setActive(shown);
}
}  // namespace

SoldierControl::~SoldierControl() = default;

void SoldierControl::onCreated() {
  PlayerBase::onCreated();
  InitBts();
  if (auto* yan = effSkeletonYan.get()) {
    yan->completed.connect(this, [this](const engine::TrackEntry&) {
      if (auto* y = effSkeletonYan.get()) y->gameObject()->setActive(false);
    });
    yan->gameObject()->setActive(false);
  }
  // HideFace2 clears _face2Popped, so a further completion while the face is shrinking doesn't
  // start the shrink again.
  if (auto* face = skeletonFace2.get())
    face->completed.connect(this, [this](const engine::TrackEntry&) {
      if (_face2Popped) HideFace2();
    });
}

void SoldierControl::onStarted() {
  PlayerBase::onStarted();
  if (auto* f = skeletonFace.get()) f->gameObject()->setActive(false);
  if (auto* f = skeletonFace2.get()) f->gameObject()->setActive(false);
  // A tree may have been enabled before this runs; a soldier already in the Fight tree keeps the
  // bar that SetTreeEnable has shown.
  if (CurrentTree != SoldierTreeName::Fight && playerType == PlayerType::Player) SetShown(hpBack, false);
  SetShown(spxSleep, false);
  SetShown(soldierTalkCtr, false);
  if (auto* fx = effAdvancedFail.get()) fx->gameObject()->setActive(false);
}

void SoldierControl::onDestroyed() {
  SoldierManager::ListedGone(*this);
  // The completion callbacks capture this, and the scale tweens act on the face's transform, so
  // both are cut while the soldier still exists.
  if (auto* yan = effSkeletonYan.get()) yan->completed.disconnect(this);
  if (auto* face = skeletonFace2.get()) {
    face->completed.disconnect(this);
    engine::Tweens::killTarget(&face->transform());
  }
  PlayerBase::onDestroyed();
}

void SoldierControl::onCloned(const engine::CloneMap& map) {
  PlayerBase::onCloned(map);
  // Without the remap these handles would name the source soldier's children, and the copy would
  // show and hide the original's effects.
  effSkeletonYan = map.remap(effSkeletonYan.get());
  hpBack = map.remap(hpBack.get());
  hpProgress = map.remap(hpProgress.get());
  shootPointF = map.remap(shootPointF.get());
  shootPointB = map.remap(shootPointB.get());
  spxSleep = map.remap(spxSleep.get());
  skeletonGuideArrow = map.remap(skeletonGuideArrow.get());
  soldierTalkCtr = map.remap(soldierTalkCtr.get());
  effAdvancedFail = map.remap(effAdvancedFail.get());
  _bts.clear();  // the copy's own trees are looked up when it is created
}

void SoldierControl::InitBts() {
  const auto trees = getComponents<engine::BehaviorTree>();
  _bts.clear();
  _bts.reserve(trees.size());  // one per tree name: no doubling slack in every soldier
  for (auto* bt : trees) _bts.emplace_back(bt);
}

// ---- Trees and steps ----

void SoldierControl::SetTreeEnable(SoldierTreeName treeName) {
  // Trees are matched by name. A value without a name disables all of them and logs the error; so
  // does a name that this soldier carries no tree for.
  CurrentTree = treeName;
  if (_bts.empty()) InitBts();
  const std::string name(EnumName(treeName));
  bool found = false;
  for (auto& h : _bts)
    if (auto* bt = h.get(); bt && !name.empty() && bt->treeName() == name) {
      found = true;
      bt->enable();
    }
  for (auto& h : _bts)
    if (auto* bt = h.get(); bt && (name.empty() || bt->treeName() != name)) bt->disable();
  if (!found)
    engine::Log::error("SoldierControl: " + (gameObject() ? gameObject()->name() : std::string("?")) +
                       " carries no tree \"" + (name.empty() ? std::to_string(int(treeName)) : name) + "\"");
  if (treeName == SoldierTreeName::Fight) SetShown(hpBack, true);
}

// Compares a task's step number with the loaded one: with a saved step of 3, steps 1 and 2 are
// Done, 3 is Inside and 4 is New.
StepResume SoldierControl::ResumeOf(int r) const {
  if (r < sBean.treeStep) return StepResume::Done;
  if (r == sBean.treeStep) return StepResume::Inside;
  return StepResume::New;
}

void SoldierControl::SwitchTree(SoldierTreeName next) {
  // The dormitory test comes before the saved values are reset. The reset and the zero step come
  // before the new tree is enabled; since a save takes the larger of the two steps, one left over
  // would be written as progress in the new tree.
  if (next == SoldierTreeName::Leave && IsUsedDorm()) next = SoldierTreeName::LeaveDorm;
  ResetSaveValue();
  _treeStep = 0;
  SetTreeEnable(next);
}

void SoldierControl::ResetSaveValue() {
  Timer = 0;
  sBean.Reset();
}

// ---- Rank and presentation ----

std::string SoldierControl::RankSkin(SoldierRank rank) {
  // Ranks 0 to 6 wear lv_1 to lv_7 and any other value wears lv_0: rank 3 gives lv_4, while -1 and
  // 7 give lv_0.
  int r = int(rank);
  return "lv_" + std::to_string(r >= 0 && r <= 6 ? r + 1 : 0);
}

void SoldierControl::SetPlayerRank(SoldierRank _rank) {
  rank = _rank;
  SetSkeletonSkin(RankSkin(_rank));
}

// The first argument picks the face, the second the words. With a talk, skeletonFace and the
// speech bubble are used and the method ends there; with None, skeletonFace2 pops up without
// words, and the end of its animation leads to HideFace2.
void SoldierControl::SetPlayerMeme(PlayerMeme meme, PlayerMeme talk) {
  const std::string face(PlayerMemeFace(meme));
  if (talk != PlayerMeme::None) {
    if (auto* f = skeletonFace.get()) {
      f->setToSetupPose();
      f->setAnimation(0, face, false);
      f->gameObject()->setActive(true);
    }
    if (auto* bubble = soldierTalkCtr.get())
      if (auto* ctr = bubble->getComponent<SoldierTalkCtr>()) ctr->SetData(SoldierTalk::GetTalk(talk));
    return;
  }
  auto* f = skeletonFace2.get();
  if (!f) return;
  f->setToSetupPose();
  f->setAnimation(0, face, false);
  f->gameObject()->setActive(true);
  auto& t = f->transform();
  t.setLocalScale({0, 0, 0});
  // A shrink still running from HideFace2 has to go first: it would pull the scale back to 0 and
  // then switch the face off during the new pop.
  engine::Tweens::killTarget(&t);
  _face2Popped = true;
  engine::tweenScale(t, 0.6f, 0.25).ease(engine::Ease::OutBack);
}

void SoldierControl::HideFace2() {
  _face2Popped = false;
  auto* f = skeletonFace2.get();
  if (!f) return;
  engine::Handle<engine::GameObject> obj(f->gameObject());
  engine::Tweens::killTarget(&f->transform());
  engine::tweenScale(f->transform(), 0.f, 0.25).onComplete([obj] {
    if (auto* o = obj.get()) o->setActive(false);
  });
}

void SoldierControl::OnReached(bool) { SetSkeletonAnimation(_playerAnim->anim_idle, true); }

void SoldierControl::UpdateHpProgress() {
  auto* bar = hpProgress.get();
  if (!bar) return;
  engine::Tweens::killTarget(static_cast<engine::Component*>(bar));
  // An HpMax of 0 or less gives an empty bar instead of a division by zero. The colour changes
  // strictly below 0.4: a ratio of 0.39 is red, 0.4 is blue.
  const float ratio = HpMax > 0 ? hp / HpMax : 0;
  engine::tweenFill(*bar, ratio, 0.2);
  if (playerType == PlayerType::Player)
    if (auto* mgr = SoldierManager::Instance) bar->sprite = ratio < 0.4f ? mgr->sprSoldierRed : mgr->sprSoldierBlue;
  if (hp <= 0) SetShown(hpBack, false);
}

void SoldierControl::ShowEffYan() {
  if (auto* yan = effSkeletonYan.get()) {
    yan->gameObject()->setActive(true);
    yan->setAnimation(0, "animation", false);
  }
}

void SoldierControl::ShowEffFailYan() {
  if (auto* fx = effAdvancedFail.get()) {
    fx->gameObject()->setActive(true);
    fx->play();
  }
}

// The effect plays both on falling asleep and on waking, while the body and spxSleep take each
// other's place. ShowEffYan doesn't loop it, and the completion connected in onCreated switches it
// off.
void SoldierControl::SetSleep(bool isSleep) {
  ShowEffYan();
  if (auto* body = skeletonAnimation.get()) body->gameObject()->setActive(!isSleep);
  SetShown(spxSleep, isSleep);
}

void SoldierControl::ShowGuideArrow(bool isShow) { SetShown(skeletonGuideArrow, isShow); }

// Experience is kept per rank in the user's record, not per soldier, so soldiers of the same rank
// add to one number.
void SoldierControl::AddSoldierExp() {
  auto* soldiers = DatasManager::GetUserData<BeanSolider>();
  if (!soldiers) {
    engine::Log::error("SoldierControl.AddSoldierExp: no soldier-types record is loaded");
    return;
  }
  soldiers->SetSoliderExp(int(rank), soldiers->GetSoliderExp(int(rank)) + 1);
}

void SoldierControl::PlayPayment() { PlaySound(fxPayment); }

// Launches an arrow at _target; the damage is dealt by the callback, not here. Rank and level are
// copied at launch, so a later promotion doesn't change an arrow in flight. The target is held by
// handle because it may be destroyed before the callback runs, and the hit is then dropped.
void SoldierControl::ShootArrow() {
  auto* fx = EffectMgr::Instance;
  auto* target = _target.get();
  if (!fx || !target) return;
  auto* from = GetArrowPoint();
  const auto start = from ? from->transform().position() : transform().position();
  const std::string& tag = target->tag();
  const bool building = tag == "Tower" || tag == "EnemyBase";
  engine::Handle<engine::GameObject> victim(target);
  const int group = int(rank), level = GetLv();
  fx->CreateSoldierArrow(start, target->transform().position(), int(rank) > 3 ? 1 : 0, false, building,
                         [victim, group, level] {
                           auto* o = victim.get();
                           if (!o) return;
                           const std::string& t = o->tag();
                           if (t == "Enemy" || t == "Player") {
                             if (auto* p = o->getComponent<PlayerBase>()) p->SetPlayerBeHit("", group, level, {});
                           } else if (t == "Tower" || t == "EnemyBase") {
                             if (auto* battle = SoldierServices::Battle()) battle->HitBuilding(*o, "", group, level);
                           }
                         });
}

// ---- Lifetime ----

void SoldierControl::DestroySelf() {
  SoldierManager::Unlist(*this);
  if (auto* battle = SoldierServices::Battle()) battle->RemoveSoldier(this);
  DropQueueLink();
  isTailReached = false;
  engine::destroy(gameObject());
}

// ---- Save and load ----

namespace {

// Saved numbers are written in the invariant form. Older saves wrote the timer in the device culture, which may
// use a comma for the decimal point; neither form groups digits, so a comma can only be that point.
std::optional<double> ParseSavedNumber(const std::string& text) {
  // "12,5" is read as 12.5 through the comma form, "12.5" through the invariant one, and "1,234.5"
  // is refused because it holds both signs. The device culture is tried last, for text that the
  // invariant form rejects.
  if (text.find(',') != std::string::npos) {
    if (text.find('.') != std::string::npos) return std::nullopt;
    return engine::Culture::commaDecimal().parseDouble(text);
  }
  if (auto v = engine::Culture::invariant().parseDouble(text)) return v;
  return engine::Culture::device().parseDouble(text);
}

}  // namespace

std::optional<SoldierSaveState> SoldierControl::GetSoldierSaveState() {
  SoldierSaveState s;
  const auto pos = transform().position();
  const auto& inv = engine::Culture::invariant();
  s.px = engine::toText(pos.x, {}, inv);
  s.py = engine::toText(pos.y, {}, inv);
  s.rank = int(rank);
  s.flipX = GetBodyScaleX();
  s.flipY = FlipY;
  s.treeState = int(CurrentTree);
  // A reload leaves the live step at 0 until a recording task runs again, and a task before the saved step may
  // record its own lower number: the loaded step still holds, so a second save never loses it.
  s.treeStep = std::max(_treeStep, sBean.treeStep);
  s.timer = engine::toText(Timer, {}, inv);
  s.useBed = sBean.useBed;
  s.trainState = sBean.trainState;
  auto* rooms = SoldierServices::Rooms();
  // A seat comes before a bed. With just a bed held, both pairs of ids name that bed; with both
  // held, the first pair names the seat and the second the bed.
  const RoomItemBase* seat = AppointFacility.get() ? AppointFacility.get() : AppointBedFacility.get();
  if (rooms && seat)
    if (auto ref = rooms->FacilityRefOf(seat)) {
      s.roomFacilityId = ref->index;
      s.buildId = ref->buildId;
    }
  if (rooms && AppointBedFacility.get())
    if (auto ref = rooms->FacilityRefOf(AppointBedFacility.get())) {
      s.bedFacilityId = ref->index;
      s.dormBuildId = ref->buildId;
    }
  if (auto* q = CurrQueuePath.get()) s.queueIndex = q->GetQueueIndex();
  return s;
}

// Describes what is wrong with a saved state; an empty text means no fault was found. A tree state
// out of range can't be resumed, but an unreadable position can, since LoadSoldierSave then leaves
// the soldier where it was made. The resumable pointer is written at once and must not be null.
std::string SoldierControl::SaveStateFault(const SoldierSaveState& state, bool* resumable) {
  *resumable = true;
  if (state.treeState < 0 || state.treeState >= SoldierTreeNameCount) {
    *resumable = false;
    return "tree state " + std::to_string(state.treeState) + " names no tree";
  }
  if (!ParseSavedNumber(state.px) || !ParseSavedNumber(state.py))
    return "position (\"" + state.px + "\", \"" + state.py + "\") is no number";
  return {};
}

// The order matters: sBean, the timer and the position are in place before SetTreeEnable, so the
// tree starts from the loaded values. SwitchTree would not do here, because it resets sBean first.
// An unreadable timer leaves Timer as it was.
void SoldierControl::LoadSoldierSave(const SoldierSaveState& state) {
  sBean = state;
  _treeStep = 0;  // until the tree's first recording task runs
  if (auto t = ParseSavedNumber(state.timer)) Timer = float(*t);
  auto x = ParseSavedNumber(state.px), y = ParseSavedNumber(state.py);
  if (!x || !y)
    engine::Log::error("SoldierControl: saved position (\"" + state.px + "\", \"" + state.py +
                       "\") is no number; the soldier stays where it was made");
  else
    transform().setPosition({float(*x), float(*y), 0});
  SetTreeEnable(SoldierTreeName(state.treeState));
  SetPlayerRank(SoldierRank(state.rank));
  SetPlayerDir({float(state.flipX), float(state.flipY)}, PlayerAnimEnum::Idle);
  if (state.useBed) {
    auto* rooms = SoldierServices::Rooms();
    if (!rooms || !rooms->RestoreBed(*this, state.dormBuildId, state.bedFacilityId))
      engine::Log::error("SoldierControl: the saved bed " + std::to_string(state.bedFacilityId) + " of dormitory " +
                         std::to_string(state.dormBuildId) + " is not there");
  }
}

#include "academy/soldiers/PlayerBase.h"

#include "academy/rooms/QueueForDoPath.h"
#include "core/audio/FxSound.h"
#include "core/services/GuideServices.h"
#include "data/buildings/DataRunes.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanSolider.h"
#include "data/tables/DataSolider.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Templates.h"
#include "engine/kernel/Time.h"
#include "engine/values/Random.h"

using engine::Vec2;

namespace {
// Facing values of 2 mean "either way": an integer draw 0..99 below 50 gives -1.
int ResolveFlip(float x) {
  if (int(x) == 2) return engine::Random::shared().range(0, 100) < 50 ? -1 : 1;
  return int(x);
}
}  // namespace

PlayerBase::AnimSet::AnimSet() {
  static const auto none = std::make_shared<const PlayerAnim>();
  set_ = none;
}

PlayerBase::AnimSet::AnimSet(PlayerAnim set) : set_(std::make_shared<const PlayerAnim>(std::move(set))) {}

namespace {
// The characters of this thread with a queue watch.
thread_local std::vector<PlayerBase*> queueWatched;
}  // namespace

PlayerBase::~PlayerBase() {
  // Never created, or watched again while going: leave the list without waking anyone.
  if (queueWatch_.wake) TakeQueueWatch();
}

const engine::MethodTable* PlayerBase::methodTable() const {
  static const auto table = engine::MethodTable::of<PlayerBase>({{"ResetFlash", &PlayerBase::ResetFlash}});
  return &table;
}

void PlayerBase::onCreated() {
  if (_playerAnim->anim_walk.empty()) _playerAnim = _playerAnimForward;
  sortingGroup = getComponent<engine::SortingGroup>();
  mpb = engine::MaterialPropertyBlock();
  auto* source = getComponent<engine::AudioSource>();
  if (!source) source = gameObject()->addComponent<engine::AudioSource>();
  source->setLoop(false);
  source->setPlayOnAwake(false);
  ASource = source;
}

void PlayerBase::onStarted() {
  if (auto* agent = NavAgent())
    reachedConnection_.c = agent->onDestinationReached.connect(this, [this] { _onReached = true; });
  if (auto* body = skeletonAnimation.get()) {
    // Goes with the handler below: the body's signal drops it when the body dies or the subscription ends.
    struct Watch {
      engine::Handle<PlayerBase> self;
      ~Watch() {
        if (auto* p = self.get()) {
          p->bodyScale_.watchedAlive = false;
          p->FacingMayChange();
        }
      }
    };
    auto watch = std::make_shared<Watch>();
    watch->self = engine::Handle<PlayerBase>(this);
    bodyScale_.watched = skeletonAnimation;
    bodyScale_.watchedAlive = true;
    eventConnection_.c = body->eventFired.connect(
        this,
        [this, watch](const engine::TrackEntry&, const engine::AnimationEventData& e) { OnAnimationEvent(e.name); });
  }
}

void PlayerBase::onDestroyed() {
  QueueChanged();
  reachedConnection_.c.disconnect();
  eventConnection_.c.disconnect();
  turnWatch_.c.disconnect();
}

void PlayerBase::onCloned(const engine::CloneMap& map) {
  skeletonAnimation = map.remap(skeletonAnimation.get());
  skeletonFace = map.remap(skeletonFace.get());
  skeletonFace2 = map.remap(skeletonFace2.get());
  skeletonMeshRenderer = map.remap(skeletonMeshRenderer.get());
  sortingGroup = map.remap(sortingGroup.get());
  ASource = map.remap(ASource.get());
}

void PlayerBase::OnAnimationEvent(const std::string& eventName) {
  if (eventName == "sheji" && _target.alive()) ShootTarget();
  if (eventName == "sing") PlaySound(fxSing);
  if (!PlayerActionHandle.empty()) {
    if (playerType == PlayerType::Enemy)
      PlayerActionHandle.raise(eventName, 3, 1, fxHit);
    else if (playerType == PlayerType::Player)
      PlayerActionHandle.raise(eventName, int(rank), 1, fxHit);
  }
  if (eventName == "gongji") PlaySound(fxNearAtt);
  if (eventName == "sheji") PlaySound(fxFarAtt);
}

// Only a walking character whose facing may be stale has anything to do: its frame hooks pause after a frame that
// faced it, until StartMove, a turn of its agent or a change of what the facing reads (FacingMayChange) lists it
// again; one listed before its slot in the frame runs that frame, after it the next, as every frame did. The agent
// updates first in the object's slot, so the facing follows the stretch walked this frame. A move given to the
// agent directly, not through StartMove, is not faced; nor is a body put in `skeletonAnimation` while walking,
// until the next turn.
void PlayerBase::onUpdate() {
  setFrameHooksPaused(true);
  auto* agent = walking_.agent;
  if (!agent || !agent->hasPath()) return;
  Vec2 d = agent->movingDirection();
  if (d.x > 0.1f || d.x < -0.1f) {
    const float x = d.x < 0 ? 1.f : -1.f;  // the body art faces left
    SetBodyScaleX(x);
    // Without a watched body the next frame asks again, as the body may go or the character's own scale change.
    if (!BodyFaces(x)) setFrameHooksPaused(false);
  }
  if (d.y > 0.1f || d.y < -0.1f) {
    const int flipY = d.y < 0 ? 1 : -1;  // moving down is toward the viewer
    // The set already matches an unchanged FlipY: every change of FlipY copies it.
    if (flipY != FlipY) {
      FlipY = flipY;
      CopySetForFlipY();
    }
    PlayWalkOrRun();
  }
}

void PlayerBase::DestroySelf() { engine::destroy(gameObject()); }

// ---- Animation ----

void PlayerBase::SetSkeletonAnimation(std::string_view actionName, bool loops) {
  if (actionName == tempActionName) return;
  if (auto* body = skeletonAnimation.get()) body->setAnimation(0, actionName, loops);
  tempActionName = std::string(actionName);
  FacingMayChange();
}

void PlayerBase::SetSkeletonAnimation(PlayerAnimEnum animEnum, bool loops) {
  const PlayerAnim& a = *_playerAnim;
  switch (animEnum) {
    case PlayerAnimEnum::Walk:
      return SetSkeletonAnimation(a.anim_walk, true);
    case PlayerAnimEnum::Run:
      return SetSkeletonAnimation(a.anim_run, true);
    case PlayerAnimEnum::Dead:
      return SetSkeletonAnimation(a.anim_dead, false);
    case PlayerAnimEnum::Advanced:
      return SetAddSkeletonAnimation(a.anim_readyAdvanced, a.anim_advanced);
    case PlayerAnimEnum::Attack:
      return SetSkeletonAnimation(GetRandomAtt(), loops);
    case PlayerAnimEnum::Beat:
      return SetSkeletonAnimation(a.anim_beat, loops);
    case PlayerAnimEnum::Defense:
      return SetSkeletonAnimation(a.anim_defense, loops);
    case PlayerAnimEnum::Win:
      return SetSkeletonAnimation(a.anim_win, loops);
    case PlayerAnimEnum::Shoot:
      return SetSkeletonAnimation(a.animShoot, loops);
    case PlayerAnimEnum::Provoke:
      return SetSkeletonAnimation(a.animProvoke, loops);
    case PlayerAnimEnum::Dajian:
      return SetSkeletonAnimation(a.animDajian, loops);
    case PlayerAnimEnum::Sing:
      return SetSkeletonAnimation(a.animSing, loops);
    case PlayerAnimEnum::Sleep:
      return SetSkeletonAnimation(a.animSleep, loops);
    case PlayerAnimEnum::Eat:
      return SetSkeletonAnimation(a.animEat, loops);
    case PlayerAnimEnum::SuccessTraining:
      return SetSkeletonAnimation(a.animSuccTraining, loops);
    case PlayerAnimEnum::FailTraining:
      return SetSkeletonAnimation(a.animFailTraining, loops);
    default:
      return SetSkeletonAnimation(a.anim_idle, true);
  }
}

// The pair form maps Idle, Advanced, Defense and Win of the first to idle, and Advanced, Defense and Win of the
// second to idle, as the game does.
std::string PlayerBase::NameOf(PlayerAnimEnum e, bool firstOfPair) const {
  const PlayerAnim& a = *_playerAnim;
  switch (e) {
    case PlayerAnimEnum::Walk:
      return a.anim_walk;
    case PlayerAnimEnum::Idle:
      return a.anim_idle;
    case PlayerAnimEnum::Attack:
      return GetRandomAtt();
    case PlayerAnimEnum::Beat:
      return a.anim_beat;
    case PlayerAnimEnum::Run:
      return a.anim_run;
    case PlayerAnimEnum::Dead:
      return a.anim_dead;
    case PlayerAnimEnum::Shoot:
      return a.animShoot;
    case PlayerAnimEnum::Provoke:
      return a.animProvoke;
    case PlayerAnimEnum::Dajian:
      return a.animDajian;
    case PlayerAnimEnum::Sing:
      return a.animSing;
    case PlayerAnimEnum::Sleep:
      return a.animSleep;
    case PlayerAnimEnum::Eat:
      return a.animEat;
    case PlayerAnimEnum::SuccessTraining:
      return a.animSuccTraining;
    case PlayerAnimEnum::FailTraining:
      return a.animFailTraining;
    default:
      return a.anim_idle;
  }
  (void)firstOfPair;
}

void PlayerBase::SetSkeletonAnimation(PlayerAnimEnum animEnum, PlayerAnimEnum animEnum2) {
  SetAddSkeletonAnimation(NameOf(animEnum, true), NameOf(animEnum2, false));
}

void PlayerBase::SetAddSkeletonAnimation(std::string_view actionName1, std::string_view actionName2) {
  if (auto* body = skeletonAnimation.get()) {
    body->setAnimation(0, actionName1, false);
    body->addAnimation(0, actionName2, true, 0);
  }
  tempActionName = std::string(actionName2);
  FacingMayChange();
}

std::string PlayerBase::GetRandomAtt() const {
  int r = int(rank);
  if (r < 0 || r >= int(_playerAnim->anim_att.size())) return "";
  const auto& atts = _playerAnim->anim_att[std::size_t(r)].atts;
  if (atts.empty()) return "";
  return atts[std::size_t(engine::Random::shared().range(0, int(atts.size())))];
}

void PlayerBase::SetPlayerAttack() { SetAddSkeletonAnimation(GetRandomAtt(), _playerAnim->anim_idle); }

void PlayerBase::SetSkeletonSkin(std::string_view skinName) {
  if (auto* body = skeletonAnimation.get()) {
    body->setSkin(skinName);
    body->setSlotsToSetupPose();
  }
}

void PlayerBase::SetAdvanced(int r) { SetSkeletonSkin(r == 0 ? "kr_04" : "kr_01"); }

void PlayerBase::SetSkeletonSpeed(float timeScale) {
  if (auto* body = skeletonAnimation.get()) body->setTimeScale(timeScale);
}

void PlayerBase::SetSkeletonColor(engine::Color color) {
  if (auto* body = skeletonAnimation.get()) body->setColor(color);
}

void PlayerBase::SetSkeletonFade(float fade) {
  if (auto* body = skeletonAnimation.get()) body->setAlpha(fade);
}

void PlayerBase::SetSkeletonFlash() {
  mpb.setColor(ColorPropertyName, {1, 1, 1, 1});
  if (auto* r = skeletonMeshRenderer.get()) r->setPropertyBlock(mpb);
  invoke("ResetFlash", 0.1);
}

void PlayerBase::ResetFlash() {
  mpb.setColor(ColorPropertyName, {0, 0, 0, 1});
  if (auto* r = skeletonMeshRenderer.get()) r->setPropertyBlock(mpb);
}

// ---- Facing ----

bool PlayerBase::BodyFaces(float x) const {
  return bodyScale_.x == x && bodyScale_.watchedAlive && bodyScale_.body == skeletonAnimation &&
         bodyScale_.watched == skeletonAnimation;
}

void PlayerBase::SetBodyScaleX(float x) {
  if (BodyFaces(x)) return;  // the watched body, alive, already turned this way
  if (auto* body = skeletonAnimation.get()) {
    if (bodyScale_.x == x && bodyScale_.body == skeletonAnimation) return;
    body->transform().setLocalScaleX(x);
    bodyScale_.body = skeletonAnimation;
    bodyScale_.x = x;
    FacingMayChange();
    return;
  }
  transform().setLocalScaleX(x);
  FacingMayChange();
}

void PlayerBase::FacingMayChange() {
  if (walking_.agent) setFrameHooksPaused(false);
}

int PlayerBase::GetBodyScaleX() const {
  const auto& t = skeletonAnimation.alive() ? skeletonAnimation->transform() : transform();
  return int(t.localScale().x);
}

void PlayerBase::CopySetForFlipY() {
  _playerAnim = FlipY == 1 ? _playerAnimForward : _playerAnimBack;
  FacingMayChange();
}

void PlayerBase::PlayWalkOrRun() {
  SetSkeletonAnimation(_isRun ? _playerAnim->anim_run : _playerAnim->anim_walk, true);
}

void PlayerBase::SetPlayerDir2(Vec2 flip) {
  SetBodyScaleX(float(ResolveFlip(flip.x)));
  SetPlayerFlipY(flip.y == 1 ? 1 : -1);
}

void PlayerBase::SetPlayerDir(Vec2 flip, PlayerAnimEnum animEnum) {
  SetPlayerDir2(flip);
  SetSkeletonAnimation(animEnum, true);
}

void PlayerBase::SetPlayerFlipY(int flipY) {
  FlipY = flipY == 1 ? 1 : -1;
  CopySetForFlipY();
}

void PlayerBase::SetSkeletonFlipX(int filpX) { SetBodyScaleX(float(ResolveFlip(float(filpX)))); }

void PlayerBase::UpdateDir() {
  CopySetForFlipY();
  PlayWalkOrRun();
}

// ---- Movement ----

engine::NavAgent2D* PlayerBase::NavAgent() {
  // A live agent stays the object's first one: components are only appended.
  if (auto* agent = navAgent_.agent.get()) return agent;
  auto* agent = getComponent<engine::NavAgent2D>();
  if (agent) navAgent_.agent = engine::Handle<engine::NavAgent2D>(agent);
  return agent;
}

void PlayerBase::SetSpeed(float speed) {
  if (auto* agent = NavAgent()) agent->maxSpeed = speed;
}

void PlayerBase::SetDestination(Vec2 pos, ArrivalHandler callBack, bool isRun) {
  isQueueReached = false;
  QueueChanged();
  StartMove(pos, std::move(callBack), isRun);
}

void PlayerBase::SetQueuePosition(Vec2 pos, ArrivalHandler callBack) { StartMove(pos, std::move(callBack), false); }

void PlayerBase::StartMove(Vec2 pos, ArrivalHandler callBack, bool isRun) {
  _isRun = isRun;
  _onReached = false;
  auto* agent = NavAgent();
  if (!agent) {
    engine::Log::error("PlayerBase: " + gameObject()->name() + " has no navigation agent");
    return;
  }
  // End the move in progress first: its handler (false) may play idle, and must not undo the walk below.
  if (agent->hasPath()) agent->stop();
  PlayWalkOrRun();
  tempDestinationCallback = std::move(callBack);
  engine::Handle<PlayerBase> self(this);
  // The handler holds a copy of its own: a callback may start the next move, which replaces the field while the
  // callback runs.
  auto cb = tempDestinationCallback;
  // Lives as long as the agent holds this move's handler: its end forgets the walking agent, unless a later
  // move has taken its place already.
  struct MoveEnd {
    engine::Handle<PlayerBase> self;
    unsigned move;
    ~MoveEnd() {
      if (auto* p = self.get(); p && p->walking_.move == move) p->walking_.agent = nullptr;
    }
  };
  auto end = std::make_shared<MoveEnd>();
  end->self = self;
  end->move = ++walking_.move;
  agent->setDestination(pos, [self, cb = std::move(cb), end](bool done) {
    if (auto* p = self.get()) p->OnReached(done);
    if (cb) cb(done);
  });
  if (!agent->hasPath()) return;
  // Listed again at once, as the agent is: a move started before this character's slot is faced this frame.
  walking_.agent = agent;
  setFrameHooksPaused(false);
  if (turnWatch_.agent.get() != agent) {
    turnWatch_.c.disconnect();
    turnWatch_.c = agent->onTurned.connect(this, [this] { FacingMayChange(); });
    turnWatch_.agent = engine::Handle<engine::NavAgent2D>(agent);
  }
}

// ---- Hit points and combat ----

void PlayerBase::SetPlayerHp(int _hp) {
  hp = float(_hp);
  HpMax = float(_hp);
  UpdateHpProgress();
}

int PlayerBase::GetLv() const {
  if (playerType != PlayerType::Player) return 1;
  auto* soldiers = DatasManager::GetUserData<BeanSolider>();
  if (!soldiers) return 1;
  return soldiers->GetSoliderLv(int(rank));
}

int PlayerBase::GetPlayerHpMax() const {
  auto* table = DatasManager::GetUserData<DataSolider>();
  if (!table) throw NullReferenceException("DataSolider is not loaded");
  return int(table->SoliderHp(int(rank), GetLv()));
}

void PlayerBase::SetPlayerBeHit(std::string_view, int attGroup, int attLv,
                                const std::vector<engine::AudioClipPtr>& hitClips) {
  if (hp <= 0) return;
  SetSkeletonFlash();
  PlaySound(hitClips);
  if (Damage) {
    if (playerType == PlayerType::Enemy)
      hp -= float(Damage(attGroup, attLv, 3, GetLv(), true));
    else if (playerType == PlayerType::Player)
      hp -= float(Damage(attGroup, attLv, int(rank), GetLv(), false));
  }
  UpdateHpProgress();
  if (hp <= 0) {
    gameObject()->setTag("Untagged");  // no longer found as a target
    if (auto* agent = NavAgent()) agent->stop();
    PlaySound(fxDead);
    SetTreeEnable(SoldierTreeName::Dead);
  }
}

void PlayerBase::ShootTarget() {
  if (_target.alive()) ShootArrow();
}

void PlayerBase::PlayBattle() { PlaySound(fxBattle); }
void PlayerBase::PlayBlock() { PlaySound(fxBlock); }
void PlayerBase::PlaySound(const engine::AudioClipPtr& clip) { FxSound::PlaySound(ASource.get(), clip); }
void PlayerBase::PlaySound(const std::vector<engine::AudioClipPtr>& clips) { FxSound::PlaySound(ASource.get(), clips); }

// ---- Queue state ----

void PlayerBase::OnEnqueue(QueueForDoPath* queue) {
  CurrQueuePath = queue;
  QueueChanged();
}

void PlayerBase::OnDequeue() {
  CurrQueuePath.reset();
  isTailReached = false;
  isQueueFull = false;
  QueueChanged();
}

void PlayerBase::DropQueueLink() {
  CurrQueuePath.reset();
  QueueChanged();
}

void PlayerBase::UnQueue() {
  if (auto* q = CurrQueuePath.get()) q->RemoveItem(this);
}

bool PlayerBase::IsQueueFirst() const {
  auto* q = CurrQueuePath.get();
  return !q || q->IsFirst(this);
}

void PlayerBase::ResetWaitQueueTime() {
  // Rune 8's bonus is a percentage, as every other rune bonus is.
  _waitQueueTime = WaitQueueTimeBase * float(1 + DataRunes::ChapterBonus(8) / 100);
  QueueChanged();
}

bool PlayerBase::IsWaitQueue() {
  if (GuideServices::IsRunGuide()) return false;
  if (isAngerCuntDown) {
    _waitQueueTime -= engine::Time::deltaTime();
    QueueChanged();
  }
  return _waitQueueTime <= 0;
}

void PlayerBase::WatchQueue(std::function<void()> wake) {
  if (queueWatch_.wake) FireQueueWatch();
  if (!wake) return;
  queueWatch_.wake = std::move(wake);
  queueWatch_.index = queueWatched.size();
  queueWatched.push_back(this);
}

std::function<void()> PlayerBase::TakeQueueWatch() {
  auto wake = std::move(queueWatch_.wake);
  queueWatch_.wake = nullptr;
  const std::size_t i = queueWatch_.index;
  queueWatched[i] = queueWatched.back();
  queueWatched[i]->queueWatch_.index = i;
  queueWatched.pop_back();
  return wake;
}

void PlayerBase::FireQueueWatch() { TakeQueueWatch()(); }

void PlayerBase::WakeQueueWatches() {
  // A wake may watch again; only the watches present now fire.
  auto all = std::move(queueWatched);
  queueWatched.clear();
  for (auto* p : all) {
    auto wake = std::move(p->queueWatch_.wake);
    p->queueWatch_.wake = nullptr;
    wake();
  }
}

// ---- Sorting ----

void PlayerBase::SetSortingLayer(int layerId, int orderId) {
  if (auto* g = sortingGroup.get()) {
    g->sortingLayerID = layerId;
    g->sortingOrder = orderId;
  }
}

void PlayerBase::SetSortingLayer(std::string_view layerName, int orderId) {
  if (auto* g = sortingGroup.get()) {
    g->sortingLayerName = std::string(layerName);
    g->sortingOrder = orderId;
  }
}

void PlayerBase::SetOrderId(int orderId) {
  if (auto* g = sortingGroup.get()) g->sortingOrder = orderId;
}

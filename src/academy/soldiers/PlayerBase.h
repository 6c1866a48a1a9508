// The base of every walking character (soldiers, battle actors): body animation and its three animation sets,
// movement on the navigation agent, facing, hit points and death, its own sounds, its place in a waiting line and
// its links to a seat and a bed. Tasks, rooms and the battle drive it; it decides nothing about where to go.
// Results of moves and lines reach the tasks through its flags; a task that sleeps on the line flags leaves a
// wake (WatchQueue), which every write of them fires.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "academy/soldiers/PlayerMeme.h"
#include "academy/soldiers/SoldierSaveState.h"
#include "academy/soldiers/SoldierTreeName.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/kernel/Signal.h"
#include "engine/nav/NavAgent2D.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Rendering.h"
#include "engine/presentation/Skeleton.h"
#include "engine/values/Color.h"
#include "engine/values/Vector.h"

class QueueForDoPath;
class RoomItemBase;

enum class PlayerType { Player = 0, Enemy = 1, Tower = 2 };

enum class PlayerAnimEnum {
  Walk = 0,
  Idle = 1,
  Attack = 2,
  Beat = 3,
  Run = 4,
  Dead = 5,
  Advanced = 6,
  Defense = 7,
  Win = 8,
  Shoot = 9,
  Provoke = 10,
  Dajian = 11,
  Sing = 12,
  Sleep = 13,
  Eat = 14,
  SuccessTraining = 15,
  FailTraining = 16,
};

class PlayerBase : public engine::Component {
 public:
  struct PlayerAttList {
    std::string name;
    std::vector<std::string> atts;  // attack animation names
  };
  // One animation set; the three sets are copied whole between each other.
  struct PlayerAnim {
    std::string anim_walk, anim_idle, anim_beat, anim_run, anim_dead, anim_readyAdvanced, anim_advanced, anim_defense,
        anim_win, animShoot, animProvoke, animDajian, animSing, animSleep, animEat, animSuccTraining, animFailTraining;
    std::vector<PlayerAttList> anim_att;  // indexed by rank
  };
  // A set as a character holds it: shared and read-only, so that a copy (a clone, a turn between the forward and
  // the back set) copies a pointer, not seventeen names. Giving a set stores a new one; never null.
  class AnimSet {
   public:
    AnimSet();
    AnimSet(PlayerAnim set);  // NOLINT: a set converts wherever one is given
    const PlayerAnim& operator*() const { return *set_; }
    const PlayerAnim* operator->() const { return set_.get(); }
    // The same shared set, not merely equal names.
    bool sameAs(const AnimSet& o) const { return set_ == o.set_; }

   private:
    std::shared_ptr<const PlayerAnim> set_;
  };
  // The body's animation events, forwarded to the battle's victims and the training seats:
  // (event name, attacker group, attacker level, the hit clips).
  using ActionHandle = engine::Signal<const std::string&, int, int, const std::vector<engine::AudioClipPtr>&>;
  using ArrivalHandler = std::function<void(bool isMoveDone)>;
  // The game's damage rule (attacker group, attacker level, defender group, defender level, person). Installed
  // by the data layer's formulas; without one a hit takes no hit points.
  using DamageRule = std::function<double(int attGroup, int attLv, int defGroup, int defLv, bool person)>;
  static inline DamageRule Damage;

  static constexpr const char* ColorPropertyName = "_Black";
  // Patience in a line before the rune-8 bonus, seconds.
  static constexpr float WaitQueueTimeBase = 25;

  ~PlayerBase() override;

 private:
  // The object's navigation agent as last found; a copy (a clone) looks up its own.
  struct AgentCache {
    engine::Handle<engine::NavAgent2D> agent;
    AgentCache() = default;
    AgentCache(const AgentCache&) {}
    AgentCache& operator=(const AgentCache&) { return *this; }
  };
  // The scale X last given to the body, and the body it went to; only SetBodyScaleX writes a body's scale, so a
  // walking frame that faces the same way touches nothing else. A copy (a clone) has given none yet.
  // `watched` is the body the event subscription was made to; `watchedAlive` holds while that subscription's
  // handler exists, which the body's signal drops with the body, so the same side asked again of that body needs
  // no liveness lookup.
  struct BodyScaleMemo {
    engine::Handle<engine::Skeleton> body;
    float x = 0;
    engine::Handle<engine::Skeleton> watched;
    bool watchedAlive = false;
    BodyScaleMemo() = default;
    BodyScaleMemo(const BodyScaleMemo&) {}
    BodyScaleMemo& operator=(const BodyScaleMemo&) { return *this; }
  };

  // The agent of the move StartMove started, while that move lasts: the move's completion handler, which the
  // agent holds, clears it when it goes (the move ended, was replaced or the agent died), so a walking frame
  // reads the agent without a liveness lookup. A copy walks no move.
  struct WalkingAgent {
    engine::NavAgent2D* agent = nullptr;
    unsigned move = 0;  // the number of the last move started
    WalkingAgent() = default;
    WalkingAgent(const WalkingAgent&) {}
    WalkingAgent& operator=(const WalkingAgent&) { return *this; }
  };

  // What a walking frame and the line tasks read every frame comes first, next to the component's own fields:
  // a few cache lines per character, not a dozen spread over a kilobyte.
  WalkingAgent walking_;
  AgentCache navAgent_;
  BodyScaleMemo bodyScale_;

 public:
  engine::Handle<engine::Skeleton> skeletonAnimation;
  AnimSet _playerAnim;
  int FlipY = 1;
  bool _isRun = false;
  bool isQueueFull = false;  // turned away by a full line; cleared on leaving a line or joining one
  bool isAngerCuntDown = false;
  bool isQueueReached = false;
  bool isTailReached = false;
  bool _onReached = false;
  float _waitQueueTime = 0;
  std::string tempActionName;
  engine::Handle<QueueForDoPath> CurrQueuePath;

  // The other fields, in the order the game declares them.
  SoldierRank rank = SoldierRank::Normal;
  float hp = 0;
  bool IsGuideSoldier = false;
  SoldierTreeName CurrentTree = SoldierTreeName::CheckIn;
  float HpMax = 0;
  PlayerType playerType = PlayerType::Player;
  engine::Handle<engine::SkeletonGraphic> skeletonFace, skeletonFace2;
  engine::Handle<engine::Renderer> skeletonMeshRenderer;
  engine::MaterialPropertyBlock mpb;
  AnimSet _playerAnimForward, _playerAnimBack;
  engine::Handle<engine::SortingGroup> sortingGroup;
  ActionHandle PlayerActionHandle;
  int AdvancedState = 0;  // 0 none, 1 with the hall, 2 the hall's ceremony is over, 10 advanced
  engine::Handle<RoomItemBase> AppointFacility;
  engine::Handle<RoomItemBase> AppointBedFacility;
  SoldierSaveState sBean;
  engine::Handle<engine::AudioSource> ASource;
  std::vector<engine::AudioClipPtr> fxNearAtt, fxFarAtt, fxBattle, fxBlock, fxSing;
  engine::AudioClipPtr fxDead, fxLaugh;
  std::vector<engine::AudioClipPtr> fxHit;
  engine::Handle<engine::GameObject> _target;
  ArrivalHandler tempDestinationCallback;

  // Overridable operations, in the game's slot order.
  virtual void DestroySelf();
  virtual void UpdateHpProgress() {}
  virtual void OnReached(bool isMoveDone) = 0;
  virtual void SetTreeEnable(SoldierTreeName /*treeName*/) {}
  virtual void SetPlayerMeme(PlayerMeme /*meme*/, PlayerMeme /*talk*/) {}
  virtual void SetPlayerRank(SoldierRank _rank) { rank = _rank; }
  virtual void SetTreeStep(int /*step*/) {}
  virtual void LoadSoldierSave(const SoldierSaveState& /*state*/) {}
  // None in the base; a soldier answers its record.
  virtual std::optional<SoldierSaveState> GetSoldierSaveState() { return std::nullopt; }

  // Animation. Asking for the name already on track 0 never restarts it.
  void SetSkeletonAnimation(std::string_view actionName, bool loops);
  void SetSkeletonAnimation(PlayerAnimEnum animEnum, bool loops);
  // The first once, then the second looping.
  void SetSkeletonAnimation(PlayerAnimEnum animEnum, PlayerAnimEnum animEnum2);
  // Always restarts the first; tempActionName becomes the second.
  void SetAddSkeletonAnimation(std::string_view actionName1, std::string_view actionName2);
  // A random attack of entry `rank` of the current set; "" when the rank has no entry.
  std::string GetRandomAtt() const;
  void SetPlayerAttack();
  void SetSkeletonSkin(std::string_view skinName);
  void SetAdvanced(int rank);
  void SetSkeletonSpeed(float timeScale);
  void SetSkeletonColor(engine::Color color);
  void SetSkeletonFade(float fade);
  engine::Skeleton* GetSkeleton() const { return skeletonAnimation.get(); }
  void SetSkeletonFlash();

  // Facing. flip.x 2 means a random -1 or 1; flip.y 1 is the forward set, anything else the back set.
  void SetPlayerDir(engine::Vec2 flip, PlayerAnimEnum animEnum);
  void SetPlayerDir2(engine::Vec2 flip);
  void SetSkeletonDir(engine::Vec2 dir) { SetPlayerDir2(dir); }
  void SetPlayerFlipY(int flipY);
  void SetSkeletonFlipX(int filpX);
  // The body's scale X (-1 or 1), as the soldier's save stores it.
  int GetBodyScaleX() const;
  void UpdateDir();
  // Turns as the held seat's (bed's) training data says; needs the room places.
  void SetToFacilityDir();
  void SetToBedFacilityDir();

  // Movement.
  engine::NavAgent2D* NavAgent();
  void SetSpeed(float speed);
  void SetDestination(engine::Vec2 pos, ArrivalHandler callBack, bool _isRun);
  // A move inside a line: always walking, isQueueReached untouched.
  void SetQueuePosition(engine::Vec2 pos, ArrivalHandler callBack);
  bool IsPathComplete() const { return _onReached; }
  void LookAhead() {}

  // Hit points and combat.
  void SetPlayerHp(int _hp);
  float Hp() const { return hp; }
  SoldierRank Rank() const { return rank; }
  bool IsDead() const { return hp <= 0; }
  int GetLv() const;
  int GetPlayerHpMax() const;
  void SetPlayerBeHit(std::string_view animName, int attGroup, int attLv,
                      const std::vector<engine::AudioClipPtr>& fxHit);
  void SetTarget(engine::GameObject* target) { _target = target; }
  // Shoots an arrow at the target; only a soldier can (see ShootArrow).
  void ShootTarget();
  void PlayBattle();
  void PlayBlock();
  void PlaySound(const engine::AudioClipPtr& clip);
  void PlaySound(const std::vector<engine::AudioClipPtr>& clips);
  void SetPlayerLongAttack(PlayerBase* /*target*/) {}
  void SetFacitlityPlayerSynchAction(std::string_view /*actionName*/) {}

  // Queue state; the line itself keeps its members.
  void OnEnqueue(QueueForDoPath* queue);
  void OnDequeue();
  bool IsInQueue() const { return CurrQueuePath.alive(); }
  QueueForDoPath* GetQueue() const { return CurrQueuePath.get(); }
  void UnQueue();
  // First of its line, or true when in none.
  bool IsQueueFirst() const;
  void ResetWaitQueueTime();
  // Called once per frame by the waiting task: counts down while the countdown runs and no tutorial step runs;
  // true once patience is exhausted.
  bool IsWaitQueue();
  // Leaves the line link without the line knowing (the character is going).
  void DropQueueLink();

  // One wake for whoever waits on the line state (isQueueFull, isQueueReached, isAngerCuntDown, CurrQueuePath,
  // _waitQueueTime): fired once, then dropped, at the next write of them through the calls above or the line's,
  // when the character goes, and by WakeQueueWatches. A new watch fires the one it replaces. Whoever writes those
  // fields directly calls QueueChanged after.
  void WatchQueue(std::function<void()> wake);
  bool IsQueueWatched() const { return bool(queueWatch_.wake); }
  void QueueChanged() {
    if (queueWatch_.wake) FireQueueWatch();
  }
  // Fires every watch of this thread (a room or a line went: what a task holds may be gone).
  static void WakeQueueWatches();

  // Seat and bed links (defined with the room places).
  void SetFacility(RoomItemBase* facility);
  RoomItemBase* GetFacility() const { return AppointFacility.get(); }
  void ClearFacility();
  void SetBedFacility(RoomItemBase* facility);
  RoomItemBase* GetBedFacility() const { return AppointBedFacility.get(); }
  void ClearBedFacility();
  bool IsUsedDorm() const { return AppointBedFacility.alive(); }
  RoomItemBase* GetSaveFacility() const;

  // Sorting.
  engine::SortingGroup* GetPlayerSortingGroup() const { return sortingGroup.get(); }
  void SetSortingLayer(int layerId, int orderId);
  void SetSortingLayer(std::string_view layerName, int orderId);
  void SetOrderId(int orderId);

  SoldierTreeName GetCurrentTreeName() const { return CurrentTree; }

 protected:
  PlayerBase() = default;
  PlayerBase(const PlayerBase&) = default;

  void onCreated() override;
  void onStarted() override;
  void onUpdate() override;
  void onDestroyed() override;
  const engine::MethodTable* methodTable() const override;

  // The arrow of a ranged shot; a soldier overrides it with its shoot points and the effect manager.
  virtual void ShootArrow() {}
  // The body's animation events, in the game's order.
  void OnAnimationEvent(const std::string& eventName);

  void onCloned(const engine::CloneMap& map) override;

  // A clone makes its own subscriptions.
  struct OwnConnection {
    engine::Connection c;
    OwnConnection() = default;
    OwnConnection(const OwnConnection&) {}
    OwnConnection& operator=(const OwnConnection&) { return *this; }
  };

 private:
  void ResetFlash();
  void PlayWalkOrRun();
  void StartMove(engine::Vec2 pos, ArrivalHandler callBack, bool isRun);
  void SetBodyScaleX(float x);
  // The watched body, alive, turned to x: asking again changes nothing.
  bool BodyFaces(float x) const;
  // Something the walking frame's facing reads has changed: list the frame again while walking.
  void FacingMayChange();
  void CopySetForFlipY();
  std::string NameOf(PlayerAnimEnum e, bool firstOfPair) const;

  OwnConnection reachedConnection_, eventConnection_;
  // The agent whose turns list the facing frame; a clone watches none.
  struct TurnWatch {
    engine::Connection c;
    engine::Handle<engine::NavAgent2D> agent;
    TurnWatch() = default;
    TurnWatch(const TurnWatch&) {}
    TurnWatch& operator=(const TurnWatch&) { return *this; }
  };
  TurnWatch turnWatch_;

  // A clone watches nothing. `index` is the place in the thread's list of watched characters.
  struct QueueWatch {
    std::function<void()> wake;
    std::size_t index = 0;
    QueueWatch() = default;
    QueueWatch(const QueueWatch&) {}
    QueueWatch& operator=(const QueueWatch&) { return *this; }
  };
  // Leaves the thread's list and hands the wake over, uncalled.
  std::function<void()> TakeQueueWatch();
  void FireQueueWatch();
  QueueWatch queueWatch_;
};

// The enemy's fighters beside its buildings: the boss (`EnemyControl`, a melee actor whose trees are switched by
// name like a soldier's), the stone thrower on a tower (`EnemyLongControl`) and its stone in flight
// (`EnemyStoneControl`). All read their strength from the headquarters level.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "academy/soldiers/PlayerBase.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/kernel/Handle.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Skeleton.h"

namespace engine {
class Image;
}

class EnemyControl : public PlayerBase {
 public:
  EnemyControl() = default;
  EnemyControl(const EnemyControl&) = default;

  // The trees' assets carry this prefix before the tree name ("EnemyFight"): the soldiers' own trees hold the
  // plain names.
  static constexpr const char* TreePrefix = "Enemy";

  std::vector<engine::Handle<engine::BehaviorTree>> bts;
  SoldierTreeName currentTree = SoldierTreeName::Fight;
  engine::Handle<engine::GameObject> hpBack;
  engine::Handle<engine::Image> hpProgress;
  engine::Handle<engine::Skeleton> skeleton_eff_yan;

  void DestroySelf() override;
  void UpdateHpProgress() override;
  void OnReached(bool isMoveDone) override;
  // Enables the trees of that name and disables the others; Fight also shows the health bar.
  void SetTreeEnable(SoldierTreeName tree) override;
  void InitBts();
  bool IsNeedCheckIn() const { return true; }

 protected:
  void onCreated() override;
  void onStarted() override;
  void onCloned(const engine::CloneMap& map) override;
};

class EnemyStoneControl;

class EnemyLongControl : public PlayerBase {
 public:
  EnemyLongControl() = default;
  EnemyLongControl(const EnemyLongControl&) = default;

  engine::Handle<engine::GameObject> followStone, targetPos, preStone;

  // Turns to the target and plays the throw; the stone leaves at the throw frame ("gongji").
  void SetAtt(engine::GameObject& target);
  EnemyStoneControl* SpawnStone();
  void OnReached(bool) override {}

 protected:
  void onStarted() override;
  void onDestroyed() override;
  void onCloned(const engine::CloneMap& map) override;

 private:
  OwnConnection events_;
};

// A stone on a low arc from the thrower's hand to the target, following both; it hits on arrival.
class EnemyStoneControl : public engine::Component {
 public:
  engine::Handle<EnemyLongControl> enemyLongControl;
  float stoneSpeed = 2;  // flight time, seconds
  float stoneHeight = 0.2f;
  std::pair<int, int> GroupLv{2, 1};  // attacker group and level of the hit
  std::vector<engine::AudioClipPtr> fxHit;

  void SetData(engine::GameObject& start, engine::GameObject& target);
  void PlayHitSound();
  bool IsFlying() const { return flying_; }

 protected:
  void onUpdate() override;

 private:
  void Land();
  engine::Handle<engine::GameObject> start_, target_;
  float elapsed_ = 0;
  bool flying_ = false;
};

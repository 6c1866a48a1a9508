// Effects in the world: new decorations, new staff, experience bursts and the arrows soldiers shoot. Every effect
// is a copy of a template set on the manager; copies that are not removed here remove themselves.
#pragma once

#include <functional>
#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Rendering.h"
#include "engine/presentation/Skeleton.h"
#include "engine/values/Vector.h"

class PlayerArrowCtr : public engine::Component {
 public:
  engine::Handle<engine::AudioSource> _audioSource;
  engine::AudioClipPtr fxHitTraining, fxHitEnemy;
  engine::Handle<engine::SpriteRenderer> arrow;    // the landed arrow
  engine::Handle<engine::Skeleton> skeletonArrow;  // the arrow in flight
  float height = 0.2f;
  float speed = 0.15f;
  float _distanceToTarget = 0;
  float _currentTime = 0;
  engine::Vec3 _startPosition{}, _targetPosition{};
  float _height = 0;
  std::function<void()> CallBack;
  bool _isTraining = false;
  std::string sprArrowLv = "sprArrowLv", sprArrowLan = "sprArrowLan";

  // Starts the flight from the arrow's current position.
  void SetData(engine::Vec3 end, int color, bool isTraining);
  // The arc's point at flight time c.
  engine::Vec3 PointAt(float c) const;

 protected:
  void onCreated() override;
  void onCloned(const engine::CloneMap& map) override;

 private:
  engine::Routine Fly();
};

class EffectMgr : public engine::Component {
 public:
  static inline EffectMgr* Instance = nullptr;

  // Templates, set on the manager.
  engine::Handle<engine::GameObject> effPayment, effAddExp, effNewAdorn, effNewAdornSpecial, effNewStaff,
      effNewDressRoom, effGold, effAddExp2, preArrow;
  std::string sprArrowLv = "sprArrowLv", sprArrowLan = "sprArrowLan";

  ~EffectMgr() override;

  // The floating amount 0.5 above `position`, and with isShowGold the gold sparkle 0.7 above it.
  void ShowPayment(double amount, engine::Vec3 position, bool isShowGold);
  // The floating experience 0.65 above `position`.
  void ShowAddExp(double amount, engine::Vec3 position);
  void ShowNewAorn(engine::Vec3 position, bool isSpecial);
  void ShowNewStaff(engine::Vec3 position);
  void ShowNewDressRoom(engine::Vec3 position);
  void ShowAddExpBattle(engine::Vec3 position);
  // color 1: the blue arrow of soldiers above rank 3; isBuild aims one unit above a tower or base.
  PlayerArrowCtr* CreateSoldierArrow(engine::Vec3 start, engine::Vec3 end, int color, bool isTraining, bool isBuild,
                                     std::function<void()> callBack);

 protected:
  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;

 private:
  engine::GameObject* Copy(engine::GameObject* tmpl, engine::Vec3 position);
};

// Flying currency icons: every gain queues a burst of 25 icons that scatter from the middle of the screen and fly
// to the currency's HUD counter, with a label of the amount. A waiting request absorbs later gains of its type;
// one burst starts every 0.8 s at most, in request order. Also the new-soldier trail and the arrival bursts.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "data/economy/GameServices.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/values/Vector.h"

// The HUD's counters the icons fly to (MenuPanel's IconCoinsEndPos ...); the HUD installs it.
class IFlyIconTargets {
 public:
  virtual ~IFlyIconTargets() = default;
  // The counter of a type (Coin and Exp: the coin counter); null while there is none.
  virtual engine::GameObject* EndPos(IconType type) const = 0;
};

class UIEffectMgr : public engine::Component {
 public:
  struct FlyIconList {
    IconType Type;
    std::int64_t AddValue;
  };

  static UIEffectMgr* Instance;
  static inline std::optional<FlyIconList> tempFlyIcon;  // the request being played
  static constexpr int IconsPerBurst = 25;
  static constexpr double BurstInterval = 0.8;

  engine::Handle<engine::GameObject> preIconFlyFlashBack, preNewSoldierBack;
  engine::Handle<engine::GameObject> iconFlyCoins, iconFlyGems, iconFlyHonors, iconFlyRuner, iconFlySolderSoul;
  engine::Handle<engine::GameObject> effCoin, effHonor, effGem, effTujian, effRune;
  engine::Handle<engine::GameObject> preFlyIconCtr;
  engine::Handle<engine::GameObject> effNewSoldierTrail;

  ~UIEffectMgr() override;

  static void InstallTargets(const IFlyIconTargets* targets);
  static void FlyIcon(IconType type, std::int64_t amount);
  static void SpawnFlyIcon(IconType type, std::int64_t amount);
  static void SpawnResAddEff(IconType type, engine::Vec3 position);
  void ShowNewSoldierTrail();

  const std::deque<FlyIconList>& Queue() const { return _flyIconLists; }
  bool IsPlayAction() const { return _isPlayAction; }

 protected:
  void onCreated() override;
  void onStarted() override;
  void onLateUpdate() override;
  void onDestroyed() override;
  const engine::MethodTable* methodTable() const override;

 private:
  // Answers the data layer's flying-icon service while the manager lives.
  struct Service : IFlyIconService {
    void FlyIcon(IconType type, std::int64_t amount) override { UIEffectMgr::FlyIcon(type, amount); }
  } service_;
  void Deactivate() { _isPlayAction = false; }
  void AutoDisableNewSoldierTrail();
  void Spawn(IconType type, std::int64_t amount);
  std::deque<FlyIconList> _flyIconLists;
  bool _isPlayAction = false;
};

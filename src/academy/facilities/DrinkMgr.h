// The tavern: gathers drink money in 60-second steps of play time while no tutorial step runs; a tap collects it
// when the coin bubble shows and opens the tavern window otherwise. The uncollected money goes into every full save
// under "DrinkEarning" and is there again at the next start.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Input.h"

class DrinkMgr : public engine::Component, public engine::TapHandler {
 public:
  static inline DrinkMgr* Instance = nullptr;
  static constexpr float IncomeSeconds = 60;
  static constexpr const char* EarningKey = "DrinkEarning";

  int buildId = 13;
  engine::Handle<engine::GameObject> iGetGold;    // the coin bubble
  engine::Handle<engine::GameObject> camLookPos;  // camera focus point

  ~DrinkMgr() override;

  engine::GameObject* CamLookPos() const { return camLookPos.get(); }
  double Earning() const { return _earning; }
  float Timer() const { return _timer; }

  // One income step: the bubble shows and the tavern's facility income is added.
  void AddEarning();
  void SetCamLook();
  void onTap() override;

 protected:
  void onCreated() override;
  void onStarted() override;
  void onUpdate() override;
  void onDestroyed() override;

 private:
  void StoreEarning() const;

  float _timer = 0;
  double _earning = 0;
};

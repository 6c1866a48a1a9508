// The holy-water fountain: once its tutorial step is done it fills with runes every second of play, up to the cap
// of its level; the collect button shows once a minute's production has gathered. The earning goes into every full
// save, and when the scene ends, under "HolyWaterEarning"; an upgrade caps it at the new level's limit. Built during
// play, it takes its first level's rate and cap at once.
#pragma once

#include "data/economy/ChangeNotify.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Input.h"
#include "engine/ui/Ui.h"

class HolyWaterMgr : public engine::Component, public engine::TapHandler {
 public:
  static constexpr const char* EarningKey = "HolyWaterEarning";
  static constexpr const char* GuideKey = "GuideHolywater";
  static constexpr double BarSeconds = 0.2;

  static HolyWaterMgr* Instance() { return instance_; }

  int buildId = 28;
  engine::Handle<engine::GameObject> iGetRewarde;  // the collect button
  engine::Handle<engine::Image> imgProgress;
  engine::Handle<engine::Text> tValue;
  engine::Handle<engine::GameObject> camLookPos;

  ~HolyWaterMgr() override;

  engine::GameObject* CamLookPos() const { return camLookPos.get(); }
  float Earning() const { return _earning; }
  float CurrRunesValue() const { return _currRunesValue; }
  float ResultNumMax() const { return _resultNumMax; }
  int GetBuildLv() const;

  // One step: a second's share of the production per minute, capped; the tutorial fills it to 100 at once.
  void AddEarning(bool isGuide);
  // Collects the whole runes; the fraction is dropped.
  void ClickGetRewarde();
  void SetCamLook();
  void onTap() override;

 protected:
  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;
  const engine::MethodTable* methodTable() const override;

 private:
  static inline HolyWaterMgr* instance_ = nullptr;
  static bool GuideDone();
  void OnTimer();
  void ReadLevel();
  // The stored earning; another kind or a value that is no amount is kept aside and the fountain starts empty.
  static float StoredEarning();
  void TweenBar();
  float Ratio() const;
  void StoreEarning();
  void WriteEarning() const;
  void OnUpgrade();
  void OnBuilt();
  void ShowEarning();

  float _earning = 0;
  float _currRunesValue = 0;
  float _resultNumMax = 0;
};

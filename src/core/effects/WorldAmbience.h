// Scene objects of the game scene that make the academy look alive and report on it: the waiting-line collector
// and paid-gold report, the opening-sequence switch, drifting clouds, touch marks and timed self-removal.
#pragma once

#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/presentation/Timeline.h"

// A waiting line as the game scene counts it; the queue along a path implements it.
class WaitingLine : public engine::Component {
 public:
  virtual int GetQueueCount() const = 0;
};

class GameSceneMgr : public engine::Component {
 public:
  static inline GameSceneMgr* Instance = nullptr;
  // Every waiting line below this object, found when it starts.
  static inline std::vector<engine::Handle<WaitingLine>> AllQueue;
  // Gold paid by soldiers since the last report; lives for the whole run.
  static inline double TotalPayIncome = 0;
  static constexpr double ReportSeconds = 300;

  ~GameSceneMgr() override;
  static int GetAllQueueCount();
  // Sends the paid gold when there is any, then starts counting again.
  void Report();

 protected:
  void onCreated() override;
  void onStarted() override;
  void onFocus(bool hasFocus) override;
  void onDestroyed() override;
  const engine::MethodTable* methodTable() const override;
};

class OpeningAnimMgr : public engine::Component {
 public:
  // The soldier spawner waits while it is set; the game never plays the sequence.
  static inline bool IsRunOpeningAnim = false;
  engine::Handle<engine::Timeline> timeline;

 protected:
  void onStarted() override;
};

class CloudManager : public engine::Component {
 public:
  float speed = 1;  // world units per second
  // A cloud that has drifted below this x re-enters at its opposite.
  static constexpr float Edge = 45;

 protected:
  void onUpdate() override;
};

class ClickScreenMgr : public engine::Component {
 public:
  static constexpr int PoolSize = 10;
  static constexpr double MarkSeconds = 1;
  // The interface camera's canvas space; without it no mark is shown.
  engine::Handle<engine::GameObject> mCamera;
  engine::Handle<engine::GameObject> effClick;
  std::vector<engine::Handle<engine::GameObject>> effList;

 protected:
  void onStarted() override;
  void onUpdate() override;

 private:
  engine::Routine ShowMark();
};

class AutoDestroy : public engine::Component {
 public:
  float destroyTime = 2;

 protected:
  void onStarted() override;
};

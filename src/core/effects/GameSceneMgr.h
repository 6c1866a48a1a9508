// The game scene's report object: it collects the waiting lines below it and reports the gold soldiers paid,
// every 300 s and when the game loses focus.
#pragma once

#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"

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
  // Gold paid by soldiers since the game began: kept under PaidGoldKey with every full save, so a restart
  // continues it from the last completed save, as it does the gold.
  static constexpr const char* PaidGoldKey = "TotalPaidGold";
  static double TotalPaid() { return paidReported_ + TotalPayIncome; }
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

 private:
  // The part of TotalPaid already folded out of TotalPayIncome by a report.
  static inline double paidReported_ = 0;
};

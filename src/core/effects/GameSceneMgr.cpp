/*
 * Counts the gold soldiers pay in a static that outlives the scene, sends it in batches and stores
 * the running total with each full save. The total is always the reported part plus the unreported
 * part, and a report only moves gold from one to the other.
 */
#include "core/effects/GameSceneMgr.h"

#include "bridge/OrvMgr.h"
#include "data/economy/DatasManager.h"
#include "data/records/FullSave.h"
#include "data/records/StoredValues.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/store/Prefs.h"
#include "engine/values/Json.h"

// Repeats the removal for an object deleted without onDestroyed, since the writer is registered
// under this address.
GameSceneMgr::~GameSceneMgr() {
  FullSave::RemoveWriter(this);
  if (Instance == this) Instance = nullptr;
}

const engine::MethodTable* GameSceneMgr::methodTable() const {
  static const auto table = engine::MethodTable::of<GameSceneMgr>({{"Report", &GameSceneMgr::Report}});
  return &table;
}

void GameSceneMgr::onCreated() {
  Instance = this;
  AllQueue.clear();
  // Damaged or out-of-range text is kept aside and corrected.
  const double stored = BeanStore::StoredAmount(PaidGoldKey);
  // What this process has not reported yet was part of the stored total when it was saved.
  paidReported_ = stored - TotalPayIncome;
  FullSave::AddWriter(
      this, [] { engine::Prefs::current().setString(PaidGoldKey, engine::json::generalNumber(TotalPaid())); });
}

void GameSceneMgr::onDestroyed() {
  FullSave::RemoveWriter(this);
  // A newer manager may already own Instance and the queue; then both are left alone.
  if (Instance != this) return;
  Instance = nullptr;
  AllQueue.clear();
}

void GameSceneMgr::onStarted() {
  AllQueue.clear();
  for (auto* line : gameObject()->getComponentsInChildren<WaitingLine>()) AllQueue.emplace_back(line);
  if (DatasManager::CurrentScene == 1) OrvMgr::Event_UserSetOnce(UserSetOnce::first_map1_date, std::nullopt);
  invokeRepeating("Report", ReportSeconds, ReportSeconds);
}

// Reports early because the game may not come back from the background.
void GameSceneMgr::onFocus(bool hasFocus) {
  if (!hasFocus) Report();
}

void GameSceneMgr::Report() {
  // Skips empty reports, as the timer also fires when nobody paid.
  if (TotalPayIncome == 0) return;
  OrvMgr::Event_coin_get(ResType::course, TotalPayIncome, AdsPage::None);
  paidReported_ += TotalPayIncome;
  TotalPayIncome = 0;
}

int GameSceneMgr::GetAllQueueCount() {
  int n = 0;
  // Lines destroyed since the start leave empty handles, which count as zero.
  for (auto& line : AllQueue)
    if (auto* l = line.get()) n += l->GetQueueCount();
  return n;
}

#include "core/effects/GameSceneMgr.h"

#include "bridge/OrvMgr.h"
#include "data/economy/DatasManager.h"
#include "data/records/FullSave.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/store/Prefs.h"
#include "engine/values/Json.h"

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
  auto& prefs = engine::Prefs::current();
  const std::string text = prefs.getString(PaidGoldKey, "0");
  double stored = 0;
  if (auto v = engine::json::parseDouble(text)) {
    stored = *v;
  } else {
    std::string message = "\"";
    message.append(PaidGoldKey).append("\" holds \"").append(text).append("\", which is no number; counted from 0");
    engine::Log::warning(message);
  }
  // What this process has not reported yet was part of the stored total when it was saved.
  paidReported_ = stored - TotalPayIncome;
  FullSave::AddWriter(
      this, [] { engine::Prefs::current().setString(PaidGoldKey, engine::json::generalNumber(TotalPaid())); });
}

void GameSceneMgr::onDestroyed() {
  FullSave::RemoveWriter(this);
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

void GameSceneMgr::onFocus(bool hasFocus) {
  if (!hasFocus) Report();
}

void GameSceneMgr::Report() {
  if (TotalPayIncome == 0) return;
  OrvMgr::Event_coin_get(ResType::course, TotalPayIncome, AdsPage::None);
  paidReported_ += TotalPayIncome;
  TotalPayIncome = 0;
}

int GameSceneMgr::GetAllQueueCount() {
  int n = 0;
  for (auto& line : AllQueue)
    if (auto* l = line.get()) n += l->GetQueueCount();
  return n;
}

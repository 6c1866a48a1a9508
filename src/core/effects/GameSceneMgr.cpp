#include "core/effects/GameSceneMgr.h"

#include "bridge/OrvMgr.h"
#include "data/economy/DatasManager.h"
#include "engine/kernel/GameObject.h"

GameSceneMgr::~GameSceneMgr() {
  if (Instance == this) Instance = nullptr;
}

const engine::MethodTable* GameSceneMgr::methodTable() const {
  static const auto table = engine::MethodTable::of<GameSceneMgr>({{"Report", &GameSceneMgr::Report}});
  return &table;
}

void GameSceneMgr::onCreated() {
  Instance = this;
  AllQueue.clear();
}

void GameSceneMgr::onDestroyed() {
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
  TotalPayIncome = 0;
}

int GameSceneMgr::GetAllQueueCount() {
  int n = 0;
  for (auto& line : AllQueue)
    if (auto* l = line.get()) n += l->GetQueueCount();
  return n;
}

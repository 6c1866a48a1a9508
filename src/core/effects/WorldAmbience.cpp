/*
 * Keeps a list of the waiting lines found below the scene object and a running total of paid gold,
 * which goes out as an event every 300 seconds and on loss of focus, and runs small per-frame
 * effects. The total is static and outlives its component, while the list is rebuilt at start and
 * emptied on destruction. Handles are resolved before use because the objects behind them can be
 * destroyed first.
 */
#include "core/effects/WorldAmbience.h"

#include "data/economy/DatasManager.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Input.h"
#include "bridge/OrvMgr.h"
#include "engine/kernel/Templates.h"
#include "engine/kernel/Time.h"
#include "engine/ui/Ui.h"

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
  // A newer manager may already have taken Instance; leaving early keeps the older one's teardown
  // from clearing the newer one's list.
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
  // A period without payments sends nothing, and the reset after sending keeps the timer and the
  // loss of focus from reporting the same gold twice.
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

void OpeningAnimMgr::onStarted() {
  IsRunOpeningAnim = false;
  if (auto* t = timeline.get()) t->gameObject()->setActive(false);
}

void CloudManager::onUpdate() {
  auto* self = gameObject();
  const float dt = engine::Time::deltaTime();
  for (int i = 0; i < self->childCount(); ++i) {
    auto& t = self->child(i)->transform();
    t.setPosition(t.position() + t.right() * (-speed * dt));
    auto p = t.position();
    // Only x is replaced, so a cloud at -45.2 re-enters at 45 with its height and depth kept.
    if (p.x < -Edge) t.setPosition({Edge, p.y, p.z});
  }
}

void ClickScreenMgr::onStarted() {
  auto* tmpl = effClick.get();
  if (!tmpl) return;
  for (int i = 0; i < PoolSize; ++i) {
    auto* copy = engine::instantiate(*tmpl, tmpl->parent());
    copy->setActive(false);
    effList.emplace_back(copy);
  }
}

void ClickScreenMgr::onUpdate() {
  if (engine::Input::mouseButtonDown(0)) startRoutine(ShowMark());
}

engine::Routine ClickScreenMgr::ShowMark() {
  if (!mCamera || !effClick) co_return;
  engine::GameObject* mark = nullptr;
  for (auto& e : effList)
    if (auto* o = e.get(); o && !o->activeSelf()) {
      mark = o;
      break;
    }
  // When ten pooled marks are all showing, an eleventh press adds a copy, which then stays in the
  // pool for reuse.
  if (!mark) {
    auto* tmpl = effClick.get();
    mark = engine::instantiate(*tmpl, tmpl->parent());
    effList.emplace_back(mark);
  }
  mark->setActive(true);
  if (auto* rect = mark->getComponent<engine::RectTransform>())
    if (auto* parent = rect->parentRect())
      rect->anchoredPosition = parent->screenToLocal(engine::Input::mousePosition());
  engine::Handle<engine::GameObject> shown(mark);
  co_await engine::wait(MarkSeconds);
  if (auto* o = shown.get()) o->setActive(false);
}

void AutoDestroy::onStarted() { engine::destroy(gameObject(), destroyTime); }

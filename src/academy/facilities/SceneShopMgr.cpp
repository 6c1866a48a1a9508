/*
 * Runs the shared countdown for a reward that is taken in another window. A tap either opens that
 * window with GetRewarde as its completion action or, while the countdown runs, shows a tip with
 * the time left. Opening the window alone does not restart anything, so a draw left unfinished
 * keeps the carriage ready.
 */
#include "academy/facilities/SceneShopMgr.h"

#include "academy/build/BuildMgr.h"
#include "academy/scene/FacilityServices.h"
#include "core/windows/GameTips.h"
#include "core/windows/WindowNames.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/tables/DataCarriage.h"
#include "engine/kernel/Clock.h"
#include "engine/values/Format.h"

namespace {
// The search goes on behind the inserted text, so a replacement that contains `what` is not
// replaced again.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}
}  // namespace

SceneShopMgr::~SceneShopMgr() {
  if (Instance == this) Instance = nullptr;
}

void SceneShopMgr::onCreated() { Instance = this; }

void SceneShopMgr::onDestroyed() {
  RewardCountdown::onDestroyed();
  if (Instance == this) Instance = nullptr;
}

// Read from the table at each call, so a restart uses the interval of that moment.
int SceneShopMgr::IntervalMinutes() const {
  auto* carriages = DatasManager::GetUserData<DataCarriage>();
  return carriages ? carriages->GetCarriageTimeInterval(CarriageGroup) : 0;
}

std::string SceneShopMgr::CountdownText(engine::TimeSpan span) const { return FormatCountdown(span, false); }

void SceneShopMgr::GetRewarde() {
  Restart();
  StoreNextReady(true);
}

void SceneShopMgr::onTap() {
  if (BuildMgr::IsCantClick()) return;
  if (_canGetRewarde) {
    // The callback holds a handle instead of `this`, so that it does nothing if the carriage is
    // gone when the draw completes.
    engine::Handle<SceneShopMgr> self(this);
    FacilityServices::ShowWindow(WindowNames::MySteryStoreWindow, [self] {
      if (auto* shop = self.get()) shop->GetRewarde();
    });
    GameServices::PlayEffect("clickbtn");
    return;
  }
  // Taken afresh, as the span of the last heartbeat may be out of date.
  _span = _dtGetRewarde - engine::Clock::now();
  std::string text = GameServices::GetLanguage("key_notenoughtitme");
  ReplaceAll(text, "{0}", CountdownText(_span));
  GameTips::ShowGameTips("", text, TitleIconEnum::NONE, InfoIconEnum::NONE);
  GameServices::PlayEffect("clickError");
}

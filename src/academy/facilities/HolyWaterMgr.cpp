/*
 * Fills a fountain with runes once a second after its guide is done, up to a limit set by its
 * level. ReadLevel supplies the rate and the limit, AddEarning raises _earning, and ShowEarning
 * brings the label and bar in line with it. A build or upgrade notification reads the level again.
 * Collecting empties the fountain and pays the runes; the amount is also written by each full save
 * and at destruction.
 */
#include "academy/facilities/HolyWaterMgr.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "academy/build/BuildMgr.h"
#include "academy/scene/AcademyServices.h"
#include "bridge/OrvMgr.h"
#include "core/effects/UIEffectMgr.h"
#include "core/effects/ZoomInOut.h"
#include "core/windows/Openers.h"
#include "core/windows/WindowNames.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "data/records/FullSave.h"
#include "data/records/StoredValues.h"
#include "engine/kernel/Log.h"
#include "engine/presentation/TweenKinds.h"
#include "engine/store/Prefs.h"
#include "engine/values/Format.h"

HolyWaterMgr::~HolyWaterMgr() {
  if (instance_ == this) instance_ = nullptr;
}

void HolyWaterMgr::onCreated() { instance_ = this; }

bool HolyWaterMgr::GuideDone() { return engine::Prefs::current().getInt(GuideKey, 0) != 0; }

int HolyWaterMgr::GetBuildLv() const {
  auto* chapter = DatasManager::GetUserData<BeanChapter>();
  return chapter ? chapter->GetBuilderLevel(buildId) : 0;
}

void HolyWaterMgr::ReadLevel() {
  auto* builder = DatasManager::GetUserData<DataBuilder>();
  // Without the building table the previous rate and limit stay in force.
  if (!builder) return;
  const int level = GetBuildLv();
  _currRunesValue = float(builder->SpecialBuildGetNumber(buildId, level));
  _resultNumMax = float(builder->SpecialBuildGetNumberMax(buildId, level));
}

// A level without a cap (the fountain not built) shows an empty bar.
float HolyWaterMgr::Ratio() const { return _resultNumMax > 0 ? _earning / _resultNumMax : 0; }

void HolyWaterMgr::TweenBar() {
  auto* bar = imgProgress.get();
  if (!bar) return;
  // A new tween replaces the running one; otherwise the one-second ticks could leave several
  // tweens pulling the same bar to different fills.
  engine::Tweens::killTarget(bar);
  engine::tweenFill(*bar, Ratio(), BarSeconds).ease(engine::Ease::Linear);
}

float HolyWaterMgr::StoredEarning() {
  auto& prefs = engine::Prefs::current();
  auto it = prefs.entries().find(EarningKey);
  if (it == prefs.entries().end()) return 0;
  // The pointer is null when the entry holds another type, which also selects the message below. A
  // float must still pass the range test, so NaN, infinity and negative amounts are refused.
  const auto* f = std::get_if<float>(&it->second);
  if (f && std::isfinite(*f) && *f >= 0 && *f <= BeanStore::MaxAmount) return *f;
  BeanStore::KeepAside(EarningKey, it->second, f ? "the earning is not an amount from 0 up" : "it holds no float",
                       "the fountain starts empty");
  // Writing a valid 0 over the bad entry lets the next start read it normally.
  prefs.setFloat(EarningKey, 0);
  return 0;
}

void HolyWaterMgr::onStarted() {
  _earning = StoredEarning();
  ReadLevel();
  TweenBar();
  if (auto* button = iGetRewarde.get()) button->setActive(GuideDone() && _earning > _currRunesValue);
  ChangeNotify::DataModifyHandleSingle().connect(this, [this](ChangeNotifys kind) {
    if (kind == ChangeNotifys::UpgradeWater) OnUpgrade();
    if (kind == ChangeNotifys::BuilderBuild) OnBuilt();
  });
  ChangeNotify::DataModifyHandleByIntArray().connect(this, [this](ChangeNotifys kind, const std::vector<int>&) {
    if (kind == ChangeNotifys::BuilderBuild) OnBuilt();
  });
  FullSave::AddWriter(this, [this] { WriteEarning(); });
  // The timer calls OnTimer by name, so the string must match the method table; the first tick has
  // no delay.
  invokeRepeating("OnTimer", 0, 1);
}

void HolyWaterMgr::OnUpgrade() {
  ReadLevel();
  // The tutorial's fill may lie above the new limit: a fountain never holds more than its level allows.
  if (_earning > _resultNumMax) {
    _earning = std::max(0.0f, _resultNumMax);
    ShowEarning();
  } else {
    TweenBar();
  }
}

// A fountain built during play fills at its first level's rate at once, not from the next start on; its earning
// is left as it is.
void HolyWaterMgr::OnBuilt() {
  ReadLevel();
  TweenBar();
}

void HolyWaterMgr::ShowEarning() {
  if (auto* label = tValue.get()) label->text = engine::format("+{0}", engine::truncateToInt64(_earning));
  TweenBar();
}

const engine::MethodTable* HolyWaterMgr::methodTable() const {
  static const auto table = engine::MethodTable::of<HolyWaterMgr>({{"OnTimer", &HolyWaterMgr::OnTimer}});
  return &table;
}

void HolyWaterMgr::OnTimer() {
  if (GuideDone()) AddEarning(false);
}

void HolyWaterMgr::AddEarning(bool isGuide) {
  if (isGuide) {
    // The tutorial's amount is fixed and ignores the level's limit; the first ordinary tick
    // afterwards cuts it down to that limit.
    _earning = 100;
    if (auto* bar = imgProgress.get()) bar->setFillAmount(1);
  } else {
    // The rate is per minute and the tick per second: a rate of 30 adds 0.5 a tick. At the limit
    // the sum stops growing.
    _earning = std::min(_earning + _currRunesValue / 60, _resultNumMax);
  }
  ShowEarning();
  // The button appears once a full minute's rate is held, after 60 ticks from empty unless the
  // limit is lower.
  if (auto* button = iGetRewarde.get(); button && !button->activeSelf() && _earning >= _currRunesValue)
    button->setActive(true);
}

void HolyWaterMgr::ClickGetRewarde() {
  if (auto* button = iGetRewarde.get()) button->setActive(false);
  // Only whole runes are paid, and the fraction is dropped with the reset: 12.9 pays 12 and leaves
  // 0.
  const auto amount = engine::truncateToInt64(_earning);
  // The reset must come before the save, whose writer stores _earning; the old amount would
  // otherwise overwrite the 0 and be paid a second time.
  _earning = 0;
  // The emptied fountain is stored with the runes in one full save, so a restart never pays them again.
  engine::Prefs::current().setFloat(EarningKey, 0);
  DatasManager::SetPlayerRunes(DatasManager::PlayerRunes() + double(amount));
  if (DatasManager::Instance) DatasManager::Instance->SaveBeanEntity();
  OrvMgr::Event_rune_get(ResType::fountain, double(amount));
  UIEffectMgr::FlyIcon(IconType::Rune, amount);
  if (auto* bar = imgProgress.get()) {
    // A tween still running would pull the bar away from the 0 set next.
    engine::Tweens::killTarget(bar);
    bar->setFillAmount(0);
  }
  GuideServices::SendEvent("ClickHolywater");
}

void HolyWaterMgr::SetCamLook() {
  auto* target = camLookPos.get();
  auto* zoom = ZoomInOut::Instance;
  if (!target || !zoom) return;
  zoom->FocusTargetWithScale(target->transform(), (zoom->GetCameraMinSize() + zoom->GetCameraMaxSize()) / 2);
}

void HolyWaterMgr::onTap() {
  if (BuildMgr::IsCantClick() || engine::Prefs::current().getInt(GuideKey, 0) != 1) return;
  AcademyServices::ShowWindow(WindowNames::SpecialWindow, SpecialArgs({.build = buildId}));
  GameServices::PlayEffect("clickbtn");
}

void HolyWaterMgr::WriteEarning() const { engine::Prefs::current().setFloat(EarningKey, _earning); }

void HolyWaterMgr::StoreEarning() {
  auto& prefs = engine::Prefs::current();
  // The value enters the preferences before the save is tried, so a failed save loses only the
  // disk write. The error is caught here because this runs during destruction.
  WriteEarning();
  try {
    prefs.save();
  } catch (const engine::PrefsError& e) {
    engine::Log::error(e.what());  // the write stays pending for the next save
  }
}

void HolyWaterMgr::onDestroyed() {
  // The writer captures this component, so it must be gone before the component is; the last
  // amount is then stored directly.
  FullSave::RemoveWriter(this);
  StoreEarning();
  ChangeNotify::DataModifyHandleSingle().disconnect(this);
  ChangeNotify::DataModifyHandleByIntArray().disconnect(this);
  if (instance_ == this) instance_ = nullptr;
}

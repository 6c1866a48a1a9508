/*
 * Owns the loaded tables and save records and routes currency changes through them. Creation
 * installs this object as the source for the table, player-state and bridge hooks; LoadEntity then
 * replaces both sets and announces the balances again. Each currency setter compares with the old
 * balance, stores the new one and raises its notification last, so listeners read the stored
 * value. Teardown clears the caches, the sets and the hooks.
 */
#include "data/economy/DatasManager.h"

#include <stdexcept>

#include "bridge/OrvMgr.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanShop.h"
#include "data/records/StaticStringData.h"
#include "data/records/StoredValues.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/Log.h"
#include "engine/store/Prefs.h"

DatasManager* DatasManager::Instance = nullptr;

namespace {
// An empty function means no checker is installed, and CheckMainTask then falls back to
// MainTaskProgress.
std::function<void(MainTaskType)>& mainTaskChecker() {
  static std::function<void(MainTaskType)> f;
  return f;
}
}  // namespace

// Uninstall may already have run through onDestroyed; its check on Instance makes the second call
// do nothing.
DatasManager::~DatasManager() { Uninstall(); }

void DatasManager::onCreated() {
  Instance = this;
  CurrentSceneSource::Install(&sources_);
  PlayerState::Install(&sources_);
  BridgeServices::InstallProfile(&sources_);
  // The table-cell converters are part of the JSON reader itself; nothing to register.
  auto& prefs = engine::Prefs::current();
  // The flag makes this run once per store: the start time is written on the first launch and
  // later launches leave it alone.
  if (prefs.getInt(StaticStringData::FirstEnterGame, 0) == 0) {
    prefs.setInt(StaticStringData::FirstEnterGame, 1);
    prefs.setString("FirstInGame", engine::Clock::now().toTickText());
    prefs.save();
  }
  CurrentScene = prefs.getInt(StaticStringData::PlayerInSceneGroup, 1);
}

void DatasManager::onDestroyed() { Uninstall(); }

void DatasManager::Uninstall() {
  // Only the current instance may clear the shared hooks. If a newer manager has taken over
  // Instance, destroying the older one must not remove the newer one's sources.
  if (Instance != this) return;
  ClearMainTaskCache();
  // Records first: they point into nothing of the tables, but their defaults were read from them.
  beanEntity_.reset();
  dataEntity_.reset();
  CurrentSceneSource::Install(nullptr);
  PlayerState::Install(nullptr);
  BridgeServices::InstallProfile(nullptr);
  Instance = nullptr;
}

bool DatasManager::Sources::IsNoAds() const {
  // Without a loaded shop record the answer is false, so adverts count as not removed.
  BeanShop* shop = GetUserData<BeanShop>();
  return shop && shop->IsNoAds();
}

void DatasManager::Sources::AddTodayWatchAd() {
  if (BeanPlayerInfo* info = GetUserData<BeanPlayerInfo>())
    info->SetTotalTodayWatchAdCount(info->TotalTodayWatchAdCount() + 1);
}

// The chapter is recorded before anything is built, so a constructor that throws leaves
// CurrentScene at the new chapter with one or both sets empty.
void DatasManager::LoadEntity(int chapter) {
  auto& prefs = engine::Prefs::current();
  if (chapter != CurrentScene) {
    CurrentScene = chapter;
    prefs.setInt(StaticStringData::PlayerInSceneGroup, chapter);
  }
  // The caches point into the sets released next, so they must be cleared first.
  ClearMainTaskCache();
  beanEntity_.reset();
  dataEntity_.reset();
  // Tables come before records, because record defaults are read from the tables. The resets above
  // also free the old sets before the new ones are built, so the two never exist side by side.
  dataEntity_ = std::make_unique<::DataEntity>(chapter);
  beanEntity_ = std::make_unique<::BeanEntity>(chapter);

  // Listeners and analytics see the loaded values; nothing changes, so no sound and no gained or spent amount.
  SetPlayerGems(PlayerGems());
  SetPlayerGold(PlayerGold());
  SetPlayerHonor(PlayerHonor());
  SetPlayerRunes(PlayerRunes());
  SetPlayerSoliderSoul(PlayerSoliderSoul());
  prefs.save();
}

void DatasManager::SaveBeanEntity() {
  if (beanEntity_) beanEntity_->Save();
}

void DatasManager::SaveBeanEntityInBackground() {
  if (beanEntity_) beanEntity_->SaveInBackground();
}

int DatasManager::PlayerUnlockScene() {
  return engine::Prefs::current().getInt(StaticStringData::PlayerUnLockScene, 1);
}

void DatasManager::SetPlayerUnlockScene(int chapter) {
  engine::Prefs::current().setInt(StaticStringData::PlayerUnLockScene, chapter);
}

engine::DateTime DatasManager::FirstInGame() {
  // minValue marks a time not read yet; any other value is returned without touching the store.
  if (firstInGame_ == engine::DateTime::minValue()) {
    // Unreadable text or a time beyond the clock's slack is kept aside; the first start then reads as unset or now.
    const engine::DateTime now = engine::Clock::now();
    firstInGame_ = BeanStore::StoredTicks(
        "FirstInGame", {.ifAbsent = {}, .ifUnreadable = {}, .latest = now + BeanStore::ClockSlack, .ifLater = now});
  }
  return firstInGame_;
}

void DatasManager::SetFirstInGame(engine::DateTime t) {
  auto& prefs = engine::Prefs::current();
  prefs.setString("FirstInGame", t.toTickText());
  prefs.save();
}

void DatasManager::CheckMainTask(MainTaskType type) {
  // An installed checker replaces the built-in rules rather than running beside them.
  if (auto& f = mainTaskChecker()) {
    f(type);
  } else {
    MainTaskProgress(type);
  }
}

void DatasManager::SetMainTaskChecker(std::function<void(MainTaskType)> checker) {
  mainTaskChecker() = std::move(checker);
}

BeanChapter* DatasManager::Chapter() { return ::BeanEntity::GetBean<BeanChapter>(); }

// The currency name only feeds the error text. Reads tolerate a missing chapter and give 0, but a
// write would be lost, so it throws.
BeanChapter& DatasManager::RequireChapter(const char* currency) {
  BeanChapter* c = Chapter();
  if (!c) throw std::logic_error(std::string(currency) + " set before a chapter was loaded");
  return *c;
}

// ---- currencies ----

double DatasManager::PlayerGold() {
  BeanChapter* c = Chapter();
  return c ? c->GetPlayerGolds() : 0;
}

void DatasManager::SetPlayerGold(double v) {
  BeanChapter& c = RequireChapter("PlayerGold");
  // The order matters: after the store below, the check would see the new balance instead.
  CheckMainTask(MainTaskType::InComes);  // judges the gold held before this change
  // Must run while the record still holds the old balance. Going from 100 to 150 adds 50; going
  // from 150 to 120 adds nothing, and neither does setting the same value again on load.
  if (v > c.GetPlayerGolds()) goldEarned_ += v - c.GetPlayerGolds();
  c.SetPlayerGolds(v);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::GoldChange);
}

double DatasManager::PlayerHonor() {
  BeanChapter* c = Chapter();
  return c ? c->GetPlayerHonors() : 0;
}

void DatasManager::SetPlayerHonor(double v) {
  BeanChapter& c = RequireChapter("PlayerHonor");
  // Compared before the store, since afterwards the old amount is gone. Only a rise plays the
  // sound.
  if (v > c.GetPlayerHonors()) GameServices::PlayEffect("ui_crystal");
  c.SetPlayerHonors(v);
  OrvMgr::OnEventHonor(v);
  // Unlike gold, honor is checked after the store, so the task is judged on the new amount.
  CheckMainTask(MainTaskType::GetHonors);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::HonorChange);
}

namespace {
// The shared steps of gems, soldier soul and runes: sound and counter on a change, then the stored value.
void ReportAmountChange(double old, double v, const char* sound, UserAdd gained, UserAdd spent) {
  // Moving from 10 to 25 plays the sound and reports 15 gained; from 10 to 4 reports 6 spent
  // silently; an equal value reports nothing, which keeps the announcement on load quiet. Both
  // amounts are passed on as positive numbers.
  if (v > old) {
    GameServices::PlayEffect(sound);
    OrvMgr::Event_UserAdd(gained, v - old);
  } else if (v < old) {
    OrvMgr::Event_UserAdd(spent, old - v);
  }
}
}  // namespace

double DatasManager::PlayerSoliderSoul() {
  BeanChapter* c = Chapter();
  return c ? c->GetPlayerSoliderSoul() : 0;
}

void DatasManager::SetPlayerSoliderSoul(double v) {
  BeanChapter& c = RequireChapter("PlayerSoliderSoul");
  // The old balance is read here, so this call has to stay ahead of the store.
  ReportAmountChange(c.GetPlayerSoliderSoul(), v, "getgems", UserAdd::total_get_essence, UserAdd::total_use_essence);
  c.SetPlayerSoliderSoul(v);
  OrvMgr::Evnet_UserSet(UserSet::last_essence, v);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::SoliderSoulChange);
}

double DatasManager::PlayerRunes() {
  BeanChapter* c = Chapter();
  return c ? c->GetPlayerRunes() : 0;
}

void DatasManager::SetPlayerRunes(double v) {
  BeanChapter& c = RequireChapter("PlayerRunes");
  ReportAmountChange(c.GetPlayerRunes(), v, "ui_fuwenjingsui", UserAdd::total_get_treasure,
                     UserAdd::total_use_treasure);
  c.SetPlayerRunes(v);
  // Sent even when the amount is unchanged, so analytics also receives the balance found on load.
  OrvMgr::Evnet_UserSet(UserSet::last_treasure, v);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::Runes);
}

double DatasManager::PlayerGems() {
  auto* p = ::BeanEntity::GetBean<BeanPlayerInfo>();
  return p ? p->PlayerGems() : 0;
}

void DatasManager::SetPlayerGems(double v) {
  // Gems live in the player profile record rather than the chapter record, so this setter makes
  // its own check instead of using RequireChapter.
  auto* p = ::BeanEntity::GetBean<BeanPlayerInfo>();
  if (!p) throw std::logic_error("PlayerGems set before the profile was loaded");
  ReportAmountChange(p->PlayerGems(), v, "getgems", UserAdd::total_get_gem, UserAdd::total_use_gem);
  p->SetPlayerGems(v);
  OrvMgr::Evnet_UserSet(UserSet::last_gem, v);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::GemsChange);
}

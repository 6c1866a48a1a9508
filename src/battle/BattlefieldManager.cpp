/*
 * Holds the trained soldiers on standby, sends them into the fight one at a time, and switches the
 * scene between campus and fight mode. AddForces puts an arriving soldier into its rank's list and
 * deactivates it; ToFight takes the first one out, places it and adds it to the fighters.
 * StartFight swaps camera limits and music, and EndFight swaps them back, so the two work as a
 * pair around the IsFighting flag. When the current enemy buildings are down, OnHandleTowerDestroy
 * puts out the reward box and, outside the tutorial, ends the fight. The lists are static, so each
 * new manager resets them before use.
 */
#include "battle/BattlefieldManager.h"

#include <algorithm>
#include <cmath>

#include "academy/build/BuildMgr.h"
#include "academy/scene/AcademyServices.h"
#include "academy/soldiers/SoldierControl.h"
#include "battle/BattleMenu.h"
#include "battle/EnemyActors.h"
#include "battle/EnemyBuildMgr.h"
#include "core/audio/FrameMusic.h"
#include "core/effects/EffectMgr.h"
#include "core/effects/ZoomInOut.h"
#include "core/services/GuideServices.h"
#include "core/windows/Openers.h"
#include "core/windows/WindowNames.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanSolider.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Templates.h"
#include "engine/presentation/Camera.h"
#include "engine/ui/Ui.h"
#include "engine/values/Random.h"

namespace {

constexpr int RankCount = 6;

std::string Key(int rank) { return std::to_string(rank); }

// Uses find rather than operator[], so asking for an unknown rank never adds a list. Rank 0 looks
// up "0", which ResetStatics does not create, and yields null.
std::vector<engine::Handle<SoldierControl>>* ListOf(int rank) {
  auto it = BattlefieldManager::SoldierDictionary.find(Key(rank));
  return it == BattlefieldManager::SoldierDictionary.end() ? nullptr : &it->second;
}

void Refresh() {
  // A subscriber may unsubscribe while the list runs.
  auto list = BattlefieldManager::RefreshSoldierItem;
  // Calling an empty std::function throws, so empty entries are skipped.
  for (auto& fn : list)
    if (fn) fn();
}

// Returns null without data or when the group has no row for the level; callers read that as a
// limit of 0 or as no decoration to show.
const RallyBuild* RallyRow(const DataBuilder* data, int buildId, int level) {
  if (!data) return nullptr;
  for (const RallyBuild* r : data->GetRallyBuildsByGroup(buildId))
    if (r->Level == level) return r;
  return nullptr;
}

}  // namespace

void BattlefieldManager::ResetStatics() {
  soldiers.clear();
  // One set of keys whatever managers came before: a second load of the game scene starts with empty lists.
  SoldierDictionary.clear();
  // operator[] is called for its side effect of creating the empty list. ListOf depends on these
  // keys existing, because a missing key means the rank cannot stand by or be sent.
  for (int r = 1; r <= RankCount; ++r) SoldierDictionary[Key(r)];
}

void BattlefieldManager::onCreated() {
  Instance = this;
  RoomBase::onCreated();
  ResetStatics();
  if (!ASource) ASource = gameObject()->addComponent<engine::AudioSource>();
  ASource->setLoop(false);
  ASource->setPlayOnAwake(false);
  _beanSolider = DatasManager::GetUserData<BeanSolider>();
  SoldierServices::InstallBattle(this);
  // Hits in the fight take hit points by the data's damage rule.
  PlayerBase::Damage = [](int attGroup, int attLv, int defGroup, int defLv, bool person) {
    // The data manager is looked up at each hit and nothing is captured, so the rule does not hold
    // on to this manager. Without data a hit costs 0.
    auto* data = DatasManager::Instance;
    return data ? data->Damage(attGroup, attLv, defGroup, defLv, person) : 0.0;
  };
}

void BattlefieldManager::onStarted() {
  RoomBase::onStarted();
  soldiers.clear();
  BuildMgr::IsFighting = false;  // a scene starts outside the fight, whatever one before it left
  // A reward won earlier but not yet collected shows its box again when the scene starts.
  if (auto* box = btRewardeBox.get())
    box->setActive(EnemyBuildMgr::Instance && EnemyBuildMgr::Instance->IsBoxWaiting());
  ShowCounts();
  // Subscriptions are keyed by this object, and onDestroyed removes them by the same key. During
  // the tutorial a dispatch request only refreshes the subscribers; no soldier leaves its standby
  // list.
  ChangeNotify::DataModifyHandleByInteger().connect(this, [this](ChangeNotifys kind, int group) {
    if (kind != ChangeNotifys::SoliderToFight) return;
    if (GuideServices::IsRunGuide())
      Refresh();
    else
      ToFight(group);
  });
  ChangeNotify::DataModifyHandleByIntArray().connect(this, [this](ChangeNotifys kind, const std::vector<int>&) {
    // A level-up can select another table row and with it another limit, so the labels are written
    // again.
    if (kind == ChangeNotifys::BuilderLvUp) ShowCounts();
  });
  RefreshLvAdorn();
  IsInit = true;
}

void BattlefieldManager::onDestroyed() {
  RoomBase::onDestroyed();
  ChangeNotify::DataModifyHandleByInteger().disconnect(this);
  ChangeNotify::DataModifyHandleByIntArray().disconnect(this);
  // The shared pointers are cleared only while they still name this object. If a newer manager has
  // already registered itself, its registration and damage rule must survive this teardown.
  if (SoldierServices::Battle() == this) SoldierServices::InstallBattle(nullptr);
  if (Instance == this) {
    Instance = nullptr;
    PlayerBase::Damage = nullptr;
  }
}

// ---- Queries ----

int BattlefieldManager::GetForcesCount() {
  // Counts list entries, so a handle whose soldier has gone still counts until ToFight or
  // RemoveSoldier erases it.
  int n = 0;
  for (auto& [key, list] : SoldierDictionary) n += int(list.size());
  return n;
}

int BattlefieldManager::GetRankForcesCount(SoldierRank rank) {
  auto* list = ListOf(int(rank));
  return list ? int(list->size()) : 0;
}

int BattlefieldManager::GetForcesCountForRank(int groupId) {
  int n = GetRankForcesCount(SoldierRank(groupId));
  if (GuideServices::IsRunGuide() && groupId < 3 && n < 3) return 2;
  return n;
}

// A missing record or table row gives 0, and IsForcesFull then reports full for every rank, since
// 0 is never above the count.
float BattlefieldManager::GetLimitCount() const {
  if (!Bean) return 0;
  auto* row = RallyRow(Data, buildId, Bean->GetBuilderLevel(buildId));
  return row ? float(row->HasSoliderNum) : 0;
}

// A limit of 10 shared by 3 unlocked types gives ceil(3.33) = 4 per rank. The early return also
// keeps the division away from zero.
int BattlefieldManager::GetRankLimitCount() const {
  int types = _beanSolider ? _beanSolider->GetUnlockSoldierCount() : 0;
  if (types <= 0) return 0;
  return int(std::ceil(GetLimitCount() / float(types)));
}

// The total is tested first because the rounded shares can add up to more than it: three ranks of
// 4 would make 12 against a limit of 10. With 10 standing by, a rank holding 3 of its 4 is full
// too.
bool BattlefieldManager::IsForcesFull(SoldierRank rank) const {
  if (GetLimitCount() <= float(GetForcesCount())) return true;
  return GetRankForcesCount(rank) >= GetRankLimitCount();
}

engine::GameObject* BattlefieldManager::GetPoint() {
  auto* enemy = EnemyBuildMgr::Instance;
  return enemy ? enemy->GetPoint() : nullptr;
}

RoomItemBase* BattlefieldManager::GetRoom(int, int) { NotImplemented("GetRoom"); }

// ---- Standby and dispatch ----

void BattlefieldManager::AddForces(SoldierControl& soldier) {
  auto* list = ListOf(int(soldier.Rank()));
  // A rank without a list (an untrained soldier) cannot stand by: it leaves as a soldier of a full rank does.
  if (!list || IsForcesFull(soldier.Rank())) {
    soldier.SetTreeEnable(SoldierTreeName::Leave);
    return;
  }
  list->emplace_back(&soldier);
  // The soldier is kept as an inactive object, not destroyed; ToFight activates the same one
  // later.
  soldier.gameObject()->setActive(false);
  ShowCounts();
  Refresh();
}

// Sends the longest-waiting soldier of the rank; an unknown rank or an empty list changes nothing.
void BattlefieldManager::ToFight(int groupId) {
  auto* list = ListOf(groupId);
  if (!list) return;
  // Handles of destroyed soldiers go first, so the front entry taken below is a live one and an
  // all-stale list counts as empty.
  std::erase_if(*list, [](const auto& h) { return !h; });
  if (list->empty()) return;
  SoldierControl* s = list->front().get();
  list->erase(list->begin());
  auto* obj = s->gameObject();
  // The position is set before activation, so the soldier does not appear for a moment where it
  // was put on standby.
  if (auto* pos = soldierBattlePos.get()) obj->transform().setPosition(pos->transform().position());
  obj->setActive(true);
  obj->setName("FightSoldier" + std::to_string(groupId));
  obj->setTag("Player");  // the enemy's target from now on
  s->SetTreeEnable(SoldierTreeName::Fight);
  s->PlayBattle();
  // Each dispatch starts with full hit points, whatever the soldier had before.
  s->SetPlayerHp(s->GetPlayerHpMax());
  soldiers.emplace_back(s);
  ShowCounts();
  Refresh();
}

// Takes the actor out of the fighters, the enemies and the standby lists alike, so the caller need
// not know where it stands. Emptied handles are swept out on the way.
void BattlefieldManager::RemoveSoldier(PlayerBase* soldier) {
  std::erase_if(soldiers, [soldier](const auto& h) { return !h || h.get() == soldier; });
  std::erase_if(EnemyBuildMgr::enemys, [soldier](const auto& h) { return !h || h.get() == soldier; });
  for (auto& [key, list] : SoldierDictionary)
    std::erase_if(list, [soldier](const auto& h) { return !h || h.get() == soldier; });
}

bool BattlefieldManager::IsStandingBy(const PlayerBase* soldier) const {
  // The null test matters because an emptied handle also yields null and would otherwise match a
  // null argument.
  for (auto& [key, list] : SoldierDictionary)
    for (auto& h : list)
      if (soldier && h.get() == soldier) return true;
  return false;
}

// Adds the built check to the conditions of AddForces. AddForces tests again on arrival, since the
// counts can change in between.
bool BattlefieldManager::CanStandBy(const SoldierControl& soldier) const {
  return IsBuild() && ListOf(int(soldier.Rank())) && !IsForcesFull(soldier.Rank());
}

engine::Vec3 BattlefieldManager::DispatchPoint() const {
  auto* pos = soldierBattlePos.get();
  return pos ? pos->transform().position() : transform().position();
}

// ---- What the fight tasks ask ----

bool BattlefieldManager::IsEnemyBaseDown() const {
  auto* enemy = EnemyBuildMgr::Instance;
  return enemy && enemy->IsCurrLvBuildOnDestroy();
}

bool BattlefieldManager::HitBuilding(engine::GameObject& building, const std::string& animName, int attGroup,
                                     int attLv) {
  auto* b = building.getComponent<EnemyBuildControl>();
  if (!b) return false;
  b->BeHit(animName, attGroup, attLv);
  return true;
}

// No value means the object is not an enemy building at all, which differs from false, a building
// that still stands.
std::optional<bool> BattlefieldManager::IsBuildingDown(const engine::GameObject& building) const {
  auto* b = building.getComponent<EnemyBuildControl>();
  if (!b) return std::nullopt;
  return b->IsDestroy();
}

bool BattlefieldManager::AimThrower(engine::GameObject& thrower, engine::GameObject& target) {
  auto* t = thrower.getComponent<EnemyLongControl>();
  if (!t) return false;
  t->SetAtt(target);
  return true;
}

// Appends to the caller's list without clearing it. Inactive objects and those already being
// destroyed are left out, so a target search does not pick them.
void BattlefieldManager::Tagged(std::string_view tag, std::vector<engine::GameObject*>& out) const {
  auto take = [&](engine::GameObject* o) {
    if (o && o->tag() == tag && o->activeInHierarchy() && !o->isDestroying()) out.push_back(o);
  };
  for (auto& h : soldiers)
    if (auto* p = h.get()) take(p->gameObject());
  for (auto& h : EnemyBuildMgr::enemys)
    if (auto* p = h.get()) take(p->gameObject());
  if (auto* enemy = EnemyBuildMgr::Instance)
    if (auto* set = enemy->ActiveSet())
      for (auto& b : set->builds)
        if (auto* build = b.get()) take(build->gameObject());
}

// ---- Fight mode ----

void BattlefieldManager::StartFight() {
  BuildMgr::IsFighting = true;
  if (auto* mgr = BuildMgr::Instance; mgr && mgr->mtCamera) {
    // The campus limits must be saved before they are overwritten, as EndFight has no other source
    // for them.
    _tempBoundaryMin = mgr->mtCamera->boundaryMin;
    _tempBoundaryMax = mgr->mtCamera->boundaryMax;
    mgr->mtCamera->boundaryMin = boundaryMin;
    mgr->mtCamera->boundaryMax = boundaryMax;
  }
  // Zooms to the middle of the allowed range: with sizes 4 to 8 the camera goes to 6.
  if (auto* zoom = ZoomInOut::Instance; zoom && cameraPos2)
    zoom->FocusTargetWithScale(cameraPos2->transform(), (zoom->GetCameraMinSize() + zoom->GetCameraMaxSize()) / 2);
  FrameMusic::StopMusic();
  FrameMusic::StartMusic("Battle", true);
}

void BattlefieldManager::EndFight() {
  // The saved limits mean something only after StartFight, hence the test of the flag. For the
  // same reason the flag is cleared further down, after the restore.
  if (auto* mgr = BuildMgr::Instance; mgr && mgr->mtCamera && BuildMgr::IsFighting) {
    mgr->mtCamera->boundaryMin = _tempBoundaryMin;
    mgr->mtCamera->boundaryMax = _tempBoundaryMax;
  }
  FrameMusic::StopMusic();
  FrameMusic::StartMusic("bgm", true);
  BuildMgr::IsFighting = false;
  if (auto* menu = BattleMenu::Instance) menu->ShowOrHolden(false);
  SetFightButtonState(true);
}

void BattlefieldManager::Fighting() {
  // The flag stands on the map before the rally ground is built; a fight needs the ground's quota.
  if (BuildMgr::IsFighting || !IsBuild()) return;
  GuideServices::SendEvent("Click");
  StartFight();
  if (auto* menu = BattleMenu::Instance) menu->ShowOrHolden(true);
  SetFightButtonState(false);
  GameServices::PlayEffect("soldier_mass");
}

// A fill of 1 lays the cover over the disabled button, and 0 takes it away.
void BattlefieldManager::SetFightButtonState(bool isActivate) {
  if (auto* b = btAssault.get()) b->interactable = isActivate;
  if (auto* cover = cdFightProgress.get()) cover->setFillAmount(isActivate ? 0 : 1);
}

void BattlefieldManager::OnDataModifyHandleSingle(ChangeNotifys changeNotifies) {
  RoomBase::OnDataModifyHandleSingle(changeNotifies);
  if (changeNotifies == ChangeNotifys::EnterBattleField) StartFight();
  if (changeNotifies == ChangeNotifys::ExitBattleField) EndFight();
}

// ---- Victory and the reward box ----

void BattlefieldManager::OnHandleTowerDestroy() {
  auto* enemy = EnemyBuildMgr::Instance;
  // Nothing is won while the current level's buildings are not all down.
  if (!enemy || !enemy->IsCurrLvBuildOnDestroy()) return;
  enemy->SetBoxWaiting(true);
  GuideServices::SendEvent("FightDone");
  GameServices::PlayEffect("soldier_win");
  GameServices::PlayEffect("ui_new_role_obtain");
  if (auto* box = btRewardeBox.get()) box->setActive(true);
  // Fighters already dead keep their own tree; the rest celebrate, while the enemies still alive
  // are switched to the dead tree below.
  for (auto& h : soldiers)
    if (auto* s = h.get(); s && !s->IsDead()) s->SetTreeEnable(SoldierTreeName::Victory);
  for (auto& h : EnemyBuildMgr::enemys)
    if (auto* m = h.get(); m && !m->IsDead()) m->SetTreeEnable(SoldierTreeName::Dead);
  // In the tutorial, fight mode stays on here; EndFight then has to come from elsewhere, such as
  // the ExitBattleField notification.
  if (GuideServices::IsRunGuide()) return;
  engine::Log::info("Battle Win!!!");
  EndFight();
}

void BattlefieldManager::ClickGetRewardeBox() {
  GuideServices::SendEvent("Click");
  GameServices::PlayEffect("ui_get_chest");
  if (auto* enemy = EnemyBuildMgr::Instance) enemy->SetEnemyHqState(1);
  if (auto* box = btRewardeBox.get()) box->setActive(false);
  AcademyServices::ShowWindow(WindowNames::WarRewardWindow);
}

void BattlefieldManager::CreateHitTowerEff(engine::Vec3 position, float range) {
  auto* tmpl = effHitTower.get();
  if (!tmpl) return;
  auto* eff = engine::instantiate(*tmpl, gameObject());
  auto d = engine::Random::shared().insideUnitCircle();
  eff->transform().setPosition({position.x + d[0] * range, position.y + d[1] * range, position.z});
  eff->setActive(true);
  engine::destroy(eff, 2);
}

// Shows the effect above the fighters; no experience value changes here.
void BattlefieldManager::SetAllSoldierAddExp() {
  for (auto& h : soldiers)
    if (auto* s = h.get(); s && EffectMgr::Instance) EffectMgr::Instance->ShowAddExpBattle(s->transform().position());
}

// ---- Looks ----

void BattlefieldManager::ShowCounts() {
  if (auto* t = tSoilderNum.get()) t->text = std::to_string(GetForcesCount());
  if (auto* t = tLimit.get()) t->text = std::to_string(int(GetLimitCount()));
}

void BattlefieldManager::RefreshLvAdorn() {
  const bool built = IsBuild();
  if (auto* v = viewLock.get()) v->setActive(!built);
  if (auto* v = viewUnlock.get()) v->setActive(built);
  const int level = GetBuildLv();
  const RallyBuild* row = RallyRow(Data, buildId, level);
  // The index -1 matches no entry, so a level without a row hides every decoration; otherwise at
  // most one is shown.
  const int index = row ? row->UseBuildResIndex : -1;
  for (int i = 0; i < int(lvAdorns.size()); ++i)
    if (auto* a = lvAdorns[i].get()) a->setActive(i == index);
  LastBuildLv = level;
  RefreshGemAdorn();
}

void BattlefieldManager::OnClick() {
  if (IsBuild()) AcademyServices::ShowWindow(WindowNames::RallyWindow, RallyArgs({.build = buildId}));
  GameServices::PlayEffect("clickbtn");
}

/*
 * Carries the fight against the enemy base and its rebuild cycle. A building loses hit points in
 * BeHit; the headquarters also reports its hits to EnemyBuildMgr, which answers with waves, and a
 * fall is passed on to BattlefieldManager. The manager's state then runs from 0 through 1 and 2
 * back to 0: SetEnemyHqState enters 1 from outside, and LogicEnemyHqFix counts through the rest on
 * the frame time, raising the level at the end. Both timed states share _enemyHqFixTime. Save
 * writes state, time and waiting box, and InitEnemyHq rebuilds the scene from them at start.
 */
#include "battle/EnemyBuildMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "academy/soldiers/PlayerBase.h"
#include "battle/BattlefieldManager.h"
#include "battle/EnemyActors.h"
#include "core/audio/FxSound.h"
#include "core/effects/EffectMgr.h"
#include "core/services/GuideServices.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/FullSave.h"
#include "data/tables/DataMonster.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Templates.h"
#include "engine/kernel/Time.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Ui.h"
#include "engine/values/Random.h"

namespace {

// Groups in the monster table. HqGroup has the value of TowerType::Hq, because ResetData passes
// the tower type itself as the group; towers take 2, so the waves use 3.
constexpr int HqGroup = 1;
constexpr int WaveGroup = 3;

// May be null, so callers carry a fallback: look 0 in GetHqResIndex, level 1 in GetHqMaxLv.
const DataMonster* Monsters() { return DatasManager::GetUserData<DataMonster>(); }

void Show(const engine::Handle<engine::GameObject>& h, bool shown) {
  if (auto* o = h.get()) o->setActive(shown);
}

}  // namespace

// ---- EnemyBuildControl ----

void EnemyBuildControl::onCreated() {
  // Kept because a fall sets the tag to "Untagged"; ResetData puts this one back when the building
  // stands again.
  _defaultTag = gameObject()->tag();
  _aSource = getComponent<engine::AudioSource>();
  if (!_aSource) _aSource = gameObject()->addComponent<engine::AudioSource>();
  _aSource->setLoop(false);
  _aSource->setPlayOnAwake(false);
}

void EnemyBuildControl::ResetData(int level) {
  if (auto* t = tHqLv.get()) t->text = "Lv." + std::to_string(level);
  auto* data = Monsters();
  // The hit points must be set before the two updates below, which choose the bar and the look
  // from buildHp.
  buildHp = _buildHpMax = data ? float(std::trunc(data->MonsterHp(int(towerType), level))) : 0;
  gameObject()->setTag(_defaultTag);
  if (auto* fill = hpProgress.get()) fill->setFillAmount(1);
  _isDestroy = false;
  UpdateHpProgress();
  UpdateTowerState();
}

void EnemyBuildControl::InitSetBuildDestroy() {
  // With a maximum of 0, UpdateHpProgress takes its zero branch instead of dividing, and the bar
  // is hidden. _isDestroy then makes BeHit ignore the building.
  buildHp = _buildHpMax = 0;
  UpdateHpProgress();
  _isDestroy = true;
  UpdateTowerState();
  gameObject()->setTag("Untagged");
}

void EnemyBuildControl::UpdateHpProgress() {
  if (auto* fill = hpProgress.get()) fill->setFillAmount(_buildHpMax > 0 ? buildHp / _buildHpMax : 0);
  Show(hpBack, buildHp > 0);
}

void EnemyBuildControl::UpdateTowerState() {
  Show(buildIntact, buildHp > 0);
  Show(buildDestroy, buildHp <= 0);
}

void EnemyBuildControl::BeHit(const std::string& /*animName*/, int attGroup, int attLv) {
  if (_isDestroy) return;
  // The result may drop below zero: 10 hit points less a damage of 25 leave -15. Tests for a fall
  // therefore use <= 0, not == 0.
  if (auto* data = DatasManager::Instance) buildHp -= float(data->Damage(attGroup, attLv, int(towerType), 1, true));
  if (!fxBeHit.empty()) FxSound::PlaySound(_aSource.get(), fxBeHit);
  if (auto* field = BattlefieldManager::Instance) {
    auto at = effHitPos ? effHitPos->transform().position() : transform().position();
    field->CreateHitTowerEff(at, randomHitRange);
  }
  // Runs before the fall is handled, so even the blow that fells the headquarters can still send a
  // wave.
  if (towerType == TowerType::Hq)
    if (auto* mgr = EnemyBuildMgr::Instance) mgr->SpawnEnemysForHpPer(buildHp, _buildHpMax);
  UpdateHpProgress();
  if (buildHp <= 0) {
    gameObject()->setTag("Untagged");
    // Set before OnHandleTowerDestroy, so that IsCurrLvBuildOnDestroy, if asked from there,
    // already counts this building.
    _isDestroy = true;
    if (auto* eff = effDestroy.get()) {
      eff->setActive(true);
      _effDestroyLeft = 1.2f;
    }
    if (auto* field = BattlefieldManager::Instance) field->OnHandleTowerDestroy();
    if (fxDestroy) FxSound::PlaySound(_aSource.get(), fxDestroy);
  }
  UpdateTowerState();
}

void EnemyBuildControl::onUpdate() {
  // At or below zero means no effect is running, so the hide below happens once per fall.
  if (_effDestroyLeft <= 0) return;
  _effDestroyLeft -= engine::Time::deltaTime();
  if (_effDestroyLeft <= 0) Show(effDestroy, false);
}

// ---- EnemyBuildMgr ----

int EnemyBuildMgr::CurrEnemyHqLv() { return engine::Prefs::current().getInt(HqLvKey, 1); }

void EnemyBuildMgr::SetCurrEnemyHqLv(int level) {
  auto& prefs = engine::Prefs::current();
  prefs.setInt(HqLvKey, level);
  prefs.save();
}

void EnemyBuildMgr::onCreated() {
  Instance = this;
  // What a restart must find: a won battle's box and the rebuild, written with every full save.
  FullSave::AddWriter(this, [this] { Save(); });
}

void EnemyBuildMgr::onStarted() {
  // The list is static and outlives a manager, so handles from an earlier scene are dropped before
  // InitEnemyHq may add a boss.
  enemys.clear();
  InitEnemyHq();
}

void EnemyBuildMgr::onDestroyed() {
  // The writer's lambda holds this manager's bare pointer and must not outlive it.
  FullSave::RemoveWriter(this);
  // Another manager may have taken Instance already; its pointer is then left alone.
  if (Instance == this) Instance = nullptr;
}

void EnemyBuildMgr::onFocus(bool hasFocus) {
  if (!hasFocus) Save();
}

// The level is not among these values: SetCurrEnemyHqLv stores it at the moment it changes.
void EnemyBuildMgr::Save() const {
  auto& prefs = engine::Prefs::current();
  prefs.setInt(HqStateKey, _enemyHqState);
  prefs.setFloat(HqFixTimeKey, _enemyHqFixTime);
  prefs.setInt(HqBoxKey, _boxWaiting ? 1 : 0);
}

void EnemyBuildMgr::onUpdate() { LogicEnemyHqFix(engine::Time::deltaTime()); }

int EnemyBuildMgr::GetHqResIndex() const {
  auto* data = Monsters();
  return data ? data->MonsterHQResIndex(HqGroup, CurrEnemyHqLv()) : 0;
}

int EnemyBuildMgr::GetHqMaxLv() const {
  auto* data = Monsters();
  return data ? data->GetMonsterMaxLv(HqGroup) : 1;
}

// Points into enemyBuilds, so the result holds only while that vector is unchanged. Null when the
// table's look index has no set in the scene.
const EnemyBuilds* EnemyBuildMgr::ActiveSet() const {
  int i = GetHqResIndex();
  return i >= 0 && i < int(enemyBuilds.size()) ? &enemyBuilds[i] : nullptr;
}

bool EnemyBuildMgr::IsCurrLvBuildOnDestroy() const {
  auto* set = ActiveSet();
  if (!set) return false;
  // A null handle counts as fallen, so an empty slot in the scene cannot keep the base from being
  // beaten.
  return std::all_of(set->builds.begin(), set->builds.end(), [](const auto& b) { return !b || b->IsDestroy(); });
}

void EnemyBuildMgr::ShowActiveSet() {
  const int active = GetHqResIndex();
  for (int i = 0; i < int(enemyBuilds.size()); ++i) Show(enemyBuilds[i].enemyHqLv, i == active);
}

void EnemyBuildMgr::ShowFixBar(bool shown, float fill) {
  Show(fixHqProgress, shown);
  if (auto* f = iFixProgree.get()) f->setFillAmount(fill);
}

void EnemyBuildMgr::InitEnemyHq() {
  auto& prefs = engine::Prefs::current();
  const int state = prefs.getInt(HqStateKey, 0);
  // The box counts only with state 0. There it tells a beaten base whose box still waits from a
  // standing one, as both are saved with that state.
  _boxWaiting = state == 0 && prefs.getInt(HqBoxKey, 0) == 1;
  auto* set = ActiveSet();
  auto each = [set](auto fn) {
    if (set)
      for (auto& b : set->builds)
        if (b) fn(*b);
  };
  if (state == 0) {
    ShowFixBar(false, 0);
    _enemyHqState = 0;
    _enemyHqFixTime = 0;
    if (_boxWaiting) {
      // A won battle whose box was not taken: the base lies as it fell and the box waits on the map again.
      each([](EnemyBuildControl& b) { b.InitSetBuildDestroy(); });
      if (auto* field = BattlefieldManager::Instance)
        if (auto* box = field->btRewardeBox.get()) box->setActive(true);
    } else {
      each([](EnemyBuildControl& b) { b.ResetData(CurrEnemyHqLv()); });
      CreateBoss();
    }
  } else if (state == 1) {
    // The 5 s wait is not resumed: the rebuild starts from its beginning.
    _enemyHqFixTime = 0;
    _enemyHqState = 2;
    ShowFixBar(true, 0);
    each([](EnemyBuildControl& b) { b.InitSetBuildDestroy(); });
  } else {
    _enemyHqState = state;
    // A rebuild goes on where it was saved: 40 s stored out of 90 leave 50 to go. The bar is shown
    // empty here and jumps to 40/90 at the next update.
    _enemyHqFixTime = prefs.getFloat(HqFixTimeKey, 0);
    ShowFixBar(true, 0);
    each([](EnemyBuildControl& b) { b.InitSetBuildDestroy(); });
  }
  ShowActiveSet();
}

void EnemyBuildMgr::SetEnemyHqState(int state) {
  _enemyHqState = state;
  // Leaving state 0 means the box is no longer waiting. The time is not touched, so state 1 counts
  // on from the value it finds, which is 0 after a finished rebuild or KeepBoxForLater.
  if (state != 0) _boxWaiting = false;
}

void EnemyBuildMgr::KeepBoxForLater() {
  _enemyHqState = 0;
  _enemyHqFixTime = 0;
  _boxWaiting = true;
  ShowFixBar(false, 0);
  if (auto* field = BattlefieldManager::Instance)
    if (auto* box = field->btRewardeBox.get()) box->setActive(true);
}

void EnemyBuildMgr::SetEnemyHqFix() {
  _enemyHqFixTime = 0;
  _enemyHqState = 2;
  ShowFixBar(true, 0);
}

void EnemyBuildMgr::LogicEnemyHqFix(float dt) {
  if (_enemyHqState == 1) {
    _enemyHqFixTime += dt;
    if (_enemyHqFixTime >= FixWait) SetEnemyHqFix();
    // Returning here keeps one frame from counting into both the wait and the rebuild.
    return;
  }
  if (_enemyHqState != 2) return;
  _enemyHqFixTime += dt;
  if (auto* f = iFixProgree.get()) f->setFillAmount(_enemyHqFixTime / enemyHqFixTimeMax);
  if (auto* t = tFixTimer.get()) {
    char buf[16];
    // Seconds are cut, not rounded: at 30.5 s of 90, the 59.5 s left read "59s". The max keeps the
    // last frame, which may overshoot, from showing a negative number.
    std::snprintf(buf, sizeof buf, "%02ds", int(std::max(0.0f, enemyHqFixTimeMax - _enemyHqFixTime)));
    t->text = buf;
  }
  if (enemyHqFixTimeMax > _enemyHqFixTime) return;
  ShowFixBar(false, 1);
  // Without this the next fight would send no waves, since SpawnEnemysForHpPer would find them
  // already sent.
  _spawnEnemyState = 0;
  _enemyHqFixTime = 0;
  _enemyHqState = 0;
  // The level comes first: ShowActiveSet, ActiveSet and the new hit points all read it back from
  // the store. At the table's highest level the base is rebuilt at that same level.
  SetCurrEnemyHqLv(std::min(CurrEnemyHqLv() + 1, GetHqMaxLv()));
  ShowActiveSet();
  if (auto* set = ActiveSet())
    for (auto& b : set->builds)
      if (b) b->ResetData(CurrEnemyHqLv());
  CreateBoss();
}

void EnemyBuildMgr::SpawnEnemysForHpPer(float hp, float hpMax) {
  // Tried in order, at most one wave a call: a blow across several thresholds sends only the next wave.
  struct Wave {
    bool tutorial;
    float below;  // of the full hit points, strictly
    int after;    // the waves already sent
    int monsters;
  };
  static constexpr Wave Waves[] = {
      {false, 0.7f, 0, 3}, {false, 0.5f, 1, 4}, {false, 0.3f, 2, 5}, {true, 0.7f, 0, 2}, {true, 0.3f, 1, 3},
  };
  const bool tutorial = GuideServices::IsRunGuide();
  for (const Wave& w : Waves) {
    // Example with 1000 hit points outside the tutorial: a blow from 800 to 250 matches the first
    // row and sends 3 monsters. The next hit finds one wave sent and sends 4, the one after it 5.
    // After that no row matches until the rebuild resets the count.
    if (w.tutorial != tutorial || !(hp < w.below * hpMax) || _spawnEnemyState != w.after) continue;
    _spawnEnemyState = w.after + 1;
    for (int i = 0; i < w.monsters; ++i) CreateMonster();
    GameServices::PlayEffect("ui_Monsterappears");
    return;
  }
}

PlayerBase* EnemyBuildMgr::CreateMonster() {
  auto* tmpl = preEnemy.get();
  if (!tmpl) return nullptr;
  auto* obj = engine::instantiate(*tmpl, gameObject());
  if (!spawnPos.empty())
    if (auto* at = spawnPos[engine::Random::shared().range(0, int(spawnPos.size()))].get())
      obj->transform().setPosition(at->transform().position());
  // Comes after the placing, because the effect is shown at the monster's final position.
  if (auto* fx = EffectMgr::Instance) fx->ShowNewStaff(obj->transform().position());
  obj->setActive(true);
  auto* monster = obj->getComponent<PlayerBase>();
  if (!monster) return nullptr;
  // A monster's strength follows the headquarters level at the time it is made; later level
  // changes do not reach it.
  if (auto* data = Monsters()) monster->SetPlayerHp(int(std::trunc(data->MonsterHp(WaveGroup, CurrEnemyHqLv()))));
  enemys.emplace_back(monster);
  if (auto* tree = engine::BehaviorTree::find(*obj, MonsterTree)) tree->enable();
  return monster;
}

PlayerBase* EnemyBuildMgr::CreateBoss() {
  auto* tmpl = preBoss.get();
  auto* set = ActiveSet();
  auto* at = set ? set->bossPos.get() : nullptr;
  if (!tmpl || !at) return nullptr;
  for (auto& h : enemys)
    if (auto* e = dynamic_cast<EnemyControl*>(h.get()); e && !e->IsDead()) return e;
  auto* obj = engine::instantiate(*tmpl, gameObject());
  obj->transform().setPosition(at->transform().position());
  obj->setActive(true);
  auto* boss = obj->getComponent<EnemyControl>();
  if (!boss) return nullptr;
  enemys.emplace_back(boss);
  boss->SetTreeEnable(SoldierTreeName::Fight);
  return boss;
}

engine::GameObject* EnemyBuildMgr::GetPoint() {
  // Null without wander points, and also when the chosen one no longer exists.
  if (wanderPos.empty()) return nullptr;
  return wanderPos[engine::Random::shared().range(0, int(wanderPos.size()))].get();
}

// The enemy base on the battlefield: one set of buildings per look, the headquarters and its towers. The manager
// picks the set of the headquarters level, stands or wrecks it at start, sends monster waves as the headquarters
// loses hit points and, once the reward box is taken, waits 5 s and rebuilds for 90 s, one level higher.
#pragma once

#include <string>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/presentation/Audio.h"

class PlayerBase;
namespace engine {
class Image;
class Text;
}  // namespace engine

enum class TowerType { Hq = 1, Tower = 2 };

// One enemy building: hit points from the monster table, its health bar, its two looks and its fall.
class EnemyBuildControl : public engine::Component {
 public:
  TowerType towerType = TowerType::Tower;
  engine::Handle<engine::Text> tHqLv;
  engine::Handle<engine::GameObject> hpBack;
  engine::Handle<engine::Image> hpProgress;
  engine::Handle<engine::GameObject> buildIntact, buildDestroy;
  engine::Handle<engine::GameObject> effDestroy, effHitPos;
  float randomHitRange = 1;
  std::vector<engine::AudioClipPtr> fxBeHit;
  engine::AudioClipPtr fxDestroy;

  float BuildHp() const { return buildHp; }
  float BuildHpMax() const { return _buildHpMax; }
  bool IsDestroy() const { return _isDestroy; }

  // One hit of an attacker of soldier group `attGroup` at level `attLv`; a fallen building takes none.
  void BeHit(const std::string& animName, int attGroup, int attLv);
  // Stands again at `level` with full hit points.
  void ResetData(int level);
  // Shows the building fallen, without the fall's effects.
  void InitSetBuildDestroy();
  void UpdateHpProgress();
  void UpdateTowerState();

 protected:
  void onCreated() override;
  void onUpdate() override;

 private:
  float buildHp = 10;
  float _effDestroyLeft = 0;
  float _buildHpMax = 0;
  bool _isDestroy = false;
  std::string _defaultTag;
  engine::Handle<engine::AudioSource> _aSource;
};

// One look of the base: its root and buildings, and where its boss stands.
struct EnemyBuilds {
  std::string name;
  engine::Handle<engine::GameObject> enemyHqLv;
  std::vector<engine::Handle<EnemyBuildControl>> builds;
  engine::Handle<engine::GameObject> bossPos;
};

class EnemyBuildMgr : public engine::Component {
 public:
  static inline EnemyBuildMgr* Instance = nullptr;
  // The monsters of the waves; a destroyed monster leaves it.
  static inline std::vector<engine::Handle<PlayerBase>> enemys;

  static constexpr const char* HqLvKey = "EnemyHqLv";
  static constexpr const char* HqStateKey = "_enemyHqState";
  static constexpr const char* HqFixTimeKey = "_enemyHqFixTime";
  // Set while a won battle's reward box waits on the map, so that a restart shows it again.
  static constexpr const char* HqBoxKey = "_enemyHqBox";
  static constexpr float FixWait = 5;

  // The tree a wave monster runs from its creation.
  static constexpr const char* MonsterTree = "Monster";

  // Scene values.
  engine::Handle<engine::GameObject> preEnemy, preBoss;
  std::vector<engine::Handle<engine::GameObject>> spawnPos, wanderPos;
  std::vector<EnemyBuilds> enemyBuilds;
  float enemyHqFixTimeMax = 90;
  engine::Handle<engine::GameObject> fixHqProgress;
  engine::Handle<engine::Image> iFixProgree;
  engine::Handle<engine::Text> tFixTimer;

  static int CurrEnemyHqLv();
  static void SetCurrEnemyHqLv(int level);

  // 0 standing, 1 chest taken, 2 rebuilding.
  int EnemyHqState() const { return _enemyHqState; }
  void SetEnemyHqState(int state);
  float FixTime() const { return _enemyHqFixTime; }
  int SpawnEnemyState() const { return _spawnEnemyState; }
  // A won battle whose reward box has not been taken.
  bool IsBoxWaiting() const { return _boxWaiting; }
  void SetBoxWaiting(bool waiting) { _boxWaiting = waiting; }
  // The chest's window closed without taking it: the rebuild waits and the box stands on the map again.
  void KeepBoxForLater();

  bool IsCurrLvBuildOnDestroy() const;
  int GetHqResIndex() const;
  int GetHqMaxLv() const;
  const EnemyBuilds* ActiveSet() const;
  // Sends the next wave when the headquarters' hit points cross its threshold.
  void SpawnEnemysForHpPer(float hp, float hpMax);
  PlayerBase* CreateMonster();
  // The boss of a standing set, made when the set stands (at start and when a rebuild ends) unless one lives.
  PlayerBase* CreateBoss();
  engine::GameObject* GetPoint();
  void SetEnemyHqFix();
  // Writes the rebuild state and the waiting box into the store.
  void Save() const;

 protected:
  void onCreated() override;
  void onStarted() override;
  void onUpdate() override;
  void onDestroyed() override;
  void onFocus(bool hasFocus) override;

 private:
  void InitEnemyHq();
  void LogicEnemyHqFix(float dt);
  void ShowActiveSet();
  void ShowFixBar(bool shown, float fill);

  int _enemyHqState = 0;
  float _enemyHqFixTime = 0;
  int _spawnEnemyState = 0;
  bool _boxWaiting = false;
};

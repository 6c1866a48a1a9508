// The owner of every soldier on the academy map: recruits at the gate at the recruitment office's rate, the
// tutorial's and the airship's soldiers, the rune speed bonus, and the soldiers' save under "SoldierState" with
// the recruit timer, written with every full save once the first tutorial step is done.
#pragma once

#include <string>
#include <vector>

#include "academy/soldiers/SoldierControl.h"
#include "academy/soldiers/SoldierTreeName.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Handle.h"
#include "engine/values/Vector.h"

// The three fixed points of the map: gate, tutorial gate, exit.
class PointsManager : public engine::Component {
 public:
  static inline PointsManager* instance = nullptr;
  engine::Handle<engine::GameObject> transSpawnP, transGuideSpawnP, transLeaveP;

  // Null while no points are laid out.
  static engine::GameObject* PSpawn();
  static engine::GameObject* PGuideSpawn();
  static engine::GameObject* PLeave();

  ~PointsManager() override;

 protected:
  void onCreated() override { instance = this; }
};

class SoldierManager : public engine::Component {
 public:
  static constexpr const char* SoldierStateKey = "SoldierState";
  static constexpr const char* CreateSoldierTimerKey = "createSoldierTimer";
  static constexpr const char* SoldierIndexKey = "_soldierIndex";
  static constexpr const char* Guide1Key = "Guide1";
  // Tutorial walking while its first step runs.
  static constexpr float GuideMoveSpeed = 2.25f;
  static constexpr float GuideTimeScale = 1.5f;

  static inline SoldierManager* Instance = nullptr;
  // Every soldier on the map in creation order; destroyed ones read as gone.
  static inline std::vector<engine::Handle<PlayerBase>> SoldierList;
  // Appends a soldier to SoldierList.
  static void List(SoldierControl& s);
  // Takes a leaving soldier off SoldierList, and with it every soldier that went without leaving it.
  static void Unlist(SoldierControl& s);
  // A listed soldier is going without Unlist: its handle stays behind, dead, for the next Unlist to sweep.
  static void ListedGone(SoldierControl& s);

  engine::Handle<SoldierControl> preSoldier;
  float createSoldierTimer = 0;
  float createSoldierTimerMax = 2;
  std::string sprSoldierBlue, sprSoldierRed;
  float soldierMoveSpeedBase = 1.3f;

  ~SoldierManager() override;

  // A soldier at `spawnPos` (the origin, with an error, when there is none); its first tree follows from the
  // fight flag and the rank.
  SoldierControl* CreateSoldier(const engine::GameObject* spawnPos, SoldierRank rank, bool isGuideSoldier,
                                bool isFight);
  SoldierControl* CreateSoldier(engine::Vec3 spawnPos, SoldierRank rank, bool isGuideSoldier, bool isFight);

  void InitGuideSoldiers();
  void SpawnGuideSoldier();
  void SpawnFirstGuideSoldier();
  void SpawnGuideFSoldier(SoldierRank rank);

  void SetAllSoldierSpeed();
  float GetSoliderSpeed() const;
  float GetSoldierSpeedPlus() const;
  // createSoldierTimerMax := 60 / recruiting rate of the office's level and running campaign.
  void InitTime();
  int SoldierIndex() const;
  void SetSoldierIndex(int v);
  int GetSoldierInBattlefieldCount() const;

  // On focus loss and quit: a full save (the soldiers with every record) when a save set is loaded, else the
  // soldiers alone. Nothing of the soldiers is written while Guide1 is not done, unless the guide is skipped.
  void SaveData();
  // "SoldierState" written and flushed on its own.
  void SaveSoldier();
  void LoadSoldier();
  // The full save's writer: the recruit timer and "SoldierState", not flushed; false when the Guide1 rule skips.
  bool WriteSoldiers();
  bool CanSaveSoldiers() const;

 protected:
  void onCreated() override;
  void onStarted() override;
  void onUpdate() override;
  void onFocus(bool hasFocus) override;
  void onQuit() override;
  void onDestroyed() override;
  const engine::MethodTable* methodTable() const override;

 private:
  SoldierControl* SpawnCopy();
  void ApplySpeed(SoldierControl& s, bool allowGuideSpeed) const;
  void NameNext(SoldierControl& s);
  void WriteSoldierState();

  // Listed soldiers that went without Unlist; while there are none, Unlist need not look for dead handles.
  static inline int goneListed_ = 0;
};

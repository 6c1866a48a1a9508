// The rally building and the gate to the battlefield beside it: trained soldiers join the standby forces here, one
// list per rank within the building's limit; entering the battlefield switches the campus into fight mode, a
// dispatch sends the first standby soldier of a rank into the fight, and the fall of the last enemy building wins.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "academy/rooms/RoomBase.h"
#include "academy/soldiers/SoldierServices.h"
#include "engine/kernel/Handle.h"
#include "engine/values/Vector.h"

class BeanSolider;
class SoldierControl;
namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class BattlefieldManager : public RoomBase, public IBattleSoldiers {
 public:
  static inline BattlefieldManager* Instance = nullptr;

  // The soldiers sent into the fight; a destroyed soldier leaves it.
  static inline std::vector<engine::Handle<PlayerBase>> soldiers;
  // The standby forces by the decimal text of a rank, "1" to "6".
  static inline std::map<std::string, std::vector<engine::Handle<SoldierControl>>> SoldierDictionary;
  // Runs after every change of the standby forces and after a tutorial dispatch.
  static inline std::vector<std::function<void()>> RefreshSoldierItem;

  // Scene values.
  engine::Handle<engine::GameObject> soldierBattlePos, cameraPos2;
  engine::Vec2 boundaryMin, boundaryMax;
  engine::Handle<engine::Text> tSoilderNum, tLimit;
  engine::Handle<engine::GameObject> effHitTower;
  engine::Handle<engine::Button> btAssault;
  engine::Handle<engine::Image> cdFightProgress;
  engine::Handle<engine::GameObject> btRewardeBox;

  static int GetForcesCount();
  static int GetRankForcesCount(SoldierRank rank);
  // The count a dispatch button shows; a tutorial step shows ranks 1 and 2 as 2 while they hold fewer than 3.
  static int GetForcesCountForRank(int groupId);
  float GetLimitCount() const;
  // The total limit shared by the unlocked soldier types, rounded up; 0 without an unlocked type.
  int GetRankLimitCount() const;
  bool IsForcesFull(SoldierRank rank) const;

  // Takes an arriving soldier into its rank's list, or sends it away when the forces are full.
  void AddForces(SoldierControl& soldier) override;
  void ToFight(int groupId);
  void StartFight();
  void EndFight();
  void Fighting();
  void ClickGetRewardeBox();
  void OnHandleTowerDestroy();
  void CreateHitTowerEff(engine::Vec3 position, float range);
  void SetAllSoldierAddExp();
  void SetFightButtonState(bool isActivate);

  // The room slots.
  void OnDataModifyHandleSingle(ChangeNotifys changeNotifies) override;
  bool HasEmptyPlace() override { return true; }
  void SetPlayer(PlayerBase*) override {}
  int GetPlayerIndex(PlayerBase*) override { return 0; }
  engine::GameObject* GetPoint() override;
  RoomItemBase* GetRoom() override { return nullptr; }
  RoomItemBase* GetRoom(int roomFacilityId, int roomId) override;
  void ActivityAdvanced() override {}
  void RefreshLvAdorn() override;
  void OnClick() override;

  // The battle port of the soldiers.
  void RemoveSoldier(PlayerBase* soldier) override;
  engine::Vec3 DispatchPoint() const override;
  int SoldierInBattlefieldCount() const override { return int(soldiers.size()); }
  bool IsStandingBy(const PlayerBase* soldier) const override;
  bool CanStandBy(const SoldierControl& soldier) const override;
  engine::GameObject* WanderPoint() override { return GetPoint(); }
  bool IsEnemyBaseDown() const override;
  bool HitBuilding(engine::GameObject& building, const std::string& animName, int attGroup, int attLv) override;
  std::optional<bool> IsBuildingDown(const engine::GameObject& building) const override;
  bool AimThrower(engine::GameObject& thrower, engine::GameObject& target) override;
  // In list order: the fighters sent, the monsters and enemy actors, the buildings of the standing set.
  void Tagged(std::string_view tag, std::vector<engine::GameObject*>& out) const override;

  // Forgets the process-wide lists: the six empty standby lists and no fighter.
  static void ResetStatics();

 protected:
  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;

 private:
  void ShowCounts();
  engine::Vec2 _tempBoundaryMin, _tempBoundaryMax;
  const BeanSolider* _beanSolider = nullptr;
};

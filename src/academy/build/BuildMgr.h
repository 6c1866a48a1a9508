// The campus manager: registers every room when the game scene starts, finds one by building group or served tree,
// raises the one-second heartbeat, keeps the flags others read (fighting, training speed-up, the drink-building
// lock), filters taps on scene objects, locks and widens the campus camera, and presents builds and level-ups.
#pragma once

#include <vector>

#include "academy/soldiers/SoldierTreeName.h"
#include "data/economy/ChangeNotify.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/kernel/Routine.h"
#include "engine/kernel/Signal.h"
#include "engine/presentation/Camera.h"
#include "engine/ui/Input.h"
#include "engine/values/Vector.h"

class BeanChapter;
class DataBuilder;
class DataTeacher;
class RoomBase;

class BuildMgr : public engine::Component, public engine::TapHandler {
 public:
  static inline BuildMgr* Instance = nullptr;
  // The one-second heartbeat; emptied when a manager is created, so subscribers add themselves at start or later.
  static engine::Signal<>& ActionTimerRefreshForSecond();
  static inline bool IsUseDrinkBuild = false;
  static inline bool IsFighting = false;
  static inline bool IsSpeedUpTraning = false;

  // Scene values.
  engine::Handle<engine::GameObject> gameScene;
  engine::Handle<engine::TouchCamera> mtCamera;
  engine::Handle<engine::GameObject> touchMask;
  engine::Vec2 boundaryMin{}, boundaryMax{};

  // Every room under gameScene that was active when the manager was created.
  std::vector<engine::Handle<RoomBase>> buildList;

  ~BuildMgr() override;

  engine::Camera* GameCamera() const { return gameCamera_.get(); }
  RoomBase* GetBuild(int buildId) const;
  RoomBase* GetBuild(SoldierTreeName region) const;
  // True during a fight, while the campus camera is dragged or pinched, or while the pointer (or the first
  // finger) is over an interface element.
  static bool IsCantClick();
  void LockCamera(bool isLock);
  // How many build and refresh presentations hold the camera now.
  int Presenting() const { return _presenting; }
  // Widens the campus camera's area to include boundaryMin..boundaryMax; it never shrinks.
  void SetCameraBound();
  static void WidenCameraBound(engine::TouchCamera& camera, engine::Vec2 min, engine::Vec2 max);
  void BuildAnimation(RoomBase* roomBase);
  void RefreshAllBuild();
  void TestSetSpeedUp();
  void TestSetSpeedDown();
  void InitAdsButton();
  // The teachers' office stands from the start when its row says so, even on a save made before the row did.
  void StandDefaultOffice();
  void ShowAdExpand();
  void ShowAdRewardCoin();
  void ShowAdSpeed();
  void onTap() override;

 protected:
  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;
  const engine::MethodTable* methodTable() const override;

 private:
  void OnDataChangeSingle(ChangeNotifys changeNotify);
  void OnDataChange(ChangeNotifys kind, const std::vector<int>& buildIds);
  engine::Routine Heartbeat();
  engine::Routine RefreshBuild(std::vector<int> buildIds, ChangeNotifys kind);
  engine::Routine PresentBuild(engine::Handle<RoomBase> room);
  // Presentations may overlap: the camera locks when the first begins and unlocks when the last ends.
  void BeginPresenting();
  void EndPresenting();
  int _presenting = 0;

  engine::Handle<engine::Camera> gameCamera_;
  const DataBuilder* _dataBuilder = nullptr;
  const DataTeacher* _dataTeacher = nullptr;
  BeanChapter* _beanChapter = nullptr;
};

// Scene components of this area that do nothing.
class BuildListMgr : public engine::Component {};
class EnemyCastleManager : public engine::Component {};

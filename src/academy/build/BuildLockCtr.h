// How the campus grows on screen: the build flag over an unbuilt room (its name, honor gate and gold cost, and the
// paid build), the region lock that shows a wall or sign by which buildings stand, and the road block to the
// battlefield that stays until warrior 2 is unlocked.
#pragma once

#include <string>
#include <vector>

#include "core/texts/NewTextEx.h"
#include "data/economy/ChangeNotify.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Input.h"
#include "engine/ui/Ui.h"
#include "engine/values/Color.h"
#include "engine/values/Vector.h"

class BeanChapter;
class BeanSolider;
class DataBuilder;
class RoomBase;

// The flag is tapped on the map: its buttons are the flag's two looks, not widgets of a canvas.
class BuildLockCtr : public engine::Component, public engine::TapHandler {
 public:
  // Scene values.
  engine::Handle<engine::Button> btLackClick, btBuildClick;
  engine::Handle<engine::GameObject> viewLackHoner, viewCanBuild, skeletonBuild;
  std::vector<engine::Handle<NewTextEx>> tBuildName;
  engine::Handle<engine::Text> tNeedHonerValue, tCostValue;
  engine::Color cRed{1, 0.25f, 0.25f, 1}, cNormal{1, 1, 1, 1};

  // Called by the room at its start.
  void Init(int buildId, RoomBase* roomBase);
  // The lacking-honor or can-build look, and the cost colour.
  void RefreshState();
  void RegisterListener();
  // 1: build; 0: the lacking-honor button; anything else does nothing.
  virtual void OnClickBuildFlag(int state);
  // A tap on the flag presses the look it shows (build, or the lacking-honor tip); ignored while
  // BuildMgr::IsCantClick holds.
  void onTap() override;
  void ChangeNotifyOnLanguageModifyHandle(int language);

  int BuildId() const { return _buildId; }
  int NeedHonor() const { return _needHonor; }
  int BuildCost() const { return _buildCost; }

 protected:
  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;

 private:
  void ShowFreeCost();

  const DataBuilder* _data = nullptr;
  BeanChapter* _bean = nullptr;
  engine::Handle<RoomBase> _roomBase;
  int _buildId = 0;
  int _needHonor = 0;
  int _buildCost = 0;
  int lackListener_ = 0, buildListener_ = 0;
};

struct LockBuild {
  std::vector<std::string> buildIdHeads;  // wall: all of them built opens the wall's stretch
  std::vector<std::string> buildIds;
  bool isWall = false;
  bool isBuild = true;  // always the opposite of isWall
};

class RegionLockClr : public engine::Component {
 public:
  LockBuild lockBuilds;
  bool isSetCamBound = false;
  engine::Vec2 boundaryMin{}, boundaryMax{};
  engine::Handle<engine::GameObject> buildLock;

  void UpdateState();
  void SetCameraBound();

 protected:
  void onStarted() override;
  void onDestroyed() override;

 private:
  BeanChapter* _beanChapter = nullptr;
};

class RoadBlockCtr : public engine::Component {
 public:
  void Refresh();

 protected:
  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;

 private:
  BeanSolider* _beanSolider = nullptr;
};

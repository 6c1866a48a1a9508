// What the step trees point at: campus objects and interface elements published under fixed global-variable names
// ("room1", "taskButton", ...), which the trees' tasks bind to; three windows publish their buttons later, when
// they exist. Also the guide layer's input mask, which swallows every tap but those inside its hole.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"

class GuideGlobalVarMgr : public engine::Component {
 public:
  using Target = engine::Handle<engine::GameObject>;

  static GuideGlobalVarMgr* Instance() { return instance; }

  // Scene values, in the order they are published.
  Target guide1Pos, lobbyPos, lobbyUpgradePos, lobbyClosePos, room1, room1Upgrade, room1UpgradeSeat, room1Speed,
      room1Close, room1TeacherToggle, room1TeacherUnlockBt, taskButton, taskInfo, taskGet, taskGo, taskClose, room2Lock,
      recruit, recruitUpgrade, recruitClose, holywater, holywaterBt, holywaterUnlockBt, holywaterClose, advanced,
      advancedUpgrade, advancedClose, dorm, bar, barUpgrade, barClose, teacherRoomUnlock, teacherRoom, fightBt,
      rewardeBox, getRewardeBox, fightOut, teacherOfficeBt;
  // Published later by the windows that make them.
  Target teacherUnlock, fightSoldierUI1, fightSoldierUI2;
  // Binds the scene values once the scene's objects exist (they are found, not placed), before the start
  // publishes them again.
  std::function<void(GuideGlobalVarMgr&)> SceneBinding;

  ~GuideGlobalVarMgr() override;

  // The fields published at creation and their names, in order.
  struct Published {
    Target GuideGlobalVarMgr::*field;
    const char* name;
  };
  static const std::vector<Published>& PublishedAtCreation();

  void InitGlobalVar();
  void SetHolywaterUnlockBt(engine::GameObject* item);
  void SetTeacherUnlockBt(engine::GameObject* item);
  // 1 and 2 name the dispatch heads of those soldier types; any other index changes nothing.
  void SetFightSoldierUI(int index, engine::GameObject* item);

  static void Publish(const std::string& name, const Target& target);

 protected:
  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;

 private:
  static inline GuideGlobalVarMgr* instance = nullptr;
  // Every name published goes back to empty: a published object must not outlive its scene.
  static void Unpublish();
};

// The guide layer's full-screen mask: with a target it takes every tap outside the target's rectangle (and does
// nothing with it), so only taps inside that hole reach what lies beneath; without one it takes every tap.
class EventPenetrate : public engine::Component {
 public:
  engine::Handle<engine::Image> Target;

  // Whether the mask takes a tap at this screen point.
  bool IsRaycastLocationValid(engine::Vec2 screenPoint) const;

 protected:
  void onCreated() override;
};

// The tutorial guide as the rest of the game sees it: its steps (each value's name is the step's tree and the
// integer preference key of its done-flag) and the one port the guide installs while its manager lives.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

enum class GuideStep {
  Guide1 = 0,
  GuideBuildS1Room2 = 1,
  GuideRecruit = 2,
  GuideHolywater = 3,
  GuideAdvanced = 4,
  GuideBattlefield = 5,
  GuideBar = 6,
  GuideTeacher = 7,
};

std::string GuideStepName(GuideStep step);

// The one port of the guide: everything the core, the academy and the windows ask of it. Without a guide
// installed (outside the game scene, or in a run without one) no step runs, the current step reads as Guide1 and
// events go nowhere; an implementation overrides what it answers.
class IGuide {
 public:
  virtual ~IGuide() = default;
  // GuideMgr.DoStartGuide: the guide ignores finished, blocked or not yet due steps.
  virtual void DoStartGuide(GuideStep) {}
  virtual GuideStep CurrGuideStep() const { return GuideStep::Guide1; }  // GuideMgr.CurrGuideStep
  virtual bool IsRunGuide() const { return false; }                      // GuideMgr.IsRunGuide
  virtual bool IsPauseProgress() const { return false; }                 // GuideMgr.IsPauseProgress
  virtual void SendEvent(std::string_view) {}                            // GuideMgr.SendEvent
  // GuideMgr.IsSpawnSoldier: while a step runs and this is false, the recruit timer spawns nobody. True at start;
  // Guide1's start clears it and the tutorial's spawn sets it again.
  virtual bool IsSpawnSoldier() const { return true; }
  virtual void SetSpawnSoldier(bool) {}
  // GuideGlobalVarMgr: the buttons that windows make later, published as the steps' targets.
  virtual void SetHolywaterUnlockBt(engine::GameObject*) {}
  virtual void SetTeacherUnlockBt(engine::GameObject*) {}
  virtual void SetFightSoldierUI(int, engine::GameObject*) {}
  // GuideMgr.ClickSkipAllGuide: every step finished, the HUD icons and the advert offers revealed.
  virtual void ClickSkipAllGuide() {}
};

namespace GuideServices {
void Install(IGuide* guide);  // null: no guide manager (outside the game scene)
IGuide* Guide();
void DoStartGuide(GuideStep step);
GuideStep CurrGuideStep();
bool IsRunGuide();
bool IsPauseProgress();
void SendEvent(std::string_view eventName);  // dropped while no guide is installed
bool IsSpawnSoldier();
void SetSpawnSoldier(bool spawn);
void SetHolywaterUnlockBt(engine::GameObject* button);
void SetTeacherUnlockBt(engine::GameObject* button);
void SetFightSoldierUI(int index, engine::GameObject* head);
// False (and nothing done) while no guide is installed.
bool ClickSkipAllGuide();
}  // namespace GuideServices

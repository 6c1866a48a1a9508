// What the core uses of the tutorial guide: its steps (each value's name is the step's tree and the integer
// preference key of its done-flag) and the request to start one. The guide installs itself while its manager lives.
#pragma once

#include <string>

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

class IGuide {
 public:
  virtual ~IGuide() = default;
  // GuideMgr.DoStartGuide: the guide ignores finished, blocked or not yet due steps.
  virtual void DoStartGuide(GuideStep step) = 0;
};

namespace GuideServices {
void Install(IGuide* guide);  // null: no guide manager (outside the game scene)
IGuide* Guide();
}  // namespace GuideServices

// What the academy asks of the tutorial guide while a step runs: whether one runs, whether it holds service
// progress, and the named events a running step waits for. The guide installs itself while its manager lives;
// without one no step runs and events go nowhere.
#pragma once

#include <string_view>

class IGuideState {
 public:
  virtual ~IGuideState() = default;
  virtual bool IsRunGuide() const = 0;                     // GuideMgr.IsRunGuide
  virtual bool IsPauseProgress() const = 0;                // GuideMgr.IsPauseProgress
  virtual void SendEvent(std::string_view eventName) = 0;  // GuideMgr.SendEvent
};

namespace GuideState {
void Install(IGuideState* guide);  // null uninstalls
IGuideState* Installed();
bool IsRunGuide();
bool IsPauseProgress();
void SendEvent(std::string_view eventName);
}  // namespace GuideState

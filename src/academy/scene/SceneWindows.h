// The game scene's answer to the academy's window ports: every room, facility and build-manager tap opens its
// window by name through the window registry, and a window that is not built yet is logged once. The desks'
// customers per minute, which the recruitment office reads whether or not a desk's window is open, come from the
// staff rules below the windows.
#pragma once

#include "academy/scene/AcademyServices.h"
#include "academy/scene/FacilityServices.h"
#include "engine/kernel/Component.h"

class SceneWindows : public engine::Component, public IAcademyWindows, public IFacilityWindows, public IDeskRatios {
 public:
  ~SceneWindows() override;

  void ShowWindow(std::string_view window, const WindowArgs& args) override;
  void ShowWindow(std::string_view window, std::function<void()> action) override;
  double RegistrationRatio() const override;
  double DressingRoomRatio() const override;

 protected:
  void onCreated() override;
  void onDestroyed() override;

 private:
  void Uninstall();
  bool installed_ = false;
};

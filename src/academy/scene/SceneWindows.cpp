/*
 * Puts this component behind the static ports of both service classes on creation and takes it out
 * again when it goes; in between, their window requests pass on to the registry.
 */
#include "academy/scene/SceneWindows.h"

#include "academy/actions/StaffPurchases.h"
#include "core/windows/WindowRegistry.h"

SceneWindows::~SceneWindows() { Uninstall(); }

void SceneWindows::onCreated() {
  AcademyServices::InstallWindows(this);
  FacilityServices::InstallWindows(this);
  FacilityServices::InstallDeskRatios(this);
  installed_ = true;
}

void SceneWindows::onDestroyed() { Uninstall(); }

void SceneWindows::Uninstall() {
  // Both onDestroyed and the destructor come here; the flag keeps a destructor that follows
  // onDestroyed from clearing ports another instance has installed since.
  if (!installed_) return;
  installed_ = false;
  AcademyServices::InstallWindows(nullptr);
  FacilityServices::InstallWindows(nullptr);
  FacilityServices::InstallDeskRatios(nullptr);
}

void SceneWindows::ShowWindow(std::string_view window, const WindowArgs& args) {
  WindowRegistry::ShowWindow(window, args);
}

void SceneWindows::ShowWindow(std::string_view window, std::function<void()> action) {
  WindowRegistry::ShowWindow(window, std::move(action));
}

double SceneWindows::RegistrationRatio() const { return StaffThroughput(StaffSlot::Registration); }

double SceneWindows::DressingRoomRatio() const { return StaffThroughput(StaffSlot::DressingRoom); }

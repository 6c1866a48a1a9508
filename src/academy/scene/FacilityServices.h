// What the timed facilities use of the management screens and the world effects beyond AcademyServices: a window
// opened with a completion action, the desks' customer rates the recruitment office compares against, and the
// floating payment label. Each is installed by its owner while it lives; until then a window does not open, the
// rates read 0 and no label shows.
#pragma once

#include <functional>
#include <string_view>

#include "engine/values/Vector.h"

class IFacilityWindows {
 public:
  virtual ~IFacilityWindows() = default;
  // <window>.Instance.ShowWindow(action) with no arguments; the window runs the action when its task is done.
  virtual void ShowWindow(std::string_view window, std::function<void()> action) = 0;
};

class IDeskRatios {
 public:
  virtual ~IDeskRatios() = default;
  virtual double RegistrationRatio() const = 0;  // RegistrationWindow.GetRatio: customers per minute
  virtual double DressingRoomRatio() const = 0;  // DressingRoomWindow.GetRatio
};

class IPaymentEffect {
 public:
  virtual ~IPaymentEffect() = default;
  virtual void ShowPayment(double amount, engine::Vec3 position, bool isShowGold) = 0;  // EffectMgr.ShowPayment
};

namespace FacilityServices {
// Each Install takes a service owned elsewhere; null uninstalls.
void InstallWindows(IFacilityWindows* s);
void InstallDeskRatios(const IDeskRatios* s);
void InstallPaymentEffect(IPaymentEffect* s);

void ShowWindow(std::string_view window, std::function<void()> action);
double RegistrationRatio();
double DressingRoomRatio();
void ShowPayment(double amount, engine::Vec3 position, bool isShowGold);
}  // namespace FacilityServices

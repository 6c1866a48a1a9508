/*
 * Hands facility requests to the installed window, rate or payment service, with a fallback for an
 * empty slot. The slots are borrowed pointers, so an installed object must outlive its
 * installation.
 */
#include "academy/scene/FacilityServices.h"

namespace {
IFacilityWindows* windows = nullptr;
const IDeskRatios* ratios = nullptr;
IPaymentEffect* payment = nullptr;
}  // namespace

namespace FacilityServices {
void InstallWindows(IFacilityWindows* s) { windows = s; }
void InstallDeskRatios(const IDeskRatios* s) { ratios = s; }
void InstallPaymentEffect(IPaymentEffect* s) { payment = s; }

void ShowWindow(std::string_view window, std::function<void()> action) {
  // The action is moved into the call; with no windows installed it is dropped without running.
  if (windows) windows->ShowWindow(window, std::move(action));
}
double RegistrationRatio() { return ratios ? ratios->RegistrationRatio() : 0; }
double DressingRoomRatio() { return ratios ? ratios->DressingRoomRatio() : 0; }
void ShowPayment(double amount, engine::Vec3 position, bool isShowGold) {
  if (payment) payment->ShowPayment(amount, position, isShowGold);
}
}  // namespace FacilityServices

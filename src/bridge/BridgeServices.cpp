#include "bridge/BridgeServices.h"

namespace BridgeServices {
namespace {
IBridgeProfile*& profile() {
  static IBridgeProfile* p = nullptr;
  return p;
}
IBridgeScreens*& screens() {
  static IBridgeScreens* s = nullptr;
  return s;
}
}  // namespace

void InstallProfile(IBridgeProfile* p) { profile() = p; }
void InstallScreens(IBridgeScreens* s) { screens() = s; }

bool IsNoAds() { return profile() && profile()->IsNoAds(); }
void AddTodayWatchAd() {
  if (profile()) profile()->AddTodayWatchAd();
}
std::optional<engine::DateTime> FirstInGame() {
  if (!profile()) return std::nullopt;
  return profile()->FirstInGame();
}
void ShowTipKey(std::string_view key) {
  if (screens()) screens()->ShowTipKey(key);
}
void ShowPurchaseSuccess(int groupId) {
  if (screens()) screens()->ShowPurchaseSuccess(groupId);
}
}  // namespace BridgeServices

/*
 * Holds one borrowed pointer for each service and forwards calls through it after a null check, so
 * a caller need not know whether the layer above is installed yet.
 */
#include "bridge/BridgeServices.h"

#include "bridge/NativeBridge.h"
#include "engine/store/Prefs.h"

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
IBridgeGrants*& grants() {
  static IBridgeGrants* g = nullptr;
  return g;
}
}  // namespace

void InstallProfile(IBridgeProfile* p) { profile() = p; }
void InstallScreens(IBridgeScreens* s) { screens() = s; }
void InstallGrants(IBridgeGrants* g) {
  // Stored before the held confirmations run: each of those grants ends in CommitGrant, which
  // would fall back to the plain store save if the pointer were still null.
  grants() = g;
  if (g) NativeBridge::GrantHeldConfirmations();
}

bool GrantsReady() { return grants() != nullptr; }
void CommitGrant() {
  if (grants())
    grants()->CommitGrant();
  else
    engine::Prefs::current().save();
}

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

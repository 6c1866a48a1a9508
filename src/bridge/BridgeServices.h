// What the bridge needs of the layers above it: the profile and shop records (data), the toast and the
// purchase confirmation window (HUD). Those layers install their implementations; until then the profile reads
// as a fresh one (no ad-free entitlement, first start unknown), and toasts and windows are skipped.
#pragma once

#include <optional>
#include <string_view>

#include "engine/values/DateTime.h"

class IBridgeProfile {
 public:
  virtual ~IBridgeProfile() = default;
  // BeanShop.IsNoAds: the ad-free entitlement was bought.
  virtual bool IsNoAds() const = 0;
  // BeanPlayerInfo.TotalTodayWatchAdCount += 1, through its setter.
  virtual void AddTodayWatchAd() = 0;
  // DatasManager.FirstInGame.
  virtual engine::DateTime FirstInGame() const = 0;
};

class IBridgeScreens {
 public:
  virtual ~IBridgeScreens() = default;
  // GameTips.ShowGameTips with no title and no icons, the text of a localisation key in the chosen language.
  virtual void ShowTipKey(std::string_view key) = 0;
  // PurchaseSucessWindow.ShowWindow with the product's shop group.
  virtual void ShowPurchaseSuccess(int groupId) = 0;
};

// Saves what a purchase grant changed. Installed by the game scene once every product's grant handler listens;
// confirmations that arrive before it wait (still pending in the store) and are granted when it is installed.
class IBridgeGrants {
 public:
  virtual ~IBridgeGrants() = default;
  // The full save: the records with the currencies the grant gave and the pending payments, in one commit.
  virtual void CommitGrant() = 0;
};

namespace BridgeServices {
// Each Install takes a service owned elsewhere; null uninstalls.
void InstallProfile(IBridgeProfile* p);
void InstallScreens(IBridgeScreens* s);
// Installing grants the confirmations that were held.
void InstallGrants(IBridgeGrants* g);

bool GrantsReady();
// The installed full save, or the store's own save while none is installed.
void CommitGrant();

bool IsNoAds();
void AddTodayWatchAd();
// None while no profile is installed.
std::optional<engine::DateTime> FirstInGame();
void ShowTipKey(std::string_view key);
void ShowPurchaseSuccess(int groupId);
}  // namespace BridgeServices

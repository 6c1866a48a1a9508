// The HUD's no-ads bar: leads to the no-ads offer while it lasts, else to the shop. Hidden for a player who owns
// the ad-free entitlement, and hidden once a grant gives it.
#pragma once

#include "engine/kernel/Component.h"

class NoAdsBarItem : public engine::Component {
 public:
  // The shop's argument beyond its tabs that the bar opens it with once the offer is over.
  static constexpr int ShopArgument = 1950;

  // The tap: the no-ads window while the offer lasts, else the shop.
  void ShowShop();

 protected:
  void onEnabled() override;
  void onDisabled() override;

 private:
  void ShowWhileNotOwned();
};

/*
 * Keeps the bar on screen only while the ad-free entitlement is missing: enabling checks it and
 * subscribes to purchases, a purchase checks it again, and disabling unsubscribes.
 */
#include "hud/NoAdsBarItem.h"

#include "academy/offers/OfferPurchases.h"
#include "bridge/BillingManager.h"
#include "bridge/BridgeServices.h"
#include "core/services/HudServices.h"
#include "core/windows/Openers.h"
#include "engine/kernel/GameObject.h"

void NoAdsBarItem::onEnabled() {
  // An owner's bar returns before subscribing, as no later grant could change its state.
  if (BridgeServices::IsNoAds()) {
    gameObject()->setActive(false);
    return;
  }
  // After every grant, once each product's handler has granted: the entitlement is known by then.
  BillingManager::PaySuccessHandle.connect(this, [this] { ShowWhileNotOwned(); });
}

void NoAdsBarItem::onDisabled() { BillingManager::PaySuccessHandle.disconnect(this); }

void NoAdsBarItem::ShowWhileNotOwned() { gameObject()->setActive(!BridgeServices::IsNoAds()); }

void NoAdsBarItem::ShowShop() {
  if (OfferPurchases::NoAdsOfferLeft())
    OpenNoAds();
  else
    HudServices::ShowShop(ShopArgument);
}

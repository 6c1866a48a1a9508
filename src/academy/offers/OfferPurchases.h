// The products the offers sell, below any window: the online-revenue coins (shop group 18) and the no-ads pack
// (shop group 10), their grants, the no-ads offer's time left and the online-income badge. OffersMgr grants them
// whatever window is shown, so a confirmation that arrives after a restart finds its handler.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/values/DateTime.h"

namespace OfferPurchases {

inline constexpr int OnlineRevenueGroup = 18;
inline constexpr int NoAdsGroup = 10;
// The no-ads offer runs this long from the profile's first start.
inline constexpr double NoAdsOfferHours = 72;

const std::string& OnlineRevenueSku();
const std::string& NoAdsSku();

// Gold of the online-revenue offer: that group's minutes of the current income. Showing the offer fixes the amount
// the purchase grants ("the gold granted is the amount shown"); before any showing the grant takes the current one.
double OnlineRevenueGold();
double ShowOnlineRevenue();
// Starts buying; false when the payment did not start (see BillingManager::OnPay).
bool BuyOnlineRevenue();
// The discount label: in Chinese and Japanese (codes 6, 22, 40, 41) the tenths still paid ("7" for 30 off),
// elsewhere the percent off ("30%").
std::string DiscountText(double percentOff, int language);
bool BuyNoAdsPack();

// The grants by product id, for a purchase (isRestore false) or a restore. A restore gives back the no-ads pack's
// bought flags (the entitlement) and never its gems, nor the online-revenue coins. False for an id of neither.
bool Grant(const std::string& productId, bool isRestore);

// Restores from the host's purchase history: grants again, as restores, every restorable product it names. When
// one was found the restore is marked done and saved at once, so the restore row never comes back. The number
// restored.
int Restore(std::string_view skus);

// Time left of the no-ads offer; none once it is over. A clock moved back never lengthens it past its full length
// from now: the stored end is pulled in.
std::optional<engine::TimeSpan> NoAdsOfferLeft();
// "<time left>: hh:mm:ss" with the whole hours; ": 00:00:00" once over.
std::string NoAdsOfferText(const std::string& timeLeftLabel);

// The online-income badge: the bought income bonus in whole percent (hidden at 0), its "+{0}%" text, and the pack
// it names (12 when bought, else 11 when bought, else 0).
int OnlineIncomePercent();
std::string OnlineIncomeText();
int OnlineIncomePack();

}  // namespace OfferPurchases

// What the shop sells, below its window: the gem packs, the offline and online managers, the packs and the no-ads
// item for money (granted by OffersMgr on every confirmation, shown or not), the coin packs bought with gems, and
// the daily free gems.
#pragma once

#include <string>
#include <vector>

#include "academy/actions/PaidActions.h"
#include "data/tables/DataShop.h"

namespace ShopPurchases {

inline constexpr int FreeGemsGroup = 0;

// The product id of a shop group; empty for a group no product sells (the free gems, the coin packs).
const std::string& SkuOf(int group);
// Starts buying a group's product; false when it did not start (no product, or see BillingManager::OnPay).
bool Buy(int group);
// The group's bought flag (one-time products).
bool IsBought(int group);

// The grants of the shop's own products by id. A restore gives back bought flags only, never gems or gold. False
// for an id the shop does not sell (the online-revenue coins and the no-ads pack are OfferPurchases').
bool Grant(const std::string& productId, bool isRestore);

// One entry of what a pack gives: currency 0 gold, 1 gems, 2 soldier soul, 3 runes.
struct PackReward {
  int currency = 0;
  double amount = 0;
};
// What a pack gives in currencies, in order: the gold of its online-income entries, its other currencies, its
// gems (also when 0). Its bought items (managers, other packs) are not listed.
std::vector<PackReward> PackRewards(int group);
// The groups a pack marks bought beside itself: its listed items below 100, and the smaller packs the larger ones
// include (15 includes 13 and 14, 16 includes 13 to 15).
std::vector<int> PackIncludes(int group);

// The free gems: offered again at the first start of a new day (the profile's daily reset ran).
void OfferFreeGemsOnNewDay();
bool FreeGemsClaimed();
// Claims them once: gems, the flying icon, the claim saved at once. False when already claimed today.
bool ClaimFreeGems();

// A coin pack (a shop row of 100 and up): gold worth its minutes of income, for gems. Applying pays the gems, adds
// the gold, flies it and opens the purchase confirmation with the gold; a shortage shows the gem tip and the gem
// tab. The purchase is saved at once.
class CoinPackAction : public PaidAction {
 public:
  explicit CoinPackAction(int group);
  int Minutes() const { return minutes_; }
  double Gold() const { return gold_; }

 private:
  int minutes_ = 0;
  double gold_ = 0;
};

// The coin-pack groups of the shop table, in table order.
std::vector<int> CoinPacks();

}  // namespace ShopPurchases

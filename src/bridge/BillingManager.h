// In-app products and the grant broadcast. The game names a product, the host takes the payment and calls back;
// every selling screen listens to PaySuccessCallBack and grants only its own product id.
// Product ids are store configuration ("bridge/Products" under the assets, by product kind); the code knows the
// kinds, their shop groups, labels, list prices, restore marks and attribution tokens.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/Signal.h"

enum class PurchaserType { Once = 0, Persistent = 1 };

struct PurchaseData {
  int GroupId = 0;   // shop-table group; the argument of the purchase confirmation window
  std::string Name;  // label
  double Price = 0;  // US-dollar list price, for revenue and lifetime value

  PurchaseData() = default;
  PurchaseData(int groupId, std::string name, double price) : GroupId(groupId), Name(std::move(name)), Price(price) {}
};

class BillingManager {
 public:
  // The 18 product kinds in catalogue order ("80gems.099" ... "12mincoins.099").
  static std::vector<std::string_view> Kinds();
  // The configured id of a kind; std::invalid_argument for a kind the game does not sell.
  static const std::string& ProductId(std::string_view kind);
  // Product id -> product, built on first use from the configured ids.
  static const std::map<std::string, PurchaseData, std::less<>>& InAppSkus();
  // Null for an id outside the table.
  static const PurchaseData* Find(std::string_view productId);
  // The ids the restore button looks for in the purchase history, all Persistent, in catalogue order.
  static std::vector<std::string> RestoreList();
  // The attribution token name of a product ("Adjust_gem80_iap_099"); empty for the ad-free "noads" product and
  // for ids outside the table.
  static std::string_view TokenName(std::string_view productId);

  // Reads "bridge/Products" (a JSON object of kind -> id) and replaces the ids; kinds the file leaves out keep
  // their placeholder id. Unknown kinds, empty, non-text and duplicate ids are logged and skipped. Returns the
  // number of ids taken from the file.
  static int LoadProductIds();
  static int LoadProductIdsText(std::string_view text, std::string_view source);
  // Back to the placeholder ids "academy.placeholder.<kind>".
  static void ResetProductIds();

  // Handlers take the granted product id and whether it is a restore (entitlements only, no consumables again); a
  // screen connects with itself as owner, so it is never called after it is destroyed.
  static inline engine::Signal<const std::string&, bool> PaySuccessCallBack;
  // Fired after each grant.
  static inline engine::Signal<> PaySuccessHandle;

  // Start buying: logs "OnPay: <id>", stores the payment as pending and asks the host. An id outside the table is
  // refused with an error line and never reaches the host, since nothing could grant it. A host failure is logged,
  // reported to the player ("key_payfailed") and leaves no payment open; false then.
  static bool OnPay(const std::string& productId);
  // Grant: every PaySuccessCallBack handler, every PaySuccessHandle handler, then the confirmation window with
  // the product's group (no window for an id outside the table). The caller commits.
  static void SuccessCallBack(const std::string& productId, bool isRestore);
  // Analytics of one paid purchase: set-once properties, count, last-purchase properties, revenue, token.
  static void EventPurchase(const std::string& productId, const std::string& purchaseType, double price);

  // Restore: grants again, as restores, every restorable product whose id appears as a whole word in the history
  // text, then commits. Returns the number restored.
  static int RestoreFromHistory(std::string_view skus);

  // Payments the game asked for and the host has not confirmed, failed or cancelled yet, kept in the store under
  // PendingKey so that a confirmation arriving after a restart still grants. A confirmation is taken only against
  // one of these (TakePending consumes it), so a host message cannot grant a product nobody bought.
  static constexpr std::string_view PendingKey = "PendingPayments";
  static bool IsPending(std::string_view productId);
  static bool TakePending(std::string_view productId);
  static std::size_t PendingCount();
  // Reads the pending payments from the store (at the bridge's creation); an unreadable text is logged and read
  // as none.
  static void LoadPending();
  // Forgets them in memory only (tests, a new process).
  static void ClearPending();
};

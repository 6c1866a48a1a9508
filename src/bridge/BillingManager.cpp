/*
 * Links the shop's product kinds to store ids, starts payments through the host and remembers them
 * until they are taken. The catalogue begins with placeholder ids, which a settings file can
 * replace. OnPay stores a pending entry before calling the host, TakePending removes it when the
 * grant is made, and LoadPending reads the list back after a restart. Product ids must be loaded
 * before LoadPending, since it drops ids the catalogue does not know. Purchase reports and
 * restoring look products up in the same catalogue.
 */
#include "bridge/BillingManager.h"

#include <climits>
#include <cmath>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "bridge/AdjustTokens.h"
#include "bridge/BridgeServices.h"
#include "bridge/Host.h"
#include "bridge/OrvMgr.h"
#include "bridge/PlayerState.h"
#include "engine/kernel/Log.h"
#include "engine/store/Prefs.h"
#include "engine/store/Resources.h"

namespace {

struct Product {
  // The key used in the settings file and in the code; the store id is looked up from it and may
  // differ.
  std::string_view kind;
  // Becomes the GroupId with which SuccessCallBack opens the purchase window; it does not follow
  // the order of the rows.
  int group;
  std::string_view name;
  double price;
  // Marks the products that RestoreFromHistory may grant again.
  bool restored;
  // The name of an AdjustTokens entry, not the token itself. Empty means that a purchase sends no
  // such event.
  std::string_view token;
};

constexpr Product kProducts[] = {
    {"80gems.099", 1, "80钻石", 0.99, false, "Adjust_gem80_iap_099"},
    {"500gems.499", 2, "500钻石", 4.99, false, "Adjust_gem500_iap_499"},
    {"1200gems.999", 3, "1200钻石", 9.99, false, "Adjust_gem1200_iap_999"},
    {"2500gems.1999", 4, "2500钻石", 19.99, false, "Adjust_gem2500_iap_1999"},
    {"6500gems.4999", 5, "6500钻石", 49.99, false, "Adjust_gem6500_iap_4999"},
    {"offline1h.199", 7, "营地助理", 1.99, true, "Adjust_offline_1h_iap_199"},
    {"offline4h.699", 8, "贵族助理", 6.99, true, "Adjust_offline_4h_iap_699"},
    {"offline10h.1499", 9, "王国助理", 14.99, true, "Adjust_offline_10h_iap_1499"},
    {"online50per.799", 11, "财务助理", 7.99, true, "Adjust_assistant_pack_iap_799"},
    {"online100per.1499", 12, "财务大臣", 14.99, true, "Adjust_minister_pack_iap_1499"},
    {"proppack.499", 6, "超值道具礼包", 4.99, true, "Adjust_value_pack_iap_499"},
    {"rookiepack.299", 13, "超级新人礼包", 2.99, true, "Adjust_newbie_pack_iap_299"},
    {"expertpack.699", 14, "经营专家礼包", 6.99, true, "Adjust_expert_pack_iap_699"},
    {"offlinepack.1499", 15, "离线组合礼包", 14.99, true, "Adjust_offline_pack_iap_1499"},
    {"superpack.2999", 16, "王国超级礼包", 29.99, true, "Adjust_kingdom_pack_iap_2999"},
    {"noadspack.1599", 10, "去广告礼包", 15.99, true, "Adjust_adfree_pack_iap_1599"},
    {"noads.1599", 17, "去广告", 15.99, false, ""},
    {"12mincoins.099", 18, "12分钟在线收益", 0.99, false, "Adjust_1_coins_12min_iap_099"},
};

constexpr std::string_view kPlaceholderPrefix = "academy.placeholder.";

// Three views of one product list. Only idByKind is edited directly; the other two are keyed by id
// and are stale until rebuild runs. The pointers in productById stay valid because kProducts is
// constant and static.
struct Catalogue {
  std::map<std::string, std::string, std::less<>> idByKind;
  std::map<std::string, PurchaseData, std::less<>> skus;
  std::map<std::string, const Product*, std::less<>> productById;

  Catalogue() { reset(); }
  void reset() {
    idByKind.clear();
    for (const auto& p : kProducts)
      idByKind[std::string(p.kind)] = std::string(kPlaceholderPrefix) + std::string(p.kind);
    rebuild();
  }
  // emplace keeps the first entry of an id, so two kinds sharing one leave skus shorter than
  // kProducts. LoadProductIdsText detects collisions by that size.
  void rebuild() {
    skus.clear();
    productById.clear();
    for (const auto& p : kProducts) {
      const std::string& id = idByKind.at(std::string(p.kind));
      skus.emplace(id, PurchaseData(p.group, std::string(p.name), p.price));
      productById.emplace(id, &p);
    }
  }
};

Catalogue& catalogue() {
  static Catalogue c;
  return c;
}

// A multiset because the same product can be paid for again before the first payment is confirmed;
// each entry stands for one payment.
std::multiset<std::string, std::less<>>& pending() {
  static std::multiset<std::string, std::less<>> p;
  return p;
}

// Rewrites the whole list. Without flush the text is only set in the prefs and waits for a later
// save.
void WritePending(bool flush) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& id : pending()) list.push_back(id);
  auto& prefs = engine::Prefs::current();
  prefs.setString(BillingManager::PendingKey, list.dump());
  if (flush) prefs.save();
}

// Cuts the honor to an int within range: 1234.9 gives 1234, a huge value INT_MAX, and NaN or no
// installed player state 0.
int HonorRank() {
  const IPlayerState* s = PlayerState::Installed();
  double h = s ? s->PlayerHonor() : 0;
  if (std::isnan(h)) return 0;
  if (h >= 2147483647.0) return INT_MAX;
  if (h <= -2147483648.0) return INT_MIN;
  return static_cast<int>(h);
}

int CurrentMap() {
  const IPlayerState* s = PlayerState::Installed();
  return s ? s->CurrentScene() : 0;
}

bool IdChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

long long TimeStamp() {
  HostResult r = Hosts::Call({HostClass::Analytics, HostCallKind::Static, "GetTimeStamp", {}});
  // The host may answer with either integer width, so both are tried; any other answer counts as
  // 0.
  if (auto* l = std::get_if<long long>(&r)) return *l;
  if (auto* i = std::get_if<int>(&r)) return *i;
  return 0;
}

}  // namespace

std::vector<std::string_view> BillingManager::Kinds() {
  std::vector<std::string_view> out;
  for (const auto& p : kProducts) out.push_back(p.kind);
  return out;
}

// Throws for an unknown kind, unlike Find, which returns null for an unknown id. The reference
// lasts only until the ids are next reset or loaded, as that clears the map.
const std::string& BillingManager::ProductId(std::string_view kind) {
  auto& ids = catalogue().idByKind;
  auto it = ids.find(kind);
  if (it == ids.end()) throw std::invalid_argument("unknown product kind " + std::string(kind));
  return it->second;
}

const std::map<std::string, PurchaseData, std::less<>>& BillingManager::InAppSkus() { return catalogue().skus; }

// The pointer leads into the catalogue, so do not keep it across a reset or load of the ids.
const PurchaseData* BillingManager::Find(std::string_view productId) {
  auto& skus = catalogue().skus;
  auto it = skus.find(productId);
  return it == skus.end() ? nullptr : &it->second;
}

std::vector<std::string> BillingManager::RestoreList() {
  std::vector<std::string> out;
  for (const auto& p : kProducts)
    if (p.restored) out.push_back(ProductId(p.kind));
  return out;
}

std::string_view BillingManager::TokenName(std::string_view productId) {
  auto& byId = catalogue().productById;
  auto it = byId.find(productId);
  return it == byId.end() ? std::string_view() : it->second->token;
}

void BillingManager::ResetProductIds() { catalogue().reset(); }

int BillingManager::LoadProductIdsText(std::string_view text, std::string_view source) {
  auto& c = catalogue();
  // Starting from placeholders means that a file that cannot be read leaves no ids from an earlier
  // load.
  c.reset();
  nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Log::warning(std::string(source) + ": not a JSON object of product kinds; placeholder product ids kept");
    return 0;
  }
  // An id given to two kinds is ambiguous: neither takes it.
  std::map<std::string, int, std::less<>> uses;
  // Counted before any id is taken, so the outcome does not depend on order: if two kinds give the
  // same id, both keep their placeholders. Unknown kinds count too, so an id repeated under one is
  // also refused for the known kind.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.value().is_string()) ++uses[it.value().get<std::string>()];
  int taken = 0;
  for (auto it = j.begin(); it != j.end(); ++it) {
    auto slot = c.idByKind.find(it.key());
    if (slot == c.idByKind.end()) {
      engine::Log::warning(std::string(source) + ": unknown product kind " + it.key());
      continue;
    }
    if (!it.value().is_string() || it.value().get_ref<const std::string&>().empty()) {
      engine::Log::warning(std::string(source) + ": product id of " + it.key() + " is not a non-empty text");
      continue;
    }
    const std::string& id = it.value().get_ref<const std::string&>();
    if (uses[id] > 1) {
      engine::Log::warning(std::string(source) + ": product id " + id + " given to more than one kind; " + it.key() +
                           " keeps its placeholder");
      continue;
    }
    slot->second = id;
    ++taken;
  }
  // A placeholder left for one kind must not collide with an id the file gave another.
  c.rebuild();
  // Example: the file gives noads.1599 the text academy.placeholder.80gems.099 while 80gems.099
  // keeps its placeholder. Then 18 products yield only 17 ids, and all the ids from the file are
  // dropped, not just that one.
  if (c.skus.size() != std::size(kProducts)) {
    engine::Log::warning(std::string(source) + ": product ids collide with placeholders; placeholder ids kept");
    c.reset();
    return 0;
  }
  return taken;
}

int BillingManager::LoadProductIds() {
  constexpr std::string_view path = "bridge/Products";
  auto text = engine::Resources::loadText(path);
  if (!text) {
    // Optional, but a game without it is not the one the host expects: the bridge loads it once a start.
    engine::Log::warning(std::string(path) + ": no such file; the shop uses placeholder product ids");
    catalogue().reset();
    return 0;
  }
  return LoadProductIdsText(*text, path);
}

bool BillingManager::OnPay(const std::string& productId) {
  // Checked before anything is stored, so the pending list gets no product that could not be
  // granted.
  if (!Find(productId)) {
    engine::Log::error("OnPay: unknown product " + productId + "; no payment started");
    return false;
  }
  engine::Log::info("OnPay: " + productId);
  // Stored before the host is asked: its confirmation may come after a restart.
  auto it = pending().insert(productId);
  WritePending(true);
  try {
    Hosts::Call({HostClass::Bridge, HostCallKind::Static, "OnPay", {productId}});
  } catch (const std::exception& e) {
    // Erased by iterator, which removes this one entry; erasing by id would also drop other
    // pending payments for the same product.
    pending().erase(it);
    // Saved at once, or a restart would bring back a payment that was never started.
    WritePending(true);
    engine::Log::error("OnPay " + productId + " failed: " + e.what());
    BridgeServices::ShowTipKey("key_payfailed");
    return false;
  }
  // Means that the host was asked, not that the player has paid.
  return true;
}

void BillingManager::SuccessCallBack(const std::string& productId, bool isRestore) {
  // The listeners run before the success window is shown. They are raised for an unknown id too;
  // only the window needs a catalogue entry.
  PaySuccessCallBack.raise(productId, isRestore);
  PaySuccessHandle.raise();
  if (const PurchaseData* p = Find(productId)) BridgeServices::ShowPurchaseSuccess(p->GroupId);
}

void BillingManager::EventPurchase(const std::string& productId, const std::string& purchaseType, double price) {
  OrvMgr::Event_UserSetOnce(UserSetOnce::first_purchase_date, 0LL);
  OrvMgr::Event_UserSetOnce(UserSetOnce::first_purchase_map, CurrentMap());
  OrvMgr::Event_UserSetOnce(UserSetOnce::first_purchase_rank, HonorRank());
  OrvMgr::Event_UserSetOnce(UserSetOnce::first_purchase_dollar, price);
  OrvMgr::Event_UserSetOnce(UserSetOnce::first_purchase_id, std::optional<std::string>(productId));
  OrvMgr::Event_UserSetOnce(UserSetOnce::first_purchase_type, std::optional<std::string>(purchaseType));
  OrvMgr::Event_UserAdd(UserAdd::total_purcharse_count, 1);
  OrvMgr::Evnet_UserSet(UserSet::last_purchase_date, TimeStamp());
  OrvMgr::Evnet_UserSet(UserSet::last_purchase_rank, HonorRank());
  OrvMgr::Evnet_UserSet(UserSet::last_purchase_map, CurrentMap());
  const PurchaseData* p = Find(productId);
  // Revenue uses the catalogue's price, not the price argument, and adds 0 for an unknown product.
  OrvMgr::Event_UserAdd(UserAdd::total_iap_revenue, p ? p->Price : 0.0);
  std::string_view token = TokenName(productId);
  // Looked up in two steps: the product gives the token's name, AdjustTokens its text, which may
  // still be empty if not configured.
  if (!token.empty()) OrvMgr::OnEvent("", "", AdjustTokens::Get(token), AdjustType::User);
}

// Cuts the text into words at any character that cannot be part of an id, so quotes, brackets and
// commas need no parsing: ["a.b","c-1"] gives a.b and c-1. Whole words are compared, so an id that
// is only part of a longer one does not match.
int BillingManager::RestoreFromHistory(std::string_view skus) {
  std::set<std::string_view> words;
  for (std::size_t i = 0; i < skus.size();) {
    if (!IdChar(skus[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < skus.size() && IdChar(skus[j])) ++j;
    // A set, so a product named several times in the history is granted once.
    words.insert(skus.substr(i, j - i));
    i = j;
  }
  int restored = 0;
  for (const std::string& id : RestoreList()) {
    if (!words.contains(id)) continue;
    SuccessCallBack(id, true);
    ++restored;
  }
  // One commit after the last grant covers them all; with no match nothing is committed.
  if (restored > 0) BridgeServices::CommitGrant();
  return restored;
}

bool BillingManager::IsPending(std::string_view productId) { return pending().contains(productId); }

// Takes one payment only: with two pending for a product, the first call returns true and leaves
// the other. False means that none was waiting.
bool BillingManager::TakePending(std::string_view productId) {
  auto it = pending().find(productId);
  if (it == pending().end()) return false;
  pending().erase(it);
  // Written, not flushed: the commit that stores the grant carries it.
  WritePending(false);
  return true;
}

std::size_t BillingManager::PendingCount() { return pending().size(); }
// Empties the list in memory only; the stored text stays until the next WritePending, and
// LoadPending would read it again.
void BillingManager::ClearPending() { pending().clear(); }

void BillingManager::LoadPending() {
  // The stored list replaces the one in memory; adding to it would count payments twice on a
  // second load.
  pending().clear();
  auto& prefs = engine::Prefs::current();
  if (!prefs.hasKey(PendingKey)) return;
  std::string text = prefs.getString(PendingKey, "[]");
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  // Unreadable text counts as no pending payments, and the stored text is left as it is.
  if (j.is_discarded() || !j.is_array()) {
    engine::Log::warning(std::string(PendingKey) + " is not a list of product ids: " + text + "; read as none");
    return;
  }
  for (const auto& id : j)
    if (id.is_string() && Find(id.get<std::string>())) pending().insert(id.get<std::string>());
}

/*
 * Answers bridge calls at once with a simple value, and sends the outcome of adverts, payments and
 * history separately as text messages through Post. Call branches first on the call's class and
 * then on the method name, handing over to ShowAdvert, Pay, AnswerHistory or ConfirmEarlierOrders.
 * Pay fills lasting_, which AnswerHistory reports, and appends to the orders file, which the
 * constructor of a later host reads into earlier_.
 */
#include "bridge/StandInHost.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "bridge/BillingManager.h"
#include "bridge/NativeBridge.h"
#include "engine/kernel/HostChannel.h"
#include "engine/kernel/Runtime.h"
#include "engine/values/Json.h"

std::optional<StandInHost::Payments> StandInHost::ParsePayments(std::string_view text) {
  if (text == "succeed") return Payments::Succeed;
  if (text == "decline") return Payments::Decline;
  if (text == "cancel") return Payments::Cancel;
  return std::nullopt;
}

StandInHost::StandInHost(Options options) : options_(std::move(options)) {
  // Read before this host can append a payment of its own, so its own sales are not confirmed a
  // second time by ConfirmEarlierOrders.
  if (!options_.ordersFile.empty()) {
    std::ifstream in(options_.ordersFile);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) earlier_.push_back(line);
  }
  if (options_.analyticsLog.empty()) return;
  // Append mode keeps the lines already in the log, and binary mode keeps '\n' as a single byte on
  // every platform.
  log_ = std::fopen(options_.analyticsLog.string().c_str(), "ab");
  if (!log_) throw std::runtime_error("cannot open the analytics log " + options_.analyticsLog.string());
}

StandInHost::~StandInHost() {
  if (log_) std::fclose(log_);
}

std::string StandInHost::JsonLine(const HostCall& call) {
  std::string out = "{\"class\":";
  engine::json::appendQuoted(out, call.className());
  out += ",\"method\":";
  engine::json::appendQuoted(out, call.method);
  out += ",\"args\":[";
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    if (i) out += ',';
    const auto& v = call.args[i].value;
    // NaN is the value that differs from itself, and an infinity minus itself is NaN, not 0. Both
    // therefore end as null, while a finite number gives 0 and is printed.
    if (auto* d = std::get_if<double>(&v)) {
      // Keep the line valid JSON for values JSON cannot carry.
      if (*d != *d || *d - *d != 0)
        out += "null";
      else
        out += engine::json::formatDouble(*d);
    } else if (auto* l = std::get_if<long long>(&v)) {
      out += std::to_string(*l);
    } else {
      out += call.args[i].describe();
    }
  }
  out += "]}";
  return out;
}

HostResult StandInHost::Call(const HostCall& call) {
  if (call.cls == HostClass::Analytics) {
    // Answered before the log is reached, so time stamp requests leave no line in it.
    if (call.method == "GetTimeStamp") return options_.timeStamp ? options_.timeStamp() : 0LL;
    if (log_) {
      std::string line = JsonLine(call);
      line += '\n';
      std::fwrite(line.data(), 1, line.size(), log_);
      // Flushed after each line, so lines already written survive if the process is killed.
      std::fflush(log_);
    }
    return std::monostate{};
  }
  if (call.method == "RequestConfig") {
    ConfirmEarlierOrders();
    return options_.showDebug;
  }
  if (call.method == "IsRewardAdLoaded") return options_.adverts;
  if (call.method == "ShowRewardAd") {
    ShowAdvert();
    return 0;
  }
  if (call.method == "OnPay" && !call.args.empty()) {
    // A first argument that is not a string starts no payment; the call still returns the empty
    // answer below.
    if (auto* id = std::get_if<std::string>(&call.args[0].value)) Pay(*id);
  }
  if (call.method == "QueryHistoryInApp") AnswerHistory();
  return std::monostate{};
}

void StandInHost::Post(std::string method, std::string text) {
  // With no runtime there is no channel to post to, so the message is dropped.
  if (!engine::Runtime::exists()) return;
  engine::HostChannel::post(std::string(NativeBridge::Receiver), std::move(method), std::move(text));
}

void StandInHost::ShowAdvert() {
  const std::string& net = options_.advertNetwork;
  // The order is network name, show, then completion and revenue, with the reward text last. A
  // failed advert skips the two revenue messages and goes straight to "failed".
  Post("OnAdPlatformName", net);
  Post("OnAdsShow", net);
  if (options_.advertsSucceed) {
    std::string revenue = engine::json::generalNumber(options_.advertRevenue);
    Post("OnAdsComplete", net + "|" + revenue);
    Post("OnAdsltv", revenue);
    Post("OnRewardGet", "success");
  } else {
    Post("OnRewardGet", "failed");
  }
}

void StandInHost::Pay(const std::string& productId) {
  const PurchaseData* product = BillingManager::Find(productId);
  if (!product) {
    // The fields are outcome, product id, price, currency, order id and purchaser type. An unknown
    // product "x" gives "1|x|0|USD||0", with the order id empty.
    Post("OnPurchaseSuccess", "1|" + productId + "|0|USD||0");
    return;
  }
  if (options_.payments != Payments::Succeed) {
    // Outcome 1 is a decline and 2 a cancellation; success further down sends 0. Nothing is
    // recorded on this path.
    const char* outcome = options_.payments == Payments::Decline ? "1" : "2";
    Post("OnPurchaseSuccess",
         std::string(outcome) + "|" + productId + "|" + engine::json::generalNumber(product->Price) + "|USD||0");
    return;
  }
  auto restorable = BillingManager::RestoreList();
  bool lasting = std::find(restorable.begin(), restorable.end(), productId) != restorable.end();
  // A lasting product bought twice is kept once, so the history has no duplicates.
  if (lasting && std::find(lasting_.begin(), lasting_.end(), productId) == lasting_.end())
    lasting_.push_back(productId);
  std::string order = "stand-in-" + std::to_string(++orders_);
  if (!options_.ordersFile.empty()) {
    // Paid before the game hears of it: a kill from here on leaves an order to confirm again.
    std::ofstream out(options_.ordersFile, std::ios::app);
    out << productId << '\n';
    out.flush();
  }
  Post("PaySuccessCallBack", productId);
  Post("OnPurchaseSuccess", "0|" + productId + "|" + engine::json::generalNumber(product->Price) + "|USD|" + order +
                                "|" +
                                std::to_string(lasting ? int(PurchaserType::Persistent) : int(PurchaserType::Once)));
}

void StandInHost::ConfirmEarlierOrders() {
  // The exchange empties earlier_ before posting, so a second "RequestConfig" confirms nothing
  // again. A product id on two lines of the file is confirmed twice.
  for (const auto& id : std::exchange(earlier_, {})) Post("PaySuccessCallBack", id);
}

void StandInHost::AnswerHistory() {
  // The list is dumped to text first, so "skus" holds a string of JSON and not an array: one
  // product a gives {"skus":"[\"a\"]"}, and no products give {"skus":"[]"}.
  nlohmann::json answer = {{"skus", nlohmann::json(lasting_).dump()}};
  Post("OnPurchaseHistoryResponse", answer.dump());
}

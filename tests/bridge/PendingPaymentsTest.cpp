// Payments that survive a restart or a kill: the pending list in the store, one commit per grant, confirmations
// held until the game can grant them, failed and cancelled payments, the restore flag and the history time limit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/kernel/Log.h"
#include "tests/bridge/BridgeFixture.h"

namespace {

class PendingPayments : public BridgeFixture {
 public:
  PendingPayments() {
    BillingManager::PaySuccessCallBack.connect(
        shop, [this](const std::string& id, bool restore) { (restore ? restored : granted).push_back(id); });
  }
  static std::string Id(std::string_view kind) { return BillingManager::ProductId(kind); }
  // The pending list as the store holds it on disk.
  std::vector<std::string> SavedPending() const {
    auto it = prefs.saved().find(std::string(BillingManager::PendingKey));
    if (it == prefs.saved().end()) return {};
    return nlohmann::json::parse(std::get<std::string>(it->second)).get<std::vector<std::string>>();
  }
  // A new process on what the store saved: the bridge reads the pending payments back.
  void Restart() {
    engine::destroy(bridge->gameObject());
    runtime.step(0);
    prefs.killWithoutSave();
    BillingManager::ClearPending();
    bridge = engine::GameObject::create("GameManager")->addComponent<NativeBridge>(false);
  }

  engine::Lifetime shop;
  std::vector<std::string> granted, restored;
};

TEST_F(PendingPayments, AConfirmationAfterARestartGrantsOnce) {
  const std::string id = Id("500gems.499");
  BillingManager::OnPay(id);
  EXPECT_EQ(SavedPending(), std::vector<std::string>{id});  // on disk before the host was asked
  Restart();
  EXPECT_EQ(BillingManager::PendingCount(), 1u);
  Callback("PaySuccessCallBack", id);
  Callback("PaySuccessCallBack", id);  // the host repeats itself
  EXPECT_EQ(granted, std::vector<std::string>{id});
  EXPECT_EQ(grants.commits, 1);
  EXPECT_TRUE(SavedPending().empty());
  Restart();
  Callback("PaySuccessCallBack", id);
  EXPECT_EQ(granted.size(), 1u);
}

TEST_F(PendingPayments, TheGrantLeavesThePendingListInTheCommitThatStoresIt) {
  const std::string id = Id("80gems.099");
  BillingManager::OnPay(id);
  struct Spy : IBridgeGrants {
    PendingPayments* test = nullptr;
    std::vector<std::string> pendingOnDiskAtCommit;
    std::size_t grantedAtCommit = 0;
    void CommitGrant() override {
      pendingOnDiskAtCommit = test->SavedPending();
      grantedAtCommit = test->granted.size();
      engine::Prefs::current().save();
    }
  } spy;
  spy.test = this;
  BridgeServices::InstallGrants(&spy);
  Callback("PaySuccessCallBack", id);
  // Up to the commit the disk still says pending (a kill there grants again on the next confirmation) and the
  // grant has happened in memory; the commit takes both.
  EXPECT_EQ(spy.pendingOnDiskAtCommit, std::vector<std::string>{id});
  EXPECT_EQ(spy.grantedAtCommit, 1u);
  EXPECT_TRUE(SavedPending().empty());
  EXPECT_EQ(prefs.saved().at("LtvIap"), engine::Prefs::Value(std::string("0.99")));
  BridgeServices::InstallGrants(&grants);
}

TEST_F(PendingPayments, AKillBeforeTheCommitKeepsThePaymentPending) {
  const std::string id = Id("80gems.099");
  BillingManager::OnPay(id);
  struct Dies : IBridgeGrants {
    void CommitGrant() override {}  // the process dies before its full save lands
  } dies;
  BridgeServices::InstallGrants(&dies);
  Callback("PaySuccessCallBack", id);
  BridgeServices::InstallGrants(&grants);
  Restart();
  Callback("PaySuccessCallBack", id);
  EXPECT_EQ(granted.size(), 2u);  // the first grant died with its process; the second one lands
  EXPECT_TRUE(SavedPending().empty());
}

TEST_F(PendingPayments, ConfirmationsWaitForTheGrantsAndStayPendingMeanwhile) {
  const std::string a = Id("80gems.099"), b = Id("offline1h.199");
  BillingManager::OnPay(a);
  BillingManager::OnPay(b);
  BridgeServices::InstallGrants(nullptr);
  Callback("PaySuccessCallBack", a);
  Callback("PaySuccessCallBack", b);
  EXPECT_TRUE(granted.empty());
  EXPECT_EQ(SavedPending().size(), 2u);
  BridgeServices::InstallGrants(&grants);
  EXPECT_EQ(granted, (std::vector<std::string>{a, b}));
  EXPECT_EQ(grants.commits, 2);
  EXPECT_TRUE(SavedPending().empty());
  BridgeServices::InstallGrants(nullptr);
  BridgeServices::InstallGrants(&grants);
  EXPECT_EQ(granted.size(), 2u);  // held once, granted once
}

TEST_F(PendingPayments, FailedOrCancelledPaymentsEndAndNeverGrant) {
  for (const char* outcome : {"1", "2"}) {
    const std::string id = Id("proppack.499");
    BillingManager::OnPay(id);
    Callback("OnPurchaseSuccess", std::string(outcome) + "|" + id + "|4.99|USD||1");
    EXPECT_EQ(BillingManager::PendingCount(), 0u) << outcome;
    EXPECT_TRUE(SavedPending().empty()) << outcome;
    Callback("PaySuccessCallBack", id);
    EXPECT_TRUE(granted.empty()) << outcome;
  }
}

TEST_F(PendingPayments, AnUnreadablePendingListReadsAsNone) {
  prefs.setString(BillingManager::PendingKey, "not a list");
  prefs.save();
  engine::Log::Capture log;
  Restart();
  EXPECT_EQ(BillingManager::PendingCount(), 0u);
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "PendingPayments is not a list of product ids"));
}

TEST_F(PendingPayments, AHostFailureInOnPayIsReportedAndLeavesNothingPending) {
  host.Fail("OnPay", "billing unavailable");
  engine::Log::Capture log;
  EXPECT_FALSE(BillingManager::OnPay(Id("80gems.099")));
  EXPECT_EQ(BillingManager::PendingCount(), 0u);
  EXPECT_TRUE(SavedPending().empty());
  EXPECT_EQ(screens.tips, std::vector<std::string>{"key_payfailed"});
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "billing unavailable"));
}

// ---- the purchase history ----

TEST_F(PendingPayments, AHistoryWithoutAnswerEndsAfterItsTimeLimit) {
  int failed = 0, handed = 0;
  NativeBridge::queryHistoryFailed = [&] { ++failed; };
  NativeBridge::queryHistoryHandler = [&](const std::string&) { ++handed; };
  ASSERT_TRUE(bridge->QueryHistoryInApp());
  runtime.step(NativeBridge::HistoryTimeLimit - 1);
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(NativeBridge::IsHistoryQueryOpen());
  runtime.step(2);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(screens.tips, std::vector<std::string>{"key_restorefailed"});
  Callback("OnPurchaseHistoryResponse", R"({"skus":"[]"})");  // too late
  EXPECT_EQ(handed, 0);
  // A later query answered in time is not ended by the earlier limit.
  ASSERT_TRUE(bridge->QueryHistoryInApp());
  runtime.step(NativeBridge::HistoryTimeLimit / 2);
  Callback("OnPurchaseHistoryResponse", R"({"skus":"[]"})");
  runtime.step(NativeBridge::HistoryTimeLimit);
  EXPECT_EQ(handed, 1);
  EXPECT_EQ(failed, 1);
}

TEST_F(PendingPayments, AHostFailureInTheHistoryQueryIsReportedNotRaised) {
  host.Fail("QueryHistoryInApp", "store down");
  int failed = 0;
  NativeBridge::queryHistoryFailed = [&] { ++failed; };
  EXPECT_FALSE(bridge->QueryHistoryInApp());
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(screens.tips, std::vector<std::string>{"key_restorefailed"});
  EXPECT_FALSE(NativeBridge::IsHistoryQueryOpen());
}

TEST_F(PendingPayments, ARestoreReachesTheHandlersAsARestoreAndIsSaved) {
  NativeBridge::queryHistoryHandler = [](const std::string& skus) { BillingManager::RestoreFromHistory(skus); };
  bridge->QueryHistoryInApp();
  nlohmann::json skus = {Id("online50per.799"), Id("80gems.099")};
  Callback("OnPurchaseHistoryResponse", nlohmann::json{{"skus", skus.dump()}}.dump());
  EXPECT_EQ(restored, std::vector<std::string>{Id("online50per.799")});
  EXPECT_TRUE(granted.empty());
  EXPECT_EQ(grants.commits, 1);
}

}  // namespace

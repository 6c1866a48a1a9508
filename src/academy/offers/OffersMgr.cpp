/*
 * Ties purchases and the income boost to the life of the scene component. Each payment
 * confirmation goes to OnPaid, which tries OfferPurchases first and passes ids it does not know to
 * ShopPurchases. The same component serves the bridge as its grant saver and runs a repeating
 * one-second timer for the boost.
 */
#include "academy/offers/OffersMgr.h"

#include "academy/offers/DoubleIncome.h"
#include "academy/offers/OfferPurchases.h"
#include "academy/offers/ShopPurchases.h"
#include "bridge/BillingManager.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanPlayerInfo.h"
#include "engine/store/Prefs.h"

OffersMgr::~OffersMgr() { Uninstall(); }

void OffersMgr::onCreated() { Instance = this; }

void OffersMgr::onStarted() {
  BillingManager::PaySuccessCallBack.connect(lifetime(),
                                             [this](const std::string& id, bool restore) { OnPaid(id, restore); });
  // Last: installing grants what the bridge held, and the handler above must hear it.
  BridgeServices::InstallGrants(this);
  invokeRepeating("DoubleIncomeTick", 1, 1);
}

void OffersMgr::onDestroyed() { Uninstall(); }

// Reached from both onDestroyed and the destructor. The instance check makes the second call do
// nothing, and keeps an old component from removing the grant service of a newer one that has
// taken over Instance.
void OffersMgr::Uninstall() {
  if (Instance != this) return;
  Instance = nullptr;
  BridgeServices::InstallGrants(nullptr);
}

const engine::MethodTable* OffersMgr::methodTable() const {
  static const auto table = engine::MethodTable::of<OffersMgr>({{"DoubleIncomeTick", &OffersMgr::DoubleIncomeTick}});
  return &table;
}

void OffersMgr::CommitGrant() {
  if (auto* dm = DatasManager::Instance; dm && dm->BeanEntity())
    dm->SaveBeanEntity();
  else
    engine::Prefs::current().save();
}

void OffersMgr::DoubleIncomeTick() {
  // Until the profile is loaded the step is skipped but the timer keeps running; only a false from
  // DoubleIncome::Tick cancels it.
  if (!DatasManager::GetUserData<BeanPlayerInfo>()) return;
  if (!DoubleIncome::Tick()) cancelInvoke("DoubleIncomeTick");
}

void OffersMgr::OnPaid(const std::string& productId, bool isRestore) {
  if (OfferPurchases::Grant(productId, isRestore)) return;
  ShopPurchases::Grant(productId, isRestore);
}

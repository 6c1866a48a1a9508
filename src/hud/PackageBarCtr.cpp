/*
 * Shows the bought online-income bonus as a badge and explains it in a bubble. HandlePaySucess
 * sets the badge at start and again after each purchase, while Click toggles the bubble through
 * ShowInfo. Opening ends by scheduling AutoClose, which comes back through ShowInfo, so both ways
 * of closing share one path.
 */
#include "hud/PackageBarCtr.h"

#include "academy/offers/OfferPurchases.h"
#include "bridge/BillingManager.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/tables/DataShop.h"
#include "engine/presentation/Tween.h"
#include "engine/presentation/TweenKinds.h"
#include "engine/values/Format.h"

void PackageBarCtr::onStarted() {
  if (auto* v = viewInfo.get()) v->gameObject()->setActive(false);
  // Tied to the component's lifetime, not to being enabled: a badge that hid itself at 0 percent
  // must still hear the purchase that brings it back.
  BillingManager::PaySuccessHandle.connect(lifetime(), [this] { HandlePaySucess(); });
  HandlePaySucess();
}

const engine::MethodTable* PackageBarCtr::methodTable() const {
  // Gives invoke and cancelInvoke the method behind the name "AutoClose"; the strings must stay
  // the same.
  static const auto table = engine::MethodTable::of<PackageBarCtr>({{"AutoClose", &PackageBarCtr::AutoClose}});
  return &table;
}

void PackageBarCtr::HandlePaySucess() {
  const int percent = OfferPurchases::OnlineIncomePercent();
  gameObject()->setActive(percent > 0);
  if (percent != 0)
    if (auto* t = tAddition.get()) t->text = OfferPurchases::OnlineIncomeText();
}

void PackageBarCtr::Click() {
  auto* v = viewInfo.get();
  ShowInfo(!(v && v->gameObject()->activeSelf()));
}

void PackageBarCtr::ShowInfo(bool open) {
  auto* v = viewInfo.get();
  auto* cg = viewCg.get();
  if (!v || !cg) return;
  // Clears what an earlier tap left running, so an old fade or a pending AutoClose cannot act on
  // the new state.
  engine::Tweens::killTarget(&v->transform());
  engine::Tweens::killTarget(cg);
  cancelInvoke("AutoClose");
  auto handle = engine::Handle<PackageBarCtr>(this);
  if (!open) {
    engine::tweenFade(*cg, 0, FadeSeconds);
    // The bubble is deactivated only once it has shrunk; until then Click still sees it as shown.
    engine::tweenScale(v->transform(), 0.0f, FadeSeconds).onComplete([handle] {
      if (auto* self = handle.get())
        if (auto* view = self->viewInfo.get()) view->gameObject()->setActive(false);
    });
    return;
  }
  v->gameObject()->setActive(true);
  if (const int pack = OfferPurchases::OnlineIncomePack(); pack != 0) {
    if (auto* shop = DatasManager::GetUserData<DataShop>(); shop && tPackageName.get())
      tPackageName->text =
          shop->ShopItemName(pack, [](const std::string& key) { return GameServices::GetLanguage(key); });
  }
  if (auto* info = tPackageInfo.get())
    info->text =
        engine::format(GameServices::GetLanguage("key_onlineincomeColor"), OfferPurchases::OnlineIncomePercent());
  cg->alpha = 0;
  v->transform().setLocalScale({0, 0, 0});
  engine::tweenFade(*cg, 1, FadeSeconds);
  engine::tweenScale(v->transform(), 1.0f, FadeSeconds).onComplete([handle] {
    // The 3 s start after the 0.15 s opening, so closing begins about 3.15 s after the tap.
    if (auto* self = handle.get()) self->invoke("AutoClose", AutoCloseSeconds);
  });
}

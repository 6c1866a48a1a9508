#include "hud/CurrencyMenuItem.h"

#include <cmath>

#include "core/services/HudServices.h"
#include "core/util/MyTools.h"
#include "core/util/Utils.h"
#include "data/economy/DatasManager.h"
#include "engine/values/Format.h"

void CurrencyMenuItem::onStarted() {
  ChangeNotify::DataModifyHandleSingle().connect(lifetime(), [this](ChangeNotifys kind) { OnChange(kind); });
  _tempValue = Currency();
  // Through the label's own setter: a label without a key takes the text as its key, so its start (which may
  // come after this one) shows the number instead of an empty key's text.
  if (auto* label = Label()) label->setText(Utils::BigNumberToString(engine::truncateToInt64(_tempValue)));
  if (auto* btn = ShopButton()) btn->onClick.addListener([tab = ShopTab()] { HudServices::ShowShop(tab); });
}

void CurrencyMenuItem::OnChange(ChangeNotifys kind) {
  if (kind != Kind()) return;
  double now = Currency();
  double diff = now - _tempValue;
  if (diff == 0 || std::isnan(diff)) return;
  if (auto* label = Label()) {
    MyTools::DOKill(*label);
    MyTools::DoValueChange(*label, _tempValue, now);
  }
  _tempValue = now;
}

double JinbiMenuItem::Currency() const { return DatasManager::PlayerGold(); }
double ZuanshiMenuItem::Currency() const { return DatasManager::PlayerGems(); }
double ChengjiuMenuItem::Currency() const { return DatasManager::PlayerHonor(); }

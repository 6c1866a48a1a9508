#include "kit/PaidUpgrade.h"

#include <utility>

PurchaseHooks WindowSteps(ChangeList* changes, int group, std::function<void()> refresh,
                          std::function<void()> floatIncome) {
  PurchaseHooks ui;
  if (changes) ui.listChange = [changes, group] { changes->Add(group); };
  ui.refresh = std::move(refresh);
  ui.floatIncome = std::move(floatIncome);
  return ui;
}

UpgradeRefusal RunPaidUpgrade(const PaidUpgrade& u) {
  return RunPurchase(u, WindowSteps(u.changes, u.buildGroup, u.refresh, u.floatIncome));
}

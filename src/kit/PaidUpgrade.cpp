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
  Purchase p;
  p.buildGroup = u.buildGroup;
  p.guideEvent = u.guideEvent;
  p.honorNeed = u.honorNeed;
  p.price = u.price;
  p.currency = u.currency;
  p.resType = u.resType;
  p.freeInGuide = u.freeInGuide;
  p.store = u.store;
  p.report = u.report;
  p.honorAward = u.honorAward;
  p.sound = u.sound;
  return RunPurchase(p, WindowSteps(u.changes, u.buildGroup, u.refresh, u.floatIncome));
}

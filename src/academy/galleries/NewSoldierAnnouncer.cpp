/*
 * Holds one waiting type between the notification and the moment the screen is free. The handler
 * filters and records the type, then either announces it directly or starts a timer on
 * OpenNewSoldier, which tests the screen again at each run and cancels the timer once it gets
 * through.
 */
#include "academy/galleries/NewSoldierAnnouncer.h"

#include "academy/galleries/WarriorRules.h"
#include "academy/scene/AcademyServices.h"
#include "core/services/GuideServices.h"
#include "core/windows/Openers.h"
#include "core/windows/UIManager.h"
#include "core/windows/WindowNames.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanSolider.h"

const engine::MethodTable* NewSoldierAnnouncer::methodTable() const {
  static const auto table =
      engine::MethodTable::of<NewSoldierAnnouncer>({{"OpenNewSoldier", &NewSoldierAnnouncer::OpenNewSoldier}});
  return &table;
}

void NewSoldierAnnouncer::onStarted() {
  ChangeNotify::DataModifyHandleByInteger().connect(this, [this](ChangeNotifys kind, int group) {
    if (kind != ChangeNotifys::FirstSuccess) return;
    auto* soldiers = DatasManager::GetUserData<BeanSolider>();
    // Skips a group without attributes and one whose first success is already marked.
    if (!soldiers || !soldiers->GetSoliderAttr(group) || soldiers->GetSoliderFirstSuccess(group)) return;
    _pending = group;
    if (CanShow()) {
      OpenNewSoldier();
    } else {
      // Cancelled first, so that a second notification during the wait does not leave two timers
      // running.
      cancelInvoke("OpenNewSoldier");
      invokeRepeating("OpenNewSoldier", RetrySeconds, RetrySeconds);
    }
  });
}

void NewSoldierAnnouncer::onDestroyed() { ChangeNotify::DataModifyHandleByInteger().disconnect(this); }

bool NewSoldierAnnouncer::CanShow() {
  const bool window = UIManager::Instance && UIManager::Instance->IsOpenWindow();
  return !window && !GuideServices::IsRunGuide();
}

void NewSoldierAnnouncer::OpenNewSoldier() {
  if (_pending == 0 || !CanShow()) return;
  cancelInvoke("OpenNewSoldier");
  const int group = _pending;
  // Cleared before the announcement, so a type that arrives while the window opens is not wiped
  // here.
  _pending = 0;
  AnnounceFirstSuccess(group);
  AcademyServices::ShowWindow(WindowNames::WarriorUnlockWindow, WarriorUnlockArgs({group}));
}

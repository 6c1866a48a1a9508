/*
 * Switches a facility between its flag and its own views according to the chapter's built flag.
 * The start prepares the flag, connects both notification signals and then draws the current state
 * once.
 */
#include "academy/facilities/FacilityBuildLook.h"

#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "engine/kernel/GameObject.h"

void FacilityBuildLook::onStarted() {
  // There is no room behind this flag, hence the null.
  if (auto* flag = buildLockCtr.get()) flag->Init(buildId, nullptr);
  ChangeNotify::DataModifyHandleSingle().connect(this, [this](ChangeNotifys kind) {
    if (kind == ChangeNotifys::GoldChange || kind == ChangeNotifys::HonorChange) {
      if (auto* flag = buildLockCtr.get()) flag->RefreshState();
    } else if (kind == ChangeNotifys::BuilderBuild) {
      Refresh();
    }
  });
  // Builds are announced with or without ids, so both signals are needed. The ids are ignored
  // because Refresh reads the flag of its own building.
  ChangeNotify::DataModifyHandleByIntArray().connect(this, [this](ChangeNotifys kind, const std::vector<int>&) {
    if (kind == ChangeNotifys::BuilderBuild) Refresh();
  });
  Refresh();
}

void FacilityBuildLook::onDestroyed() {
  ChangeNotify::DataModifyHandleSingle().disconnect(this);
  ChangeNotify::DataModifyHandleByIntArray().disconnect(this);
}

void FacilityBuildLook::Refresh() {
  auto* chapter = DatasManager::GetUserData<BeanChapter>();
  // A chapter that is not loaded counts as not built, so exactly one of the two views is chosen in
  // every case.
  const bool built = chapter && chapter->GetBuilderHasBuilded(buildId);
  if (auto* v = viewLock.get()) v->setActive(!built);
  if (auto* v = viewUnlock.get()) v->setActive(built);
}

#include "data/records/BeanEntity.h"

#include "data/records/BeanChapter.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanShop.h"
#include "data/records/BeanSolider.h"
#include "data/records/BeanSystemInfo.h"
#include "data/records/FullSave.h"
#include "engine/store/Prefs.h"

BeanEntity::BeanEntity(int chapter) {
  // Holders built before a failure die with this set and take their registry entries with them.
  BeanPlayerInfo = std::make_unique<::BeanPlayerInfo>();
  BeanSystemInfo = std::make_unique<::BeanSystemInfo>();
  BeanSolider = std::make_unique<::BeanSolider>();
  BeanShop = std::make_unique<::BeanShop>();
  BeanChapter = std::make_unique<::BeanChapter>(chapter);
}

BeanEntity::~BeanEntity() = default;

void BeanEntity::Save() {
  BeanPlayerInfo->Write();
  BeanSystemInfo->Write();
  BeanSolider->Write();
  BeanShop->Write();
  BeanChapter->Write();
  FullSave::WriteAll();
  FullSave::Notify(false);
  // One commit: a kill before it keeps the previous full save whole, a kill after it keeps this one. A store held
  // by another process defers the commit: nothing has landed yet.
  if (engine::Prefs::current().save()) FullSave::Notify(true);
}

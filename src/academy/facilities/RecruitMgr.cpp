/*
 * Polls on a repeating timer and switches a warning mark by comparing rates. The records are
 * looked up once at creation, so if one is absent then, the checks stay idle.
 */
#include "academy/facilities/RecruitMgr.h"

#include "academy/build/BuildMgr.h"
#include "academy/scene/AcademyServices.h"
#include "academy/scene/FacilityServices.h"
#include "core/windows/WindowNames.h"
#include "data/buildings/DataPublicity.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"

void RecruitMgr::onCreated() {
  _beanChapter = DatasManager::GetUserData<BeanChapter>();
  _dataPublicity = DatasManager::GetUserData<DataPublicity>();
}

void RecruitMgr::onStarted() { invokeRepeating("CheckRecruit", FirstCheckSeconds, CheckSeconds); }

// The name in this table must match the one onStarted passes to invokeRepeating.
const engine::MethodTable* RecruitMgr::methodTable() const {
  static const auto table = engine::MethodTable::of<RecruitMgr>({{"CheckRecruit", &RecruitMgr::CheckRecruit}});
  return &table;
}

void RecruitMgr::CheckRecruit() {
  auto* mark = skeletonMark.get();
  if (!mark || !_beanChapter || !_dataPublicity) return;
  const double rate = _dataPublicity->RecruitEfficiency(PublicityGroup, _beanChapter->GetPublicityLv());
  // Being slower than one of the two is enough: a rate of 10 against 12 and 8 shows the mark,
  // while equal rates hide it.
  mark->setActive(rate < FacilityServices::DressingRoomRatio() || rate < FacilityServices::RegistrationRatio());
}

void RecruitMgr::onTap() {
  if (BuildMgr::IsCantClick()) return;
  GuideServices::SendEvent("ClickRecruit");
  AcademyServices::ShowWindow(WindowNames::GeneralInformationWindow, {2});
  GameServices::PlayEffect("clickbtn");
}

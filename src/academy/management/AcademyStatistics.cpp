/*
 * Computes each figure afresh on request from the data tables, the chapter record and the scene,
 * and stores nothing itself. DeskRate joins three sources: the builder table names the staff group
 * of each desk, the chapter record tells its level and whether it works, and the staff table gives
 * its serving time. RecruitRate then sets that result against OfficeRate, so a change to either
 * shows up there too.
 */
#include "academy/management/AcademyStatistics.h"

#include <algorithm>

#include "academy/management/RecruitOffice.h"
#include "core/effects/GameSceneMgr.h"
#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataPublicity.h"
#include "data/buildings/DataStaff.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"

namespace {
constexpr int kRegistrationDesk = 1;
constexpr int kDeskSlots = 3;
}  // namespace

namespace AcademyStatistics {

double IncomePerMinute() { return DatasManager::Instance->AllBuildfInCome(); }

double OfficeRate() {
  return DatasManager::GetUserData<DataPublicity>()->RecruitEfficiency(RecruitOffice::PublicityGroup,
                                                                       RecruitOffice::Level());
}

int DeskRate() {
  const auto& builder = *DatasManager::GetUserData<DataBuilder>();
  const auto& staff = *DatasManager::GetUserData<DataStaff>();
  auto& chapter = *DatasManager::GetUserData<BeanChapter>();
  double sum = 0;
  for (int slot = 0; slot < kDeskSlots; ++slot) {
    const int g = builder.BaseBuilderStaffGroup(kRegistrationDesk, slot);
    // A desk the table does not have, or one nobody works at, serves no one.
    if (g < 0 || !chapter.GetStaffAttr(kRegistrationDesk, g) || !chapter.GetStaffDoJob(kRegistrationDesk, g)) continue;
    const double seconds = staff.StaffServerTime(g, chapter.GetStaffLv(kRegistrationDesk, g));
    // Turns seconds per customer into customers per minute, skipping a time of zero or less, which
    // can't be divided by. The fractions are kept until the end: three desks at 40 seconds add 1.5
    // each, so 4.5 is returned as 4, where truncating per desk would give 3.
    if (seconds > 0) sum += 60 / seconds;
  }
  return int(sum);
}

// The cast gives std::min two doubles; an office rate of 6.5 against a desk rate of 4 yields 4.
double RecruitRate() { return std::min(OfficeRate(), double(DeskRate())); }

int QueueCount() { return GameSceneMgr::GetAllQueueCount(); }

int DormitoryBeds() {
  auto& chapter = *DatasManager::GetUserData<BeanChapter>();
  int beds = 0;
  for (const auto& b : DatasManager::GetUserData<DataBuilder>()->GetAllBuilder())
    if (b.BuildType == int(BuildType::Dormitory) && chapter.GetBuilderHasBuilded(b.Group))
      beds += chapter.GetHasSeatNumber(b.Group);
  return beds;
}

}  // namespace AcademyStatistics

// The academy process of FacilityFixture for the room purchases: the shortage tips recorded, the loaded tables open
// to a test that shapes a row of its own, and the balances set in one call.
#pragma once

#include <string>
#include <vector>

#include "academy/actions/PaidActions.h"
#include "core/services/HudServices.h"
#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataFacility.h"
#include "data/buildings/DataStaff.h"
#include "tests/academy/FacilityFixture.h"

struct RecordingTips : IShortageTips {
  std::vector<InfoIconEnum> shown;
  void ShowShortage(InfoIconEnum kind) override { shown.push_back(kind); }
};

class PurchaseFixture : public facility_fixture::FacilityFixture {
 protected:
  PurchaseFixture() { HudServices::InstallShortageTips(&tips); }
  ~PurchaseFixture() override { HudServices::InstallShortageTips(nullptr); }

  // The loaded tables, for a test to shape the rows it needs.
  static DataBuilder& Builders() { return *const_cast<DataBuilder*>(DatasManager::GetUserData<DataBuilder>()); }
  static DataFacility& Facilities() { return *const_cast<DataFacility*>(DatasManager::GetUserData<DataFacility>()); }
  static const DataStaff& Staffs() { return *DatasManager::GetUserData<DataStaff>(); }

  static Facility& FacilityRow(int group) {
    for (auto& f : Facilities().Facilities)
      if (f.Group == group) return f;
    throw std::logic_error("no facility " + std::to_string(group));
  }

  static void Balances(double gold, double honor, double gems = 0) {
    DatasManager::SetPlayerGold(gold);
    DatasManager::SetPlayerHonor(honor);
    DatasManager::SetPlayerGems(gems);
  }

  // Analytics calls of one kind so far.
  std::size_t Calls(const char* name) const { return host.count(name); }

  RecordingTips tips;
};

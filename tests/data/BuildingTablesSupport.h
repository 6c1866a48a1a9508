// Shared stand-ins for the building, facility and rune table tests: rune levels, income additions and a
// registered rune table that leaves the registry clean.
#pragma once

#include "data/buildings/DataRunes.h"
#include "data/economy/IncomeAdditions.h"
#include "engine/store/Resources.h"
#include "tests/support/FakeRuneLevels.h"

namespace buildingtests {

inline std::filesystem::path FixtureRoot() { return std::filesystem::path(ACADEMY_TEST_FIXTURES) / "tables-b"; }

struct FakeIncomeAdditions : IIncomeAdditions {
  double online = 0;
  int ads = 0;
  FakeIncomeAdditions() { IncomeAdditions::Install(this); }
  ~FakeIncomeAdditions() override { IncomeAdditions::Install(nullptr); }
  double AdditionOnLineInCome() const override { return online; }
  int AdditionAds() const override { return ads; }
};

// The fixture chapter's rune table (rune 1: 5;10;15, rune 4: 20;40), registered while it lives.
struct RegisteredFixtureRunes {
  DataRunes table;
  RegisteredFixtureRunes() : table((engine::Resources::setRoot(FixtureRoot()), 1)) {}
  ~RegisteredFixtureRunes() { DataTableRegistry().erase(DataRunes::ClassName); }
};

}  // namespace buildingtests

/*
 * Maps each soldier tree value to its name and back through one constexpr table, scanned from the
 * top in both directions. The names must match those used by tree files and room regions, and the
 * comparison is exact and case-sensitive.
 */
#include "academy/soldiers/SoldierTreeName.h"

#include <array>

namespace {
using E = Utils::EnumName<SoldierTreeName>;
// SoldierTreeNameCount fixes the size: a row too many fails to compile, but a row too few compiles
// and leaves a blank entry at the end, so raise the count and add the row together.
constexpr std::array<E, SoldierTreeNameCount> kNames{{
    {SoldierTreeName::CheckIn, "CheckIn"},
    {SoldierTreeName::Leave, "Leave"},
    {SoldierTreeName::DressingRoom, "DressingRoom"},
    {SoldierTreeName::S1Room1, "S1Room1"},
    {SoldierTreeName::S1Room2, "S1Room2"},
    {SoldierTreeName::S1Room3, "S1Room3"},
    {SoldierTreeName::S1Room4, "S1Room4"},
    {SoldierTreeName::S1Room5, "S1Room5"},
    {SoldierTreeName::S1Room6, "S1Room6"},
    {SoldierTreeName::S1Room7, "S1Room7"},
    {SoldierTreeName::S1Room8, "S1Room8"},
    {SoldierTreeName::S1Advanced, "S1Advanced"},
    {SoldierTreeName::Battlefield, "Battlefield"},
    {SoldierTreeName::Fight, "Fight"},
    {SoldierTreeName::Dead, "Dead"},
    {SoldierTreeName::Victory, "Victory"},
    {SoldierTreeName::GoDorm, "GoDorm"},
    {SoldierTreeName::LeaveDorm, "LeaveDorm"},
    {SoldierTreeName::DiningRoom, "DiningRoom"},
    {SoldierTreeName::SmallDrink, "SmallDrink"},
    {SoldierTreeName::S1Advanced2, "S1Advanced2"},
    {SoldierTreeName::OfficeRoom, "OfficeRoom"},
}};
}  // namespace

std::span<const Utils::EnumName<SoldierTreeName>> EnumNames(SoldierTreeName) { return kNames; }

std::string_view EnumName(SoldierTreeName v) {
  for (const auto& e : kNames)
    if (e.value == v) return e.name;
  return {};
}

std::optional<SoldierTreeName> SoldierTreeNameFromName(std::string_view name) {
  for (const auto& e : kNames)
    if (e.name == name) return e.value;
  return std::nullopt;
}

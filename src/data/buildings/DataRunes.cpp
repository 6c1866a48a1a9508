/*
 * Serves rune names, prices and bonuses from the rows of a chapter. ChapterBonus joins the rune's
 * current level from ChapterRunes with the registered table, so other code can ask for a bonus
 * without holding a DataRunes. The member accessors work on their own instance and use Require to
 * reject an unknown rune.
 */
#include "data/buildings/DataRunes.h"

#include "data/economy/ChapterRunes.h"
#include "data/tables/CellLists.h"

// Rows are loaded before RegisterSelf runs, so the table is already filled when it registers.
DataRunes::DataRunes(int scene) : AllDataRunes(LoadDatas<Runes>(scene)) { RegisterSelf(); }

double DataRunes::ChapterBonus(GroupKey rune) {
  int level = ChapterRunes::Level(rune.value);
  // Returns before the table lookup, so a rune below level 1 gives 0 even when no DataRunes is
  // registered.
  if (level < 1) return 0.0;
  const DataRunes* table = FindDataTable<DataRunes>();
  if (!table) throw NullReferenceException("DataRunes is not loaded (rune " + std::to_string(rune.value) + ")");
  return table->GetRunesAttrAdd(rune, level);
}

const Runes* DataRunes::GetRunes(GroupKey key) const {
  for (const auto& r : AllDataRunes)
    if (r.Group == key.value) return &r;
  return nullptr;
}

const Runes& DataRunes::Require(GroupKey key) const {
  const Runes* r = GetRunes(key);
  if (!r) throw NullReferenceException("Runes row " + std::to_string(key.value) + " not found");
  return *r;
}

const std::string& DataRunes::GetRunesName(GroupKey key) const { return Require(key).NameKey; }
const std::string& DataRunes::GetRunesDesc(GroupKey key) const { return Require(key).Description; }
const std::string& DataRunes::GetRunesIcon(GroupKey key) const { return Require(key).Icon; }
int DataRunes::GetRunesMaxLv(GroupKey key) const { return Require(key).MaxLevel; }
int DataRunes::GetRunesType(GroupKey key) const { return Require(key).RunesType; }

std::vector<double> DataRunes::GetRunesAttrAdd(GroupKey key) const {
  const Runes& r = Require(key);
  return CellLists::Doubles(r.AttrAdd, {"Runes", r.Group, "AttrAdd"});
}

double DataRunes::GetRunesAttrAdd(GroupKey key, int level) const {
  // Comes before Require, so an unknown rune also gives 0 here instead of throwing.
  if (level < 1) return 0.0;
  const Runes& r = Require(key);
  CellSource where{"Runes", r.Group, "AttrAdd"};
  // Bonuses start at level 1, so level 3 reads entry 2.
  return CellLists::At(CellLists::Doubles(r.AttrAdd, where), level - 1, where);
}

std::vector<double> DataRunes::GetRunesLvCost(GroupKey key) const {
  const Runes& r = Require(key);
  return CellLists::Doubles(r.LvUpCost, {"Runes", r.Group, "LvUpCost"});
}

double DataRunes::GetRunesLvCost(GroupKey key, int level) const {
  const Runes& r = Require(key);
  CellSource where{"Runes", r.Group, "LvUpCost"};
  // Unlike the bonus list, prices start at level 0, so the level is the index unshifted. A rune at
  // level 2 has its bonus in entry 1 and its next price in entry 2.
  return CellLists::At(CellLists::Doubles(r.LvUpCost, where), level, where);
}

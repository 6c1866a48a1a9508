// Rune table of a chapter: per-level prices and bonuses of the chapter-wide runes, and the bonus of a rune
// at the loaded chapter's level, which the rune-boosted rules of every table read.
#pragma once

#include <string>
#include <vector>

#include "data/tables/Datas.h"
#include "data/tables/GroupKey.h"

struct Runes {
  static constexpr const char* RecordName = "Runes";
  int Group = 0;
  int MaxLevel = 0;
  std::string Name;
  std::string NameKey;
  std::string Description;  // one placeholder for the bonus
  std::string LvUpCost;     // entry L: price of the step from level L to L + 1
  std::string AttrAdd;      // entry L - 1: bonus at level L
  std::string LvUpTime;
  int RunesType = 0;
  std::string PowerAdd;
  std::string Icon;
  JSON_FIELDS(Group, MaxLevel, Name, NameKey, Description, LvUpCost, AttrAdd, LvUpTime, RunesType, PowerAdd, Icon)
};

// Accessors that read a column require the rune's row and raise NullReferenceException naming the table and
// rune when it is absent; a level past a list raises DataError naming the row and column.
class DataRunes : public Datas<DataRunes> {
 public:
  static constexpr const char* ClassName = "DataRunes";

  DataRunes() = default;  // empty, unregistered
  explicit DataRunes(int scene);

  // Bonus B of a rune in the loaded chapter: 0 while its level is below 1, else entry L - 1 of its AttrAdd,
  // from the registered DataRunes. Readers apply it as their rule says (most as a percent).
  static double ChapterBonus(GroupKey rune);

  const std::vector<Runes>& GetAllDataRunes() const { return AllDataRunes; }

  const Runes* GetRunes(GroupKey key) const;  // silent when absent
  const std::string& GetRunesName(GroupKey key) const;
  const std::string& GetRunesDesc(GroupKey key) const;
  const std::string& GetRunesIcon(GroupKey key) const;
  int GetRunesMaxLv(GroupKey key) const;
  int GetRunesType(GroupKey key) const;

  std::vector<double> GetRunesAttrAdd(GroupKey key) const;
  // 0 when level < 1 (the cell is not read); else entry level - 1.
  double GetRunesAttrAdd(GroupKey key, int level) const;
  std::vector<double> GetRunesLvCost(GroupKey key) const;
  // Price of the next level: entry `level` (0-based).
  double GetRunesLvCost(GroupKey key, int level) const;

  std::vector<Runes> AllDataRunes;

 private:
  const Runes& Require(GroupKey key) const;
};

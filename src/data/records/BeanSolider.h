// Soldier types of the player (key "BeanSolider"): level, experience, star stage and unlock state per group.
#pragma once

#include <vector>

#include "data/records/Beans.h"
#include "data/tables/DataSolider.h"
#include "data/tables/GroupKey.h"

struct SoliderAttr : IAttr {
  int Group = 0;
  bool FirstSuccess = false;  // the group's first appearance was shown
  bool IsUnlock = false;
  int Level = 0;
  int Exp = 0;
  int StarLv = 0;         // star stage: selects the soldier table's row
  bool ShowLvUp = false;  // a level-up effect waits to be shown
  JSON_FIELDS(Group, FirstSuccess, IsUnlock, Level, Exp, StarLv, ShowLvUp)
};

// The operations below other than GetSoliderAttr need the group's record (callers ask only for groups that have
// one); a group without a record raises NullReferenceException naming it. The soldier table must be loaded.
class BeanSolider : public Beans<BeanSolider> {
 public:
  static constexpr const char* ClassName = "BeanSolider";
  static constexpr const char* Key = "BeanSolider";

  // Loads or creates the list, installs it as the soldier table's star-level source and registers.
  BeanSolider();
  ~BeanSolider() override;

  // One record per distinct group of the soldier table, in order of first appearance.
  void InitAttribute(std::vector<SoliderAttr>& attr);
  void Save() { SaveAttribute(Key, SoliderAttrs); }
  // The record into the store without a flush (the full save commits once).
  void Write() { WriteAttribute(Key, SoliderAttrs); }

  SoliderAttr* GetSoliderAttr(GroupKey group);  // null when absent
  std::vector<SoliderAttr>& GetSoldierAttrs() { return SoliderAttrs; }

  bool GetSoliderIsUnlock(GroupKey group);
  int GetSoliderLv(GroupKey group);
  int GetSoliderExp(GroupKey group);
  int GetSoliderStarLv(GroupKey group);
  bool GetSoliderFirstSuccess(GroupKey group);
  bool ShowLvUp(GroupKey group);

  void SetSoliderIsUnlock(GroupKey group, bool unlock);
  void SetSoliderFirstSuccess(GroupKey group);
  void SetSoliderStarLv(GroupKey group, int starLv);
  // A level different from the stored one marks the level-up effect.
  void SetSoliderLv(GroupKey group, int level);
  void SetShowLvUp(GroupKey group);  // clears the mark
  // exp is the old experience plus the gain; the rune-9 bonus applies to the whole of it. At most one level per
  // call; the surplus is dropped.
  void SetSoliderExp(GroupKey group, int exp);

  bool IsLvMax(GroupKey group);
  // Some soldier not at its maximum stands at the top level of its star stage: a star-up is due.
  bool ShowLvUpMark();
  int GetUnlockSoldierCount() const;

  std::vector<SoliderAttr> SoliderAttrs;

 private:
  // The saved star stage for the soldier table's lookups; 0 for a group without a record.
  struct StarSource : ISoliderStarLevels {
    const BeanSolider* bean = nullptr;
    int GetSoliderStarLv(int group) const override;
  };

  SoliderAttr& Require(int group);
  StarSource stars_;
  static const DataSolider& Table();
};

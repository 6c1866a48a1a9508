// Global sign-in table: the reward of each sign-in day, counted from 1.
#pragma once

#include <vector>

#include "data/tables/CellLists.h"
#include "data/tables/Datas.h"

struct SignIn {
  static constexpr const char* RecordName = "SignIn";
  int Group = 0;       // day
  int RewardType = 0;  // 0 gold, 1 gems, 2 soldier soul, 3 runes, 6 minutes of online income in gold
  int RewardValue = 0;
  JSON_FIELDS(Group, RewardType, RewardValue)
};

class DataSignIn : public Datas<DataSignIn> {
 public:
  static constexpr const char* ClassName = "DataSignIn";

  DataSignIn();                                   // loads the global table and registers
  explicit DataSignIn(std::vector<SignIn> rows);  // given rows, unregistered (tests, tools)

  const std::vector<SignIn>& GetSignIns() const { return _signIns; }

  const SignIn* GetSignIn(int day) const;  // null (no log) when absent
  // Require the day's row; DataError without it.
  int GetRewardType(int day) const;
  int GetRewardValue(int day) const;

  std::vector<SignIn> _signIns;

 private:
  const SignIn& Require(int day) const;
};

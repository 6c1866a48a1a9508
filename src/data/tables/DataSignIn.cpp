/*
 * Finds the first row whose Group equals the day and hands out its reward columns; days are
 * matched exactly, with no wrapping past the last row, so callers must map longer streaks
 * themselves.
 */
#include "data/tables/DataSignIn.h"

#include "data/tables/CellLists.h"

DataSignIn::DataSignIn() : _signIns(LoadDatas<SignIn>()) { RegisterSelf(); }

DataSignIn::DataSignIn(std::vector<SignIn> rows) : _signIns(std::move(rows)) {}

const SignIn* DataSignIn::GetSignIn(int day) const {
  for (const auto& s : _signIns)
    if (s.Group == day) return &s;
  return nullptr;
}

const SignIn& DataSignIn::Require(int day) const {
  if (const SignIn* s = GetSignIn(day)) return *s;
  ThrowDataError({SignIn::RecordName, day, ""}, "no such sign-in day");
}

int DataSignIn::GetRewardType(int day) const { return Require(day).RewardType; }
int DataSignIn::GetRewardValue(int day) const { return Require(day).RewardValue; }

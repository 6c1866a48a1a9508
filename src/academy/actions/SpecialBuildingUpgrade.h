// The next level of a producing building, the magic tree (27) or the holy-water fountain (28): the price in the
// currency its level row names, under the row's honor requirement. The facility rereads its yield when told.
#pragma once

#include <optional>

#include "academy/actions/PaidActions.h"

class SpecialBuildingUpgrade : public PaidAction {
 public:
  static constexpr int MagicTree = 27;
  static constexpr int Fountain = 28;

  explicit SpecialBuildingUpgrade(int buildGroup) : build_(buildGroup) {}

  int Level() const;
  int TopLevel() const;
  // The row the next purchase buys: the level above the current one, the top level once there.
  int NextLevel() const;
  // None when the row names no currency the player can pay in.
  std::optional<Price> NextPrice() const;
  double NextHonorNeed() const;

  int ChangedGroup() const override { return build_; }

 protected:
  void Replan() const override;

 private:
  int build_;
};

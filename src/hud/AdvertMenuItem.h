// The HUD's floating advert offers (Expand, RewardCoin, Speed): each icon slides in for its shown time, away for
// its interval, and again, for the rest of the scene; a tap opens the advert window with the icon's advert row.
// The live items answer the academy's advert-icon port (the build manager starts the cycles).
#pragma once

#include <vector>

#include "data/tables/DataAdvert.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"

class AdvertMenuItem : public engine::Component {
 public:
  // Where the icon rests off screen and on screen (anchored x).
  static constexpr float HiddenX = 200;
  static constexpr float ShownX = 0;
  static constexpr double SlideSeconds = 0.2;

  ::AdvertType AdvertType = ::AdvertType::min;
  int Group = 0;  // the advert row with this offer's timings and reward
  engine::Handle<engine::Button> SelfBtn;
  engine::Handle<engine::RectTransform> transSkeletonIcon;

  // The live items in creation order; an item leaves the list when it is destroyed, so a game scene loaded again
  // finds only its own.
  static const std::vector<engine::Handle<AdvertMenuItem>>& Items();
  // The first live item of a type; null when none.
  static AdvertMenuItem* Find(::AdvertType type);
  static void ShowADIcon(::AdvertType type);
  static bool IsActive(::AdvertType type);
  // The advert window with the item's row, on screen or not.
  static void ShowAdWindow(::AdvertType type);

  ~AdvertMenuItem() override;
  void ShowSelf();
  void HideSelf();
  bool IsShown() const;

 protected:
  void onCreated() override;
  void onDestroyed() override;
  const engine::MethodTable* methodTable() const override;

 private:
  void Leave();
  void Slide(float x, bool hideAtEnd);
};

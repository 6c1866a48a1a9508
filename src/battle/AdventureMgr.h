// Adventure spots: monsters that turn up at fixed points of the campus map on a timer, at most three at a time,
// from the chapter's budget. A spot shows a flag once the player's combat power reaches the monster's; tapping it
// opens the adventure window, whose fight pays the reward at once and takes the adventure off the map and the save.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/records/AdventureAttr.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Input.h"

class AdventureMgr;

// One spot on the map: a figure per monster group (one shown), a flag position per group, the flag.
class AdventureItemControl : public engine::Component, public engine::TapHandler {
 public:
  std::vector<engine::Handle<engine::GameObject>> items, pos;
  engine::Handle<engine::GameObject> flag;

  void SetData(AdventureMgr& manager, const AdventureAttr& attr);
  // The flag shows exactly when the combat power reaches the monster's.
  void RefreshState();
  const AdventureAttr& Attr() const { return _attr; }
  void onTap() override;

 protected:
  void onDestroyed() override;

 private:
  AdventureAttr _attr;
  engine::Handle<AdventureMgr> _adventureMgr;
};

class AdventureMgr : public engine::Component {
 public:
  static inline AdventureMgr* Instance = nullptr;
  static constexpr int MaxOpen = 3;
  // The fewest map points a layout may give: one per adventure open at a time.
  static constexpr int MinPoints = MaxOpen;

  // Scene values: the map points and the spot template (a builder placing a new spot under the manager).
  std::vector<engine::Handle<engine::GameObject>> pointList;
  std::function<AdventureItemControl*(engine::GameObject& parent)> preItem;
  std::vector<engine::Handle<AdventureItemControl>> itemList;

  float Timer() const { return _timer; }
  int RefreshTimeMax() const { return _refreshTimeMax; }

  void SpawnItem(const AdventureAttr& attr);
  // Makes a new adventure at a free point when soldier type 1 is unlocked and the chapter's budget allows.
  void CreateAdventure();
  void Forget(const AdventureItemControl* item);

  // What fighting an adventure pays: (reward type, amount); gold is a percentage of the income per minute.
  static std::pair<int, double> RewardOf(const AdventureAttr& attr);
  // The fight: pays the reward, takes the adventure out of the save and its spot off the map. Refused (false,
  // nothing changes) while the monster is stronger than the player or the adventure is no longer open.
  static bool Fight(const std::string& uuid);

 protected:
  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;

 private:
  void onUpdate() override;
  std::optional<int> FreePoint() const;

  int _refreshTimeMax = 0;
  float _timer = 0;
};

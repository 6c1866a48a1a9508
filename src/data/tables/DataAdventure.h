// Adventure table of a chapter: adventure templates and the enemies they show, and the generation of a new
// adventure with its enemy power and reward.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "data/records/AdventureAttr.h"
#include "data/tables/Datas.h"
#include "data/tables/GroupKey.h"

enum class AdventureType { Min = -1, Weak = 0, Strong = 1 };

// What the generation reads and writes of the loaded chapter's save record; the chapter record implements it.
class IAdventureChapter {
 public:
  virtual ~IAdventureChapter() = default;
  // The adventures open on the map; null when the chapter has no record.
  virtual const std::vector<AdventureAttr>* GetAllAdventureAttrs() const = 0;
  // Adventures the chapter may still create (row 1's MaxLimit at its start, lowered by the adventure manager).
  virtual int ChapterAdventureCount() const = 0;
  virtual void AddAdventure(const AdventureAttr& adventure) = 0;
};

struct Adventure {
  static constexpr const char* RecordName = "Adventure";
  int Group = 0;
  double PowerMin = 0;  // enemy power bounds, percent of the player's combat power
  double PowerMax = 0;
  double RewardMin = 0;
  double RewardMax = 0;
  double RewardGem = 0;
  double RewardNumber = 0;
  int RewardType = 0;
  int Type = 0;                 // AdventureType
  std::string AdvMonsterGroup;  // AdvMonster groups, ";" list
  int RefreshTime = 0;          // row 1 only: the chapter's refresh interval
  int MaxLimit = 0;             // row 1 only: adventures a chapter may create
  JSON_FIELDS(Group, PowerMin, PowerMax, RewardMin, RewardMax, RewardGem, RewardNumber, RewardType, Type,
              AdvMonsterGroup, RefreshTime, MaxLimit)
};

struct AdvMonster {
  static constexpr const char* RecordName = "AdvMonster";
  int Group = 0;
  std::string Description;
  std::string ResIcon;
  std::string SceneRes;
  JSON_FIELDS(Group, Description, ResIcon, SceneRes)
};

class DataAdventure : public Datas<DataAdventure> {
 public:
  static constexpr const char* ClassName = "DataAdventure";

  DataAdventure() = default;  // empty, unregistered
  explicit DataAdventure(int scene);
  DataAdventure(std::vector<Adventure> adventures, std::vector<AdvMonster> monsters);  // given rows, unregistered

  const std::vector<Adventure>& GetAllAdventures() const { return AllAdventures; }
  const std::vector<AdvMonster>& GetAllAdvMonster() const { return AllAdvMonster; }

  // First row of the group; std::invalid_argument "{0} has not found in Adventure.json" (AdvMonster.json) without.
  const Adventure& GetAdventure(GroupKey group) const;
  const AdvMonster& GetAdventureMonster(GroupKey group) const;

  int GetAdventureRefreshTime() const { return GetAdventure(1).RefreshTime; }
  int GetAdventureRefreshMaxLimit() const { return GetAdventure(1).MaxLimit; }

  // One id of the row's AdvMonsterGroup, drawn uniformly from the shared stream.
  int GetAdventureMonsterGroup(GroupKey group) const;
  const std::string& GetAdventureMonsterDesc(GroupKey group) const { return GetAdventureMonster(group).Description; }
  const std::string& GetAdventureMonsterIcon(GroupKey group) const { return GetAdventureMonster(group).ResIcon; }
  const std::string& GetAdventureMonsterSceneRes(GroupKey group) const { return GetAdventureMonster(group).SceneRes; }

  double GetAdventurePowerMin(GroupKey group) const { return GetAdventure(group).PowerMin; }
  double GetAdventurePowerMax(GroupKey group) const { return GetAdventure(group).PowerMax; }
  // A whole percentage drawn from [int(PowerMin), int(PowerMax)); equal bounds give that bound.
  double GetAdventurePower(GroupKey group) const;
  double GetAdventureRewardMin(GroupKey group) const { return GetAdventure(group).RewardMin; }
  double GetAdventureRewardMax(GroupKey group) const { return GetAdventure(group).RewardMax; }
  double GetAdventureRewardGem(GroupKey group) const { return GetAdventure(group).RewardGem; }
  double GetAdventureRewardNumber(GroupKey group) const { return GetAdventure(group).RewardNumber; }
  int GetAdventureRewardType(GroupKey group) const { return GetAdventure(group).RewardType; }
  int GetAdventureType(GroupKey group) const { return GetAdventure(group).Type; }
  // (RewardType, RewardNumber)
  std::pair<int, double> GetAdventureReward(GroupKey group) const;

  // Generates a new adventure at a map point, adds it to the chapter and returns a copy of it. The kind comes from
  // the open adventures (the requested one only when two or more strong ones and no weak one are open); the
  // enemy power is fixed for the chapter's first five adventures, else a drawn share of the combat power.
  // Draws, in this order: the row, the enemy, the power percentage, the id. A table without a row of the chosen
  // kind, a bad enemy list or more adventures created than MaxLimit allows raise DataError and add nothing.
  AdventureAttr GetAdventure(AdventureType requested, double combatPower, int pointIndex,
                             IAdventureChapter& chapter) const;

  std::vector<Adventure> AllAdventures;
  std::vector<AdvMonster> AllAdvMonster;
  // Enemy power of a chapter's first five adventures.
  std::array<int, 5> _preAdventurePower{100, 200, 400, 600, 800};
};

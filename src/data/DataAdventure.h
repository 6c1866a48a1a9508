// Adventure table of a chapter: adventure templates and the enemies they show, and the generation of a new
// adventure with its enemy power and reward.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "AdventureAttr.h"
#include "Datas.h"

enum class AdventureType { Min = -1, Weak = 0, Strong = 1 };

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
  int Type = 0;  // AdventureType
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

  const std::vector<Adventure>& GetAllAdventures() const { return AllAdventures; }
  const std::vector<AdvMonster>& GetAllAdvMonster() const { return AllAdvMonster; }

  std::vector<Adventure> AllAdventures;
  std::vector<AdvMonster> AllAdvMonster;
  // Enemy power of a chapter's first five adventures.
  std::array<int, 5> _preAdventurePower{100, 200, 400, 600, 800};
};

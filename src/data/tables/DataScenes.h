// Global chapter table: one row per chapter with its name, the honor that opens it, the currencies a new chapter
// record starts with and the offline-income settings.
#pragma once

#include <string>
#include <vector>

#include "data/tables/Datas.h"
#include "data/tables/GroupKey.h"

struct Scenes {
  static constexpr const char* RecordName = "Scenes";
  int Group = 0;  // chapter number
  std::string SceneName;
  std::string SceneID;
  std::string SceneDesc;
  double UnlockHonor = 0;
  double InitCoins = 0;
  double InitHonors = 0;
  double InitGems = 0;
  double InitRunes = 0;
  double InitSolderSoul = 0;
  double OffLine = 0;   // percent of the income per minute earned per offline minute
  int OffLineTime = 0;  // minutes, before rune 6
  int OfflineGemCost = 0;
  int AdCountRewardGem = 0;
  JSON_FIELDS(Group, SceneName, SceneID, SceneDesc, UnlockHonor, InitCoins, InitHonors, InitGems, InitRunes,
              InitSolderSoul, OffLine, OffLineTime, OfflineGemCost, AdCountRewardGem)
};

// The chapter being played (DatasManager.CurrentScene); the data manager installs itself, tests install a fake.
class ICurrentScene {
 public:
  virtual ~ICurrentScene() = default;
  virtual int CurrentScene() const = 0;
};

namespace CurrentSceneSource {
void Install(const ICurrentScene* source);  // null uninstalls
// The installed chapter; std::logic_error when nothing is installed (a wiring fault, not a data fault).
int Current();
}  // namespace CurrentSceneSource

// Every accessor requires its chapter's row and raises DataError without it.
class DataScenes : public Datas<DataScenes> {
 public:
  static constexpr const char* ClassName = "DataScenes";

  DataScenes();                                   // loads the global table and registers
  explicit DataScenes(std::vector<Scenes> rows);  // given rows, unregistered (tests, tools)

  const std::vector<Scenes>& GetAllScenes() const { return ScenesList; }
  int ScenesCount() const { return int(ScenesList.size()); }

  const Scenes* GetScenes(GroupKey chapter) const;  // null (no log) when absent
  const std::string& SceneName(GroupKey chapter) const;
  const std::string& SceneDesc(GroupKey chapter) const;
  double SceneNeedHonro(GroupKey chapter) const;
  double SceneInitCoin(GroupKey chapter) const;
  double SceneInitHonor(GroupKey chapter) const;
  double SceneInitRunes(GroupKey chapter) const;
  double SceneInitSolderSoul(GroupKey chapter) const;
  double SceneInitGems(GroupKey chapter) const;
  double SceneOffLineRate(GroupKey chapter) const;
  // OffLineTime raised by rune 6 of the loaded chapter, in minutes.
  double SceneOffLineTime(GroupKey chapter) const;
  int SceneOfflineGemCost() const;    // of the current chapter
  int SceneGetWatchAdReward() const;  // of the current chapter

  std::vector<Scenes> ScenesList;

 private:
  const Scenes& Require(int chapter) const;
};

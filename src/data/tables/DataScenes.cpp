/*
 * Answers questions about a chapter by scanning the loaded rows for its number and returning one
 * column of the match. The column accessors go through Require, which turns a missing row into a
 * DataError, while GetScenes leaves that case to the caller as null. The two accessors without a
 * chapter argument take the number from CurrentSceneSource, so a source must be installed before
 * they are called.
 */
#include "data/tables/DataScenes.h"

#include <stdexcept>

#include "data/buildings/DataRunes.h"
#include "data/tables/CellLists.h"

namespace CurrentSceneSource {
namespace {
// Not owned: the installed object must outlive its use here, or be uninstalled before it is
// destroyed.
const ICurrentScene* installed = nullptr;
}
void Install(const ICurrentScene* source) { installed = source; }
int Current() {
  if (!installed) throw std::logic_error("no current chapter source is installed");
  return installed->CurrentScene();
}
}  // namespace CurrentSceneSource

DataScenes::DataScenes() : ScenesList(LoadDatas<Scenes>()) { RegisterSelf(); }

DataScenes::DataScenes(std::vector<Scenes> rows) : ScenesList(std::move(rows)) {}

// With duplicate chapter numbers the first row wins. The pointer refers into ScenesList, so
// changing that vector can invalidate it.
const Scenes* DataScenes::GetScenes(GroupKey chapter) const {
  for (const auto& s : ScenesList)
    if (s.Group == chapter.value) return &s;
  return nullptr;
}

const Scenes& DataScenes::Require(int chapter) const {
  if (const Scenes* s = GetScenes(chapter)) return *s;
  ThrowDataError({Scenes::RecordName, chapter, ""}, "no such chapter");
}

const std::string& DataScenes::SceneName(GroupKey chapter) const { return Require(chapter).SceneName; }
const std::string& DataScenes::SceneDesc(GroupKey chapter) const { return Require(chapter).SceneDesc; }
double DataScenes::SceneNeedHonro(GroupKey chapter) const { return Require(chapter).UnlockHonor; }
double DataScenes::SceneInitCoin(GroupKey chapter) const { return Require(chapter).InitCoins; }
double DataScenes::SceneInitHonor(GroupKey chapter) const { return Require(chapter).InitHonors; }
double DataScenes::SceneInitRunes(GroupKey chapter) const { return Require(chapter).InitRunes; }
double DataScenes::SceneInitSolderSoul(GroupKey chapter) const { return Require(chapter).InitSolderSoul; }
double DataScenes::SceneInitGems(GroupKey chapter) const { return Require(chapter).InitGems; }
double DataScenes::SceneOffLineRate(GroupKey chapter) const { return Require(chapter).OffLine; }
int DataScenes::SceneOfflineGemCost() const { return Require(CurrentSceneSource::Current()).OfflineGemCost; }
int DataScenes::SceneGetWatchAdReward() const { return Require(CurrentSceneSource::Current()).AdCountRewardGem; }

double DataScenes::SceneOffLineTime(GroupKey chapter) const {
  const double t = Require(chapter).OffLineTime;
  // The rune bonus is a percentage added on top: 120 minutes with a bonus of 100 gives 240.
  return t + DataRunes::ChapterBonus(6) / 100 * t;
}

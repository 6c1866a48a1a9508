/*
 * Walks the task table by a position kept in the chapter record and turns the row found there into
 * progress, bar fill, text and reward. The position indexes the table's rows, while progress,
 * finish and reward flags are kept under a row's group, so the two numbers must not be mixed.
 * TakeReward finds its task through Current, which may move the position first, and the advert
 * path ends in the same TakeReward. Nothing is cached here between calls.
 */
#include "academy/rewards/MainQuest.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "bridge/NativeBridge.h"
#include "bridge/OrvMgr.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/economy/Required.h"
#include "data/records/BeanChapter.h"
#include "data/tables/CellLists.h"
#include "engine/values/Format.h"

namespace MainQuest {

namespace {
BeanChapter& Chapter() { return RequiredData<BeanChapter>("the chapter record"); }
const DataTasks* Tasks() { return DatasManager::GetUserData<DataTasks>(); }

void Save() {
  if (auto* dm = DatasManager::Instance; dm && dm->BeanEntity()) dm->SaveBeanEntity();
}
}  // namespace

int Position() { return Chapter().GetChapterCurrentMainTask(); }
int Count() { return Tasks() ? int(Tasks()->GetAllTasks().size()) : 0; }

const MainTask* Current() {
  const DataTasks* tasks = Tasks();
  if (!tasks) return nullptr;
  const auto& rows = tasks->GetAllTasks();
  int g = Position();
  // Remembered so that a call that skips nothing writes and saves nothing.
  const int start = g;
  while (g >= 0 && g < int(rows.size()) && rows[std::size_t(g)].CanShow == 0) ++g;
  // With position 3 and rows 3 and 4 hidden, 5 is stored. If the hidden rows run to the table's
  // end, the position becomes the row count and the answer is null.
  if (g != start) {
    Chapter().SetChapterCurrentMainTask(g);
    Save();
  }
  if (g < 0 || g >= int(rows.size())) return nullptr;
  return &rows[std::size_t(g)];
}

float Progress(const MainTask& task) { return float(Chapter().GetMainTaskProgress(task.Group)); }
bool IsFinished(const MainTask& task) { return Chapter().GetMainTaskFinish(task.Group); }

// A plain task at 3 of 4 fills 0.75; an inverted one with target 30 and a present value of 60
// fills 0.5. The result is not clamped and passes 1 beyond the target.
float Fill(const MainTask& task, float p) {
  bool inverted = task.FinishedType == int(MainTaskType::BuilderServerTime);
  // Here the advanced model's type decides the direction; without the table or the model the bar
  // stays plain.
  if (task.FinishedType == int(MainTaskType::AdvancedModelLvUp))
    if (auto* builder = DatasManager::GetUserData<DataBuilder>())
      if (auto* model = builder->GetAdvanceModel(std::string_view(task.FacilityGroup)))
        inverted = model->AdvancedModelType == 2;
  const float t0 = float(task.TaskTarget0);
  if (inverted) return p <= 0 ? 0.0f : t0 / p;
  return t0 == 0 ? 1.0f : p / t0;
}

// 2.25 becomes 22.5, then 22, then "2.2"; 2.04 becomes 20 and loses its decimal as "2".
std::string NumberText(double value) {
  // Ties to even in the current rounding mode, then kept in single precision as the bar's value is.
  const float r = float(std::nearbyint(value * 10) / 10);
  if (r == std::trunc(r)) return std::to_string(static_cast<long long>(r));
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.1f", double(r));
  return buf;
}

std::string ProgressText(const MainTask& task) {
  return NumberText(Progress(task)) + "/" + NumberText(task.TaskTarget0);
}

bool TakeReward(bool doubled) {
  const MainTask* task = Current();
  if (!task || !IsFinished(*task)) return false;
  // Read after Current, which may just have moved the position past hidden rows.
  const int g = Position();
  const int type = task->RewardType;
  const double n = doubled ? task->RewardNumber * 2 : task->RewardNumber;
  if (type == 1) {
    DatasManager::SetPlayerGems(DatasManager::PlayerGems() + n);
    if (!doubled) {
      OrvMgr::Event_gem_get(ResType::task, n, AdsPage::None);
      GameServices::FlyIcon(IconType::Gem, engine::truncateToInt32(n));
    }
  } else if (type == 0) {
    DatasManager::SetPlayerGold(DatasManager::PlayerGold() + n);
    GameServices::PlayEffect("getcoins");
    if (!doubled) {
      OrvMgr::Event_coin_get(ResType::task, n, AdsPage::None);
      GameServices::FlyIcon(IconType::Coin, engine::truncateToInt32(n));
    }
  }
  // The row pointer still names the task just paid, so its own group gets the flag although the
  // position has moved on. One save then covers reward, position and flag.
  Chapter().SetChapterCurrentMainTask(g + 1);
  Chapter().SetMainTaskGetReward(task->Group, true);
  Save();
  return true;
}

void TakeRewardByAdvert(std::function<void()> started, std::function<void()> done) {
  auto* bridge = NativeBridge::Instance;
  if (!bridge) return;
  bridge->TryPlayRewardAd(
      AdsPage::taskreward,
      [done = std::move(done)](const std::string& result) {
        // A closed or failed advert leaves task and reward as they were.
        if (result != "success") return;
        if (TakeReward(true) && done) done();
      },
      std::move(started));
}

int GoToBuild(const MainTask& task) {
  if (task.BuildGroup.empty()) return -1;
  int last = -1;
  // For a list of 3, 5 and 8 with only 3 built the answer is 5; with all built it is 8.
  for (auto part : CellLists::Split(task.BuildGroup)) {
    last = CellLists::ParseInt(part, {MainTask::RecordName, task.Group, "BuildGroup"});
    if (!Chapter().GetBuilderHasBuilded(last)) break;
  }
  return last;
}

}  // namespace MainQuest

/*
 * Runs the loading screen as one routine beside a second one that rotates the tips. The routine
 * checks the assets, wipes the store if the first guide step is not done, starts loading the
 * target scene but holds it back, and then loads the chapter's records. After that the bar climbs
 * by timed steps, not by measured work, and the held scene is released at the end. A failed asset
 * check or an exception from the first data load is logged and kept in failure_, and the routine
 * ends without releasing the scene.
 */
#include "core/startup/SceneLoading.h"

#include <exception>

#include "bridge/AdjustTokens.h"
#include "bridge/OrvMgr.h"
#include "core/audio/FrameMusic.h"
#include "core/services/GuideServices.h"
#include "core/startup/AssetChecks.h"
#include "core/startup/GameManager.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanShop.h"
#include "data/records/BeanSystemInfo.h"
#include "data/records/StaticStringData.h"
#include "data/tables/DataTasks.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/store/Prefs.h"

namespace {

// Every MainTaskType value, in declaration order.
constexpr MainTaskType kMainTaskTypes[] = {
    MainTaskType::Min,
    MainTaskType::BuilderLevel,
    MainTaskType::BuilderSeatNumber,
    MainTaskType::BuilderServerTime,
    MainTaskType::NewBuilder,
    MainTaskType::GetHonors,
    MainTaskType::InComes,
    MainTaskType::FacilityUnlockNumber,
    MainTaskType::HasStaffNumber,
    MainTaskType::StaffLevel,
    MainTaskType::StaffUnlock,
    MainTaskType::AdvancedModelLvUp,
};

}  // namespace

std::vector<std::string> SceneLoading::KeptOnStartOver() {
  std::vector<std::string> keys{BeanShop::Key, "LtvScore", "LtvIap", BeanSystemInfo::Key};
  // The once-per-device attribution flags are keyed by their tokens.
  for (auto name : AdjustTokens::Names())
    if (const auto& token = AdjustTokens::Get(name); !token.empty()) keys.push_back(token);
  return keys;
}

void SceneLoading::StartOver() {
  auto& prefs = engine::Prefs::current();
  // Values are copied out with their types before deleteAll, because the entries they come from go
  // with it.
  std::vector<std::pair<std::string, engine::Prefs::Value>> kept;
  for (const auto& key : KeptOnStartOver())
    if (auto it = prefs.entries().find(key); it != prefs.entries().end()) kept.emplace_back(key, it->second);
  prefs.deleteAll();
  for (const auto& [key, value] : kept) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      prefs.setInt(key, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      prefs.setFloat(key, *f);
    } else {
      prefs.setString(key, std::get<std::string>(value));
    }
  }
}

SceneLoading::~SceneLoading() {
  if (Instance == this) Instance = nullptr;
}

void SceneLoading::onDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void SceneLoading::onStarted() {
  Instance = this;
  SetProgress(0);
  // Hidden until ShowTips runs, which FirstTick starts only after the records have loaded.
  if (auto* tips = Tips.get()) tips->gameObject()->setActive(false);
  LoadScene();
}

void SceneLoading::LoadScene() { startRoutine(LoadingRoutine()); }

void SceneLoading::SetProgress(float value) {
  if (auto* slider = Progress.get()) slider->setValue(value);
}

// Expects DatasManager::Instance to exist, which LoadingRoutine checks first; a std::exception
// thrown in here stops the loading there.
void SceneLoading::FirstTick() {
  // The store names the chapter to load: a chapter change writes it before the game scene is left.
  DatasManager::Instance->LoadEntity(
      engine::Prefs::current().getInt(StaticStringData::PlayerInSceneGroup, DatasManager::CurrentScene));
  DatasManager::Instance->InitAboutMainTask();
  auto* system = DatasManager::GetUserData<BeanSystemInfo>();
  if (system && system->IsOpenMusic()) FrameMusic::StartMusic("bgm", true);
  // LoadScene may start the routine again, and a second rotation must not run beside the first.
  if (!ShowTipsCoroutine || !isRunning(ShowTipsCoroutine)) ShowTipsCoroutine = startRoutine(ShowTips());
}

engine::Routine SceneLoading::LoadingRoutine() {
  co_await engine::endOfFrame();
  // Before anything touches the store: a game that cannot run must not start over or rewrite a record.
  if (auto broken = AssetChecks::Run(); !broken.empty()) {
    failure_ = broken;
    engine::Log::error("Loading failed: " + failure_);
    co_return;
  }
  auto& prefs = engine::Prefs::current();
  // Until the first guide step has been finished once, every start begins a clean game.
  if (prefs.getInt(GuideStepName(GuideStep::Guide1), 0) != 1) {
    StartOver();
    // StartOver does not list the chapter key among those it keeps, so this normally reads the
    // default, chapter 1.
    DatasManager::CurrentScene = prefs.getInt(StaticStringData::PlayerInSceneGroup, 1);
  }
  Async = engine::Scenes::loadAsync(GameManager::CurrentScene);
  // Held so that the game scene cannot take over before the records are loaded and the bar is
  // full.
  if (Async) Async->setAllowActivation(false);
  std::size_t i = 0;
  float p = 0;

  // A missing table or a bad save text stops the loading here: the bar stays at 0 and the game never starts.
  try {
    if (!DatasManager::Instance) throw std::logic_error("no DatasManager on the lasting root");
    FirstTick();
  } catch (const std::exception& e) {
    failure_ = e.what();
    engine::Log::error("Loading failed: " + failure_);
    co_return;
  }
  p = 1;
  OrvMgr::Event_Login(LoginType::loading_start);
  co_await engine::wait(0.01);

  while (true) {
    SetProgress(p / 100);
    // p goes from 1 to 100 in 99 waits of 0.01 s, about one second, and the full bar then stays
    // for another half second.
    if (p > 99) {
      SetProgress(1);
      co_await engine::wait(0.5);
      break;
    }
    // One task type per step keeps the checks spread out: the twelve run at p = 45 to 56.
    if (i < std::size(kMainTaskTypes) && p >= 45) {
      DatasManager::CheckMainTask(kMainTaskTypes[i]);
      ++i;
    }
    p += 1;
    co_await engine::wait(0.01);
  }

  OrvMgr::Event_Login(LoginType::loading_complete);
  if (Async) Async->setAllowActivation(true);
  if (ShowTipsCoroutine) stopRoutine(ShowTipsCoroutine);
  ShowTipsCoroutine = {};
}

engine::Routine SceneLoading::ShowTips() {
  auto* tips = Tips.get();
  if (tips) tips->gameObject()->setActive(true);
  std::size_t i = 0;
  while (true) {
    // Fetched again on each turn because the label may be gone after the wait.
    if ((tips = Tips.get())) tips->text = "Tips：" + GameServices::GetLanguage(TipsStr[i]);
    co_await engine::wait(1.8);
    i = (i + 1) % TipsStr.size();
  }
}

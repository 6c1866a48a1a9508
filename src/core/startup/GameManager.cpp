/*
 * Drives the game from the lasting root and carries it from scene to scene. A scene change stores
 * the target name in CurrentScene and loads the loading screen, which reads that name and loads
 * the target itself. Creation hooks up the switches, the quit signal and the error log. Each frame
 * first looks after deferred saves, then the smoothed frame time; losing focus saves the records
 * and the time of leaving.
 */
#include "core/startup/GameManager.h"

#include "bridge/OrvMgr.h"
#include "core/services/HudServices.h"
#include "core/windows/UIManager.h"
#include "data/economy/DatasManager.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Scenes.h"
#include "engine/kernel/Time.h"
#include "engine/presentation/Tween.h"
#include "engine/store/Prefs.h"
#include "engine/values/DateTime.h"
#include "engine/values/Format.h"

GameManager::~GameManager() {
  if (Instance == this) Instance = nullptr;
}

void GameManager::LoadScene(SceneName scene) { LoadScene(SceneNameText(scene)); }

void GameManager::LoadScene(const std::string& scene) {
  engine::Tweens::killAll();
  CurrentScene = scene;
  engine::Scenes::load(SceneNameText(SceneName::Loading));
}

void GameManager::onCreated() {
  engine::Runtime::current().setTargetFrameRate(120);
  Instance = this;
  engine::Scenes::keepAcrossLoads(gameObject()->root());
  // The bridge may have been created first; it hands its switches on from now on.
  IsSkipGuide = NativeBridge::SkipGuide();
  GameSwitches::Install(this);
  engine::Runtime::current().quitting.connect(this, [this] { LastSave(); });
  logListener_ = engine::Log::subscribe(&GameManager::LogMessageReceived);
}

void GameManager::LogMessageReceived(const engine::LogLine& line) {
  if (line.level != engine::LogLevel::Error) return;
  // A line the window itself logs while taking one must not come round again.
  static bool inside = false;
  auto* debug = HudServices::DebugWindow();
  if (!debug || inside) return;
  // The destructor resets the flag even when OnLogMessage throws; otherwise no later error would
  // reach the window.
  struct Guard {
    Guard() { inside = true; }
    ~Guard() { inside = false; }
  } guard;
  debug->OnLogMessage("Error: " + line.text);
}

void GameManager::onDestroyed() {
  if (logListener_) engine::Log::unsubscribe(logListener_);
  logListener_ = 0;
  GameSwitches::Install(nullptr);
  if (Instance == this) Instance = nullptr;
}

void GameManager::onStarted() { startRoutine(StartRoutine()); }

engine::Routine GameManager::StartRoutine() {
  if (NativeBridge::Instance) NativeBridge::Instance->CallOnDebug();
  OrvMgr::Evnet_UserSet(UserSet::last_start_date, static_cast<long long>(NativeBridge::GetTimeStamp()));
  co_await engine::endOfFrame();
  // CurrentScene of DatasManager is a chapter number, while the one of this class is a scene name;
  // GameSceneOf turns the first into the second.
  LoadScene(GameSceneOf(DatasManager::CurrentScene));
  if (auto* console = DebugConsole.get()) console->setActive(ShowDebug);
}

void GameManager::RetryDeferredSave() {
  auto& prefs = engine::Prefs::current();
  if (!prefs.saveDeferred()) {
    // Kept full while nothing is deferred, so a newly deferred save waits the whole interval
    // before its first retry.
    retryIn_ = RetrySaveSeconds;
    return;
  }
  retryIn_ -= engine::Time::unscaledDeltaTime();
  if (retryIn_ > 0) return;
  // Set before the attempt, so a save that throws or stays deferred also waits a full interval.
  retryIn_ = RetrySaveSeconds;
  try {
    prefs.save();
  } catch (const engine::PrefsError& e) {
    engine::Log::error(std::string("Saving again failed, the next save retries: ") + e.what());
  }
}

void GameManager::LastSave() {
  auto& prefs = engine::Prefs::current();
  if (!prefs.saveDeferred()) return;
  try {
    if (!prefs.saveWaiting(QuitLockWaitSeconds))
      engine::Log::error("preference store " + prefs.location() +
                         ": still in use by another game; what this game did since its last save is lost");
  } catch (const engine::PrefsError& e) {
    engine::Log::error(std::string("The last save failed: ") + e.what());
  }
}

void GameManager::onUpdate() {
  RetryDeferredSave();
  // Moves a tenth of the way to the latest frame time: from 0, steady frames of 0.02 s give 0.002,
  // then 0.0038. It runs even with the window closed, so the average is already running when it
  // opens.
  DeltaTime += 0.1f * (engine::Time::unscaledDeltaTime() - DeltaTime);
  if (!UIManager::Instance) return;
  auto* debug = HudServices::DebugWindow();
  if (!debug || !debug->IsWindowShowed()) return;
  // Counts frames with the window open: the first refresh comes on the seventh, and since the
  // count restarts at 1, later ones follow every sixth.
  if (Count < 6) {
    ++Count;
  } else {
    Count = 0;
    // The text is made only for the label that shows it.
    FPS = engine::format("{0:0.} fps ({1:0.0} ms)", DeltaTime > 0 ? 1.0 / double(DeltaTime) : 0.0,
                         double(DeltaTime) * 1000.0);
    debug->SetFps(FPS);
    ++Count;
  }
}

void GameManager::onFocus(bool hasFocus) {
  if (hasFocus) return;
  if (engine::Scenes::activeName().find("Game") != std::string::npos && DatasManager::Instance)
    DatasManager::Instance->SaveBeanEntity();
  if (HudServices::MenuPanelExists()) {
    auto ticks = engine::Clock::now().toTickText();
    auto& prefs = engine::Prefs::current();
    prefs.setString("offlinetime", ticks);
    prefs.save();
    engine::Log::info("Begin Offline Time:" + ticks);
  }
}

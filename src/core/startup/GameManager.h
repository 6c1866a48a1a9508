// The lasting root's game manager: caps the frame rate, keeps its object across scene loads, runs the start
// routine that sends the game through the loading screen, keeps the frame-rate line and saves on focus loss.
#pragma once

#include <string>

#include "bridge/NativeBridge.h"
#include "core/startup/SceneName.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/kernel/Log.h"

class GameManager : public engine::Component, public IGameSwitches {
 public:
  static inline GameManager* Instance = nullptr;
  // The host's debug switch, asked once at start.
  static inline bool ShowDebug = false;
  // Set by the host bridge; read by the tutorial.
  static inline bool IsSkipGuide = false;
  // The scene the loading screen loads next.
  static inline std::string CurrentScene;
  // The smoothed frame-rate line, made when the debug window's label is refreshed.
  static inline std::string FPS;
  // A save deferred because another process holds the store is tried again this often (unscaled seconds); the
  // last save at quit waits up to QuitLockWaitSeconds for the lock.
  static inline double RetrySaveSeconds = 5;
  static inline double QuitLockWaitSeconds = 10;

  ~GameManager() override;

  // Kills every tween, remembers the scene and goes to the loading screen at once.
  static void LoadScene(SceneName scene);
  static void LoadScene(const std::string& scene);

  // The debug console of the scene, may be absent.
  engine::Handle<engine::GameObject> DebugConsole;
  float DeltaTime = 0;
  int Count = 0;

  // GameManager.LogMessageReceived, subscribed to the engine log while the manager lives: an error becomes one
  // report line in the debug window while that window exists.
  static void LogMessageReceived(const engine::LogLine& line);

  void SetSkipGuide(bool skip) override { IsSkipGuide = skip; }
  void SetShowDebug(bool show) override { ShowDebug = show; }

 protected:
  void onCreated() override;
  void onStarted() override;
  void onUpdate() override;
  void onFocus(bool hasFocus) override;
  void onDestroyed() override;

 private:
  engine::Routine StartRoutine();
  void RetryDeferredSave();
  // After every quit hook has saved: lands a deferred save, waiting for the lock.
  void LastSave();

  double retryIn_ = 0;
  int logListener_ = 0;
};

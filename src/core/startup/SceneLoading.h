// The loading screen: loads the chapter's tables and save records, checks the main tasks, rotates tips while a
// bar fills over about one second, then lets the held game scene replace it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/kernel/Scenes.h"
#include "engine/ui/Ui.h"

class SceneLoading : public engine::Component {
 public:
  static inline SceneLoading* Instance = nullptr;

  ~SceneLoading() override;

  // Set by the scene.
  engine::Handle<engine::Slider> Progress;
  engine::Handle<engine::Text> Tips;

  engine::RoutineHandle ShowTipsCoroutine;
  std::shared_ptr<engine::SceneLoad> Async;
  const std::array<std::string, 6> TipsStr{"key_150", "key_151", "key_152", "key_153", "key_154", "key_155"};

  // Runs the loading routine again (a scene control may bind it).
  void LoadScene();

  // While the first guide step is not done, each start begins a clean game: every key is deleted but these,
  // which must never be lost: the purchases, the lifetime values, the settings and the once-per-device
  // attribution flags (keyed by their tokens).
  static std::vector<std::string> KeptOnStartOver();
  static void StartOver();

  // The error that stopped the routine (a missing table, a bad save text); empty while none did.
  const std::string& Failure() const { return failure_; }

 protected:
  void onStarted() override;
  void onDestroyed() override;

 private:
  engine::Routine LoadingRoutine();
  engine::Routine ShowTips();
  void SetProgress(float value);
  void FirstTick();

  std::string failure_;
};

// Scenes are built by code, by name. A load switches at the end of the frame (phase 9): the old scene's
// objects are destroyed (disabled, then destroyed hooks), the new scene is built and all its created hooks
// run; its started hooks run in the next frame's phase 2. Roots kept across loads stay.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/kernel/Signal.h"

namespace engine {

class GameObject;

// An asynchronous load. While activation is held the old scene keeps running and the new one is not built;
// once allowed, the switch happens in phase 1 of the next frame.
class SceneLoad {
 public:
  explicit SceneLoad(std::string scene) : scene_(std::move(scene)) {}
  const std::string& scene() const { return scene_; }
  // 0 until loading is under way, 0.9 while activation is held, 1 when done.
  float progress() const { return progress_; }
  bool allowActivation() const { return allowActivation_; }
  void setAllowActivation(bool allow) { allowActivation_ = allow; }
  bool isDone() const { return done_; }
  Signal<> completed;

 private:
  friend class Runtime;
  std::string scene_;
  float progress_ = 0;
  bool allowActivation_ = true;
  bool done_ = false;
};

class Scenes {
 public:
  using Builder = std::function<void()>;

  // Replaces a scene of the same name.
  static void add(std::string name, Builder builder);
  static bool has(std::string_view name);
  // Unknown names are a logged error and change nothing.
  static void load(std::string name);
  static std::shared_ptr<SceneLoad> loadAsync(std::string name);
  // The root and its subtree survive scene loads. Only roots can be kept (others: logged error).
  static void keepAcrossLoads(GameObject* root);
  static const std::string& activeName();
};

}  // namespace engine

#include "core/startup/SceneName.h"

std::string SceneNameText(SceneName scene) {
  switch (scene) {
    case SceneName::Star:
      return "Star";
    case SceneName::Game_0:
      return "Game_0";
    case SceneName::Loading:
      return "Loading";
  }
  return std::to_string(int(scene));
}

std::optional<SceneName> SceneNameOf(int n) {
  if (n < 0 || n > 2) return std::nullopt;
  return SceneName(n);
}

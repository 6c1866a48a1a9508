/*
 * Maps scene values to names and chapters to game scenes. A missing row, an unusable scene or an
 * exception while reading the table each leave a reason for the warning, and the fallback is
 * returned.
 */
#include "core/startup/SceneName.h"

#include <exception>

#include "data/tables/DataScenes.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Scenes.h"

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

std::string GameSceneOf(int chapter) {
  const std::string fallback = SceneNameText(SceneName::Game_0);
  std::string why;
  try {
    // Read from the file: the game manager asks before any chapter's tables are loaded.
    for (const auto& row : Utils::GetJsonTable<Scenes>()) {
      if (row.Group != chapter) continue;
      const bool game =
          row.SceneID != SceneNameText(SceneName::Star) && row.SceneID != SceneNameText(SceneName::Loading);
      // The scene must also be registered under that name. Only the first row of the chapter
      // counts: if it names "Loading", the result is "Game_0" without a look at later rows.
      if (game && engine::Scenes::has(row.SceneID)) return row.SceneID;
      why = "its scene \"" + row.SceneID + "\" is no game scene";
      break;
    }
    if (why.empty()) why = "it has no row in the chapters table";
  } catch (const std::exception& e) {
    why = e.what();
  }
  engine::Log::warning("No game scene for chapter " + std::to_string(chapter) + " (" + why + "); loading " + fallback);
  return fallback;
}

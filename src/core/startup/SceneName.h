// The game's scenes by number, and the game scene a chapter plays in.
#pragma once

#include <string>

enum class SceneName { Star = 0, Game_0 = 1, Loading = 2 };

// The value's name, which is the scene's name.
std::string SceneNameText(SceneName scene);

// The game scene of a chapter: the SceneID of its row in the chapters table. Chapters share a scene where their
// rows name the same one; the scene builds the academy of whichever chapter the loading screen loads. A chapter
// without a row, or a row naming no game scene, warns and plays in "Game_0".
std::string GameSceneOf(int chapter);

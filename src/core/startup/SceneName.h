// The game's scenes by number: a chapter number n selects the n-th value.
#pragma once

#include <optional>
#include <string>

enum class SceneName { Star = 0, Game_0 = 1, Loading = 2 };

// The value's name, which is the scene's name.
std::string SceneNameText(SceneName scene);
// The value whose number is n; none outside the list.
std::optional<SceneName> SceneNameOf(int n);

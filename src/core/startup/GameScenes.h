// The game's scenes, built by code: "Star" (the lasting root with the game manager, the data manager, the text and
// sound services and the host bridge), "Loading" (the loading screen) and "Game_0" (the game scene). Later parts of
// the game add their objects to the game scene and their windows under "Canvas/WindowLists" through the extension
// lists below.
#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

struct StartSettings {
  // The host bridge's scene setting: start with the tutorial marked as done.
  bool isSkipGuide = false;
};

namespace GameScenes {

// Registers the three scenes. Call again to change the settings; the lists below are kept.
void Register(const StartSettings& settings = {});

// Builds more of the lasting root (text and sound services); runs while "Star" is built, in the order added.
void AddToLastingRoot(std::function<void(engine::GameObject& root)> builder);
// Builds part of the game scene (rooms, HUD, guide); runs after the UI manager's tree exists, in the order added.
void AddToGameScene(std::function<void(engine::GameObject& uiRoot)> builder);
// Builds one window under "Canvas/WindowLists"; the windows are made in the order added, before the game scene's
// other parts, so the UI manager lists them in that order.
void AddWindow(std::function<void(engine::GameObject& windowLists)> builder);
// The same under a name: adding a name again replaces its builder in its place, so a part of the game registered
// again (a second game in the process) is still built once.
void AddToLastingRoot(std::string name, std::function<void(engine::GameObject& root)> builder);
void AddToGameScene(std::string name, std::function<void(engine::GameObject& uiRoot)> builder);
void AddWindow(std::string name, std::function<void(engine::GameObject& windowLists)> builder);
// Forgets every extension and added asset check (a fresh process in tests).
void ClearExtensions();

// Names of the objects the builders make, for lookups.
inline constexpr const char* LastingRootName = "GameManager";
inline constexpr const char* UIRootName = "UIManager";
inline constexpr const char* LoadingRootName = "SceneLoading";

}  // namespace GameScenes

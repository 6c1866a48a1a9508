/*
 * Registers the builders of the scenes "Star", "Loading" and "Game_0", which create their objects
 * in code when the scene is built. Other code contributes through AddToLastingRoot, AddToGameScene
 * and AddWindow. Those builders wait in shared lists and run in the order they were added, so they
 * have to be added before the scene that uses them is built.
 */
#include "GameScenes.h"

#include <vector>

#include "DatasManager.h"
#include "EffectMgr.h"
#include "GameManager.h"
#include "GameObject.h"
#include "NativeBridge.h"
#include "SceneLoading.h"
#include "Scenes.h"
#include "UIManager.h"
#include "Ui.h"
#include "WorldAmbience.h"

namespace {

// The `lasting` builders receive the lasting root, `game` the UI root, and `windows` the
// WindowLists object.
struct Extensions {
  std::vector<std::function<void(engine::GameObject&)>> lasting, game, windows;
};
Extensions& extensions() {
  // Constructed on first use, so builders can be added even while other files' statics are being
  // initialised.
  static Extensions e;
  return e;
}

void BuildStar(StartSettings settings) {
  auto* root = engine::GameObject::create(GameScenes::LastingRootName);
  root->addComponent<GameManager>();
  root->addComponent<DatasManager>();
  root->addComponent<NativeBridge>(settings.isSkipGuide);
  // Runs after the three components above are added, so a builder can find them on the root.
  for (auto& b : extensions().lasting) b(*root);
}

void BuildLoading() {
  auto* root = engine::GameObject::create(GameScenes::LoadingRootName);
  auto* loading = root->addComponent<SceneLoading>();
  auto* canvas = engine::RectTransform::create("Canvas", root)->gameObject();
  auto* progress = engine::RectTransform::create("Progress", canvas)->gameObject();
  // Progress and Tips are set after addComponent has returned, so code that SceneLoading runs on
  // creation cannot rely on them.
  loading->Progress = progress->addComponent<engine::Slider>();
  auto* tips = engine::RectTransform::create("Tips", canvas)->gameObject();
  loading->Tips = tips->addComponent<engine::Text>();
}

void BuildGame() {
  auto* ui = engine::GameObject::create(GameScenes::UIRootName);
  auto* canvas = engine::RectTransform::create("Canvas", ui)->gameObject();
  auto* windows = engine::RectTransform::create("WindowLists", canvas)->gameObject();
  auto* mask = engine::RectTransform::create("FullMask", canvas)->gameObject();
  mask->addComponent<engine::Image>();
  for (auto& b : extensions().windows) b(*windows);
  // Added last so that its created hook finds every window already in place.
  auto* manager = ui->addComponent<UIManager>();
  // Also assigned after the created hook, which therefore sees the windows but not these two
  // fields.
  manager->UICanvas = canvas;
  manager->FullMask = mask;

  auto* world = engine::GameObject::create("GameSceneMgr");
  world->addComponent<GameSceneMgr>();
  engine::GameObject::create("OpeningAnimMgr")->addComponent<OpeningAnimMgr>();
  engine::GameObject::create("CloudManager")->addComponent<CloudManager>();
  engine::GameObject::create("EffectMgr")->addComponent<EffectMgr>();
  auto* clicks = engine::GameObject::create("ClickScreenMgr");
  clicks->addComponent<ClickScreenMgr>();

  // Runs last, when the windows, UIManager and the world managers already exist.
  for (auto& b : extensions().game) b(*ui);
}

}  // namespace

namespace GameScenes {

void Register(const StartSettings& settings) {
  // The lambda holds its own copy of the settings, so the caller's object need not live until the
  // scene is built.
  engine::Scenes::add("Star", [settings] { BuildStar(settings); });
  engine::Scenes::add("Loading", BuildLoading);
  engine::Scenes::add("Game_0", BuildGame);
}

void AddToLastingRoot(std::function<void(engine::GameObject&)> builder) {
  extensions().lasting.push_back(std::move(builder));
}
void AddToGameScene(std::function<void(engine::GameObject&)> builder) {
  extensions().game.push_back(std::move(builder));
}
void AddWindow(std::function<void(engine::GameObject&)> builder) { extensions().windows.push_back(std::move(builder)); }
// Empties all three lists at once. The registered scenes stay, and build without extras from then
// on.
void ClearExtensions() { extensions() = {}; }

}  // namespace GameScenes

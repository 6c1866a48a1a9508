#include "core/startup/GameScenes.h"

#include <string>
#include <utility>
#include <vector>

#include "bridge/NativeBridge.h"
#include "core/audio/SoundManager.h"
#include "core/effects/ClickScreenMgr.h"
#include "core/effects/CloudManager.h"
#include "core/effects/EffectMgr.h"
#include "core/effects/EffectTemplates.h"
#include "core/effects/GameSceneMgr.h"
#include "core/effects/OpeningAnimMgr.h"
#include "core/startup/AssetChecks.h"
#include "core/startup/GameManager.h"
#include "core/startup/SceneLoading.h"
#include "core/texts/ResourcesManager.h"
#include "core/windows/GameTips.h"
#include "core/windows/TipsShow.h"
#include "core/windows/UIManager.h"
#include "data/economy/DatasManager.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Scenes.h"
#include "engine/ui/Ui.h"

namespace {

using Builder = std::function<void(engine::GameObject&)>;
// A builder and its name; unnamed ones are never replaced.
struct Extension {
  std::string name;
  Builder build;
};
struct Extensions {
  std::vector<Extension> lasting, game, windows;
};

void Put(std::vector<Extension>& list, std::string name, Builder builder) {
  if (!name.empty())
    for (auto& e : list)
      if (e.name == name) {
        e.build = std::move(builder);
        return;
      }
  list.push_back({std::move(name), std::move(builder)});
}
Extensions& extensions() {
  static Extensions e;
  return e;
}

void BuildStar(StartSettings settings) {
  auto* root = engine::GameObject::create(GameScenes::LastingRootName);
  root->addComponent<GameManager>();
  root->addComponent<DatasManager>();
  // Texts and sounds live as long as the process: every scene's labels, clicks and music go through them.
  root->addComponent<ResourcesManager>();
  root->addComponent<SoundManager>();
  root->addComponent<NativeBridge>(settings.isSkipGuide);
  for (auto& e : extensions().lasting) e.build(*root);
}

void BuildLoading() {
  auto* root = engine::GameObject::create(GameScenes::LoadingRootName);
  auto* loading = root->addComponent<SceneLoading>();
  auto* canvas = engine::RectTransform::create("Canvas", root)->gameObject();
  auto* progress = engine::RectTransform::create("Progress", canvas)->gameObject();
  loading->Progress = progress->addComponent<engine::Slider>();
  auto* tips = engine::RectTransform::create("Tips", canvas)->gameObject();
  loading->Tips = tips->addComponent<engine::Text>();
}

// The toast template under the canvas, hidden: a title line and an info line, each with an icon, and a button over
// the whole toast.
engine::GameObject* BuildToastTemplate(engine::GameObject* canvas) {
  auto* obj = engine::RectTransform::create("GameTips", canvas)->gameObject();
  auto* tips = obj->addComponent<GameTips>();
  tips->SelfBtn = obj->addComponent<engine::Button>();
  auto line = [obj](const char* name, engine::Handle<engine::GameObject>& line, engine::Handle<engine::Text>& text,
                    engine::Handle<engine::Image>& icon) {
    line = engine::RectTransform::create(name, obj)->gameObject();
    text = engine::RectTransform::create(std::string(name) + "Txt", line.get())
               ->gameObject()
               ->addComponent<engine::Text>();
    icon = engine::RectTransform::create(std::string(name) + "Icon", line.get())
               ->gameObject()
               ->addComponent<engine::Image>();
  };
  line("Title", tips->Title, tips->TitleTxt, tips->TitleIcon);
  line("Info", tips->Info, tips->InfoTxt, tips->InfoIcon);
  // In the order of the icon enumerations.
  tips->TitleSprite =
      tips->InfoSprite = {"currency_coins", "currency_gems", "currency_soul", "currency_runes", "currency_honor"};
  obj->setActive(false);
  return obj;
}

void BuildGame() {
  auto* ui = engine::GameObject::create(GameScenes::UIRootName);
  auto* canvas = engine::RectTransform::create("Canvas", ui)->gameObject();
  // The interface root covers the screen: the HUD's edges and the windows' backdrops are placed against it.
  canvas->addComponent<engine::Canvas>();
  // The window list covers the screen too, so that a window's stretched backdrop dims (and takes the taps on) the
  // whole screen, not a square in its middle.
  auto* windowList = engine::RectTransform::create("WindowLists", canvas);
  windowList->stretch();
  auto* windows = windowList->gameObject();
  auto* mask = engine::RectTransform::create("FullMask", canvas)->gameObject();
  mask->addComponent<engine::Image>();
  auto* toast = BuildToastTemplate(canvas);
  for (auto& e : extensions().windows) e.build(*windows);
  // Over the windows: the flying icons draw on top.
  EffectTemplates::BuildUIEffects(*canvas);
  // Added last so that its created hook finds every window already in place.
  auto* manager = ui->addComponent<UIManager>();
  manager->UICanvas = canvas;
  manager->FullMask = mask;
  manager->GameTips = toast;

  auto* world = engine::GameObject::create("GameSceneMgr");
  world->addComponent<GameSceneMgr>();
  engine::GameObject::create("OpeningAnimMgr")->addComponent<OpeningAnimMgr>();
  engine::GameObject::create("CloudManager")->addComponent<CloudManager>();
  EffectTemplates::BuildWorldEffects();
  auto* clicks = engine::GameObject::create("ClickScreenMgr");
  clicks->addComponent<ClickScreenMgr>();

  for (auto& e : extensions().game) e.build(*ui);
}

}  // namespace

namespace GameScenes {

void Register(const StartSettings& settings) {
  engine::Scenes::add("Star", [settings] { BuildStar(settings); });
  engine::Scenes::add("Loading", BuildLoading);
  engine::Scenes::add("Game_0", BuildGame);
  TipsShow::RegisterTemplate();
}

void AddToLastingRoot(std::function<void(engine::GameObject&)> builder) {
  Put(extensions().lasting, {}, std::move(builder));
}
void AddToGameScene(std::function<void(engine::GameObject&)> builder) {
  Put(extensions().game, {}, std::move(builder));
}
void AddWindow(std::function<void(engine::GameObject&)> builder) { Put(extensions().windows, {}, std::move(builder)); }
void AddToLastingRoot(std::string name, std::function<void(engine::GameObject&)> builder) {
  Put(extensions().lasting, std::move(name), std::move(builder));
}
void AddToGameScene(std::string name, std::function<void(engine::GameObject&)> builder) {
  Put(extensions().game, std::move(name), std::move(builder));
}
void AddWindow(std::string name, std::function<void(engine::GameObject&)> builder) {
  Put(extensions().windows, std::move(name), std::move(builder));
}
void ClearExtensions() {
  extensions() = {};
  AssetChecks::Clear();
}

}  // namespace GameScenes

// The text of the newest toast on the game scene's canvas; empty without one. Header-only: it needs core.
#pragma once

#include <string>

#include "core/startup/GameScenes.h"
#include "core/windows/GameTips.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Ui.h"

inline std::string LastToastText() {
  auto* canvas = engine::GameObject::findGlobal(std::string(GameScenes::UIRootName) + "/Canvas");
  std::string text;
  for (int i = 0; canvas && i < canvas->childCount(); ++i)
    if (auto* c = canvas->child(i); c->name() == "GameTips(Clone)" && !c->isDestroying())
      text = c->getComponent<GameTips>()->InfoTxt->text;
  return text;
}

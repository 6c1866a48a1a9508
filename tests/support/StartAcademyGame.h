// The game started as the runner starts it, with the academy's parts of the game scene (rooms and soldiers):
// "Star", the loading screen, then "Game_0" running with its build manager. Header-only: it needs the academy.
#pragma once

#include <functional>

#include "academy/build/BuildMgr.h"
#include "academy/scene/AcademyScene.h"
#include "academy/soldiers/SoldierScene.h"
#include "core/startup/GameScenes.h"
#include "data/economy/ChangeNotify.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Scenes.h"

// True once the game scene runs (within 20 simulated seconds); the tutorial is skipped. `more` registers further
// parts of the scene after the soldiers (the battle, windows).
inline bool StartAcademyGame(engine::Runtime& runtime, const std::function<void()>& more = {}) {
  ChangeNotify::Reset();
  GameScenes::ClearExtensions();
  AcademyScene::Register();
  SoldierScene::Register();
  if (more) more();
  GameScenes::Register({.isSkipGuide = true});
  engine::Scenes::load("Star");
  return runtime.runUntil(20, [] { return engine::Scenes::activeName() == "Game_0" && BuildMgr::Instance; });
}

// The floating tip: a one-line text (a text key, translated by its label) that rises from below its parent's
// middle and goes. Copies of the "Prefabs/Tips" template.
#pragma once

#include <string_view>

#include "core/texts/NewTextEx.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"

class Tips : public engine::Component {
 public:
  static inline Tips* Instance = nullptr;  // nothing sets it
  engine::Handle<NewTextEx> TextEx;

 protected:
  void onCloned(const engine::CloneMap& map) override;
};

class TipsShow {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Tips";
  static constexpr double MoveDuration = 0.6;
  static constexpr double DesInterval = 0.5;

  // One tip under `parent`, drawn over its other children: rises by eight times its height in MoveDuration, stays
  // DesInterval, then is destroyed. None (and an error logged) without a parent or a template.
  static Tips* ShowTips(engine::GameObject* parent, std::string_view text);

  // The template the game ships: a 60-high line with a self-translating label.
  static void RegisterTemplate();
};

// A fresh process for the text, sprite, sound and feedback tests: runtime, empty memory store, small catalogues
// made in code (or the shipped ones), and a settings record on demand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/audio/AudioAsset.h"
#include "core/audio/SoundManager.h"
#include "core/texts/LanguageObject.h"
#include "core/texts/ResourcesManager.h"
#include "core/texts/SpriteAsset.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanSystemInfo.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Trace.h"
#include "engine/presentation/Device.h"
#include "engine/presentation/Tween.h"
#include "engine/store/Prefs.h"
#include "engine/store/Resources.h"
#include "engine/values/Random.h"

inline LanguageObj Row(std::string key, std::string en, std::string cn = "", std::string ct = "") {
  LanguageObj r;
  r.Key = std::move(key);
  r.EnLanguage = std::move(en);
  r.CnLanguage = std::move(cn);
  r.CtLanguage = std::move(ct);
  return r;
}

inline std::vector<Sprite> Sprites(std::initializer_list<const char*> names) {
  std::vector<Sprite> out;
  for (auto* n : names) out.push_back(Sprite{n, 64, 32});
  return out;
}

class ResourcesFixture : public ::testing::Test {
 protected:
  ResourcesFixture() {
    engine::Prefs::useMemory();
    engine::Device::reset();
    engine::Trace::clear();
    engine::Random::presentation().setSeed(7);
    ChangeNotify::Reset();
  }
  ~ResourcesFixture() override {
    settings.reset();
    ChangeNotify::Reset();
    engine::Device::reset();
  }

  // A resources manager holding the given catalogues (none loaded from disk).
  ResourcesManager* MakeResources(LanguageObject language, SpriteAsset sprites, AudioAsset sounds) {
    engine::BuildScope scope;
    auto* obj = engine::GameObject::create("ResourcesManager");
    auto* rm = obj->addComponent<ResourcesManager>();
    rm->Language = std::make_shared<LanguageObject>(std::move(language));
    rm->SpriteAsset = std::make_shared<SpriteAsset>(std::move(sprites));
    rm->AudioAsset = std::make_shared<AudioAsset>(std::move(sounds));
    return rm;
  }

  // Clips of the given lengths, in order.
  static AudioAsset Clips(std::initializer_list<std::pair<const char*, double>> clips) {
    AudioAsset a;
    for (auto& [name, length] : clips) a.AudioClips.push_back(engine::makeClip(name, length));
    return a;
  }

  SoundManager* MakeSound() {
    auto* obj = engine::GameObject::create("SoundManager");
    return obj->addComponent<SoundManager>();
  }

  // The data manager and the settings record (music and sound on, the device's language) exist from now on.
  BeanSystemInfo& Settings() {
    if (!datas) datas = engine::GameObject::create("Datas")->addComponent<DatasManager>();
    if (!settings) settings = std::make_unique<BeanSystemInfo>();
    return *settings;
  }

  engine::Runtime runtime;
  DatasManager* datas = nullptr;
  std::unique_ptr<BeanSystemInfo> settings;
};

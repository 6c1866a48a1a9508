// The one holder of the text, sprite and sound catalogues: localised text by key, sprites by family and name or
// index, clips by name. Alive from the loading screen's first tip to the end of the run; it answers the data
// layer's text service while it lives.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/audio/AudioAsset.h"
#include "core/texts/LanguageObject.h"
#include "core/texts/SpriteAsset.h"
#include "core/texts/SpriteType.h"
#include "data/economy/GameServices.h"
#include "engine/kernel/Component.h"

class ResourcesManager : public engine::Component, public ITextService {
 public:
  static ResourcesManager* Instance;

  // Set on the scene object; any left empty is loaded from its default resource path when the manager is created
  // (a catalogue that is missing or unreadable logs an error and stays empty: texts then show their keys).
  std::shared_ptr<::AudioAsset> AudioAsset;
  std::shared_ptr<LanguageObject> Language;
  std::shared_ptr<::SpriteAsset> SpriteAsset;
  std::string matGray = "UI/Gray";  // the grey material of unaffordable or locked things
  std::string Font;                 // kept for the scene; nothing reads it

  ResourcesManager() = default;
  ResourcesManager(const ResourcesManager&) = default;
  ~ResourcesManager() override;

  std::string GetLanguage(std::string_view key, int language) override;
  // None, with a warning naming what was asked, for a miss or a type outside the families.
  const Sprite* GetSprite(SpriteType type, std::string_view name) const;
  const Sprite* GetSprite(SpriteType type, int index) const;
  // Element currencyIdx of PlayerCurrencySprites; none outside it.
  const Sprite* GetCurrencySprite(int currencyIdx) const;
  engine::AudioClipPtr GetAudioClip(std::string_view name) const;

  // GetLanguage through the live manager; the key itself while there is none.
  static std::string Text(std::string_view key, int language = LanguageObject::ChosenLanguage);

 protected:
  void onCreated() override;
  void onDestroyed() override;
};

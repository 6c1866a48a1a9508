/*
 * Gathers the three catalogues, publishes the manager and forwards lookups to them. Creation fills
 * whatever the scene left empty, hands the sprite sizes to the UI, and only then sets Instance and
 * installs the text service, so nobody reaches a half-filled manager through either. Destruction
 * withdraws both again.
 */
#include "core/texts/ResourcesManager.h"

#include <exception>

#include "engine/kernel/Log.h"
#include "engine/values/Format.h"

ResourcesManager* ResourcesManager::Instance = nullptr;

namespace {
template <class Asset>
std::shared_ptr<Asset> LoadOrEmpty() {
  // A failed load still yields an object, which is why onCreated can call RegisterSizes without a
  // null test.
  try {
    return std::make_shared<Asset>(Asset::Load());
  } catch (const std::exception& e) {
    engine::Log::error(e.what());
    return std::make_shared<Asset>();
  }
}
}  // namespace

ResourcesManager::~ResourcesManager() {
  // Managers can be copied, so only the one that is published may clear the registration;
  // destroying another copy leaves it in place. After onDestroyed has run, this test fails and
  // nothing is withdrawn twice.
  if (Instance == this) {
    Instance = nullptr;
    GameServices::InstallTexts(nullptr);
  }
}

void ResourcesManager::onCreated() {
  if (!Language) Language = LoadOrEmpty<LanguageObject>();
  // The leading :: names the type, since the member of the same name hides it inside the class.
  if (!SpriteAsset) SpriteAsset = LoadOrEmpty<::SpriteAsset>();
  if (!AudioAsset) AudioAsset = LoadOrEmpty<::AudioAsset>();
  SpriteAsset->RegisterSizes();
  Instance = this;
  GameServices::InstallTexts(this);
}

void ResourcesManager::onDestroyed() {
  if (Instance == this) {
    Instance = nullptr;
    GameServices::InstallTexts(nullptr);
  }
}

std::string ResourcesManager::GetLanguage(std::string_view key, int language) {
  if (!Language) return std::string(key);
  return Language->GetLanguage(key, language);
}

const Sprite* ResourcesManager::GetSprite(SpriteType type, std::string_view name) const {
  const auto* family = SpriteAsset ? SpriteAsset->Family(type) : nullptr;
  // An unknown family and a missing name both end as null here and share the warning below.
  if (const Sprite* s = family ? ::SpriteAsset::ByName(*family, name) : nullptr) return s;
  engine::Log::warning("The Sprite ----->" + std::string(name) + "<----- not founded on Facility");
  return nullptr;
}

const Sprite* ResourcesManager::GetSprite(SpriteType type, int index) const {
  const auto* family = SpriteAsset ? SpriteAsset->Family(type) : nullptr;
  if (const Sprite* s = family ? ::SpriteAsset::ByIndex(*family, index) : nullptr) return s;
  engine::Log::warning(engine::format("The Sprite ----->{0}<----- not founded on Facility", index));
  return nullptr;
}

const Sprite* ResourcesManager::GetCurrencySprite(int currencyIdx) const {
  // Currency sprites have no SpriteType, so this goes to their array directly, and a miss is not
  // logged.
  return SpriteAsset ? ::SpriteAsset::ByIndex(SpriteAsset->PlayerCurrencySprites, currencyIdx) : nullptr;
}

engine::AudioClipPtr ResourcesManager::GetAudioClip(std::string_view name) const {
  return AudioAsset ? AudioAsset->GetAudioClip(name) : nullptr;
}

std::string ResourcesManager::Text(std::string_view key, int language) {
  return Instance ? Instance->GetLanguage(key, language) : std::string(key);
}

/*
 * Guards the shared widgets against managers that do not exist yet: each call tests the singleton
 * first and falls back to no text, a default language or silence.
 */
#include "core/services/WidgetServices.h"

#include "core/audio/SoundManager.h"
#include "core/texts/ResourcesManager.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanSystemInfo.h"

namespace WidgetServices {

std::optional<std::string> Text(std::string_view key, int language) {
  if (!ResourcesManager::Instance) return std::nullopt;
  return ResourcesManager::Instance->GetLanguage(key, language);
}

int ChosenLanguage() {
  if (DatasManager::Instance) {
    // The record can be missing while the manager exists, so both are tested.
    if (auto* info = DatasManager::GetUserData<BeanSystemInfo>()) return info->Language();
  }
  return LanguageObject::ChosenLanguage;
}

void PlaySound(std::string_view clip) {
  if (SoundManager::Instance) SoundManager::Instance->PlaySound(clip);
}

}  // namespace WidgetServices

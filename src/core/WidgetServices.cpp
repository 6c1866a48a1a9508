/*
 * Gives widgets text, language and sound through the managers, and copes with a manager that does
 * not exist: no text, a default language, or silence.
 */
#include "WidgetServices.h"

#include "BeanSystemInfo.h"
#include "DatasManager.h"
#include "ResourcesManager.h"
#include "SoundManager.h"

namespace WidgetServices {

std::optional<std::string> Text(std::string_view key, int language) {
  if (!ResourcesManager::Instance) return std::nullopt;
  return ResourcesManager::Instance->GetLanguage(key, language);
}

int ChosenLanguage() {
  if (DatasManager::Instance) {
    // The settings record decides; the static value below serves when the manager or the record is
    // missing.
    if (auto* info = DatasManager::GetUserData<BeanSystemInfo>()) return info->Language();
  }
  return LanguageObject::ChosenLanguage;
}

void PlaySound(std::string_view clip) {
  if (SoundManager::Instance) SoundManager::Instance->PlaySound(clip);
}

}  // namespace WidgetServices

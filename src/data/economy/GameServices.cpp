/*
 * Passes calls from the data code to whichever service is installed at that moment. The four
 * pointers share one struct, start as null and own nothing, so a service has to be uninstalled
 * before it is destroyed.
 */
#include "data/economy/GameServices.h"

namespace GameServices {
namespace {
struct Installed {
  ISoundService* sound = nullptr;
  ITextService* texts = nullptr;
  IFlyIconService* flyIcons = nullptr;
  const IRoomCount* rooms = nullptr;
};
Installed& installed() {
  // Created on first use, so an Install during static initialisation works in whatever order the
  // source files start up.
  static Installed i;
  return i;
}
}  // namespace

void InstallSound(ISoundService* s) { installed().sound = s; }
void InstallTexts(ITextService* s) { installed().texts = s; }
void InstallFlyIcons(IFlyIconService* s) { installed().flyIcons = s; }
void InstallRoomCount(const IRoomCount* s) { installed().rooms = s; }

void PlayEffect(std::string_view clip, bool loop) {
  if (auto* s = installed().sound) s->PlayEffect(clip, loop);
}
std::string GetLanguage(std::string_view key, int language) {
  if (auto* s = installed().texts) return s->GetLanguage(key, language);
  return std::string(key);
}
void FlyIcon(IconType type, std::int64_t amount) {
  if (auto* s = installed().flyIcons) s->FlyIcon(type, amount);
}
std::optional<int> BuiltDormitoryCount() {
  if (auto* s = installed().rooms) return s->BuiltDormitoryCount();
  return std::nullopt;
}

}  // namespace GameServices

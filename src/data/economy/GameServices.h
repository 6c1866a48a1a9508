// Services the data code calls in later layers: effect sounds, localised texts, flying currency icons and the
// dormitory count. The later layers install their implementations; until then each call does nothing (texts
// answer with the key itself, the count with "no check-in manager").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ISoundService {
 public:
  virtual ~ISoundService() = default;
  // An effect clip by its SoundName ("ui_crystal", "getgems").
  virtual void PlayEffect(std::string_view clip, bool loop) = 0;
};

class ITextService {
 public:
  virtual ~ITextService() = default;
  // The text of a localisation key; 42 means the chosen language.
  virtual std::string GetLanguage(std::string_view key, int language) = 0;
};

// The kinds of flying icon.
enum class IconType { Coin = 0, Gem = 1, Honor = 2, Soul = 3, Rune = 4, Exp = 5 };

class IFlyIconService {
 public:
  virtual ~IFlyIconService() = default;
  virtual void FlyIcon(IconType type, std::int64_t amount) = 0;
};

class IRoomCount {
 public:
  virtual ~IRoomCount() = default;
  // Built dormitories over all check-in desks; none while the dormitory check-in manager does not exist.
  virtual std::optional<int> BuiltDormitoryCount() const = 0;
};

namespace GameServices {
// Each Install takes a service owned elsewhere; null uninstalls.
void InstallSound(ISoundService* s);
void InstallTexts(ITextService* s);
void InstallFlyIcons(IFlyIconService* s);
void InstallRoomCount(const IRoomCount* s);

void PlayEffect(std::string_view clip, bool loop = false);
std::string GetLanguage(std::string_view key, int language = 42);
void FlyIcon(IconType type, std::int64_t amount);
std::optional<int> BuiltDormitoryCount();
}  // namespace GameServices

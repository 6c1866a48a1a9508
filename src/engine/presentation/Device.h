// Facts about the device the game asks for: system language in the platform's numbering, the gyroscope, the
// safe area, version and product name. Headless values are defaults that tests and the runner inject.
#pragma once

#include <string>

#include "engine/ui/Screen.h"

namespace engine {

// A rotation quaternion as the gyroscope reports it.
struct GyroAttitude {
  float x = 0, y = 0, z = 0, w = 1;
  bool operator==(const GyroAttitude&) const = default;
};

class Device {
 public:
  // Platform language codes the game compares against.
  static constexpr int kChinese = 6;
  static constexpr int kEnglish = 10;
  static constexpr int kJapanese = 22;
  static constexpr int kChineseSimplified = 40;
  static constexpr int kChineseTraditional = 41;

  static int systemLanguage();
  static void setSystemLanguage(int code);

  static bool gyroEnabled();
  static void setGyroEnabled(bool on);
  // The attitude reads as identity while the gyroscope is off.
  static GyroAttitude gyroAttitude();
  static void setGyroAttitude(GyroAttitude attitude);

  static Rect safeArea() { return Screen::safeArea(); }

  static std::string appVersion();
  static void setAppVersion(std::string version);
  static std::string productName();
  static void setProductName(std::string name);

  // English, gyroscope off, version "1.0", product "Academy".
  static void reset();
};

}  // namespace engine

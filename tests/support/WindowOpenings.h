// The arguments the walks over every registered window open each one with: the first classroom unless it needs
// another building. Header-only: it needs core.
#pragma once

#include <map>
#include <string>

#include "core/windows/Window.h"
#include "engine/values/DateTime.h"

// `overrides` take the place of the common openings for the windows they name.
inline WindowArgs WindowOpening(const std::string& window, const std::map<std::string, WindowArgs>& overrides = {}) {
  static const std::map<std::string, WindowArgs> kOpenings = {{"TeacherListWindow", {17}},
                                                              {"OfficeWindow", {17}},
                                                              {"DormitoryWindow", {11}},
                                                              {"DiningHallWindow", {12}},
                                                              {"TavernWindow", {13}},
                                                              {"SpecialWindow", {27}},
                                                              {"RegistrationWindow", {1}},
                                                              {"DressingRoomWindow", {3}},
                                                              {"AdvancedWindow", {9}},
                                                              {"WarriorGalleryInfoWindow", {1, 0}},
                                                              {"WarriorUnlockWindow", {1}},
                                                              // The HUD's windows.
                                                              {"AdvertWindow", {2}},
                                                              // 90 minutes away.
                                                              {"OffLineWindow", {engine::TimeSpan::fromMinutes(90)}}};
  if (auto it = overrides.find(window); it != overrides.end()) return it->second;
  if (auto it = kOpenings.find(window); it != kOpenings.end()) return it->second;
  return {5};
}

#include "data/records/Beans.h"

#include "engine/kernel/Log.h"

std::map<std::string, BeanEntry>& BeanRegistry() {
  static std::map<std::string, BeanEntry> registry;
  return registry;
}

namespace BeanStore {

std::string MoveAside(std::string_view key, const std::string& text, std::string_view reason) {
  auto& prefs = engine::Prefs::current();
  std::string backup = std::string(key) + ".corrupt";
  for (int n = 2; prefs.hasKey(backup); ++n) backup = std::string(key) + ".corrupt" + std::to_string(n);
  prefs.setString(backup, text);
  prefs.save();
  engine::Log::error("Save record \"" + std::string(key) + "\" could not be read (" + std::string(reason) +
                     "); its text is kept under \"" + backup + "\" and the record starts again from its defaults");
  return backup;
}

}  // namespace BeanStore

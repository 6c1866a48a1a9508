/*
 * Keeps the injected device facts in one process-wide record that the static getters and setters
 * share.
 */
#include "engine/presentation/Device.h"

namespace engine {
namespace {

struct State {
  int language = Device::kEnglish;
  bool gyro = false;
  GyroAttitude attitude;
  std::string version = "1.0";
  std::string product = "Academy";
};

// The local static is built on first use, so callers do not depend on the initialisation order of
// other globals.
State& state() {
  static State s;
  return s;
}

}  // namespace

int Device::systemLanguage() { return state().language; }
void Device::setSystemLanguage(int code) { state().language = code; }
bool Device::gyroEnabled() { return state().gyro; }
void Device::setGyroEnabled(bool on) { state().gyro = on; }
// The stored attitude is kept while the gyroscope is off and reads back once it is on again.
GyroAttitude Device::gyroAttitude() { return state().gyro ? state().attitude : GyroAttitude{}; }
void Device::setGyroAttitude(GyroAttitude attitude) { state().attitude = attitude; }
std::string Device::appVersion() { return state().version; }
void Device::setAppVersion(std::string version) { state().version = std::move(version); }
std::string Device::productName() { return state().product; }
void Device::setProductName(std::string name) { state().product = std::move(name); }
// Replaces the whole record, so a field added to State is reset through its own initialiser.
void Device::reset() { state() = State{}; }

}  // namespace engine

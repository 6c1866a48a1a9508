/*
 * Holds one unowned pointer to the installed source, null until Install is called; each Install
 * replaces it.
 */
#include "bridge/PlayerState.h"

namespace PlayerState {
namespace {
const IPlayerState*& current() {
  static const IPlayerState* s = nullptr;
  return s;
}
}  // namespace
void Install(const IPlayerState* source) { current() = source; }
const IPlayerState* Installed() { return current(); }
}  // namespace PlayerState

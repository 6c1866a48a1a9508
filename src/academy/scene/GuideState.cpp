/*
 * Keeps one borrowed guide pointer and forwards to it after a null check. A later Install simply
 * replaces the earlier guide.
 */
#include "academy/scene/GuideState.h"

namespace {
IGuideState* g_guide = nullptr;
}

namespace GuideState {
void Install(IGuideState* guide) { g_guide = guide; }
IGuideState* Installed() { return g_guide; }
bool IsRunGuide() { return g_guide && g_guide->IsRunGuide(); }
bool IsPauseProgress() { return g_guide && g_guide->IsPauseProgress(); }
void SendEvent(std::string_view eventName) {
  if (g_guide) g_guide->SendEvent(eventName);
}
}  // namespace GuideState

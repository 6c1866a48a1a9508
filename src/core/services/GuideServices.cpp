/*
 * Forwards guide calls to the one installed IGuide through a plain pointer it does not own, so the
 * installer must pass null before that object dies. Without a guide, requests are dropped rather
 * than kept for a later one, and queries give the same answers as IGuide's defaults.
 */
#include "core/services/GuideServices.h"

std::string GuideStepName(GuideStep step) {
  switch (step) {
    case GuideStep::Guide1:
      return "Guide1";
    case GuideStep::GuideBuildS1Room2:
      return "GuideBuildS1Room2";
    case GuideStep::GuideRecruit:
      return "GuideRecruit";
    case GuideStep::GuideHolywater:
      return "GuideHolywater";
    case GuideStep::GuideAdvanced:
      return "GuideAdvanced";
    case GuideStep::GuideBattlefield:
      return "GuideBattlefield";
    case GuideStep::GuideBar:
      return "GuideBar";
    case GuideStep::GuideTeacher:
      return "GuideTeacher";
  }
  // Reached by a value outside the enumerators: GuideStep(9) gives "9".
  return std::to_string(int(step));
}

namespace {
IGuide* g_guide = nullptr;
}

namespace GuideServices {
void Install(IGuide* guide) { g_guide = guide; }
IGuide* Guide() { return g_guide; }
void DoStartGuide(GuideStep step) {
  if (g_guide) g_guide->DoStartGuide(step);
}
// Guide1 is also a real step, so only IsRunGuide tells whether a step is running.
GuideStep CurrGuideStep() { return g_guide ? g_guide->CurrGuideStep() : GuideStep::Guide1; }
bool IsRunGuide() { return g_guide && g_guide->IsRunGuide(); }
bool IsPauseProgress() { return g_guide && g_guide->IsPauseProgress(); }
void SendEvent(std::string_view eventName) {
  if (g_guide) g_guide->SendEvent(eventName);
}
// Without a guide the answer is true, unlike the flags above, so that recruiting is not held back.
bool IsSpawnSoldier() { return !g_guide || g_guide->IsSpawnSoldier(); }
void SetSpawnSoldier(bool spawn) {
  if (g_guide) g_guide->SetSpawnSoldier(spawn);
}
void SetHolywaterUnlockBt(engine::GameObject* button) {
  if (g_guide) g_guide->SetHolywaterUnlockBt(button);
}
void SetTeacherUnlockBt(engine::GameObject* button) {
  if (g_guide) g_guide->SetTeacherUnlockBt(button);
}
void SetFightSoldierUI(int index, engine::GameObject* head) {
  if (g_guide) g_guide->SetFightSoldierUI(index, head);
}
bool ClickSkipAllGuide() {
  if (!g_guide) return false;
  g_guide->ClickSkipAllGuide();
  return true;
}
}  // namespace GuideServices

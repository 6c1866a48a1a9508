/*
 * Wires close buttons with listeners that outlive the call, so the window is held by handle and
 * the event text is copied.
 */
#include "kit/View.h"

#include "academy/scene/AcademyServices.h"

namespace View {

void WireClose(const engine::Handle<ButtonEx>& close, Window& window, std::string_view guideEvent) {
  auto* b = close.get();
  if (!b) return;
  b->onClick.addListener([w = engine::Handle<Window>(&window), event = std::string(guideEvent)] {
    auto* win = w.get();
    if (!win) return;
    win->CloseWindow();
    if (!event.empty()) GuideServices::SendEvent(event);
  });
}

}  // namespace View

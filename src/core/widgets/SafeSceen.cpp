/*
 * Sets the panel's anchors from the safe area in each late update.
 */
#include "core/widgets/SafeSceen.h"

#include "engine/ui/Screen.h"
#include "engine/ui/Ui.h"

void SafeSceen::onLateUpdate() {
  auto* rect = getComponent<engine::RectTransform>();
  if (!rect) return;
  const engine::Rect safe = engine::Screen::safeArea();
  const float w = float(engine::Screen::width());
  const float h = float(engine::Screen::height());
  // Pixels become fractions: a right edge at 950 of 1000 gives 0.95.
  rect->anchorMax = {safe.xMax() / w, safe.yMax() / h};
  rect->anchorMin = {safe.xMin() / w, 0};
}

/*
 * Each press starts its own routine, which borrows a hidden mark, shows it and returns it to the
 * pool by hiding it again, so quick presses overlap without sharing a mark.
 */
#include "core/effects/ClickScreenMgr.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Templates.h"
#include "engine/ui/Input.h"
#include "engine/ui/Ui.h"

void ClickScreenMgr::onStarted() {
  auto* tmpl = effClick.get();
  if (!tmpl) return;
  for (int i = 0; i < PoolSize; ++i) {
    auto* copy = engine::instantiate(*tmpl, tmpl->parent());
    copy->setActive(false);
    effList.emplace_back(copy);
  }
}

void ClickScreenMgr::onUpdate() {
  if (engine::Input::mouseButtonDown(0)) startRoutine(ShowMark());
}

engine::Routine ClickScreenMgr::ShowMark() {
  if (!mCamera || !effClick) co_return;
  engine::GameObject* mark = nullptr;
  // Being inactive is what marks an entry as free; there is no separate list of used ones.
  for (auto& e : effList)
    if (auto* o = e.get(); o && !o->activeSelf()) {
      mark = o;
      break;
    }
  // With ten marks showing, an eleventh press adds a copy that stays in the pool.
  if (!mark) {
    auto* tmpl = effClick.get();
    mark = engine::instantiate(*tmpl, tmpl->parent());
    effList.emplace_back(mark);
  }
  mark->setActive(true);
  if (auto* rect = mark->getComponent<engine::RectTransform>())
    if (auto* parent = rect->parentRect())
      rect->anchoredPosition = parent->screenToLocal(engine::Input::mousePosition());
  // The mark may be destroyed during the wait, so it is looked up again through a handle.
  engine::Handle<engine::GameObject> shown(mark);
  co_await engine::wait(MarkSeconds);
  if (auto* o = shown.get()) o->setActive(false);
}

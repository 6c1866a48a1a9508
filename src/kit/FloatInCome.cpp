/*
 * Shows a gain as a label that grows, rises and then runs an action. Show clones the template,
 * places the clone and passes SetDataTODisplay an action that destroys it; SetDataTODisplay starts
 * the growth and schedules MoveSelf, whose end runs that action.
 */
#include "kit/FloatInCome.h"

#include <cstdint>

#include "core/util/Utils.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Templates.h"
#include "engine/presentation/TweenKinds.h"

const engine::MethodTable* FloatInCome::methodTable() const {
  // The name must match the string given to invoke, which finds the method through this table.
  static const auto table = engine::MethodTable::of<FloatInCome>({{"MoveSelf", &FloatInCome::MoveSelf}});
  return &table;
}

// A clone's Number must point at its own label, not the template's, or the text would be written
// to the template.
void FloatInCome::onCloned(const engine::CloneMap& map) { Number = map.remap(Number.get()); }

void FloatInCome::SetDataTODisplay(const std::string& text, std::function<void()> onDone) {
  if (auto* n = Number.get()) n->text = text;
  Action = std::move(onDone);
  auto& t = gameObject()->transform();
  t.setLocalScale(engine::Vec3{0, 0, 0});
  gameObject()->setActive(true);
  if (auto* rt = getComponent<engine::RectTransform>()) engine::Layout::rebuildNow(rt);
  engine::tweenScale(t, 1.0f, ScaleSeconds);
  // The rise begins while the label is still growing: growth ends at 0.5 s, the rise at 0.2 + 0.8
  // = 1 s.
  invoke("MoveSelf", RiseDelay);
}

void FloatInCome::MoveSelf() {
  // The label may be destroyed before the rise ends, so the callback holds a handle and does
  // nothing once it is gone.
  engine::Handle<FloatInCome> self(this);
  auto done = [self] {
    if (auto* f = self.get(); f && f->Action) f->Action();
  };
  // A UI label rises by its anchored position, which is what places it on screen.
  if (auto* rt = getComponent<engine::RectTransform>()) {
    // The target is taken from the position at the start of the rise, so placing the copy
    // beforehand is enough.
    engine::tweenAnchoredY(*rt, rt->anchoredY() + RiseUnits, RiseSeconds).onComplete(done);
    return;
  }
  auto& t = gameObject()->transform();
  engine::tweenLocalMoveY(t, t.localPosition().y + RiseUnits, RiseSeconds).onComplete(done);
}

void FloatInCome::Reset() {
  auto& t = gameObject()->transform();
  if (auto* rt = getComponent<engine::RectTransform>()) {
    rt->setAnchoredY(rt->anchoredY() - 150);
  } else {
    auto p = t.localPosition();
    t.setLocalPosition({p.x, p.y - 150, p.z});
  }
  t.setLocalScale(engine::Vec3{0, 0, 0});
}

FloatInCome* FloatInCome::Show(const FloatInCome& templ, engine::GameObject& item, double gain) {
  engine::GameObject* obj = engine::instantiate(*templ.gameObject(), &item);
  // At the template's place on screen.
  if (auto* rt = obj->getComponent<engine::RectTransform>(); rt && templ.getComponent<engine::RectTransform>())
    rt->setPosition(templ.getComponent<engine::RectTransform>()->position());
  else
    obj->transform().setPosition(templ.gameObject()->transform().position());
  auto* copy = obj->getComponent<FloatInCome>();
  engine::Handle<engine::GameObject> handle(obj);
  // The item may go first and take the copy with it; the handle then yields null and nothing is
  // destroyed twice.
  copy->SetDataTODisplay("+" + Utils::BigNumberToString(std::int64_t(gain)), [handle] {
    if (auto* o = handle.get()) engine::destroy(o);
  });
  return copy;
}

FloatInCome* FloatInCome::BuildTemplate(engine::GameObject& parent) {
  auto* obj = engine::RectTransform::create("FloatInCome", &parent)->gameObject();
  auto* f = obj->addComponent<FloatInCome>();
  f->Number = engine::RectTransform::create("Number", obj)->gameObject()->addComponent<engine::Text>();
  // The template itself stays hidden; SetDataTODisplay activates each copy.
  obj->setActive(false);
  return f;
}

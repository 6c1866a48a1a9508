/*
 * Shows floating tips by cloning the template stored under TemplatePath, so RegisterTemplate has
 * to run before ShowTips can find it. Each clone gets its text, moves upward and is destroyed by
 * its own sequence, so a returned Tips pointer is only good for that short time.
 */
#include "core/windows/TipsShow.h"

#include <string>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Templates.h"
#include "engine/presentation/Tween.h"
#include "engine/presentation/TweenKinds.h"
#include "engine/ui/Ui.h"

Tips* TipsShow::ShowTips(engine::GameObject* parent, std::string_view text) {
  if (!parent) {
    engine::Log::error("TipsShow: no parent for \"" + std::string(text) + "\"");
    return nullptr;
  }
  auto* obj = engine::instantiate(TemplatePath, parent);
  if (!obj) return nullptr;
  auto* tip = obj->getComponent<Tips>();
  if (tip)
    if (auto* label = tip->TextEx.get()) label->setText(std::string(text));
  obj->transform().setLocalScale(engine::Vec3::one());
  obj->setAsLastSibling();
  engine::Handle<engine::GameObject> handle(obj);
  auto seq = engine::Sequence::create();
  if (auto* rect = obj->getComponent<engine::RectTransform>()) {
    const float h = rect->rect().height;
    // For a 60-high tip the path runs from -240 to 240, which takes 0.6 s; with the 0.5 s stay it
    // is destroyed after 1.1 s.
    rect->anchoredPosition = {0, -4 * h};
    seq.append(engine::tweenAnchoredY(*rect, 4 * h, MoveDuration));
  } else {
    // Without a rectangle there is no height to travel by, so the tip waits out the same time at
    // its parent's origin.
    obj->transform().setLocalPosition({});
    seq.appendInterval(MoveDuration);
  }
  seq.appendInterval(DesInterval).onComplete([handle] {
    if (auto* o = handle.get()) engine::destroy(o);
  });
  return tip;
}

void TipsShow::RegisterTemplate() {
  engine::Templates::add(TemplatePath, [](engine::GameObject* parent) {
    auto* rect = engine::RectTransform::create("Tips", parent);
    rect->sizeDelta = {600, 60};
    auto* tip = rect->gameObject()->addComponent<Tips>();
    auto* text = engine::RectTransform::create("Text", rect->gameObject());
    text->stretch();
    tip->TextEx = text->gameObject()->addComponent<NewTextEx>();
    return rect->gameObject();
  });
}

// Points the copy at its own label; otherwise ShowTips would write into the template's text.
void Tips::onCloned(const engine::CloneMap& map) { TextEx = engine::Handle<NewTextEx>(map.remap(TextEx.get())); }

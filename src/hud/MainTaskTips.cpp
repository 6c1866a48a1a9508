/*
 * Gives each main-quest tip its limited life and registers the template that builds one: a 700 by
 * 100 node with the tip component and a child label.
 */
#include "hud/MainTaskTips.h"

#include "core/texts/NewTextEx.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Templates.h"
#include "engine/ui/Ui.h"

// The countdown begins at the start, not at creation.
void MainTaskTips::onStarted() { engine::destroy(gameObject(), LifeSeconds); }

void MainTaskTips::RegisterTemplate() {
  engine::Templates::add(TemplatePath, [](engine::GameObject* parent) {
    auto* rect = engine::RectTransform::create("MainTaskTips", parent);
    rect->sizeDelta = {700, 100};
    rect->gameObject()->addComponent<MainTaskTips>();
    engine::RectTransform::create("Text", rect->gameObject())->gameObject()->addComponent<NewTextEx>();
    return rect->gameObject();
  });
}

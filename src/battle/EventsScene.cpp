/*
 * Puts the side events into the game scene. Register only files callbacks: the academy layout
 * later runs WireAdventure, and the game scene runs BuildBar. WireAdventure gives AdventureMgr its
 * map points and a factory that makes spots from the hidden template, while BuildBar makes the HUD
 * bar and hands its parts to SpecialEventMgr. CheckPoints tests the layout itself, before any
 * scene is needed.
 */
#include "battle/EventsScene.h"

#include <string>

#include "academy/scene/AcademyScene.h"
#include "battle/AdventureMgr.h"
#include "battle/AdventureWindow.h"
#include "battle/SpecialEventMgr.h"
#include "battle/SpecialEventWindow.h"
#include "core/startup/AssetChecks.h"
#include "core/startup/GameScenes.h"
#include "core/windows/WindowNames.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/ui/Input.h"
#include "engine/ui/Ui.h"
#include "kit/WidgetTree.h"
#include "kit/WindowKit.h"

namespace {

constexpr const char* kPointPrefix = "Point_";

// Looks at direct children only and keeps their order, so the scene's order of points is the order
// in AdventureMgr's pointList.
std::vector<engine::GameObject*> ChildrenStartingWith(engine::GameObject& parent, std::string_view prefix) {
  std::vector<engine::GameObject*> out;
  for (int i = 0; i < parent.childCount(); ++i)
    if (auto* c = parent.child(i); c && c->name().starts_with(prefix)) out.push_back(c);
  return out;
}

// The spot template: a new spot copies the template's figures and flag positions and its tap area.
AdventureItemControl* MakeSpot(engine::GameObject& parent, engine::GameObject& spot, engine::Vec2 tapSize) {
  engine::BuildScope scope;
  auto* obj = engine::GameObject::create("AdventureItem", &parent);
  obj->addComponent<engine::TapCollider2D>()->size = tapSize;
  auto* item = obj->addComponent<AdventureItemControl>();
  for (auto* m : ChildrenStartingWith(spot, "Monster_")) {
    auto* figure = engine::GameObject::create(m->name(), obj);
    // The local position is copied, so a figure stands to the new spot as its model stands to the
    // template. Figures start hidden.
    figure->transform().setLocalPosition(m->transform().localPosition());
    figure->setActive(false);
    item->items.emplace_back(figure);
  }
  // Unlike the figures, these are handles to the template's own flag objects, so the template must
  // stay alive as long as its spots use them.
  for (auto* f : ChildrenStartingWith(spot, "Flag_")) item->pos.emplace_back(f);
  auto* flag = engine::GameObject::create("flag", obj);
  flag->setActive(false);
  item->flag = flag;
  return item;
}

void WireAdventure(AcademyLayout& layout, engine::GameObject& academy) {
  auto* root = academy.find("Adventure");
  auto* spot = root ? root->find("Spot") : nullptr;
  if (!root || !spot) {
    // Without the points or the template no manager is added, and the rest of the scene goes on
    // without adventures.
    engine::Log::error(layout.File() + ": no adventure points and spot under Academy/Adventure");
    return;
  }
  // The template serves as a model and is not itself a spot to tap.
  spot->setActive(false);
  const LayoutNode* spotNode = layout.Optional("Academy/Adventure/Spot");
  // The tap area comes from the template's size in the layout file; a template without a size
  // gives 2.5 by 2.5.
  const engine::Vec2 tapSize = spotNode && spotNode->size ? *spotNode->size : engine::Vec2{2.5f, 2.5f};
  engine::BuildScope scope;
  auto* mgr = root->addComponent<AdventureMgr>();
  for (auto* p : ChildrenStartingWith(*root, kPointPrefix)) mgr->pointList.emplace_back(p);
  // The factory outlives this call, so it keeps the tap size by value and the template by handle.
  // Once the template is destroyed it returns null.
  mgr->preItem = [h = engine::Handle<engine::GameObject>(spot), tapSize](engine::GameObject& parent) {
    auto* s = h.get();
    return s ? MakeSpot(parent, *s, tapSize) : nullptr;
  };
}

// The event bar at the top left of the HUD: one icon per event, the name and the countdown; a tap opens the window.
void BuildBar(engine::GameObject& uiRoot) {
  // Falls back step by step: MenuPanel in the canvas, else the canvas, else the UI root itself.
  engine::GameObject* canvas = uiRoot.find("Canvas");
  if (!canvas) canvas = &uiRoot;
  engine::GameObject* parent = canvas->find("MenuPanel");
  if (!parent) parent = canvas;
  engine::BuildScope scope;
  auto* rt = WidgetTree::Rect("SpecialEventBar", parent, {360, 110});
  // Anchors and pivot at the top left make the position an offset from that corner: 12 to the
  // right and 280 down.
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
  rt->anchoredPosition = {12, -280};
  auto* obj = rt->gameObject();
  // Under the windows, as the HUD is.
  if (parent == canvas) obj->setAsFirstSibling();
  obj->addComponent<engine::Image>()->sprite = "hud_SpecialEventBar";
  auto* mgr = obj->addComponent<SpecialEventMgr>();
  mgr->bar = obj;
  // The event's icon at the left, its name above its countdown beside it.
  for (const char* n : {"Event1", "Event2"}) {
    auto* icon = WidgetTree::Rect(n, obj, {80, 80});
    // Taken from the centre of the 360 wide bar, the icon spans -170 to -90 and the labels -80 to
    // 170, which leaves gaps of 10. Both icons share one place.
    icon->anchoredPosition = {-130, 0};
    auto* image = icon->gameObject()->addComponent<engine::Image>();
    image->sprite = std::string("hud_SpecialEvent") + n;
    // Lets a tap on the icon through to the bar, which carries the button.
    image->raycastTarget = false;
    mgr->viewEvent.emplace_back(icon->gameObject());
  }
  auto* name = WidgetTree::Label("tEventNameState", obj, {250, 45});
  name->getComponent<engine::RectTransform>()->anchoredPosition = {45, 24};
  mgr->tEventNameState = name;
  auto* timer = WidgetTree::Label("tTimer", obj, {250, 45});
  timer->getComponent<engine::RectTransform>()->anchoredPosition = {45, -24};
  mgr->tTimer = timer;
  // Held by handle, so a tap after the manager is gone does nothing.
  obj->addComponent<engine::Button>()->onClick.addListener([h = engine::Handle<SpecialEventMgr>(mgr)] {
    if (auto* m = h.get()) m->ClickEventBt();
  });
}

}  // namespace

namespace EventsScene {

void CheckPoints(AcademyLayout& layout) {
  const LayoutNode* root = layout.Optional("Academy/Adventure");
  std::size_t points = 0;
  if (root)
    for (const auto& c : root->children) points += c.name.starts_with(kPointPrefix) ? 1 : 0;
  // A missing Academy/Adventure counts as 0 points and ends here too, as long as MinPoints is
  // above 0. The Spot test below relies on that when it uses root unchecked.
  if (points < std::size_t(AdventureMgr::MinPoints))
    throw LayoutError(layout.File() + ": Academy/Adventure needs at least " + std::to_string(AdventureMgr::MinPoints) +
                      " map points (" + kPointPrefix + "1 ...), found " + std::to_string(points));
  if (!root->child("Spot")) throw LayoutError(layout.File() + ": Academy/Adventure/Spot is missing");
}

void Register() {
  WindowKit::Add<AdventureWindow>(WindowNames::AdventureWindow);
  WindowKit::Add<SpecialEventWindow>(WindowNames::SpecialEventWindow);
  // Loads a layout of its own, so the check works without a running game scene.
  AssetChecks::Add("adventure points", [] {
    auto layout = AcademyLayout::Load();
    CheckPoints(layout);
  });
  AcademyScene::OnLayoutPart("adventure", WireAdventure);
  GameScenes::AddToGameScene("special events", BuildBar);
}

}  // namespace EventsScene

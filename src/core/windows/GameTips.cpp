/*
 * Makes toasts by cloning a template object and animating each clone until it is destroyed.
 * SetUIManager publishes the template in Instance, ShowGameTips hands a request to it, and
 * ShowTips fills a clone and starts its timed sequence. A tap goes through DestorySelf, which
 * folds the clone ahead of that sequence. The callbacks hold handles rather than pointers, because
 * a clone may be gone by the time they run.
 */
#include "core/windows/GameTips.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Templates.h"
#include "engine/presentation/TweenKinds.h"

GameTips* GameTips::Instance = nullptr;

namespace {
template <class T>
engine::Handle<T> Remap(const engine::CloneMap& map, const engine::Handle<T>& h) {
  return engine::Handle<T>(map.remap(h.get()));
}

// A value of -1 hides the icon object. A value past the end of the list, such as 4 with three
// sprites, leaves the icon visible with the sprite it already had.
void SetIcon(engine::Image* icon, const std::vector<std::string>& sprites, int value) {
  if (!icon) return;
  icon->gameObject()->setActive(value != -1);
  if (value == -1) return;
  if (value >= 0 && value < int(sprites.size())) icon->sprite = sprites[value];
  icon->setNativeSize();
}
}  // namespace

GameTips::~GameTips() {
  if (Instance == this) Instance = nullptr;
}

// Copies carry this component too, so the comparison keeps a vanishing toast from unpublishing the
// template.
void GameTips::onDestroyed() {
  if (Instance == this) Instance = nullptr;
}

// The handles must lead to the copy's own children, or filling a toast would rewrite the template.
void GameTips::onCloned(const engine::CloneMap& map) {
  Title = Remap(map, Title);
  Info = Remap(map, Info);
  TitleTxt = Remap(map, TitleTxt);
  InfoTxt = Remap(map, InfoTxt);
  TitleIcon = Remap(map, TitleIcon);
  InfoIcon = Remap(map, InfoIcon);
  SelfBtn = Remap(map, SelfBtn);
  Sequence = {};
}

void GameTips::SetUIManager(engine::GameObject* canvas) {
  canvas_ = canvas;
  Instance = this;
}

void GameTips::ShowGameTips(std::string_view title, std::string_view info, TitleIconEnum titleIcon,
                            InfoIconEnum infoIcon) {
  if (!Instance) {
    engine::Log::warning("GameTips: no toast template, \"" + std::string(info) + "\" not shown");
    return;
  }
  Instance->ShowTips(title, info, titleIcon, infoIcon);
}

GameTips* GameTips::ShowTips(std::string_view title, std::string_view info, TitleIconEnum titleIcon,
                             InfoIconEnum infoIcon) {
  engine::GameObject* parent = canvas_ ? canvas_.get() : gameObject()->parent();
  engine::GameObject* obj = engine::instantiate(*gameObject(), parent);
  obj->setActive(false);
  auto* copy = obj->getComponent<GameTips>();
  if (auto* btn = copy->SelfBtn.get()) {
    engine::Handle<GameTips> self(copy);
    btn->onClick.addListener([self] { DestorySelf(self.get()); });
  }
  if (auto* t = copy->Title.get()) t->setActive(!title.empty());
  if (auto* i = copy->Info.get()) i->setActive(true);
  SetIcon(copy->TitleIcon.get(), TitleSprite, int(titleIcon));
  SetIcon(copy->InfoIcon.get(), InfoSprite, int(infoIcon));
  if (auto* t = copy->TitleTxt.get()) t->text = std::string(title);
  if (auto* t = copy->InfoTxt.get()) t->text = std::string(info);

  // The width is 0 before the object is switched on, so the toast does not flash at full size.
  obj->transform().setLocalScale({0, 1, 1});
  obj->setActive(true);
  engine::Handle<engine::GameObject> handle(obj);
  // Untapped, a toast lasts 0.2 + 2.5 + 0.2 = 2.9 s.
  copy->Sequence = engine::Sequence::create()
                       .append(engine::tweenScaleX(obj->transform(), 1, PopSeconds).ease(engine::Ease::OutBounce))
                       .appendInterval(StaySeconds)
                       .append(engine::tweenScaleX(obj->transform(), 0, PopSeconds))
                       .onComplete([handle] {
                         if (auto* o = handle.get()) engine::destroy(o);
                       });
  return copy;
}

void GameTips::DestorySelf(GameTips* copy) {
  engine::Log::info(">-----> " + (Instance ? Instance->gameObject()->name() : std::string()) + " <-----<");
  if (!copy || copy->gameObject()->isDestroying() || !copy->Sequence.isActive()) return;
  engine::Handle<GameTips> self(copy);
  engine::tweenScaleX(copy->gameObject()->transform(), 0, PopSeconds).onComplete([self] {
    if (auto* c = self.get()) {
      // The show sequence keeps running during the fold, so it is killed before its object goes.
      engine::Tweens::kill(c->Sequence);
      engine::destroy(c->gameObject());
    }
  });
}

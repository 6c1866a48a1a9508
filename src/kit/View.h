// What every window does to its bound handles: each call is a no-op on a handle that is unbound or gone, so a
// view never checks one by hand.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "core/widgets/ButtonEx.h"
#include "core/windows/Window.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"

namespace View {

inline void SetText(const engine::Handle<engine::Text>& t, std::string s) {
  if (auto* p = t.get()) p->text = std::move(s);
}

// Shows or hides the object, or the object a component sits on.
template <class C>
void SetActive(const engine::Handle<C>& h, bool on) {
  if (auto* p = h.get()) {
    if constexpr (std::is_same_v<C, engine::GameObject>)
      p->setActive(on);
    else
      p->gameObject()->setActive(on);
  }
}

inline void SetFill(const engine::Handle<engine::Image>& i, float v) {
  if (auto* p = i.get()) p->setFillAmount(v);
}

// A tap on the button calls target->method() while the target lives.
template <class B, class C>
void Bind(const engine::Handle<B>& button, C* target, void (C::*method)()) {
  if (auto* b = button.get())
    b->onClick.addListener([h = engine::Handle<C>(target), method] {
      if (auto* t = h.get()) (t->*method)();
    });
}

// A tap calls action(target) while the target lives: for handlers that take an argument.
template <class B, class C, class F>
void BindWith(const engine::Handle<B>& button, C* target, F action) {
  if (auto* b = button.get())
    b->onClick.addListener([h = engine::Handle<C>(target), action] {
      if (auto* t = h.get()) action(*t);
    });
}

// The window's close button: closes it, then tells the guide the event when one is named.
void WireClose(const engine::Handle<ButtonEx>& close, Window& window, std::string_view guideEvent = {});

}  // namespace View

/*
 * Runs a window from hidden to shown and back. onStarted finds the shields and panel and hides the
 * window, ShowWindow hands over the data and schedules Show, and CloseWindow plays the way out.
 * Opening ends in ShowCallBack and closing in CloseWindowCallBack, reached through the panel's
 * tween, or directly when there is no panel or no animation. Three flags, IsWindowShowed,
 * IsCloseClicked and ShieldCloseClicked, stop a close from being started twice.
 */
#include "Window.h"

#include "BeanSolider.h"
#include "DatasManager.h"
#include "GameObject.h"
#include "GameServices.h"
#include "GuideServices.h"
#include "HudServices.h"
#include "Trace.h"
#include "Tween.h"
#include "TweenKinds.h"

namespace {

constexpr double kWinDuration = 0.35;

// Pop-in of a panel from half size at the local origin; `after` when it has ended.
void PopShow(engine::Transform& panel, std::function<void()> after) {
  // Removes a tween still running on the panel, such as an unfinished pop-out, before the scale is
  // reset; otherwise both would write the scale.
  engine::Tweens::killTarget(&panel);
  panel.setLocalPosition({});
  panel.setLocalScale(engine::Vec3::one() * 0.5f);
  engine::tweenScale(panel, 1.0f, kWinDuration).ease(engine::Ease::OutBack).onComplete(std::move(after));
}

// Pop-out of a panel to 0.4 of its size; `after` when it has shrunk.
void PopHide(engine::Transform& panel, std::function<void()> after) {
  engine::Tweens::killTarget(&panel);
  engine::tweenScale(panel, 0.4f, kWinDuration).ease(engine::Ease::InBack).onComplete(std::move(after));
}

}  // namespace

int WindowArgInt(const WindowArgs& args, std::size_t index, int fallback) {
  if (index >= args.size()) return fallback;
  // The pointer form of any_cast gives null on a type mismatch instead of throwing. The stored
  // type has to be exactly int: with args {5}, index 0 gives 5 and index 1 the fallback, and a
  // stored long gives the fallback too.
  if (auto* i = std::any_cast<int>(&args[index])) return *i;
  return fallback;
}

const engine::MethodTable* Window::methodTable() const {
  // Makes Show reachable by the name "Show", which the invoke in ShowWindow uses.
  static const auto table = engine::MethodTable::of<Window>({{"Show", &Window::Show}});
  return &table;
}

const std::string& Window::WindowName() const { return gameObject()->name(); }

void Window::onStarted() {
  auto* self = gameObject();
  // Either shield may be absent from a window. Its handles then stay as they are, which is why
  // every later use checks them.
  if (auto* bg = self->find("ShieldBg")) {
    ShieldBg = bg->getComponent<engine::Image>();
    ShieldCloseBtn = bg->getComponent<engine::Button>();
  }
  if (auto* img = self->find("ShieldImg")) {
    ShieldImg = img->getComponent<engine::Image>();
    ShieldImgCloseBtn = img->getComponent<engine::Button>();
  }
  Panel = self->find("Panel");
  // Both buttons lead to OnShieldClick. The handle is captured instead of `this`, so a click that
  // arrives after the window is gone does nothing.
  for (auto* btn : {ShieldCloseBtn.get(), ShieldImgCloseBtn.get()})
    if (btn) btn->onClick.addListener([h = engine::Handle<Window>(this)] {
      if (auto* w = h.get()) w->OnShieldClick();
    });
  ShieldCloseClicked = false;
  // UsingImageShield picks one shield and switches the other off.
  if (auto* bg = ShieldBg.get()) bg->gameObject()->setActive(!UsingImageShield);
  if (auto* btn = ShieldImgCloseBtn.get()) btn->gameObject()->setActive(UsingImageShield);
  // Subscribed for the window's whole life, hidden or not; the connection ends with the window.
  ChangeNotify::DataModifyHandleSingle().connect(lifetime(), [this](ChangeNotifys kind) { OnDataModifyNotify(kind); });
  // Hiding comes at the end of start, so start has to be over before Show makes the window
  // visible.
  self->setActive(false);
}

void Window::ShowWindow(std::function<void()> action, const WindowArgs& args) {
  // Stored first, so that OnShowSetData can already use the new action.
  NoParaAction = std::move(action);
  ShowWindow(args);
}

void Window::ShowWindow(const WindowArgs& args) {
  if (auto* menu = HudServices::MenuPanel()) menu->AddOpenWindow(WindowName());
  if (auto* icons = HudServices::MenuIconManager()) icons->HideSettingButton();
  // The data is in place before Show activates the object, so the window does not appear with old
  // contents.
  OnShowSetData(args);
  invoke("Show", 0.02);
}

void Window::Show() {
  gameObject()->setActive(true);
  // CloseWindow returns at once while this is false, so a window on its first opening can be
  // closed only from here on.
  IsWindowShowed = true;
  engine::Trace::record(engine::TraceKind::WindowOpened, WindowName(), WindowName());
  if (!useShowAction) {
    ShowCallBack();
    return;
  }
  if (UsingImageShield) {
    if (auto* img = ShieldImg.get()) {
      auto& t = img->gameObject()->transform();
      engine::Tweens::killTarget(&t);
      t.setLocalScale(engine::Vec3::one() * 0.5f);
      engine::tweenScale(t, 1.0f, kWinDuration).ease(engine::Ease::OutBack);
    }
  } else if (auto* bg = ShieldBg.get()) {
    bg->setAlpha(0);
    engine::tweenFade(*bg, 0.75f, kWinDuration);
  }
  // Holds a handle because the window may be destroyed before the tween ends.
  auto done = [h = engine::Handle<Window>(this)] {
    if (auto* w = h.get()) w->ShowCallBack();
  };
  if (auto* panel = Panel.get())
    PopShow(panel->transform(), done);
  else
    done();
}

void Window::ShowCallBack() {
  // After a shield click closed the window the flag stays set until here, so shield clicks during
  // the next pop-in are ignored.
  ShieldCloseClicked = false;
  WindowShowed();
}

void Window::CloseWindow() {
  // Refuses a window that is not shown or is already closing, so the callback and the menu update
  // run once per close.
  if (!IsWindowShowed || IsCloseClicked) return;
  IsCloseClicked = true;
  if (useShowAction) {
    if (UsingImageShield) {
      if (auto* img = ShieldImg.get())
        engine::tweenScale(img->gameObject()->transform(), 0.4f, kWinDuration).ease(engine::Ease::InBack);
    } else if (auto* bg = ShieldBg.get()) {
      engine::tweenFade(*bg, 0.0f, kWinDuration).ease(engine::Ease::Linear);
    }
    auto done = [h = engine::Handle<Window>(this)] {
      if (auto* w = h.get()) w->CloseWindowCallBack();
    };
    if (auto* panel = Panel.get())
      PopHide(panel->transform(), done);
    else
      done();
  } else {
    CloseWindowCallBack();
  }
  // With a panel animation the menu is told while the window is still shrinking; without one,
  // CloseWindowCallBack has already run. The setting button returns only when no other window is
  // listed as open.
  if (auto* menu = HudServices::MenuPanel()) {
    menu->RemoveCloseWindow(WindowName());
    if (menu->IsOpenWindowEmpty())
      if (auto* icons = HudServices::MenuIconManager()) icons->ShowSettingButton();
  }
  OnBeforeHide({});
}

void Window::CloseWindowCallBack() {
  gameObject()->setActive(false);
  // Each close is a moment to offer guide steps. 3000 gold is enough and 2999 is not; if both
  // conditions hold, both steps are requested, this one first.
  if (auto* guide = GuideServices::Guide(); guide && DatasManager::PlayerGold() >= 3000)
    guide->DoStartGuide(GuideStep::GuideBuildS1Room2);
  if (auto* guide = GuideServices::Guide()) {
    auto* soldiers = DatasManager::GetUserData<BeanSolider>();
    if (soldiers && soldiers->GetSoliderIsUnlock(2)) guide->DoStartGuide(GuideStep::GuideBattlefield);
  }
  // Both flags are reset before WindowHided, so that hook sees a closed window.
  IsCloseClicked = false;
  IsWindowShowed = false;
  engine::Trace::record(engine::TraceKind::WindowClosed, WindowName(), WindowName());
  WindowHided();
}

void Window::OnShieldClick() {
  if (!CanClickShieldClose || ShieldCloseClicked) return;
  // Set before the sound and the close, so a quick second click neither plays the sound again nor
  // closes again.
  ShieldCloseClicked = true;
  GameServices::PlayEffect("ClickBack");
  CloseWindow();
}

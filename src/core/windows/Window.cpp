/*
 * Drives a window from request to hide. ShowWindow checks and stores the arguments, then Show runs
 * 0.02 s later, animates the backdrop and panel and ends in ShowCallBack. CloseWindow starts the
 * way back, and CloseWindowCallBack hides the object and clears the state. IsWindowShowed and
 * IsCloseClicked keep a close from running twice, and shown_ owns the subscriptions that last only
 * while the window is up. The animation callbacks hold handles, so a window destroyed midway is
 * skipped.
 */
#include "core/windows/Window.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "core/services/GuideServices.h"
#include "core/services/HudServices.h"
#include "core/util/Utils.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanSolider.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Trace.h"
#include "engine/presentation/Tween.h"
#include "engine/presentation/TweenKinds.h"

// Reads an argument as an int whatever numeric or text type the caller stored, but never rounds:
// 5.0 and "12" give 5 and 12, while 5.5, "12a", an empty text and 3000000000 give nothing.
// std::any matches exact types, so a type not tried here, such as unsigned, gives nothing too.
std::optional<int> WindowArgAsInt(const std::any& arg) {
  auto whole = [](double v) -> std::optional<int> {
    // The range is tested before the cast, because converting a double that does not fit an int is
    // undefined.
    if (!std::isfinite(v) || v != std::trunc(v) || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return int(v);
  };
  if (auto* i = std::any_cast<int>(&arg)) return *i;
  if (auto* l = std::any_cast<long long>(&arg)) return whole(double(*l));
  if (auto* l = std::any_cast<long>(&arg)) return whole(double(*l));
  if (auto* d = std::any_cast<double>(&arg)) return whole(*d);
  if (auto* f = std::any_cast<float>(&arg)) return whole(*f);
  const std::string* text = std::any_cast<std::string>(&arg);
  // Owns the characters of a const char* argument while text points at them, so it must outlive
  // the parsing below.
  std::string fromChars;
  if (!text)
    if (auto* c = std::any_cast<const char*>(&arg)) text = &(fromChars = *c);
  if (text) {
    int v = 0;
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "12a". It also takes no leading space or plus sign.
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    if (ec == std::errc() && end == text->data() + text->size() && !text->empty()) return v;
  }
  return std::nullopt;
}

// The fallback covers both a position that was not passed and a value that is not a whole int:
// index 2 of {5} gives the fallback.
int WindowArgInt(const WindowArgs& args, std::size_t index, int fallback) {
  if (index >= args.size()) return fallback;
  return WindowArgAsInt(args[index]).value_or(fallback);
}

// ShowWindow schedules Show by its name, so the text here must stay equal to the one given to
// invoke and isInvoking.
const engine::MethodTable* Window::methodTable() const {
  static const auto table = engine::MethodTable::of<Window>({{"Show", &Window::Show}});
  return &table;
}

const std::string& Window::WindowName() const { return gameObject()->name(); }

// Finds the backdrops and the panel by child name. Each is optional, and later uses check the
// handle first.
void Window::onStarted() {
  auto* self = gameObject();
  if (auto* bg = self->find("ShieldBg")) {
    ShieldBg = bg->getComponent<engine::Image>();
    ShieldCloseBtn = bg->getComponent<engine::Button>();
  }
  if (auto* img = self->find("ShieldImg")) {
    ShieldImg = img->getComponent<engine::Image>();
    ShieldImgCloseBtn = img->getComponent<engine::Button>();
  }
  Panel = self->find("Panel");
  for (auto* btn : {ShieldCloseBtn.get(), ShieldImgCloseBtn.get()})
    if (btn)
      btn->onClick.addListener([h = engine::Handle<Window>(this)] {
        if (auto* w = h.get()) w->OnShieldClick();
      });
  ShieldCloseClicked = false;
  // UsingImageShield picks one backdrop and switches the other off.
  if (auto* bg = ShieldBg.get()) bg->gameObject()->setActive(!UsingImageShield);
  if (auto* btn = ShieldImgCloseBtn.get()) btn->gameObject()->setActive(UsingImageShield);
  // Hidden once the rest of this start phase has run: the rows and panels inside start with the scene, not at the
  // first show. A show asked for meanwhile wins.
  auto& runtime = engine::Runtime::current();
  // The hook removes itself by an id that is known only after it has been added, so the id lives
  // in shared storage that both sides see.
  auto id = std::make_shared<int>(0);
  *id = runtime.addPhaseHook(engine::Phase::Start, [h = engine::Handle<Window>(this), id] {
    engine::Runtime::current().removePhaseHook(*id);
    if (auto* w = h.get(); w && !w->IsWindowShowed && !w->isInvoking("Show")) w->gameObject()->setActive(false);
  });
}

void Window::ShowWindow(std::function<void()> action, const WindowArgs& args) {
  NoParaAction = std::move(action);
  ShowWindow(args);
}

// The arguments are checked before anything else changes, so a refused show leaves the HUD as it
// was. OnShowSetData runs before the object is switched on, so the data is in place when Show
// begins.
void Window::ShowWindow(const WindowArgs& args) {
  if (std::string why; !AcceptArgs(args, why)) {
    engine::Log::error(WindowName() + ".ShowWindow refused: " + why);
    return;
  }
  if (auto* menu = HudServices::MenuPanel()) menu->AddOpenWindow(WindowName());
  if (auto* icons = HudServices::MenuIconManager()) icons->HideSettingButton();
  OnShowSetData(args);
  invoke("Show", 0.02);
}

void Window::Show() {
  gameObject()->setActive(true);
  IsWindowShowed = true;
  // A second show while shown keeps the one subscription.
  if (!shown_) {
    shown_ = std::make_unique<engine::Lifetime>();
    ChangeNotify::DataModifyHandleSingle().connect(*shown_, [h = engine::Handle<Window>(this)](ChangeNotifys kind) {
      if (auto* w = h.get()) w->OnDataModifyNotify(kind);
    });
    ListenWhileShown(*shown_);
  }
  engine::Trace::record(engine::TraceKind::WindowOpened, WindowName(), WindowName());
  if (!useShowAction) {
    ShowCallBack();
    return;
  }
  if (UsingImageShield) {
    // The image backdrop pops in where it stands (no position reset).
    if (auto* img = ShieldImg.get()) {
      auto& t = img->gameObject()->transform();
      // A close may still be shrinking this backdrop; its tween has to end before the scale is
      // reset to half size.
      engine::Tweens::killTarget(&t);
      t.setLocalScale(engine::Vec3::one() * 0.5f);
      engine::tweenScale(t, 1.0f, Utils::DO_WIN_DURATION).ease(engine::Ease::OutBack);
    }
  } else if (auto* bg = ShieldBg.get()) {
    engine::Tweens::killTarget(static_cast<const engine::Component*>(bg));
    Utils::FadeIn(*bg, ShieldAlpha);
  }
  auto done = [h = engine::Handle<Window>(this)] {
    if (auto* w = h.get()) w->ShowCallBack();
  };
  if (auto* panel = Panel.get()) {
    // A close still shrinking the panel ends here: its hide never runs on the reopened window, which can be
    // closed again.
    engine::Tweens::killTarget(&panel->transform());
    IsCloseClicked = false;
    Utils::PopShowWindow(panel->transform(), {}, {}, done);
  } else {
    done();
  }
}

// Runs when the opening is over, or at once without an animation or a panel, and lets the backdrop
// accept a tap again.
void Window::ShowCallBack() {
  ShieldCloseClicked = false;
  WindowShowed();
}

// Ignores a window that is not shown or is already closing, so repeated calls during the animation
// do not hide it twice.
void Window::CloseWindow() {
  if (!IsWindowShowed || IsCloseClicked) return;
  IsCloseClicked = true;
  if (useShowAction) {
    if (UsingImageShield) {
      if (auto* img = ShieldImg.get()) Utils::PopHideWindow(img->gameObject()->transform());
    } else if (auto* bg = ShieldBg.get()) {
      Utils::FadeOut(*bg, 0);
    }
    auto done = [h = engine::Handle<Window>(this)] {
      if (auto* w = h.get()) w->CloseWindowCallBack();
    };
    if (auto* panel = Panel.get()) Utils::PopHideWindow(panel->transform(), done);
  }
  if (auto* menu = HudServices::MenuPanel()) {
    // This window leaves the menu's list before the list is tested, so the settings button returns
    // only when the last open window closes.
    menu->RemoveCloseWindow(WindowName());
    if (menu->IsOpenWindowEmpty())
      if (auto* icons = HudServices::MenuIconManager()) icons->ShowSettingButton();
  }
  // The hide begins here, animated or not: the window's change list goes out before the window is hidden and
  // before the guide looks at what changed.
  OnBeforeHide({});
  // Without an animation (or a panel to animate) the hide ends at once.
  if (!useShowAction || !Panel.get()) CloseWindowCallBack();
}

// The guide is asked while IsWindowShowed is still true, after the object has been switched off.
// One close can start both steps: 3000 gold is enough for the first, 2999 is not, and the second
// depends on soldier type 2 being unlocked.
void Window::CloseWindowCallBack() {
  gameObject()->setActive(false);
  if (auto* guide = GuideServices::Guide(); guide && DatasManager::PlayerGold() >= 3000)
    guide->DoStartGuide(GuideStep::GuideBuildS1Room2);
  if (auto* guide = GuideServices::Guide()) {
    auto* soldiers = DatasManager::GetUserData<BeanSolider>();
    if (soldiers && soldiers->GetSoliderIsUnlock(2)) guide->DoStartGuide(GuideStep::GuideBattlefield);
  }
  IsCloseClicked = false;
  IsWindowShowed = false;
  // Ends the subscriptions made in Show, so a hidden window hears no data changes; the next show
  // makes new ones.
  shown_.reset();
  engine::Trace::record(engine::TraceKind::WindowClosed, WindowName(), WindowName());
  WindowHided();
}

void Window::OnShieldClick() {
  // One tap is accepted per opening, which keeps quick taps from repeating the sound. The flag
  // stays set until ShowCallBack clears it.
  if (!CanClickShieldClose || ShieldCloseClicked) return;
  ShieldCloseClicked = true;
  GameServices::PlayEffect("ClickBack");
  CloseWindow();
}

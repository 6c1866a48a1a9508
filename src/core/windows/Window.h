// The popup window protocol shared by every window: opened by class with a list of arguments, it fills itself,
// pops in over a backdrop, hears change notifications while it is shown and pops out on CloseWindow.
// BaseWindow<T> adds the one live instance per window class.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/economy/ChangeNotify.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"

// Opening arguments, boxed: mostly integers (building group, task type, tab, target index).
using WindowArgs = std::vector<std::any>;

// The entry as a 32-bit integer, read as its text would parse: an int, a whole double or float, or a text of an
// integer ("3", 3 and 3.0 name the same row). None for anything else.
std::optional<int> WindowArgAsInt(const std::any& arg);
// The integer at `index`, or `fallback` when the list is shorter or the entry holds no integer.
int WindowArgInt(const WindowArgs& args, std::size_t index, int fallback = 0);

class Window : public engine::Component {
 public:
  // True from the moment the window is shown until its close has finished.
  bool IsWindowShowed = false;

  // Settings of the window object.
  static constexpr float ShieldAlpha = 0.75f;  // of the dimming backdrop when shown
  bool useShowAction = false;                  // animate opening and closing
  bool CanClickShieldClose = true;             // a tap on the backdrop closes the window
  bool UsingImageShield = false;               // the image backdrop instead of the dimming one

  // Found when started.
  engine::Handle<engine::Image> ShieldBg;
  engine::Handle<engine::Image> ShieldImg;
  engine::Handle<engine::GameObject> Panel;
  engine::Handle<engine::Button> ShieldCloseBtn;
  engine::Handle<engine::Button> ShieldImgCloseBtn;

  // Handed over by the opener; a window may call it when its task is done.
  std::function<void()> NoParaAction;
  bool ShieldCloseClicked = false;

  bool GetIsCloseClicked() const { return IsCloseClicked; }

  // Adds the name to the HUD's open windows, slides the settings button out, fills the view at once and shows
  // the window 0.02 s later. A second call repeats every step.
  void ShowWindow(const WindowArgs& args = {});
  void ShowWindow(std::function<void()> action, const WindowArgs& args = {});

  // Ignored unless shown and not already closing. A window that overrides it calls this one.
  virtual void CloseWindow();
  // Bound to both backdrop buttons: counts once until the window has shown again.
  void OnShieldClick();

  // Redraws everything the window shows from the game state: after each of its actions and, while it is shown,
  // on the changes it hears. A hidden window hears nothing; its next opening draws what is current.
  virtual void Refresh() {}

 protected:
  Window() = default;

  // Checked before anything of ShowWindow happens: a window refuses arguments it cannot read, with the reason,
  // and then nothing opens (the refusal is logged as an error).
  virtual bool AcceptArgs(const WindowArgs& /*args*/, std::string& /*why*/) const { return true; }
  virtual void OnShowSetData(const WindowArgs& /*args*/) {}
  virtual void WindowShowed() {}
  virtual void OnBeforeHide(const WindowArgs& /*args*/) {}
  virtual void WindowHided() {}
  // The window's handler of single-kind change notifications, subscribed while the window is shown.
  virtual void OnDataModifyNotify(ChangeNotifys kind) = 0;
  // Further subscriptions of a shown window, made with this lifetime when it shows; they end when it hides.
  virtual void ListenWhileShown(const engine::Lifetime& /*shown*/) {}

  // A window with its own steps calls these. The start hides the window at the end of the start phase, so that
  // the objects inside it have their started hooks at scene load too.
  void onStarted() override;
  const engine::MethodTable* methodTable() const override;

  bool IsCloseClicked = false;

 private:
  void Show();
  void ShowCallBack();
  void CloseWindowCallBack();
  const std::string& WindowName() const;

  // Alive from the show to the end of the close: what the window hears while shown is bound to it.
  std::unique_ptr<engine::Lifetime> shown_;
};

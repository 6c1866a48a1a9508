// The developer panel, reached only while the host's debug switch is on: the frame rate, the last log lines
// (errors logged anywhere land here) and the entries, each a value and a button, that add currencies, print
// soldier statistics, show the advert offers, build the whole academy and open the egg-break window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "academy/debug/DebugTools.h"
#include "core/services/HudServices.h"
#include "core/widgets/ButtonEx.h"
#include "core/windows/BaseWindow.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

// One entry: its value (the text it holds) goes with its action on a tap.
class DebugWindowItem : public engine::Component {
 public:
  WindowItemEnum DebugWindowItemEnum = WindowItemEnum::NONE;
  engine::Handle<ButtonEx> Button;
  engine::Handle<engine::Text> InputField;
  // The value as a number; 0 when the text is none.
  double Value() const;
};

class DebugWindow : public BaseWindow<DebugWindow> {
 public:
  static constexpr int MaxLines = 50;
  struct Path {
    static constexpr std::string_view Close = "Panel/Title/Close", Fps = "Panel/Fps", Logs = "Panel/Log/LogItem",
                                      LogContent = "Panel/Log/Viewport/Content", Entries = "Panel/Entries",
                                      EggBreak = "Panel/EggBreak";
  };
  // The entries the panel offers, with the value each starts with.
  struct EntryRow {
    WindowItemEnum action;
    const char* name;
    const char* value;
  };
  static const std::vector<EntryRow>& Entries();
  static std::string EntryPath(WindowItemEnum action);
  static const std::vector<Layout::Entry<DebugWindow>>& Table();
  static DebugWindow* Build(engine::GameObject& windowLists);

  engine::Handle<ButtonEx> Close, EggBreak;
  engine::Handle<engine::Text> Fps;
  engine::Handle<engine::GameObject> Logs, LogContent;

  ~DebugWindow() override;
  // The entries' taps; the console toggle belongs to the game manager.
  static void OnButtonClick(WindowItemEnum action, double value);
  // One line at the end of the list; past MaxLines the oldest go.
  void OnLogMessage(const std::string& message);
  std::vector<std::string> LogLines() const;

 protected:
  void onStarted() override;
  void onDestroyed() override;
  bool AcceptArgs(const WindowArgs& args, std::string& why) const override;
  void OnDataModifyNotify(ChangeNotifys) override {}

 private:
  struct Port : IDebugWindow {
    DebugWindow* window = nullptr;
    bool IsWindowShowed() const override { return window->IsWindowShowed; }
    void SetFps(const std::string& text) override;
    void OnLogMessage(const std::string& message) override { window->OnLogMessage(message); }
  } port_;
  void Uninstall();
};

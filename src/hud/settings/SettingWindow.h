// The settings: music and sound switches, the ten text languages, the contact button and the restore of
// permanent purchases from the host's history. Each change is stored at once. The restore row goes for good once
// a restore found something.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "core/windows/BaseWindow.h"
#include "core/windows/SettingWindowEvents.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

class SettingWindow : public BaseWindow<SettingWindow> {
 public:
  static constexpr int Languages = 10;
  // List position -> stored language code (the platform's system-language codes).
  static constexpr std::array<int, Languages> LanguageCodes = {40, 41, 10, 15, 14, 21, 34, 28, 22, 23};
  static constexpr int English = 10;
  static constexpr double GrowSeconds = 0.2, ShrinkSeconds = 0.3, TimeOutSeconds = 3, HideAfterAnswer = 0.5,
                          HideAfterTimeOut = 1;
  // The code a list position stores (English outside the list), and the position a stored code shows (0 for a
  // language not in the list).
  static int LanguageCode(int position);
  static int PositionOf(int code);

  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", Title = "Panel/Header/Title",
                                      Music = "Panel/Music/Switch", Sound = "Panel/Sound/Switch",
                                      Dropdown = "Panel/Language/Dropdown",
                                      DropdownLabel = "Panel/Language/Dropdown/Label",
                                      ArrowUp = "Panel/Language/Dropdown/ArrowUp",
                                      ArrowDown = "Panel/Language/Dropdown/ArrowDown", List = "Panel/LanguageList",
                                      Contact = "Panel/Contact", RestoreGo = "Panel/RestoreGo",
                                      Restore = "Panel/RestoreGo/Restore", Waiting = "Panel/Waiting",
                                      RestoreTxt = "Panel/Waiting/RestoreTxt";
  };
  // The list's entry of a position.
  static std::string LanguagePath(int position);
  static const std::vector<Layout::Entry<SettingWindow>>& Table();
  static SettingWindow* Build(engine::GameObject& windowLists);

  engine::Handle<ButtonEx> Close, Dropdown, Contact, Restore;
  engine::Handle<engine::Text> DropdownLabel, RestoreTxt;
  engine::Handle<engine::GameObject> ArrowUp, ArrowDown, List, RestoreGo, Waiting;

  void Refresh();
  // The switches' change: the setting, stored. Any other type is out of range.
  void OnSwitch(SlideButtonType type, bool on);
  // A list pick: the language, stored; every label retranslates.
  void OnLanguage(int position);
  void ToggleList();
  void OnRestore();
  void OnHistory(const std::string& skus);
  void TimeOutWithQueryHistory();
  void HideWaiting();
  void HideWaitingWithTimeOut();

 protected:
  void onStarted() override;
  void onDestroyed() override;
  void OnShowSetData(const WindowArgs& args) override;
  void OnDataModifyNotify(ChangeNotifys) override {}
  const engine::MethodTable* methodTable() const override;

 private:
  void PushSwitches();
  void ShrinkWaiting();
};

/*
 * Holds four separate signals, one per payload shape, and forwards each announcement to the
 * matching one. A handler on the plain signal therefore does not hear a kind raised with an
 * integer or a group list.
 */
#include "data/economy/ChangeNotify.h"

// The function-local static is built on first use, so subscribing during static initialisation is
// possible.
engine::Signal<ChangeNotifys>& ChangeNotify::DataModifyHandleSingle() {
  static engine::Signal<ChangeNotifys> s;
  return s;
}
engine::Signal<ChangeNotifys, int>& ChangeNotify::DataModifyHandleByInteger() {
  static engine::Signal<ChangeNotifys, int> s;
  return s;
}
engine::Signal<ChangeNotifys, const std::vector<int>&>& ChangeNotify::DataModifyHandleByIntArray() {
  static engine::Signal<ChangeNotifys, const std::vector<int>&> s;
  return s;
}
engine::Signal<SystemLanguage>& ChangeNotify::LanguageModifyHandle() {
  static engine::Signal<SystemLanguage> s;
  return s;
}

void ChangeNotify::OnDataModifyHandle(ChangeNotifys kind) { DataModifyHandleSingle().raise(kind); }
void ChangeNotify::OnDataModifyHandle(ChangeNotifys kind, int value) { DataModifyHandleByInteger().raise(kind, value); }
void ChangeNotify::OnDataModifyHandle(ChangeNotifys kind, const std::vector<int>& groups) {
  DataModifyHandleByIntArray().raise(kind, groups);
}
void ChangeNotify::OnLanguageModify(SystemLanguage language) { LanguageModifyHandle().raise(language); }

// Only the subscriptions go; the signal objects stay, so references to them remain valid.
void ChangeNotify::Reset() {
  DataModifyHandleSingle().disconnectAll();
  DataModifyHandleByInteger().disconnectAll();
  DataModifyHandleByIntArray().disconnectAll();
  LanguageModifyHandle().disconnectAll();
}

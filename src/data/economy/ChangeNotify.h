// The notification hub: whoever changes shared state announces it by kind; every part that shows or depends on it
// refreshes at once. Delivery is synchronous, in subscription order; a handler whose owner is gone is never called.
#pragma once

#include <vector>

#include "engine/kernel/Signal.h"

enum class ChangeNotifys {
  ShowWindow = 0,
  HideWindow,
  MusicChange,
  SoundChange,
  GoldChange,
  GemsChange,
  SoliderSoulChange,
  HonorChange,
  Runes,
  BuilderBuild,
  BuilderLvUp,
  BaseAddNewStaff,
  PublicityLv,
  PublicitySelectType,
  FirstSuccess,
  BuildSkill,
  TeacherUnlock,
  RunesLvUp,
  EnterBattleField,
  ExitBattleField,
  SoliderToFight,
  Expand,
  TrainingSpeedBegin,
  TrainingSpeedEnd,
  RefreshWarBlock,
  RefreshBuildSkill,
  UpgradeWater,
  UpgradeTree,
};
inline constexpr int ChangeNotifysCount = 28;

// A system-language value in the platform's numbering.
using SystemLanguage = int;

class ChangeNotify {
 public:
  // The four events. Subscribe with an owner (`connect(this, handler)` or `connect(lifetime, handler)`) so that the
  // subscription ends with its subscriber; an error raised by a handler stops the delivery and reaches the
  // announcer.
  static engine::Signal<ChangeNotifys>& DataModifyHandleSingle();
  static engine::Signal<ChangeNotifys, int>& DataModifyHandleByInteger();
  static engine::Signal<ChangeNotifys, const std::vector<int>&>& DataModifyHandleByIntArray();
  static engine::Signal<SystemLanguage>& LanguageModifyHandle();

  static void OnDataModifyHandle(ChangeNotifys kind);
  static void OnDataModifyHandle(ChangeNotifys kind, int value);
  static void OnDataModifyHandle(ChangeNotifys kind, const std::vector<int>& groups);
  static void OnLanguageModify(SystemLanguage language);

  // Drops every subscription of the four events (a fresh process in tests).
  static void Reset();
};

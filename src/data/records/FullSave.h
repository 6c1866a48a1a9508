// The state beside the save records that every full save carries (the soldiers on the map, the tavern's money, the
// fountain's earning): writers put it into the preference store just before the full save commits everything in one
// step, so the store never holds a record from one moment and a soldier from another.
#pragma once

#include <functional>

class FullSave {
 public:
  using Writer = std::function<void()>;

  // One writer per owner; adding again replaces it. Writers run in the order their owners were first added.
  static void AddWriter(const void* owner, Writer write);
  static void RemoveWriter(const void* owner);
  // Runs every writer; the caller commits the store afterwards.
  static void WriteAll();

  // Told of every full save: with false once everything is written and just before the commit, with true once
  // the commit has landed (the runner reports saves through it). One observer; null removes it.
  using Observer = std::function<void(bool committed)>;
  static void SetObserver(Observer observer);
  static void Notify(bool committed);
};

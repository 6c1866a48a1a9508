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
  // Runs every writer; the caller commits the store afterwards (Commit or CommitInBackground).
  static void WriteAll();

  // Commits the store as one full save, telling the observer before and once it landed: at once, or handed to
  // the store's writer thread, in which case Settle tells of the landing. Each first settles the save before it.
  // Both throw PrefsError; the changes stay pending for the next save. A commit another process's lock refuses is
  // deferred the same way, and the observer hears of no landing.
  static void Commit();
  static void CommitInBackground();
  // Tells the observer of a background commit that has landed; with `wait`, waits for it first. Throws its
  // PrefsError (its changes are pending again); one the lock refused is deferred and not told.
  static void Settle(bool wait);

  // Told of every full save: with false once everything is written and just before the commit, with true once
  // the commit has landed (the runner reports saves through it). One observer; null removes it.
  using Observer = std::function<void(bool committed)>;
  static void SetObserver(Observer observer);
  static void Notify(bool committed);
};

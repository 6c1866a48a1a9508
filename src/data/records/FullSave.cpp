#include "data/records/FullSave.h"

#include <utility>
#include <vector>

#include "engine/store/Prefs.h"

namespace {

struct Entry {
  const void* owner;
  FullSave::Writer write;
};

FullSave::Observer& CurrentObserver() {
  static FullSave::Observer observer;
  return observer;
}

// A background commit the observer has not yet heard of.
bool landing = false;

std::vector<Entry>& Writers() {
  static std::vector<Entry> writers;
  return writers;
}

}  // namespace

void FullSave::AddWriter(const void* owner, Writer write) {
  for (auto& e : Writers())
    if (e.owner == owner) {
      e.write = std::move(write);
      return;
    }
  Writers().push_back({owner, std::move(write)});
}

void FullSave::RemoveWriter(const void* owner) {
  std::erase_if(Writers(), [owner](const Entry& e) { return e.owner == owner; });
}

void FullSave::WriteAll() {
  // A writer may remove itself or others while running: walk a copy.
  const auto writers = Writers();
  for (const auto& e : writers) e.write();
}

void FullSave::SetObserver(Observer observer) { CurrentObserver() = std::move(observer); }

void FullSave::Notify(bool committed) {
  if (auto& observer = CurrentObserver()) observer(committed);
}

void FullSave::Commit() {
  Settle(true);
  Notify(false);
  // One commit: a kill before it keeps the previous full save whole, a kill after it keeps this one. A store held
  // by another process defers the commit: nothing has landed yet.
  if (engine::Prefs::current().save()) Notify(true);
}

void FullSave::CommitInBackground() {
  Settle(true);
  Notify(false);
  auto& prefs = engine::Prefs::current();
  prefs.saveInBackground();
  landing = true;
  // A store without a writer thread has landed it already.
  if (!prefs.saving()) Settle(true);
}

void FullSave::Settle(bool wait) {
  if (!landing) return;
  auto& prefs = engine::Prefs::current();
  if (!wait && prefs.saving()) return;
  landing = false;
  if (prefs.waitForSave()) Notify(true);
}

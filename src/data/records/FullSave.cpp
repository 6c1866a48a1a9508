#include "data/records/FullSave.h"

#include <utility>
#include <vector>

namespace {

struct Entry {
  const void* owner;
  FullSave::Writer write;
};

FullSave::Observer& CurrentObserver() {
  static FullSave::Observer observer;
  return observer;
}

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

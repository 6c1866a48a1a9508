// Shared pieces of the monster, adventure, carriage, soldier and task table tests: the fixture folder and a
// chapter whose rune levels a test sets.
#pragma once

#include <map>
#include <memory>

#include "data/buildings/DataRunes.h"
#include "data/economy/ChapterRunes.h"
#include "engine/store/Resources.h"

namespace otherdata {

inline void UseFixtures() { engine::Resources::setRoot(ACADEMY_TEST_FIXTURES "/otherdata"); }

// Loads the fixture rune table (runes 10 to 13, AttrAdd 5;10;20 and 10;20;30 for 13) and installs rune levels.
class RuneLevels : public IRuneLevels {
 public:
  RuneLevels() {
    UseFixtures();
    table_ = std::make_unique<DataRunes>(1);
    ChapterRunes::Install(this);
  }
  ~RuneLevels() override {
    ChapterRunes::Install(nullptr);
    DataTableRegistry().erase(DataRunes::ClassName);
  }
  RuneLevels(const RuneLevels&) = delete;
  RuneLevels& operator=(const RuneLevels&) = delete;

  void Set(int rune, int level) { levels_[rune] = level; }
  int GetRunesLevel(int rune) const override {
    auto it = levels_.find(rune);
    return it == levels_.end() ? 0 : it->second;
  }

 private:
  std::unique_ptr<DataRunes> table_;
  std::map<int, int> levels_;
};

}  // namespace otherdata

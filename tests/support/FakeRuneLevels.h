// Rune levels a test sets (0 = not learned), installed as the loaded chapter's while it lives.
#pragma once

#include <map>

#include "data/economy/ChapterRunes.h"

class FakeRuneLevels : public IRuneLevels {
 public:
  FakeRuneLevels() : previous_(ChapterRunes::Installed()) { ChapterRunes::Install(this); }
  // Gives the place back to what it replaced, unless something else has taken it since.
  ~FakeRuneLevels() override {
    if (ChapterRunes::Installed() == this) ChapterRunes::Install(previous_);
  }
  FakeRuneLevels(const FakeRuneLevels&) = delete;
  FakeRuneLevels& operator=(const FakeRuneLevels&) = delete;

  int GetRunesLevel(int runeGroup) const override {
    auto it = levels.find(runeGroup);
    return it == levels.end() ? 0 : it->second;
  }

  std::map<int, int> levels;

 private:
  const IRuneLevels* previous_;
};

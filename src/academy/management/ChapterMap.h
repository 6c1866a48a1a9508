// The chapters on the map: which are unlocked, which is being played, the unlock with enough honor (none is
// spent) and the way into another chapter. Entering saves the academy being left, keeps its soldiers from
// walking into the next chapter, names the chapter in the store and sends the game through the loading screen
// to the chapter's game scene, where the chapter's tables and records are loaded.
#pragma once

#include <vector>

#include "academy/management/GameAction.h"

struct ChapterCard {
  int group = 0;
  bool unlocked = false;
  bool current = false;  // the chapter being played: marked, not entered
  double honor = 0;      // the player's honor now
  double need = 0;       // honor that unlocks it
  bool UnlockOffered() const { return !unlocked && honor >= need; }
  bool CanEnter() const { return unlocked && !current; }
};

namespace ChapterMap {
// One card per row of the chapters table, in table order.
std::vector<ChapterCard> Cards();
ChapterCard CardOf(int chapter);
}  // namespace ChapterMap

class UnlockChapter {
 public:
  explicit UnlockChapter(int chapter) : chapter_(chapter) {}
  // NotOffered for an unlocked chapter or one the table lacks; Honor while the honor is below the need.
  Refusal Validate() const;
  // Stores the chapter as the highest unlocked ("PLAYERUNLOCKSCENE"); the store's next flush takes it to disk.
  Refusal Apply() const;

 private:
  int chapter_;
};

class EnterChapter {
 public:
  explicit EnterChapter(int chapter) : chapter_(chapter) {}
  // NotOffered for a locked chapter, the current one, or one the table lacks.
  Refusal Validate() const;
  Refusal Apply() const;

 private:
  int chapter_;
};

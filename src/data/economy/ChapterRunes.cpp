/*
 * Keeps one borrowed pointer to the rune source, which must outlive its installation, and answers
 * 0 without one.
 */
#include "data/economy/ChapterRunes.h"

namespace ChapterRunes {
namespace {
const IRuneLevels* installed = nullptr;
}

void Install(const IRuneLevels* source) { installed = source; }
const IRuneLevels* Installed() { return installed; }
int Level(int runeGroup) { return installed ? installed->GetRunesLevel(runeGroup) : 0; }

}  // namespace ChapterRunes

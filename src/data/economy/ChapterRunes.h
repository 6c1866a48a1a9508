// The loaded chapter's rune levels, as the rune-boosted table lookups read them.
// The chapter save record installs itself here; tests install a fake.
#pragma once

class IRuneLevels {
 public:
  virtual ~IRuneLevels() = default;
  // 0 = not learned.
  virtual int GetRunesLevel(int runeGroup) const = 0;
};

namespace ChapterRunes {
void Install(const IRuneLevels* source);  // null uninstalls
const IRuneLevels* Installed();
// Level of a rune in the loaded chapter; 0 when no chapter is installed.
int Level(int runeGroup);
}  // namespace ChapterRunes

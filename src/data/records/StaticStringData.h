// Keys of the integers kept straight in the preference store outside the save records.
#pragma once

struct StaticStringData {
  static constexpr const char* FirstEnterGame = "PLAYERFIRSTENTER";        // 0 until the first start ran, then 1
  static constexpr const char* PlayerInSceneGroup = "PLAYERCURRENTSCENE";  // current chapter, default 1
  static constexpr const char* PlayerUnLockScene = "PLAYERUNLOCKSCENE";    // highest unlocked chapter, default 1
};

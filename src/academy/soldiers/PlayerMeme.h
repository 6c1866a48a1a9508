// A soldier's emotions: the face each one shows and the talk lines it may say.
#pragma once

#include <array>
#include <string>
#include <string_view>

enum class PlayerMeme {
  None = 0,
  TrainingSuccess = 1,
  TrainingFail = 2,
  Training = 3,
  QueueFail = 4,
  AdvanceSuccess = 5,
  AdvanceFail = 6,
  TrainingOnceFail = 7,
};

// The face animation of a meme.
std::string_view PlayerMemeFace(PlayerMeme meme);

// Localisation keys of the talk lines, five per meme; one is drawn at random.
class SoldierTalk {
 public:
  using Keys = std::array<std::string_view, 5>;
  static const Keys trainingTalk, trainingSuccessTalk, trainingFailTalk, queueTalk, advanceSuccessTalk, advanceFailTalk,
      trainingOnceFailTalk;

  // The meme's keys; null for None and any other value.
  static const Keys* TalkKeys(PlayerMeme meme);
  // A random key of the meme, translated into the current language; for None (and any other value) the
  // translation of the empty key.
  static std::string GetTalk(PlayerMeme meme);
};

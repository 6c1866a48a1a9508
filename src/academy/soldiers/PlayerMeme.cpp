/*
 * Maps a soldier's mood to a face animation and to a translated line of speech. The two lookups
 * are separate switches over the same enum, so a caller may pair the face of one meme with the
 * talk of another, as SoldierControl::SetPlayerMeme does. GetTalk goes through TalkKeys to a
 * constant table, draws one key and has ResourcesManager turn it into text.
 */
#include "academy/soldiers/PlayerMeme.h"

#include "core/texts/ResourcesManager.h"
#include "engine/values/Random.h"

// Each table has to fill all five places: std::array accepts a shorter list and leaves empty keys
// at the end, which GetTalk could then draw.
const SoldierTalk::Keys SoldierTalk::trainingTalk{"key_session_1", "key_session_2", "key_session_3", "key_session_4",
                                                  "key_session_5"};
const SoldierTalk::Keys SoldierTalk::trainingSuccessTalk{"key_session_6", "key_session_7", "key_session_8",
                                                         "key_session_9", "key_session_10"};
const SoldierTalk::Keys SoldierTalk::trainingFailTalk{"key_session_11", "key_session_12", "key_session_13",
                                                      "key_session_14", "key_session_15"};
const SoldierTalk::Keys SoldierTalk::queueTalk{"key_session_16", "key_session_17", "key_session_18", "key_session_19",
                                               "key_session_20"};
const SoldierTalk::Keys SoldierTalk::advanceSuccessTalk{"key_session_21", "key_session_22", "key_session_23",
                                                        "key_session_24", "key_session_25"};
const SoldierTalk::Keys SoldierTalk::advanceFailTalk{"key_session_26", "key_session_27", "key_session_28",
                                                     "key_session_29", "key_session_30"};
const SoldierTalk::Keys SoldierTalk::trainingOnceFailTalk{"key_session_31", "key_session_32", "key_session_33",
                                                          "key_session_34", "key_session_35"};

// The views point at string literals, so they stay valid after the call. None and both success
// memes fall to the default face.
std::string_view PlayerMemeFace(PlayerMeme meme) {
  switch (meme) {
    case PlayerMeme::TrainingFail:
    case PlayerMeme::AdvanceFail:
    case PlayerMeme::TrainingOnceFail:
      return "shibai";
    case PlayerMeme::Training:
      return "xuexi";
    case PlayerMeme::QueueFail:
      return "shengqi";
    default:
      return "kaixin";
  }
}

const SoldierTalk::Keys* SoldierTalk::TalkKeys(PlayerMeme meme) {
  switch (meme) {
    case PlayerMeme::Training:
      return &trainingTalk;
    case PlayerMeme::TrainingSuccess:
      return &trainingSuccessTalk;
    case PlayerMeme::TrainingFail:
      return &trainingFailTalk;
    case PlayerMeme::QueueFail:
      return &queueTalk;
    case PlayerMeme::AdvanceSuccess:
      return &advanceSuccessTalk;
    case PlayerMeme::AdvanceFail:
      return &advanceFailTalk;
    case PlayerMeme::TrainingOnceFail:
      return &trainingOnceFailTalk;
    default:
      return nullptr;
  }
}

std::string SoldierTalk::GetTalk(PlayerMeme meme) {
  const Keys* keys = TalkKeys(meme);
  if (!keys) return ResourcesManager::Text("");
  // The draw indexes the array directly, so it has to stay within 0 to 4 for five keys.
  auto pick = std::size_t(engine::Random::shared().range(0, int(keys->size())));
  return ResourcesManager::Text((*keys)[pick]);
}

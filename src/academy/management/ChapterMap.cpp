/*
 * Joins the chapters table with the player's progress into cards, and lets both actions decide by
 * a card built at that moment. UnlockChapter only raises the stored progress. EnterChapter works
 * in a fixed order: the old chapter's data is saved, the store is told the new chapter, and the
 * scene load comes last.
 */
#include "academy/management/ChapterMap.h"

#include "academy/soldiers/SoldierManager.h"
#include "core/startup/GameManager.h"
#include "core/startup/SceneName.h"
#include "data/economy/DatasManager.h"
#include "data/records/StaticStringData.h"
#include "data/tables/DataScenes.h"
#include "engine/store/Prefs.h"

namespace {
const DataScenes& Table() { return *DatasManager::GetUserData<DataScenes>(); }
}  // namespace

namespace ChapterMap {

ChapterCard CardOf(int chapter) {
  ChapterCard c;
  c.group = chapter;
  // Progress is one number, not a flag per chapter: with 3 stored, each chapter numbered 3 or
  // lower counts as unlocked.
  c.unlocked = DatasManager::PlayerUnlockScene() >= chapter;
  c.current = DatasManager::CurrentScene == chapter;
  c.honor = DatasManager::PlayerHonor();
  // A chapter the table lacks keeps a need of 0, which would look affordable; the actions
  // therefore check the table row before they use the card.
  if (Table().GetScenes(chapter)) c.need = Table().SceneNeedHonro(chapter);
  return c;
}

std::vector<ChapterCard> Cards() {
  std::vector<ChapterCard> cards;
  for (const auto& row : Table().GetAllScenes()) cards.push_back(CardOf(row.Group));
  return cards;
}

}  // namespace ChapterMap

Refusal UnlockChapter::Validate() const {
  if (!Table().GetScenes(chapter_)) return Refusal::NotOffered;
  const ChapterCard c = ChapterMap::CardOf(chapter_);
  // This must come before the honor test: UnlockOffered is also false for an unlocked chapter,
  // which would then be refused as a shortage of honor.
  if (c.unlocked) return Refusal::NotOffered;
  if (!c.UnlockOffered()) return Refusal::Honor;
  return Refusal::None;
}

Refusal UnlockChapter::Apply() const {
  if (Refusal why = Validate(); why != Refusal::None) return why;
  DatasManager::SetPlayerUnlockScene(chapter_);
  return Refusal::None;
}

Refusal EnterChapter::Validate() const {
  if (!Table().GetScenes(chapter_) || !ChapterMap::CardOf(chapter_).CanEnter()) return Refusal::NotOffered;
  return Refusal::None;
}

Refusal EnterChapter::Apply() const {
  if (Refusal why = Validate(); why != Refusal::None) return why;
  // The chapter being left is saved whole; its soldiers stay behind (the soldier list is not kept per chapter,
  // so carrying it over would walk them into the next academy).
  if (DatasManager::Instance) DatasManager::Instance->SaveBeanEntity();
  auto& prefs = engine::Prefs::current();
  prefs.deleteKey(SoldierManager::SoldierStateKey);
  prefs.setInt(StaticStringData::PlayerInSceneGroup, chapter_);
  // Flushes the removed soldier state and the new chapter number together before the scene
  // changes, since the next scene is chosen by what is stored.
  prefs.save();
  GameManager::LoadScene(GameSceneOf(chapter_));
  return Refusal::None;
}

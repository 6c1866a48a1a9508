/*
 * Keeps one chapter's save record in memory and answers for its currencies, main task and rune
 * levels. Construction loads the record and installs the object as the rune-level source; a new
 * entry is built from the adventure, scene and rune tables, which must be loaded by then. Getters
 * and setters go through the entry of the scene being played. Setters change memory only, so a
 * change lasts once Save has run.
 */
#include "BeanChapter.h"

#include "DataAdventure.h"
#include "DataRunes.h"
#include "DataScenes.h"

BeanChapter::BeanChapter(int sceneGroup) : SceneGroup(sceneGroup) {
  // Key() reads SceneGroup, so the initializer list has to set it before this load.
  ChapterAttrs = LoadAttribute<std::map<std::string, ChapterAttr>>(Key());
  ChapterRunes::Install(this);
  RegisterSelf();
}

BeanChapter::~BeanChapter() {
  // Another chapter object may have installed itself meanwhile; clearing unconditionally would
  // drop that newer source.
  if (ChapterRunes::Installed() == this) ChapterRunes::Install(nullptr);
}

void BeanChapter::InitAttribute(std::map<std::string, ChapterAttr>& attrs) {
  ChapterAttrs = std::move(attrs);
  AddNewChapter(SceneGroup);
  // Copied back after the move, so the caller's map and the member both hold the new entry.
  attrs = ChapterAttrs;
}

namespace {
// Turns a missing table into an exception, so AddNewChapter stops before it has added or saved
// anything.
template <class T>
const T& RequireTable() {
  const T* t = FindDataTable<T>();
  if (!t) throw NullReferenceException(std::string("'") + T::ClassName + "'not found: the chapter's tables are not loaded");
  return *t;
}
}  // namespace

void BeanChapter::AddNewChapter(GroupKey chapter) {
  const int n = chapter.value;
  const auto& adventures = RequireTable<DataAdventure>().GetAllAdventures();
  // Only the first row of group 1 supplies the chapter's adventure limit, so the search ends
  // there.
  const Adventure* first = nullptr;
  for (const auto& a : adventures)
    if (a.Group == 1) {
      first = &a;
      break;
    }
  if (!first) throw NullReferenceException("no adventure row 1 in Adventure");
  const DataScenes& scenes = RequireTable<DataScenes>();

  ChapterAttr c;
  c.ChapterSceneGroup = n;
  c.ChapterPlayerGolds = scenes.SceneInitCoin(n);
  c.ChapterPlayerHonor = scenes.SceneInitHonor(n);
  c.ChapterPlayerSoliderSoul = scenes.SceneInitSolderSoul(n);
  c.ChapterPlayerRunes = scenes.SceneInitRunes(n);
  c.ChapterPlayerTavernBagExpand = false;
  c.ChapterAdventureCount = first->MaxLimit;
  c.ChapterCurrentMainTask = 0;
  c.PublicityAttr.PublicityLv = 1;
  c.PublicityAttr.PublicityAdmissionsLv = -1;
  // Every rune row gets an entry at level 0, not learned, so GetRunesAttr finds it later.
  for (const Runes& r : RequireTable<DataRunes>().GetAllDataRunes()) c.RunesAttr.push_back({r.Group, 0});

  // The map key is the bare number: chapter 2 is stored under "2". emplace never overwrites, so a
  // duplicate throws before Save and existing progress stays.
  auto [it, added] = ChapterAttrs.emplace(std::to_string(n), std::move(c));
  if (!added) throw std::logic_error("chapter " + std::to_string(n) + " already has an entry in " + Key());
  Save();
}

ChapterAttr* BeanChapter::Current() {
  // Looks up the scene being played, not SceneGroup; the two can differ.
  auto it = ChapterAttrs.find(std::to_string(CurrentSceneSource::Current()));
  return it == ChapterAttrs.end() ? nullptr : &it->second;
}

double BeanChapter::GetPlayerGolds() { return Current() ? Current()->ChapterPlayerGolds : 0; }
void BeanChapter::SetPlayerGolds(double v) {
  if (auto* c = Current()) c->ChapterPlayerGolds = v;
}
// A negative v subtracts: 100 with -30 leaves 70. No lower bound is applied.
void BeanChapter::AddPlayerGolds(double v) { SetPlayerGolds(GetPlayerGolds() + v); }
double BeanChapter::GetPlayerHonors() { return Current() ? Current()->ChapterPlayerHonor : 0; }
void BeanChapter::SetPlayerHonors(double v) {
  if (auto* c = Current()) c->ChapterPlayerHonor = v;
}
void BeanChapter::AddPlayerHonors(double v) { SetPlayerHonors(GetPlayerHonors() + v); }
double BeanChapter::GetPlayerSoliderSoul() { return Current() ? Current()->ChapterPlayerSoliderSoul : 0; }
void BeanChapter::SetPlayerSoliderSoul(double v) {
  if (auto* c = Current()) c->ChapterPlayerSoliderSoul = v;
}
void BeanChapter::AddPlayerSoliderSoul(double v) { SetPlayerSoliderSoul(GetPlayerSoliderSoul() + v); }
double BeanChapter::GetPlayerRunes() { return Current() ? Current()->ChapterPlayerRunes : 0; }
void BeanChapter::SetPlayerRunes(double v) {
  if (auto* c = Current()) c->ChapterPlayerRunes = v;
}
void BeanChapter::AddPlayerRunes(double v) { SetPlayerRunes(GetPlayerRunes() + v); }
bool BeanChapter::GetPlayerTavernBagExpand() { return Current() && Current()->ChapterPlayerTavernBagExpand; }
void BeanChapter::SetPlayerTavernBagExpand(bool v) {
  if (auto* c = Current()) c->ChapterPlayerTavernBagExpand = v;
}
int BeanChapter::GetChapterSceneGroup() { return Current() ? Current()->ChapterSceneGroup : 0; }
int BeanChapter::GetChapterCurrentMainTask() { return Current() ? Current()->ChapterCurrentMainTask : 0; }
void BeanChapter::SetChapterCurrentMainTask(int v) {
  if (auto* c = Current()) c->ChapterCurrentMainTask = v;
}

// The pointer leads into the entry's vector, so adding runes there can invalidate it.
RunesAttr* BeanChapter::GetRunesAttr(GroupKey rune) {
  ChapterAttr* c = Current();
  if (!c) return nullptr;
  for (auto& r : c->RunesAttr)
    if (r.RunesGroup == rune.value) return &r;
  return nullptr;
}

// Repeats the lookup because Current() is not const. A missing entry, an unknown rune and an
// unlearned one all give 0.
int BeanChapter::GetRunesLevel(int runeGroup) const {
  auto it = ChapterAttrs.find(std::to_string(CurrentSceneSource::Current()));
  if (it == ChapterAttrs.end()) return 0;
  for (const auto& r : it->second.RunesAttr)
    if (r.RunesGroup == runeGroup) return r.Level;
  return 0;
}

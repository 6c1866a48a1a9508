// The chapter save record (key "BeanChapter" + chapter number): the chapter's currencies and progress.
// This holder keeps the chapter values and rune levels; the building, facility, staff, teacher and quest parts of a
// new chapter are filled by the full chapter record.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "AdventureAttr.h"
#include "Beans.h"
#include "ChapterRunes.h"
#include "DateTime.h"
#include "GroupKey.h"

struct RunesAttr {
  int RunesGroup = 0;
  int Level = 0;  // 0 = not learned
  JSON_FIELDS(RunesGroup, Level)
};

struct PublicityAttr {
  int PublicityLv = 0;
  int PublicityAdmissionsLv = 0;  // running campaign type, -1 = none
  engine::DateTime PublicityTime;
  JSON_FIELDS(PublicityLv, PublicityAdmissionsLv, PublicityTime)
};

struct MonsterAttr {
  int MonsterGroup = 0;
  int MonsterLevel = 0;
  JSON_FIELDS(MonsterGroup, MonsterLevel)
};

struct ChapterAttr : IAttr {
  std::vector<::RunesAttr> RunesAttr;
  ::PublicityAttr PublicityAttr;
  ::MonsterAttr MonsterAttr;
  std::vector<::AdventureAttr> AdventureAttr;
  int ChapterCurrentMainTask = 0;
  int ChapterSceneGroup = 0;
  double ChapterPlayerGolds = 0;
  double ChapterPlayerHonor = 0;
  double ChapterPlayerSoliderSoul = 0;
  double ChapterPlayerRunes = 0;
  bool ChapterPlayerTavernBagExpand = false;
  int ChapterAdventureCount = 0;
  JSON_FIELDS(RunesAttr, PublicityAttr, MonsterAttr, AdventureAttr, ChapterCurrentMainTask, ChapterSceneGroup,
              ChapterPlayerGolds, ChapterPlayerHonor, ChapterPlayerSoliderSoul, ChapterPlayerRunes,
              ChapterPlayerTavernBagExpand, ChapterAdventureCount)
};

class BeanChapter : public Beans<BeanChapter>, public IRuneLevels {
 public:
  static constexpr const char* ClassName = "BeanChapter";

  // Nothing loaded, nothing registered.
  BeanChapter() = default;
  // Loads (or creates) the chapter's record, installs it as the chapter's rune-level source and registers.
  explicit BeanChapter(int sceneGroup);
  ~BeanChapter() override;

  static std::string KeyOf(int sceneGroup) { return "BeanChapter" + std::to_string(sceneGroup); }
  std::string Key() const { return KeyOf(SceneGroup); }

  void InitAttribute(std::map<std::string, ChapterAttr>& attrs);
  // Builds a chapter's default entry from the loaded tables, adds it and saves.
  void AddNewChapter(GroupKey chapter);
  void Save() { SaveAttribute(Key(), ChapterAttrs); }

  // The entry of the chapter being played (CurrentSceneSource); null when the stored text holds none.
  ChapterAttr* Current();

  // Chapter values: with the entry missing a getter gives 0 and a setter does nothing.
  double GetPlayerGolds();
  void SetPlayerGolds(double v);
  void AddPlayerGolds(double v);
  double GetPlayerHonors();
  void SetPlayerHonors(double v);
  void AddPlayerHonors(double v);
  double GetPlayerSoliderSoul();
  void SetPlayerSoliderSoul(double v);
  void AddPlayerSoliderSoul(double v);
  double GetPlayerRunes();
  void SetPlayerRunes(double v);
  void AddPlayerRunes(double v);
  bool GetPlayerTavernBagExpand();
  void SetPlayerTavernBagExpand(bool v);
  int GetChapterSceneGroup();
  int GetChapterCurrentMainTask();
  void SetChapterCurrentMainTask(int v);

  RunesAttr* GetRunesAttr(GroupKey rune);
  int GetRunesLevel(int runeGroup) const override;

  std::map<std::string, ChapterAttr> ChapterAttrs;
  int SceneGroup = 0;
};

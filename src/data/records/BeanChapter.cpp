/*
 * Keeps the save records of the chapters in a map keyed by the chapter number as text, and reads
 * or changes the entry of the current scene. Current() finds that entry, the Get...Attr helpers
 * find a record inside it, and the Require helpers turn a missing one into an exception. Setters
 * whose value a main task measures store it first and then call CheckMainTask, so the check sees
 * the new state. AddNewChapter fills a fresh entry from the data tables. Pointers handed out lead
 * into the entry's own lists and last only until such a list changes.
 */
#include "data/records/BeanChapter.h"

#include <algorithm>
#include <stdexcept>

#include "bridge/NativeBridge.h"
#include "bridge/OrvMgr.h"
#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataFacility.h"
#include "data/buildings/DataRunes.h"
#include "data/buildings/DataTeacher.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/tables/CellLists.h"
#include "data/tables/DataMonster.h"
#include "data/tables/DataScenes.h"
#include "data/tables/DataTasks.h"
#include "engine/kernel/Log.h"
#include "engine/values/Format.h"

namespace {

std::string Text(int v) { return std::to_string(v); }

// Gives a pointer to the first match, or null. It points into the list itself, so adding or
// removing elements can make it invalid.
template <class List, class Pred>
auto* FindIn(List& list, Pred pred) {
  auto it = std::find_if(list.begin(), list.end(), pred);
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

// ---------------------------------------------------------------- load, defaults, save

BeanChapter::BeanChapter(int sceneGroup) : SceneGroup(sceneGroup) {
  ChapterAttrs = LoadAttribute<std::map<std::string, ChapterAttr>>(Key());
  // ChapterRunes keeps a plain pointer to this object, which the destructor has to take back.
  ChapterRunes::Install(this);
  RegisterSelf();
}

BeanChapter::~BeanChapter() {
  // If another BeanChapter has installed itself since, it stays installed; clearing without this
  // test would cut off the newer one.
  if (ChapterRunes::Installed() == this) ChapterRunes::Install(nullptr);
}

void BeanChapter::Repair(std::map<std::string, ChapterAttr>& attrs, std::vector<std::string>& faults) {
  for (auto& [key, c] : attrs) {
    // The prefix lets a fault name its place, for example "chapter 2 ChapterPlayerGolds".
    const std::string at = "chapter " + key + " ";
    BeanStore::CheckAmount(at + "ChapterPlayerGolds", c.ChapterPlayerGolds, faults);
    BeanStore::CheckAmount(at + "ChapterPlayerHonor", c.ChapterPlayerHonor, faults);
    BeanStore::CheckAmount(at + "ChapterPlayerSoliderSoul", c.ChapterPlayerSoliderSoul, faults);
    BeanStore::CheckAmount(at + "ChapterPlayerRunes", c.ChapterPlayerRunes, faults);
  }
}

void BeanChapter::InitAttribute(std::map<std::string, ChapterAttr>& attrs) {
  // AddNewChapter works on the member, so the given map is moved in first and the result copied
  // back afterwards. Both sides then hold the same entries.
  ChapterAttrs = std::move(attrs);
  AddNewChapter(SceneGroup);
  attrs = ChapterAttrs;
}

void BeanChapter::AddNewChapter(GroupKey chapter) {
  const int n = chapter.value;
  const std::string key = Text(n);
  // A second call for the same chapter throws and does not replace the entry, which would wipe the
  // player's progress.
  if (ChapterAttrs.count(key)) throw std::logic_error("chapter " + key + " already has an entry in " + Key());

  const DataBuilder& builder = RequireDataTable<DataBuilder>();
  const DataFacility& facilities = RequireDataTable<DataFacility>();
  const DataScenes& scenes = RequireDataTable<DataScenes>();

  ChapterAttr c;
  c.ChapterAdventureCount = RequireDataTable<DataAdventure>().GetAdventureRefreshMaxLimit();
  c.ChapterSceneGroup = n;
  c.ChapterPlayerGolds = scenes.SceneInitCoin(n);
  c.ChapterPlayerHonor = scenes.SceneInitHonor(n);
  c.ChapterPlayerSoliderSoul = scenes.SceneInitSolderSoul(n);
  c.ChapterPlayerRunes = scenes.SceneInitRunes(n);
  c.ChapterPlayerTavernBagExpand = false;
  c.ChapterCurrentMainTask = 0;

  // Attribution events wait until the entry is complete: a table error part-way must leave nothing behind.
  std::vector<int> firstBuilds;
  for (const Builder& row : builder.GetAllBuilder()) {
    const int g = row.Group;
    // DefaultStatus 1 means the building stands from the beginning, at level 1. Any other status
    // starts it unbuilt at level 0.
    const bool built = row.DefaultStatus == 1;
    ::BuilderAttr b;
    b.BuilderGroup = g;
    b.BuilderHasBuilded = built;
    b.BuilderLevel = built ? 1 : 0;
    // Desks, seats and service-time stages belong to some kinds of building only: the others have no rows, which
    // asking the table would log as a missing row.
    auto ofGroup = [g](const auto& rows) {
      return std::any_of(rows.begin(), rows.end(), [g](const auto& r) { return r.BuildGroup == g; });
    };
    b.BaseBuilderHasSpaceNumber = ofGroup(builder.GetAllBaseBuilder()) ? builder.BaseBuilderInitSpace(g) : 0;
    b.FuncBuilderHasSeatNumber = ofGroup(builder.GetAllFuncBuilderSeats()) ? builder.FuncBuilderInitSeatNumber(g) : 0;
    const bool timed = ofGroup(builder.GetAllFuncBuilderServerTimes());
    if (!timed && row.BuildType == int(BuildType::ClassRoom))
      engine::Log::warning("classroom " + std::to_string(g) +
                           " has no rows in FuncBuilderServerTime.json; its service-time level starts at 0");
    b.FuncBuilderLearnTimeLv = timed ? 1 : 0;
    b.FuncBuilderUnlockSkillNumber = 0;
    b.FuncBuilderIsUnlockSpecialSkill = false;
    // Level 1 is the neutral start: GetAdvanceTime subtracts its step (level - 1) times, so
    // nothing is taken off yet.
    b.AdvancedBuilderExpLv = 1;
    b.AdvancedBuilderTimeLv = 1;
    b.AdvancedBuilderSeatNumber = 1;
    c.BuilderAttr.push_back(b);
    // Only a standing building has been built for the first time.
    if (built) firstBuilds.push_back(g);

    if (auto ids = builder.BuilderHasFacility(g)) {
      // Facilities start locked, at level 0, with the number their table gives. The values fill
      // the record by position, so they must follow the order of its fields.
      for (int id : *ids) c.FacilityAttr.push_back({g, id, false, facilities.GetFacilityInitNumber(id), 0});
      // Only the ids count; the levels of the list are read and ignored (a facility starts at level 1).
      if (auto initial = builder.BuilderFacilityInitBuilded(g)) {
        for (int id : *initial) {
          // An initial id that has no facility record at this point is passed over without an
          // error.
          if (auto* f = FindIn(c.FacilityAttr, [&](const ::FacilityAttr& a) { return a.FacilityGroup == id; })) {
            f->FacilityLevel = 1;
            f->FacilityIsUnlock = true;
          }
        }
      }
    }

    // Desks are numbered from 0 within each building, and the StaffIdx lookup depends on that
    // number. The first desk starts at work, the others idle, all at level 1.
    int index = 0;
    for (const BaseBuilder* desk : builder.GetBaseBuilders(g)) {
      c.StaffAttr.push_back({g, desk->StaffGroup, index, 1, index == 0});
      ++index;
    }

    c.PublicityAttr.PublicityLv = 1;
    c.PublicityAttr.PublicityAdmissionsLv = -1;
    c.PublicityAttr.PublicityTime = engine::DateTime::minValue();

    if (row.BuildType == int(BuildType::LevelUpRoom)) {
      auto models = builder.BuilderHasAdvancedModel(g);
      // The loop below reads the list directly, so a hall without one has to stop here. The
      // exception leaves before the entry is stored.
      if (!models)
        ThrowDataError({"AdvancedBuilder", g, "AdvancedModel"}, "an advancement hall lists no advancement model");
      for (int id : *models) c.AdvancedModelAttr.push_back({id, 1, 1, 1});
    }
  }

  for (const Monster& m : RequireDataTable<DataMonster>().GetAllMonster()) c.MonsterAttr = {m.Group, 1};

  // Taking the level 1 rows alone avoids a second record for a teacher's higher levels. The record
  // itself starts at level 0 and locked.
  for (const Teacher& t : RequireDataTable<DataTeacher>().GetAllTeachers())
    if (t.Level == 1) c.TeacherAttr.push_back({t.NeedBuilder, t.Group, 0, false});

  for (const Runes& r : RequireDataTable<DataRunes>().GetAllDataRunes()) c.RunesAttr.push_back({r.Group, 0});

  for (int g : firstBuilds) OrvMgr::OnEventBuild(g);
  // The finished entry is moved into the map, so c must not be read after this line. Saving
  // follows directly, so the stored record includes the new chapter.
  ChapterAttrs.emplace(key, std::move(c));
  Save();
}

// Uses the scene that CurrentSceneSource reports now, not the SceneGroup this object was made
// with. The lookup is repeated on each call, so a change of scene takes effect at once. Null means
// that scene has no entry yet.
ChapterAttr* BeanChapter::Current() {
  auto it = ChapterAttrs.find(Text(CurrentSceneSource::Current()));
  return it == ChapterAttrs.end() ? nullptr : &it->second;
}

// The cast serves to share one lookup; the non-const version changes nothing.
const ChapterAttr* BeanChapter::Current() const { return const_cast<BeanChapter*>(this)->Current(); }

// The text in what opens the message and tells which request needed the entry.
ChapterAttr& BeanChapter::RequireEntry(const char* what) {
  ChapterAttr* c = Current();
  if (!c)
    throw NullReferenceException(std::string(what) + ": " + Key() + " has no entry for chapter " +
                                 Text(CurrentSceneSource::Current()));
  return *c;
}

// ---------------------------------------------------------------- chapter values

double BeanChapter::GetPlayerGolds() { return Current() ? Current()->ChapterPlayerGolds : 0; }
void BeanChapter::SetPlayerGolds(double v) {
  if (auto* c = Current()) c->ChapterPlayerGolds = v;
}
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
int BeanChapter::ChapterAdventureCount() const { return Current() ? Current()->ChapterAdventureCount : 0; }
void BeanChapter::SetChapterAdventureCount(int v) {
  if (auto* c = Current()) c->ChapterAdventureCount = v;
}

int BeanChapter::GetPublicityLv() { return Current() ? Current()->PublicityAttr.PublicityLv : 0; }
void BeanChapter::SetPublicityLv(int v) {
  auto* c = Current();
  if (!c) return;
  // Stored first, so that listeners and the task check read the new level. The check is for
  // BuilderLevel because MainTaskProgress takes the publicity level for building group "4".
  c->PublicityAttr.PublicityLv = v;
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::PublicityLv);
  DatasManager::CheckMainTask(MainTaskType::BuilderLevel);
}
int BeanChapter::GetPublicityAdmissionsLv() { return Current() ? Current()->PublicityAttr.PublicityAdmissionsLv : 0; }
void BeanChapter::SetPublicityAdmissionsLv(int v) {
  auto* c = Current();
  if (!c) return;
  // Listeners are told, but no task check follows: MainTaskProgress does not measure this value.
  c->PublicityAttr.PublicityAdmissionsLv = v;
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::PublicitySelectType);
}
engine::DateTime BeanChapter::GetPublicityTime() {
  return Current() ? Current()->PublicityAttr.PublicityTime : engine::DateTime::minValue();
}
void BeanChapter::SetPublicityTime(engine::DateTime v) {
  if (auto* c = Current()) c->PublicityAttr.PublicityTime = v;
}

// ---------------------------------------------------------------- buildings

BuilderAttr* BeanChapter::GetBuilderAttr(GroupKey build) {
  // Null covers two cases, a scene without an entry and a building without a record.
  // RequireBuilder reports both with the same exception.
  ChapterAttr* c = Current();
  if (!c) return nullptr;
  return FindIn(c->BuilderAttr, [&](const ::BuilderAttr& b) { return b.BuilderGroup == build.value; });
}

::BuilderAttr& BeanChapter::RequireBuilder(GroupKey build) {
  BuilderAttr* b = GetBuilderAttr(build);
  if (!b) throw NullReferenceException("building " + Text(build.value) + " has no record in " + Key());
  return *b;
}

// This, GetBuilderLevel and GetHasSpaceNumber treat an unknown building as unbuilt, level 0 and
// without space. The other building getters go through RequireBuilder and throw.
bool BeanChapter::GetBuilderHasBuilded(GroupKey build) {
  BuilderAttr* b = GetBuilderAttr(build);
  return b && b->BuilderHasBuilded;
}

void BeanChapter::SetBuilderHasBuilded(GroupKey build, bool built) {
  ::BuilderAttr& b = RequireBuilder(build);
  // Remembered before the flag is overwritten, because the level is reset to 1 only when the
  // building goes from unbuilt to built.
  const bool wasBuilt = b.BuilderHasBuilded;
  b.BuilderHasBuilded = built;
  // Clearing the flag ends here: the level stays as it was, and there is no event, award or task
  // check.
  if (!built) return;
  const int g = build.value;
  OrvMgr::OnEventBuild(g);
  // Without a check-in manager the count is empty and the event is left out. Two dormitories are
  // too few, three are enough.
  if (auto dorms = GameServices::BuiltDormitoryCount(); dorms && *dorms >= 3)
    OrvMgr::OnEvent("", "", NativeBridge::Adjust_build3dormitories_act(), AdjustType::User);
  // A building that already stands keeps the level it has reached.
  if (!wasBuilt) b.BuilderLevel = 1;
  const double award = RequireDataTable<DataBuilder>().BuilderHonorAward(g);
  if (award > 0) {
    DatasManager::SetPlayerHonor(DatasManager::PlayerHonor() + award);
    OrvMgr::Event_starup(g);
    OrvMgr::Event_build(Text(g));
    // The full award goes into the honor total, while the icon shows whole units: an award of 7.9
    // adds 7.9 and flies 7.
    GameServices::FlyIcon(IconType::Honor, engine::truncateToInt32(award));
  }
  // Runs last, when flag, level and honor are all in place.
  DatasManager::CheckMainTask(MainTaskType::NewBuilder);
}

int BeanChapter::GetBuilderLevel(GroupKey build) {
  BuilderAttr* b = GetBuilderAttr(build);
  return b ? b->BuilderLevel : 0;
}
void BeanChapter::SetBuilderLevel(GroupKey build, int level) {
  // Throws for an unknown building before the task check is reached. The other setters that use
  // RequireBuilder behave the same way.
  RequireBuilder(build).BuilderLevel = level;
  DatasManager::CheckMainTask(MainTaskType::BuilderLevel);
}
int BeanChapter::GetHasSpaceNumber(GroupKey build) {
  BuilderAttr* b = GetBuilderAttr(build);
  return b ? b->BaseBuilderHasSpaceNumber : 0;
}
void BeanChapter::SetHasSpaceNumber(GroupKey build, int n) { RequireBuilder(build).BaseBuilderHasSpaceNumber = n; }
int BeanChapter::GetHasSeatNumber(GroupKey build) { return RequireBuilder(build).FuncBuilderHasSeatNumber; }
void BeanChapter::SetHasSeatNumber(GroupKey build, int n) {
  RequireBuilder(build).FuncBuilderHasSeatNumber = n;
  DatasManager::CheckMainTask(MainTaskType::BuilderSeatNumber);
}
int BeanChapter::GetLearnTimeLv(GroupKey build) { return RequireBuilder(build).FuncBuilderLearnTimeLv; }
void BeanChapter::SetLearnTimeLv(GroupKey build, int level) {
  // The level selects the service time, which is what a BuilderServerTime task measures.
  RequireBuilder(build).FuncBuilderLearnTimeLv = level;
  DatasManager::CheckMainTask(MainTaskType::BuilderServerTime);
}
int BeanChapter::GetBuildSkillUnLockNum(GroupKey build) { return RequireBuilder(build).FuncBuilderUnlockSkillNumber; }
void BeanChapter::SetBuildSkillUnLockNum(GroupKey build, int n) {
  RequireBuilder(build).FuncBuilderUnlockSkillNumber = n;
}
bool BeanChapter::GetBuildSpecialSkillUnLock(GroupKey build) {
  return RequireBuilder(build).FuncBuilderIsUnlockSpecialSkill;
}
void BeanChapter::SetBuildSpecialSkillUnLock(GroupKey build, bool unlocked) {
  // No task kind measures the skill, so no check follows. Its effect appears when
  // AdditionSpecialSkill or FuncBuilderAdvancedAddtion is next worked out.
  RequireBuilder(build).FuncBuilderIsUnlockSpecialSkill = unlocked;
}
int BeanChapter::GetAdvancedBuilderExpLv(GroupKey build) { return RequireBuilder(build).AdvancedBuilderExpLv; }
void BeanChapter::SetAdvancedBuilderExpLv(GroupKey build, int level) {
  // No task check here, since MainTaskProgress skips models of type ADDEXP. The time level and the
  // seat number below are measured and do start one.
  RequireBuilder(build).AdvancedBuilderExpLv = level;
}
int BeanChapter::GetAdvancedBuilderTimeLv(GroupKey build) { return RequireBuilder(build).AdvancedBuilderTimeLv; }
void BeanChapter::SetAdvancedBuilderTimeLv(GroupKey build, int level) {
  RequireBuilder(build).AdvancedBuilderTimeLv = level;
  DatasManager::CheckMainTask(MainTaskType::AdvancedModelLvUp);
}
int BeanChapter::GetAdvancedBuilderSeatNumber(GroupKey build) {
  return RequireBuilder(build).AdvancedBuilderSeatNumber;
}
void BeanChapter::SetAdvancedBuilderSeatNumber(GroupKey build, int n) {
  RequireBuilder(build).AdvancedBuilderSeatNumber = n;
  DatasManager::CheckMainTask(MainTaskType::AdvancedModelLvUp);
}

// ---------------------------------------------------------------- facilities

FacilityAttr* BeanChapter::GetFacilityAttr(GroupKey facility) {
  ChapterAttr* c = Current();
  if (!c) return nullptr;
  return FindIn(c->FacilityAttr, [&](const ::FacilityAttr& f) { return f.FacilityGroup == facility.value; });
}

::FacilityAttr& BeanChapter::RequireFacility(GroupKey facility) {
  FacilityAttr* f = GetFacilityAttr(facility);
  if (!f) throw NullReferenceException("facility " + Text(facility.value) + " has no record in " + Key());
  return *f;
}

std::optional<std::vector<FacilityAttr*>> BeanChapter::GetFacilityAttrsByBuild(GroupKey build) {
  // An empty optional means the scene has no entry; an empty list means the building has no
  // facility records. The pointers lead to the saved records, so changes through them change the
  // entry.
  ChapterAttr* c = Current();
  if (!c) return std::nullopt;
  std::vector<FacilityAttr*> out;
  for (auto& f : c->FacilityAttr)
    if (f.FacilityOnBuildGroup == build.value) out.push_back(&f);
  return out;
}

bool BeanChapter::GetFacilityIsUnlock(GroupKey facility) { return RequireFacility(facility).FacilityIsUnlock; }
void BeanChapter::SetFacilityIsUnlock(GroupKey facility, bool unlocked) {
  RequireFacility(facility).FacilityIsUnlock = unlocked;
  DatasManager::CheckMainTask(MainTaskType::FacilityUnlockNumber);
}
int BeanChapter::GetFacilityLevel(GroupKey facility) { return RequireFacility(facility).FacilityLevel; }
void BeanChapter::SetFacilityLevel(GroupKey facility, int level) {
  ::FacilityAttr& f = RequireFacility(facility);
  f.FacilityLevel = level;
  // Giving a level also unlocks the facility, whatever the level is, so callers need no separate
  // SetFacilityIsUnlock. That is why the unlock count is checked next.
  f.FacilityIsUnlock = true;
  DatasManager::CheckMainTask(MainTaskType::FacilityUnlockNumber);
}
int BeanChapter::GetFacilityNumber(GroupKey facility) { return RequireFacility(facility).FacilityNumber; }
void BeanChapter::SetFacilityNumber(GroupKey facility, int n) { RequireFacility(facility).FacilityNumber = n; }
int BeanChapter::GetFacilityOnBuildGroup(GroupKey facility) { return RequireFacility(facility).FacilityOnBuildGroup; }

double BeanChapter::GetFacilityIncome(GroupKey build) {
  auto ids = RequireDataTable<DataBuilder>().BuilderHasFacility(build);
  // A building without a facility list is an error here, not an income of 0. AllBuildfInCome and
  // the per-building incomes of DatasManager all come through this point.
  if (!ids) throw NullReferenceException("building " + Text(build.value) + " lists no facility for an income");
  const DataFacility& table = RequireDataTable<DataFacility>();
  double sum = 0;
  for (int id : *ids) {
    const ::FacilityAttr& f = RequireFacility(id);
    if (!f.FacilityIsUnlock) continue;
    // Each level adds its own entry, so the income is the sum up to the current level. With
    // entries 5, 8 and 12, level 2 gives 13. The level is held between 0 and the length of the
    // list: level 5 would count the three entries and give 25.
    auto incomes = table.GetFacilityInCome(id);
    const int n = std::min<long long>(std::max(f.FacilityLevel, 0), (long long)incomes.size());
    for (int i = 0; i < n; ++i) sum += incomes[std::size_t(i)];
  }
  // The additions are fractions added to 1: a sum of 13 with an online bonus of 0.5 and no advert
  // gives 19.5. Runes, teachers and skills raise the study fee but not this income.
  return sum * (1 + DatasManager::AdditionOnLineInCome() + DatasManager::AdditionAds());
}

// ---------------------------------------------------------------- staff desks

std::vector<StaffAttr>* BeanChapter::GetAllStaff() {
  ChapterAttr* c = Current();
  return c ? &c->StaffAttr : nullptr;
}

StaffAttr* BeanChapter::GetStaffAttr(GroupKey build, GroupKey staffGroup) {
  ChapterAttr* c = Current();
  // Only the missing entry is logged. A desk that is not found gives null without a message, and
  // RequireStaff then names it.
  if (!c) {
    engine::Log::info("buildGroup = " + Text(build.value) + ", staffGroup = " + Text(staffGroup.value));
    return nullptr;
  }
  return FindIn(c->StaffAttr,
                [&](const ::StaffAttr& s) { return s.BuildGroup == build.value && s.StaffGroup == staffGroup.value; });
}

// The separate StaffIdx type picks this overload, so a desk number cannot be taken for a staff
// group by mistake.
StaffAttr* BeanChapter::GetStaffAttr(GroupKey build, StaffIdx desk) {
  ChapterAttr* c = Current();
  if (!c) {
    engine::Log::info("buildGroup = " + Text(build.value) + ", staffIdx = " + Text(desk.value));
    return nullptr;
  }
  return FindIn(c->StaffAttr,
                [&](const ::StaffAttr& s) { return s.BuildGroup == build.value && s.StaffIndex == desk.value; });
}

::StaffAttr& BeanChapter::RequireStaff(GroupKey build, GroupKey staffGroup) {
  StaffAttr* s = GetStaffAttr(build, staffGroup);
  if (!s)
    throw NullReferenceException("building " + Text(build.value) + " has no desk of staff " + Text(staffGroup.value) +
                                 " in " + Key());
  return *s;
}

bool BeanChapter::GetStaffDoJob(GroupKey build, GroupKey staffGroup) {
  return RequireStaff(build, staffGroup).StaffDoJob;
}
int BeanChapter::GetStaffLv(GroupKey build, GroupKey staffGroup) { return RequireStaff(build, staffGroup).StaffLevel; }
int BeanChapter::GetStaffLvByIdx(GroupKey build, int desk) {
  StaffAttr* s = GetStaffAttr(build, StaffIdx{desk});
  if (!s) throw NullReferenceException("building " + Text(build.value) + " has no desk " + Text(desk) + " in " + Key());
  return s->StaffLevel;
}
void BeanChapter::SetStaffDoJob(GroupKey build, GroupKey staffGroup, bool working) {
  RequireStaff(build, staffGroup).StaffDoJob = working;
  // Someone leaving a desk cannot complete a task, as both staff tasks need the value to reach the
  // target from below. Starting work may complete either one, the task for that desk or the task
  // for the number at work.
  if (!working) return;
  DatasManager::CheckMainTask(MainTaskType::StaffUnlock);
  DatasManager::CheckMainTask(MainTaskType::HasStaffNumber);
}
void BeanChapter::SetStaffLv(GroupKey build, GroupKey staffGroup, int level) {
  RequireStaff(build, staffGroup).StaffLevel = level;
  DatasManager::CheckMainTask(MainTaskType::StaffLevel);
}

// ---------------------------------------------------------------- teachers

TeacherAttr* BeanChapter::GetTeacherAttr(GroupKey teacher) {
  ChapterAttr* c = Current();
  if (!c) {
    engine::Log::info("teacherGroup = " + Text(teacher.value));
    return nullptr;
  }
  return FindIn(c->TeacherAttr, [&](const ::TeacherAttr& t) { return t.TeacherGroup == teacher.value; });
}

::TeacherAttr& BeanChapter::RequireTeacher(GroupKey teacher) {
  TeacherAttr* t = GetTeacherAttr(teacher);
  if (!t) throw NullReferenceException("teacher " + Text(teacher.value) + " has no record in " + Key());
  return *t;
}

int BeanChapter::GetTeacherLevel(GroupKey teacher) { return RequireTeacher(teacher).TeacherLv; }
bool BeanChapter::GetTeacherUnLock(GroupKey teacher) { return RequireTeacher(teacher).TeacherUnLock; }
void BeanChapter::SetTeacherLevel(GroupKey teacher, int level) {
  ::TeacherAttr& t = RequireTeacher(teacher);
  // The old level decides, so this test has to come before the assignment. Leaving level 0 unlocks
  // the teacher. SetTeacherUnLock changes a flag and not the list, so t stays valid.
  if (t.TeacherLv == 0) SetTeacherUnLock(teacher, true);
  t.TeacherLv = level;
}
void BeanChapter::SetTeacherUnLock(GroupKey teacher, bool unlocked) {
  RequireTeacher(teacher).TeacherUnLock = unlocked;
}

double BeanChapter::GetTeacherSuccessOddAddition(GroupKey teacher) {
  const int level = GetTeacherLevel(teacher);
  // A teacher still at level 0 adds nothing, and the table is not asked.
  return level == 0 ? 0.0 : RequireDataTable<DataTeacher>().GetSuccessOddAddtion(teacher, level);
}

// Takes a building and finds its teacher through the building's type, the same route
// AdditionTeacher uses for the income.
double BeanChapter::GetTeacherSpeedUp(GroupKey build) {
  const DataTeacher& teachers = RequireDataTable<DataTeacher>();
  const int group = teachers.GetTheachersGroupOnBuildId(RequireDataTable<DataBuilder>().FuncBuildType(build));
  const int level = GetTeacherLevel(group);
  return level == 0 ? 0.0 : teachers.GetSpeedUpAddition(group, level);
}

double BeanChapter::GetTeacherIncomeAddition(GroupKey teacher) {
  // Unlike the two methods above, this one passes level 0 on, so the table decides what such a
  // teacher adds.
  return RequireDataTable<DataTeacher>().GetInComeAddtion(teacher, GetTeacherLevel(teacher));
}

// ---------------------------------------------------------------- runes

RunesAttr* BeanChapter::GetRunesAttr(GroupKey rune) {
  ChapterAttr* c = Current();
  if (!c) {
    engine::Log::info("runeGroup = " + Text(rune.value));
    return nullptr;
  }
  return FindIn(c->RunesAttr, [&](const ::RunesAttr& r) { return r.RunesGroup == rune.value; });
}

// An unknown rune and a scene without an entry both read as level 0, and unlike GetRunesAttr
// nothing is logged.
int BeanChapter::GetRunesLevel(int runeGroup) const {
  const ChapterAttr* c = Current();
  if (!c) return 0;
  for (const auto& r : c->RunesAttr)
    if (r.RunesGroup == runeGroup) return r.Level;
  return 0;
}

void BeanChapter::SetRunesLevel(GroupKey rune, int level) {
  // A rune without a record is ignored here, where most other setters of single records throw.
  if (RunesAttr* r = GetRunesAttr(rune)) r->Level = level;
}

// ---------------------------------------------------------------- main-quest tasks

MainTaskAttr* BeanChapter::GetMainTaskAttr(GroupKey task) {
  ChapterAttr* c = Current();
  if (!c) {
    engine::Log::info("taskGroup = " + Text(task.value));
    return nullptr;
  }
  // A task without a record gets one on first request, so even the getters can lengthen this list
  // and make earlier pointers into it invalid. Null remains for a scene without an entry.
  if (auto* t = FindIn(c->MainTaskAttr, [&](const ::MainTaskAttr& m) { return m.TaskGroup == task.value; })) return t;
  const DataTasks* tasks = FindDataTable<DataTasks>();
  ::MainTaskAttr m;
  m.TaskGroup = task.value;
  // If the task table is not loaded, type and mask become -1. They stay so in the record, because
  // later calls find it and return it unchanged.
  m.TaskType = tasks ? tasks->GetTaskType(task) : -1;
  m.ProgressVal = 0;
  m.IsFinish = false;
  m.IsGetReward = false;
  m.Mask = tasks ? tasks->GetTaskMask(task) : -1;
  c->MainTaskAttr.push_back(m);
  return &c->MainTaskAttr.back();
}

::MainTaskAttr& BeanChapter::RequireTask(GroupKey task) {
  // Since missing records are created, this fails only when the scene has no entry.
  MainTaskAttr* t = GetMainTaskAttr(task);
  if (!t)
    throw NullReferenceException("task " + Text(task.value) + ": " + Key() + " has no entry for chapter " +
                                 Text(CurrentSceneSource::Current()));
  return *t;
}

bool BeanChapter::GetMainTaskFinish(GroupKey task) { return RequireTask(task).IsFinish; }
double BeanChapter::GetMainTaskProgress(GroupKey task) { return RequireTask(task).ProgressVal; }
bool BeanChapter::GetMainTaskGetReward(GroupKey task) {
  const ::MainTaskAttr& t = RequireTask(task);
  // A reward counts as collected only while the task is also finished.
  return t.IsFinish && t.IsGetReward;
}

void BeanChapter::SetMainTaskFinish(GroupKey task, bool finished) {
  ::MainTaskAttr& t = RequireTask(task);
  // Repeating the same state returns before the event is sent and before the reward flag is
  // cleared. Otherwise each further call would report the task again and make a collected reward
  // open once more.
  if (t.IsFinish == finished) return;
  const DataTasks* tasks = FindDataTable<DataTasks>();
  OrvMgr::Event_task(Text(task.value), tasks ? tasks->GetTaskKey(task) : std::string());
  t.IsGetReward = false;
  t.IsFinish = finished;
}

void BeanChapter::SetMainTaskGetReward(GroupKey task, bool collected) {
  ::MainTaskAttr& t = RequireTask(task);
  // Collecting is ignored until the task is finished, so the flag cannot be set in advance.
  if (t.IsFinish) t.IsGetReward = collected;
}

void BeanChapter::SetMainTaskProgress(GroupKey task, float progress) { RequireTask(task).ProgressVal = progress; }

// ---------------------------------------------------------------- adventures

std::vector<AdventureAttr>* BeanChapter::GetAllAdventureAttrs() {
  ChapterAttr* c = Current();
  if (!c) {
    engine::Log::info("currentScene = " + Text(CurrentSceneSource::Current()));
    return nullptr;
  }
  // This is the saved list itself, not a copy; AddAdventure and RemoveAdventure change it through
  // this pointer.
  return &c->AdventureAttr;
}

const std::vector<AdventureAttr>* BeanChapter::GetAllAdventureAttrs() const {
  return const_cast<BeanChapter*>(this)->GetAllAdventureAttrs();
}

void BeanChapter::AddAdventure(const ::AdventureAttr& adventure) {
  // Without an entry for the scene the adventure is dropped, and the lookup leaves a log line.
  if (auto* list = GetAllAdventureAttrs()) list->push_back(adventure);
}

void BeanChapter::RemoveAdventure(const ::AdventureAttr& adventure) {
  auto* list = GetAllAdventureAttrs();
  if (!list) return;
  const std::string uuid = adventure.UUID;  // the record given may be one of the list's own
  // Erasing moves later records forward over removed ones, so a UUID read through the parameter
  // could change during the pass. All records with this UUID go; if none has it, the list stays as
  // it is.
  std::erase_if(*list, [&](const ::AdventureAttr& a) { return a.UUID == uuid; });
}

/*
 * Recruits soldiers from a countdown, the tutorial, the battle and the saved text, and keeps them
 * in one static list that the speed bonus and the save walk over. New and loaded soldiers share
 * SpawnCopy, ApplySpeed, NameNext and List; they differ in where position, rank and tree come
 * from. A soldier leaves the list through Unlist, or is counted by ListedGone and swept out by the
 * next Unlist. The list outlives a scene, so onStarted empties it before it loads the saved
 * soldiers.
 */
#include "academy/soldiers/SoldierManager.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "academy/scene/AcademyServices.h"
#include "academy/soldiers/SoldierServices.h"
#include "bridge/NativeBridge.h"
#include "bridge/OrvMgr.h"
#include "core/effects/OpeningAnimMgr.h"
#include "data/buildings/DataPublicity.h"
#include "data/buildings/DataRunes.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "data/records/Beans.h"
#include "data/records/FullSave.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"
#include "engine/presentation/ObjectPool.h"
#include "engine/store/Prefs.h"
#include "engine/values/Format.h"
#include "engine/values/Json.h"
#include "engine/values/JsonTape.h"

namespace {
constexpr int SpeedRune = 2;

engine::GameObject* PointOf(engine::Handle<engine::GameObject> PointsManager::*member) {
  auto* p = PointsManager::instance;
  return p ? (p->*member).get() : nullptr;
}

// Guide1 is the step that runs.
bool IsFirstGuideStepRunning() {
  return GuideServices::IsRunGuide() && GuideServices::CurrGuideStep() == GuideStep::Guide1;
}
}  // namespace

// ---- PointsManager ----

PointsManager::~PointsManager() {
  // Cleared only while it still points here: a newer instance may have taken the pointer in
  // onCreated before this one is destroyed.
  if (instance == this) instance = nullptr;
}
engine::GameObject* PointsManager::PSpawn() { return PointOf(&PointsManager::transSpawnP); }
engine::GameObject* PointsManager::PGuideSpawn() { return PointOf(&PointsManager::transGuideSpawnP); }
engine::GameObject* PointsManager::PLeave() { return PointOf(&PointsManager::transLeaveP); }

// ---- SoldierManager ----

SoldierManager::~SoldierManager() {
  // The writer's lambda holds a bare this, so it is taken off here as well as in onDestroyed; a
  // later full save would otherwise call into a dead object.
  FullSave::RemoveWriter(this);
  if (Instance == this) Instance = nullptr;
}

void SoldierManager::onDestroyed() { FullSave::RemoveWriter(this); }

const engine::MethodTable* SoldierManager::methodTable() const {
  // invoke finds a method by these strings, so the delayed "SpawnGuideSoldier" calls in
  // InitGuideSoldiers depend on the entry keeping its exact spelling.
  static const auto table = engine::MethodTable::of<SoldierManager>({
      {"SpawnGuideSoldier", &SoldierManager::SpawnGuideSoldier},
      {"SpawnFirstGuideSoldier", &SoldierManager::SpawnFirstGuideSoldier},
      {"InitGuideSoldiers", &SoldierManager::InitGuideSoldiers},
  });
  return &table;
}

void SoldierManager::onCreated() { Instance = this; }

void SoldierManager::onStarted() {
  SoldierList.clear();
  goneListed_ = 0;
  createSoldierTimer = 0.1f;
  InitTime();
  // Must come before AddWriter: a full save that ran earlier would write an empty or half-filled
  // list over the soldiers still to be read.
  LoadSoldier();
  // Every full save carries the soldiers, so the store never holds gold from one moment and steps from another.
  FullSave::AddWriter(this, [this] { WriteSoldiers(); });
  ChangeNotify::DataModifyHandleSingle().connect(this, [this](ChangeNotifys kind) {
    // Only the interval changes. The running countdown goes on, so a new rate is felt from the
    // recruit after the next one.
    if (kind == ChangeNotifys::PublicityLv || kind == ChangeNotifys::PublicitySelectType) InitTime();
    if (kind == ChangeNotifys::RunesLvUp) SetAllSoldierSpeed();
  });
}

void SoldierManager::onUpdate() {
  if (OpeningAnimMgr::IsRunOpeningAnim) return;
  if (GuideServices::IsRunGuide() && !GuideServices::IsSpawnSoldier()) return;
  createSoldierTimer -= engine::Time::deltaTime();
  if (createSoldierTimer <= 0) {
    // The countdown restarts from the full interval and drops the overshoot, so a long frame
    // brings one recruit and not several: with an interval of 2 s, a 5 s frame still makes one.
    createSoldierTimer = createSoldierTimerMax;
    CreateSoldier(PointsManager::PSpawn(), SoldierRank::Normal, false, false);
  }
}

void SoldierManager::onFocus(bool hasFocus) {
  if (!hasFocus) SaveData();
}

void SoldierManager::onQuit() { SaveData(); }

// ---- The list ----

void SoldierManager::List(SoldierControl& s) {
  SoldierList.emplace_back(&s);
  s.listed_.on = true;
}

void SoldierManager::Unlist(SoldierControl& s) {
  // One pass drops every dead handle together with s. After two soldiers went without Unlist the
  // count is 2, and the next call removes both and sets it back to 0.
  if (goneListed_ > 0) {
    std::erase_if(SoldierList, [&s](const engine::Handle<PlayerBase>& h) { return !h.alive() || h.get() == &s; });
    goneListed_ = 0;
  } else {
    // No dead handle to sweep: compare handles, which reads no object's life (a burst of leavers would touch
    // every soldier's once per leaver).
    std::erase(SoldierList, engine::Handle<PlayerBase>(&s));
  }
  s.listed_.on = false;
}

void SoldierManager::ListedGone(SoldierControl& s) {
  // A soldier already unlisted, or reported before, counts nothing. The list itself is left alone,
  // so code walking it is not disturbed.
  if (!s.listed_.on) return;
  s.listed_.on = false;
  ++goneListed_;
}

// ---- Speed and interval ----

float SoldierManager::GetSoldierSpeedPlus() const { return float(DataRunes::ChapterBonus(SpeedRune) / 100); }

float SoldierManager::GetSoliderSpeed() const { return soldierMoveSpeedBase * (1 + GetSoldierSpeedPlus()); }

// Movement and animation get the same factor, so the steps keep pace with the ground covered: a
// plus of 0.2 gives 1.3 * 1.2 = 1.56 and a skeleton speed of 1.2. The guide pair replaces both
// values, bonus included, where the caller allows it.
void SoldierManager::ApplySpeed(SoldierControl& s, bool allowGuideSpeed) const {
  if (allowGuideSpeed && IsFirstGuideStepRunning()) {
    s.SetSpeed(GuideMoveSpeed);
    s.SetSkeletonSpeed(GuideTimeScale);
    return;
  }
  const float plus = GetSoldierSpeedPlus();
  s.SetSpeed(soldierMoveSpeedBase * (1 + plus));
  s.SetSkeletonSpeed(1 + plus);
}

void SoldierManager::SetAllSoldierSpeed() {
  // Dead handles give null, which the cast passes on, so they are skipped. Passing false also
  // takes the guide speed away from soldiers made during the first guide step.
  for (auto& h : SoldierList)
    if (auto* s = dynamic_cast<SoldierControl*>(h.get())) ApplySpeed(*s, false);
}

void SoldierManager::InitTime() {
  auto* table = DatasManager::GetUserData<DataPublicity>();
  auto* chapter = DatasManager::GetUserData<BeanChapter>();
  if (!table || !chapter) {
    engine::Log::error("SoldierManager: no recruitment-office table or chapter record; the interval stays " +
                       engine::toText(createSoldierTimerMax));
    return;
  }
  const double r = table->RecruitAddtion(DataPublicity::RecruitOfficeGroup, chapter->GetPublicityLv(),
                                         chapter->GetPublicityAdmissionsLv());
  // A rate of 0 or below would stop recruiting for good or recruit every frame.
  if (!(r > 0)) {
    // Reached for a rate that is no number too: the negated test catches it, while r <= 0 would be
    // false.
    engine::Log::error("SoldierManager: recruiting rate " + engine::toText(r) + " is not above 0; the interval stays " +
                       engine::toText(createSoldierTimerMax));
    return;
  }
  // The rate counts recruits per minute: 30 gives 2 s between two of them, 120 gives 0.5 s.
  createSoldierTimerMax = float(60 / r);
}

int SoldierManager::SoldierIndex() const { return engine::Prefs::current().getInt(SoldierIndexKey, 0); }
void SoldierManager::SetSoldierIndex(int v) { engine::Prefs::current().setInt(SoldierIndexKey, v); }

int SoldierManager::GetSoldierInBattlefieldCount() const {
  auto* battle = SoldierServices::Battle();
  return battle ? battle->SoldierInBattlefieldCount() : 0;
}

// ---- Creating ----

SoldierControl* SoldierManager::SpawnCopy() {
  auto* original = preSoldier.get();
  if (!original) {
    engine::Log::error("SoldierManager: no soldier template");
    return nullptr;
  }
  auto* obj = engine::ObjectPool::shared().spawn(original->gameObject(), gameObject());
  auto* s = obj ? obj->getComponent<SoldierControl>() : nullptr;
  if (!s) engine::Log::error("SoldierManager: the soldier template's copy has no SoldierControl");
  return s;
}

// Loaded soldiers come through here too and get a fresh number, so a name does not identify a
// soldier across restarts.
void SoldierManager::NameNext(SoldierControl& s) {
  // Stored at once: names keep counting across restarts and crashes.
  const int index = SoldierIndex() + 1;
  SetSoldierIndex(index);
  s.gameObject()->setName("tSoldier_" + std::to_string(index));
}

SoldierControl* SoldierManager::CreateSoldier(const engine::GameObject* spawnPos, SoldierRank rank, bool isGuideSoldier,
                                              bool isFight) {
  if (!spawnPos) {
    engine::Log::error("SoldierManager: no spawn point; the soldier starts at the origin");
    return CreateSoldier(engine::Vec3{}, rank, isGuideSoldier, isFight);
  }
  return CreateSoldier(spawnPos->transform().position(), rank, isGuideSoldier, isFight);
}

SoldierControl* SoldierManager::CreateSoldier(engine::Vec3 spawnPos, SoldierRank rank, bool isGuideSoldier,
                                              bool isFight) {
  // The soldier is placed and given its speed before it is activated, then dressed, given a tree,
  // named and listed. A failed copy returns null and uses up no name.
  auto* s = SpawnCopy();
  if (!s) return nullptr;
  s->IsGuideSoldier = isGuideSoldier;
  s->transform().setPosition(spawnPos);
  ApplySpeed(*s, true);
  s->gameObject()->setActive(true);
  s->SetPlayerRank(rank);
  const int r = int(rank);
  // The fight flag wins over the rank. The last branch takes only values outside 0..6, as 0 and 1
  // are handled above it: 7 or -1 falls back to Normal and CheckIn.
  if (isFight) {
    s->SetTreeEnable(SoldierTreeName::Fight);
  } else if (r == 0) {
    s->SetTreeEnable(SoldierTreeName::S1Room1);
  } else if (r == 1) {
    s->SetTreeEnable(SoldierTreeName::S1Room3);
  } else if (r < 2 || r > 6) {
    s->SetPlayerRank(SoldierRank::Normal);
    s->SetTreeEnable(SoldierTreeName::CheckIn);
  }  // ranks 2..6: the caller chooses the tree
  NameNext(*s);
  List(*s);
  return s;
}

// Lifts the guide's hold on onUpdate and brings three soldiers: one now, one after 1 s and one
// after 2 s, with only the first marked as the guide soldier. The full interval set last keeps a
// nearly spent countdown from adding a recruit among them.
void SoldierManager::InitGuideSoldiers() {
  GuideServices::SetSpawnSoldier(true);
  CreateSoldier(PointsManager::PGuideSpawn(), SoldierRank::Normal, true, false);
  invoke("SpawnGuideSoldier", 1);
  invoke("SpawnGuideSoldier", 2);
  createSoldierTimer = createSoldierTimerMax;
}

void SoldierManager::SpawnGuideSoldier() {
  CreateSoldier(PointsManager::PGuideSpawn(), SoldierRank::Normal, false, false);
}

void SoldierManager::SpawnFirstGuideSoldier() {
  CreateSoldier(PointsManager::PGuideSpawn(), SoldierRank::Normal, true, false);
}

void SoldierManager::SpawnGuideFSoldier(SoldierRank rank) {
  auto* battle = SoldierServices::Battle();
  // Tested before DispatchPoint is read. A fighter made here is listed like the others, but
  // WriteSoldierState passes it over while its tree is Fight.
  if (!battle) {
    engine::Log::error("SoldierManager.SpawnGuideFSoldier: no battle to send the fighter to");
    return;
  }
  CreateSoldier(battle->DispatchPoint(), rank, false, true);
}

// ---- Saving and loading ----

bool SoldierManager::CanSaveSoldiers() const {
  const bool skip = NativeBridge::Instance && NativeBridge::Instance->isSkipGuide;
  return skip || engine::Prefs::current().getInt(Guide1Key, 0) == 1;
}

bool SoldierManager::WriteSoldiers() {
  if (!CanSaveSoldiers()) return false;
  engine::Prefs::current().setFloat(CreateSoldierTimerKey, createSoldierTimer);
  WriteSoldierState();
  return true;
}

void SoldierManager::SaveData() {
  const bool soldiers = CanSaveSoldiers();
  if (auto* data = DatasManager::Instance; data && data->BeanEntity()) {
    // The full save runs WriteSoldiers with every record and commits once.
    data->SaveBeanEntity();
  } else if (WriteSoldiers()) {
    engine::Prefs::current().save();
  }
  if (!soldiers) return;
  OrvMgr::Evnet_UserSet(UserSet::last_coin, DatasManager::PlayerGold());
  OrvMgr::Evnet_UserSet(UserSet::last_rank, DatasManager::PlayerHonor());
}

// Asks no CanSaveSoldiers and leaves the stored recruit timer alone, so the caller has to decide
// whether the tutorial allows a write.
void SoldierManager::SaveSoldier() {
  WriteSoldierState();
  engine::Prefs::current().save();
}

void SoldierManager::WriteSoldierState() {
  std::vector<SoldierSaveState> states;
  // The text is replaced as a whole, so whoever is passed over here (gone, being destroyed,
  // fighting, or giving no state) is absent after the next load.
  for (auto& h : SoldierList) {
    auto* p = h.get();
    if (!p || p->gameObject()->isDestroying() || p->CurrentTree == SoldierTreeName::Fight) continue;
    if (auto s = p->GetSoldierSaveState()) states.push_back(*s);
  }
  engine::Prefs::current().setString(SoldierStateKey, engine::json::write(states));
}

void SoldierManager::LoadSoldier() {
  auto& prefs = engine::Prefs::current();
  createSoldierTimer = prefs.getFloat(CreateSoldierTimerKey, 0.1f);
  // A timer that is no number would never run out, and no recruit would ever come.
  if (auto it = prefs.entries().find(CreateSoldierTimerKey);
      it != prefs.entries().end() &&
      !(std::holds_alternative<float>(it->second) && std::isfinite(createSoldierTimer))) {
    BeanStore::KeepAside(CreateSoldierTimerKey, it->second, "it holds no finite number of seconds",
                         "the next recruit comes at once");
    createSoldierTimer = 0.1f;
    prefs.setFloat(CreateSoldierTimerKey, createSoldierTimer);
  }
  // The count outlives the scene; what a scene loaded earlier in this process counted is gone with it.
  if (auto* rooms = SoldierServices::Rooms()) rooms->ResetInDressingTreeCount();
  const std::string text = BeanStore::StoredText(SoldierStateKey, "no soldier is loaded").value_or("");
  if (text.empty()) return;
  // Read from a flat tape, not a tree of values: this is the largest stored text, read while the scene loads.
  engine::json::Tape tape;
  if (!tape.parse(text)) {
    engine::Log::error("SoldierManager: \"SoldierState\" is not readable, no soldier loaded: " + tape.error());
    // Kept aside: the next save would otherwise overwrite it.
    BeanStore::MoveAside(SoldierStateKey, text, "not readable");
    return;
  }
  const auto list = tape.root();
  if (!list.isArray()) {
    engine::Log::error("SoldierManager: \"SoldierState\" is not a list, no soldier loaded");
    BeanStore::MoveAside(SoldierStateKey, text, "not a list");
    return;
  }
  // Record by record: one unreadable entry costs that soldier only, and its text is kept aside, since the next
  // save writes the list without it.
  nlohmann::json damaged = nlohmann::json::array();
  std::string firstFault;
  std::size_t i = 0;
  for (const auto element : list.elements()) {
    // The index counts skipped entries too, so it matches the stored list: the third element is
    // SoldierState[2] whatever became of the first two.
    const std::string where = "SoldierState[" + std::to_string(i++) + "]";
    SoldierSaveState state;
    try {
      state = engine::json::read<SoldierSaveState>(element, where);
    } catch (const std::exception& e) {
      engine::Log::error(std::string("SoldierManager: skipped a saved soldier: ") + e.what());
      if (firstFault.empty()) firstFault = e.what();
      damaged.push_back(element.toJson());
      continue;
    }
    // A fault with resumable still true only loses something: the entry is kept aside and the
    // soldier is loaded all the same.
    bool resumable = true;
    if (auto fault = SoldierControl::SaveStateFault(state, &resumable); !fault.empty()) {
      if (firstFault.empty()) firstFault = where + ": " + fault;
      damaged.push_back(element.toJson());
      if (!resumable) {
        engine::Log::error("SoldierManager: skipped a saved soldier: " + where + ": " + fault);
        continue;
      }
    }
    auto* s = SpawnCopy();
    // break and not return, so the damaged entries gathered so far still reach KeepAside below.
    if (!s) break;
    s->LoadSoldierSave(state);
    s->gameObject()->setActive(true);
    ApplySpeed(*s, false);
    NameNext(*s);
    List(*s);
    // Counts up from the reset above, one for each soldier loaded into that tree: three of them
    // leave the count at 3.
    if (state.treeState == int(SoldierTreeName::DressingRoom))
      if (auto* rooms = SoldierServices::Rooms()) rooms->AddInDressingTreeCount(1);
  }
  if (!damaged.empty())
    BeanStore::KeepAside(SoldierStateKey, damaged.dump(),
                         std::to_string(damaged.size()) +
                             (damaged.size() == 1 ? " damaged entry" : " damaged entries") +
                             ", the first: " + firstFault,
                         "the other soldiers are loaded");
}

/*
 * Keeps the map's adventure spots in step with the open adventures of the chapter record. At start
 * a spot is spawned for the saved adventures; later ones come from a timer, which lowers the
 * chapter's count, saves and spawns. A spot holds a copy of its record, and the UUID ties the two
 * together: the fight finds the record by it, pays, removes the record and destroys the spot,
 * which then takes itself off the manager's list.
 */
#include "battle/AdventureMgr.h"

#include <algorithm>

#include "academy/build/BuildMgr.h"
#include "battle/Figures.h"
#include "bridge/OrvMgr.h"
#include "core/windows/Openers.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanSolider.h"
#include "data/tables/DataAdventure.h"
#include "data/tables/Datas.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"
#include "engine/values/Format.h"
#include "engine/values/Random.h"

namespace {

BeanChapter* Chapter() { return DatasManager::GetUserData<BeanChapter>(); }

double CombatPower() { return Figures::CombatPower(); }

}  // namespace

void AdventureItemControl::SetData(AdventureMgr& manager, const AdventureAttr& attr) {
  _adventureMgr = &manager;
  _attr = attr;
  // Groups count from 1 and the lists from 0: group 2 shows items[1] and moves the flag to pos[1].
  // A group beyond pos leaves the flag where it is, and one that matches no item hides every
  // figure.
  const int k = attr.AdvMonsterGroup - 1;
  if (k >= 0 && k < int(pos.size()))
    if (auto* f = flag.get(); f && pos[k]) f->transform().setLocalPosition(pos[k]->transform().localPosition());
  for (int i = 0; i < int(items.size()); ++i)
    if (auto* item = items[i].get()) item->setActive(i == k);
  gameObject()->setActive(true);
  RefreshState();
  // Combat power can change while the spot stands, so the flag is compared again at each signal of
  // the build manager's timer.
  BuildMgr::ActionTimerRefreshForSecond().connect(this, [this] { RefreshState(); });
}

void AdventureItemControl::RefreshState() {
  if (auto* f = flag.get()) f->setActive(_attr.MonsterPower <= CombatPower());
}

void AdventureItemControl::onTap() {
  if (BuildMgr::IsCantClick()) return;
  OpenAdventure({_attr, engine::Handle<engine::GameObject>(gameObject())});
  GameServices::PlayEffect("ui_button_basic");
}

void AdventureItemControl::onDestroyed() {
  if (auto* m = _adventureMgr.get()) m->Forget(this);
}

void AdventureMgr::onCreated() { Instance = this; }

void AdventureMgr::onDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void AdventureMgr::onStarted() {
  _refreshTimeMax = RequireDataTable<DataAdventure>().GetAdventureRefreshTime();
  if (auto* chapter = Chapter())
    if (auto* open = chapter->GetAllAdventureAttrs())
      for (const auto& a : *open) SpawnItem(a);
}

void AdventureMgr::onUpdate() {
  auto* chapter = Chapter();
  auto* open = chapter ? chapter->GetAllAdventureAttrs() : nullptr;
  // Time spent with a full map does not count towards the next adventure.
  if (open && int(open->size()) >= MaxOpen) return;
  _timer += engine::Time::deltaTime();
  if (_timer >= float(_refreshTimeMax)) {
    // Reset before the attempt, so a refused creation is tried again a full interval later and not
    // on the next frame.
    _timer = 0;
    CreateAdventure();
  }
}

// Records count points from 1, the result counts from 0: with four points and adventures open at 1
// and 3, the draw is between indexes 1 and 3. Empty when no point is free.
std::optional<int> AdventureMgr::FreePoint() const {
  auto* chapter = Chapter();
  auto* open = chapter ? chapter->GetAllAdventureAttrs() : nullptr;
  // Drawn among the free points only: a search that redraws until it hits a free one never ends once none is.
  std::vector<int> free;
  for (int i = 0; i < int(pointList.size()); ++i)
    if (!open ||
        std::none_of(open->begin(), open->end(), [i](const AdventureAttr& a) { return a.pointIndex == i + 1; }))
      free.push_back(i);
  if (free.empty()) return std::nullopt;
  return free[std::size_t(engine::Random::shared().range(0, int(free.size())))];
}

void AdventureMgr::CreateAdventure() {
  auto* chapter = Chapter();
  auto* soldiers = DatasManager::GetUserData<BeanSolider>();
  if (!chapter || !soldiers || !soldiers->GetSoliderIsUnlock(1) || chapter->ChapterAdventureCount() <= 0) return;
  const auto index = FreePoint();
  if (!index) return;
  // The count is lowered only after the record has been made, so an exception from the table costs
  // nothing of the budget; it is logged and the timer goes on.
  try {
    const AdventureAttr made =
        RequireDataTable<DataAdventure>().GetAdventure(AdventureType::Strong, CombatPower(), *index + 1, *chapter);
    chapter->SetChapterAdventureCount(chapter->ChapterAdventureCount() - 1);
    Figures::SaveGame();
    SpawnItem(made);
  } catch (const std::exception& e) {
    engine::Log::error(std::string("adventure not created: ") + e.what());
  }
}

void AdventureMgr::SpawnItem(const AdventureAttr& attr) {
  // The range test comes before the index: pointIndex 1 is pointList[0], so 0 would read before
  // the list.
  if (!preItem || attr.pointIndex < 1 || attr.pointIndex > int(pointList.size())) return;
  auto* point = pointList[attr.pointIndex - 1].get();
  auto* item = preItem(*gameObject());
  if (!item) return;
  if (point) item->transform().setLocalPosition(point->transform().localPosition());
  item->SetData(*this, attr);
  itemList.emplace_back(item);
}

void AdventureMgr::Forget(const AdventureItemControl* item) {
  // Handles whose spot is already gone are dropped along with the given one.
  std::erase_if(itemList, [item](const auto& h) { return !h || h.get() == item; });
}

std::pair<int, double> AdventureMgr::RewardOf(const AdventureAttr& attr) {
  // RewardNum 200 at an income of 1500 pays 200 / 100 * 1500 = 3000 gold. The other types pay
  // RewardNum as it stands.
  if (attr.RewardType == 0) return {0, attr.RewardNum / 100 * Figures::Income()};
  return {attr.RewardType, attr.RewardNum};
}

bool AdventureMgr::Fight(const std::string& uuid) {
  auto* chapter = Chapter();
  auto* open = chapter ? chapter->GetAllAdventureAttrs() : nullptr;
  if (!open) return false;
  auto it = std::find_if(open->begin(), open->end(), [&](const AdventureAttr& a) { return a.UUID == uuid; });
  // Compared again here, since the power may have changed after the window was filled. Equal power
  // is enough to win.
  if (it == open->end() || it->MonsterPower > CombatPower()) return false;
  const AdventureAttr attr = *it;
  const auto [type, amount] = RewardOf(attr);
  // The balance is raised by the full amount, while the flying icon gets it cut to a whole number.
  // An unknown type pays nothing, yet the adventure is still removed.
  switch (type) {
    case 0:
      DatasManager::SetPlayerGold(DatasManager::PlayerGold() + amount);
      GameServices::PlayEffect("getcoins");
      OrvMgr::Event_coin_get(ResType::adventure, amount, AdsPage::None);
      GameServices::FlyIcon(IconType::Coin, engine::truncateToInt32(amount));
      break;
    case 1:
      DatasManager::SetPlayerGems(DatasManager::PlayerGems() + amount);
      OrvMgr::Event_gem_get(ResType::adventure, amount, AdsPage::None);
      GameServices::FlyIcon(IconType::Gem, engine::truncateToInt32(amount));
      break;
    case 2:
      DatasManager::SetPlayerSoliderSoul(DatasManager::PlayerSoliderSoul() + amount);
      OrvMgr::Event_essence_get(ResType::adventure, amount);
      GameServices::FlyIcon(IconType::Soul, engine::truncateToInt32(amount));
      break;
    case 3:
      DatasManager::SetPlayerRunes(DatasManager::PlayerRunes() + amount);
      OrvMgr::Event_rune_get(ResType::adventure, amount);
      GameServices::FlyIcon(IconType::Rune, engine::truncateToInt32(amount));
      break;
    default:
      break;
  }
  // `uuid` may be the removed record's own text: the copy names the spot from here on.
  chapter->RemoveAdventure(attr);
  // Saved after both the payment and the removal, so this save holds the two together.
  Figures::SaveGame();
  if (auto* mgr = Instance)
    for (auto& h : mgr->itemList)
      if (auto* item = h.get(); item && item->Attr().UUID == attr.UUID) engine::destroy(item->gameObject());
  return true;
}

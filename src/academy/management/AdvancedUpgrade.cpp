/*
 * Prices and applies one level step of a hall's model, with the model id choosing the kind and the
 * kind choosing which of the hall's three stored values is read and written. Level, TopLevel and
 * Price look up the record and the table on each call, so an object can be kept across purchases
 * and still answer for the current state. Validate rests on Price, and Apply runs Validate before
 * it touches the gold or the record.
 */
#include "academy/management/AdvancedUpgrade.h"

#include <algorithm>

#include "bridge/OrvMgr.h"
#include "core/services/GuideServices.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"

AdvancedKind AdvancedKindOfModel(int modelId) {
  switch (modelId) {
    case 1:
    case 4:
      return AdvancedKind::Exp;
    case 2:
    case 5:
      return AdvancedKind::Time;
    case 3:
    case 6:
      return AdvancedKind::Places;
    default:
      return AdvancedKind::None;
  }
}

int AdvancedUpgrade::Level() const {
  auto& chapter = *DatasManager::GetUserData<BeanChapter>();
  switch (Kind()) {
    case AdvancedKind::Exp:
      return chapter.GetAdvancedBuilderExpLv(hall_);
    case AdvancedKind::Time:
      return chapter.GetAdvancedBuilderTimeLv(hall_);
    case AdvancedKind::Places:
      return chapter.GetAdvancedBuilderSeatNumber(hall_);
    case AdvancedKind::None:
      break;
  }
  return 0;
}

int AdvancedUpgrade::TopLevel() const {
  const auto& builder = *DatasManager::GetUserData<DataBuilder>();
  const int prices = int(builder.GetAdvancedModelLvUpCost(model_).size());
  // The smaller bound wins: a table maximum of 10 with 5 prices stops at level 6, since no price
  // leads further.
  return std::min(builder.GetAdvancedModelMaxLv(model_), prices + 1);
}

std::optional<double> AdvancedUpgrade::Price() const {
  if (Kind() == AdvancedKind::None || AtTop()) return std::nullopt;
  const int level = Level();
  // Level 0 has no entry in the price list; level - 1 would wrap to a huge index.
  if (level < 1) return std::nullopt;
  // The list starts at the step from level 1, so level 3 reads entry 2, the price of 3 -> 4. The
  // AtTop check above keeps the index inside the list.
  return DatasManager::GetUserData<DataBuilder>()->GetAdvancedModelLvUpCost(model_)[std::size_t(level - 1)];
}

bool AdvancedUpgrade::FreeInGuide() const { return Kind() == AdvancedKind::Time && GuideServices::IsRunGuide(); }

Refusal AdvancedUpgrade::Validate() const {
  const auto price = Price();
  // An empty price stands for a model of no kind, a hall at its top and a level below 1 alike.
  if (!price) return Refusal::NotOffered;
  if (!FreeInGuide() && *price > DatasManager::PlayerGold()) return Refusal::Gold;
  return Refusal::None;
}

Refusal AdvancedUpgrade::Apply(ChangedGroups* changes) const {
  if (Refusal why = Validate(); why != Refusal::None) return why;
  // Price and level are read before anything is written, because both follow the stored level:
  // after the switch below, Price would already name the next step. Validate has passed, so the
  // optional holds a value.
  const double price = *Price();
  const int level = Level();
  if (Kind() == AdvancedKind::Time) GuideServices::SendEvent("ClickAdvancedUpgrade");
  // A free guide upgrade skips the payment and the spending report together, but the level is
  // still raised below.
  if (!FreeInGuide()) {
    DatasManager::SetPlayerGold(DatasManager::PlayerGold() - price);
    OrvMgr::Event_coin_use(ResType::advanced_upgrade, price, hall_);
  }
  auto& chapter = *DatasManager::GetUserData<BeanChapter>();
  switch (Kind()) {
    case AdvancedKind::Exp:
      chapter.SetAdvancedBuilderExpLv(hall_, level + 1);
      break;
    case AdvancedKind::Time:
      chapter.SetAdvancedBuilderTimeLv(hall_, level + 1);
      break;
    case AdvancedKind::Places:
      chapter.SetAdvancedBuilderSeatNumber(hall_, level + 1);
      if (changes) changes->Add(hall_);
      break;
    case AdvancedKind::None:
      break;
  }
  return Refusal::None;
}

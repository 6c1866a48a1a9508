/*
 * Shows a building's facilities as a grid of tiles with a card for the selected one, and buys that
 * facility's next level. Create comes first and SetData follows with a building: it makes the
 * tiles if there are none, draws them, and lets Select fill the card. BuildID and SelectFacilityID
 * are the state that the card, the balance refresh and the purchase share. Level and price are
 * asked from a fresh FacilityLevelUp at each draw, so none are kept between draws. An accepted
 * purchase goes back through SetData before the outside is told of it.
 */
#include "screens/rooms/FacilityPanel.h"

#include <algorithm>

#include "academy/actions/FacilityPurchases.h"
#include "core/services/GuideServices.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataFacility.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "engine/values/Format.h"
#include "kit/View.h"
#include "kit/WidgetTree.h"

namespace {
BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
const DataBuilder& Tables() { return *DatasManager::GetUserData<DataBuilder>(); }
const DataFacility& Facilities() { return *DatasManager::GetUserData<DataFacility>(); }
std::string Text(std::string_view key) { return ResourcesManager::Text(key); }
std::string Short(double v) { return Utils::BigNumberToString(engine::truncateToInt64(v)); }

using View::SetActive;
using View::SetText;

bool Affordable(const FacilityLevelUp& buy) {
  // An exact match of honor and gold is enough. Tiles and card button share this test, so apart
  // from the guide step they agree.
  return buy.NextHonorNeed() <= DatasManager::PlayerHonor() && buy.NextPrice().amount <= DatasManager::PlayerGold();
}
}  // namespace

std::string FacilityPanel::ItemPath(int k) { return Layout::Under(Path::Content, "Item_" + std::to_string(k)); }

FacilityPanel* FacilityPanel::Create(engine::GameObject& parent, std::string_view name, FacilityPanelKind kind) {
  auto* root = WidgetTree::Column(std::string(name), &parent, {968, 520}, 8);
  auto* panel = Layout::Build(*root, Table());
  // The facilities in rows of as many as fit the width; the panel grows with the rows.
  auto* content = panel->Content.get();
  // The table makes Content a plain Node, not a Column, so the grid is the layout group that
  // arranges the tiles.
  auto* grid = content->addComponent<engine::GridLayoutGroup>();
  grid->cellSize = {200, 240};
  grid->spacing = {8, 8};
  content->addComponent<engine::ContentSizeFitter>();
  root->addComponent<engine::ContentSizeFitter>();
  // Kind has to be set before the first SetData, because the icon name, the tile's facility and
  // the tavern lock all depend on it.
  panel->Kind = kind;
  panel->FloatInComeTemplate = FloatInCome::BuildTemplate(*root);
  View::Bind(panel->ItemLvUpBtn, panel, &FacilityPanel::OnItemLvUp);
  return panel;
}

// A dormitory's facility steps its picture with the level (suffix 0 for levels 0 and 1, then 1 and 2).
std::string FacilityPanel::IconOf(int facility) const {
  const std::string& icon = Facilities().GetFailityIconName(facility);
  if (Kind != FacilityPanelKind::Dormitory) return icon;
  // The suffix has no upper limit here: level 4 would ask for suffix 3, so a picture is needed for
  // each level a dormitory facility can reach.
  return icon + std::to_string(std::max(Chapter().GetFacilityLevel(facility) - 1, 0));
}

void FacilityPanel::SetData(int buildID) {
  BuildID = buildID;
  // A building without facilities gives an empty list. No tile is made then, and the next call
  // tries again.
  const auto ids = Tables().BuilderHasFacility(buildID).value_or(std::vector<int>{});
  // Tiles are made once, so the first building with facilities fixes their number for this panel.
  // Later calls reuse them.
  if (Items.empty()) {
    for (int k = 0; k < int(ids.size()); ++k) {
      auto* obj = WidgetTree::Column("Item_" + std::to_string(k), Content.get(), {200, 240}, 4);
      auto* item = Layout::Build(*obj, FacilityItem::Table());
      item->Index = k;
      item->FacilityGroup = ids[std::size_t(k)];
      // The handler keeps the position, not the facility, because a dormitory tile changes its
      // facility with the building.
      View::BindWith(item->SelfBtn, this, [k](FacilityPanel& p) { p.Select(k); });
      Items.emplace_back(item);
    }
  }
  for (auto& h : Items) {
    auto* item = h.get();
    if (!item) continue;
    item->BuildID = buildID;
    // A dormitory's row follows the building shown; the hall's and the tavern's keep the facility they were made
    // for (one of each per chapter).
    if (Kind == FacilityPanelKind::Dormitory && item->Index < int(ids.size()))
      item->FacilityGroup = ids[std::size_t(item->Index)];
    DrawItem(*item);
  }
  // Comes after the loop because it copies the tile's facility into SelectFacilityID. Run earlier,
  // it would take the facility of the building shown before. The chosen position carries over from
  // one building to the next.
  Select(SelectIdx);
  SetText(InComeNum, Short(FacilityIncome(buildID)));
}

void FacilityPanel::DrawItem(FacilityItem& item) {
  FacilityLevelUp buy(BuildID, item.FacilityGroup);
  const int level = buy.Level();
  const bool offered = buy.IsOffered();
  const bool affordable = Affordable(buy);
  if (auto* icon = item.Icon.get()) icon->sprite = IconOf(item.FacilityGroup);
  // For a top level of 3: level 0, if offered, shows plugGo when affordable and notEnough when
  // not; level 2 shows its number, with LvUpGo when affordable; level 3 swaps the number for
  // MaxLvUp.
  const bool top = level >= buy.TopLevel();
  SetText(item.LvNumber, std::to_string(level));
  SetActive(item.LvNumber, !top);
  SetActive(item.MaxLvUp, top);
  SetActive(item.LvUpGo, level > 0 && !top && affordable);
  SetActive(item.plugGo, level == 0 && offered && affordable);
  SetActive(item.notEnough, level == 0 && offered && !affordable);
  SetActive(item.levelBg, level > 0);
  // The first locked facility after an unlocked one shows its unlock view (grey, with the plus); the ones after
  // it show nothing and take no taps.
  const bool bagLocked = Kind == FacilityPanelKind::Tavern && item.Index >= FacilityLevelUp::TavernBagSize &&
                         !Chapter().GetPlayerTavernBagExpand();
  // The lock concerns tavern places from TavernBagSize on, until GetPlayerTavernBagExpand is true.
  // It is set apart from the views below, which follow level and offer alone.
  SetActive(item.imgLock, bagLocked);
  SetActive(item.viewUnlock, level > 0 || offered);
  SetActive(item.viewPlus, level == 0 && offered);
  if (auto* b = item.SelfBtn.get()) b->interactable = level > 0 || offered;
}

void FacilityPanel::Select(int k) {
  // The loop visits all tiles instead of stopping at the match, so that the old selection mark is
  // cleared too.
  FacilityItem* chosen = nullptr;
  for (auto& h : Items)
    if (auto* item = h.get()) {
      item->isSelected = item->Index == k;
      SetActive(item->SelectImg, item->isSelected);
      if (item->isSelected) chosen = item;
    }
  // If no tile has this index, the card and the remembered selection stay as they were.
  if (!chosen) return;
  SelectIdx = k;
  // Stored before DrawCard, which takes the facility from this field.
  SelectFacilityID = chosen->FacilityGroup;
  DrawCard();
}

void FacilityPanel::DrawCard() {
  const int f = SelectFacilityID;
  FacilityLevelUp buy(BuildID, f);
  const int level = buy.Level(), top = buy.TopLevel();
  const double need = buy.NextHonorNeed(), cost = buy.NextPrice().amount;
  if (auto* icon = ItemIcon.get()) icon->sprite = IconOf(f);
  SetText(ItemTitleTxt, Text(Facilities().GetFacilityName(f)));
  SetText(ItemDescTxt, Text(Facilities().GetFacilityDesc(f)));
  SetText(CostNumTxt, Short(cost));
  SetText(NeedHonor, engine::format("{0}", need));
  SetActive(NeedHonorGo, level < top);
  SetActive(FinishGo, level >= top);
  SetActive(ItemLvUpBtn, level < top);
  // Colours the button, and redraws the tiles as well, so each selection also brings them up to
  // date.
  RefreshOnBalance();
  SetText(ButtonTitle, Text(level < 1 ? "key_128" : "key_10"));
  // The card's income: the next level's gain alone, the sum so far with the next gain in green, or the sum.
  const auto incomes = Facilities().GetFacilityInCome(f);
  // With incomes of 10, 20 and 30: level 0 shows +10; level 1 shows 10 with +20 in green; level 3
  // as the top shows +60. A facility with no incomes falls through to the last case and shows +0.
  double sum = 0;
  for (int i = 0; i < level && i < int(incomes.size()); ++i) sum += incomes[std::size_t(i)];
  std::string text;
  if (level == 0 && !incomes.empty())
    text = engine::format("+{0}", incomes[0]);
  else if (level < top && level < int(incomes.size()))
    text = engine::format("{0} <color=#54B231>+{1}</color>", sum, incomes[std::size_t(level)]);
  else
    text = engine::format("+{0}", sum);
  SetText(ItemInComeText, text);
}

void FacilityPanel::RefreshOnBalance() {
  FacilityLevelUp buy(BuildID, SelectFacilityID);
  // In a guide step the tavern's level-ups are free: its button is never grey there.
  const bool free = Kind == FacilityPanelKind::Tavern && GuideServices::IsRunGuide();
  // The guide exception reaches this button alone. The tiles below are still drawn by what the
  // player can afford.
  if (auto* b = ItemLvUpBtn.get()) b->SetSpriteUnGray(free || Affordable(buy));
  for (auto& h : Items)
    if (auto* item = h.get()) DrawItem(*item);
}

void FacilityPanel::OnItemLvUp() {
  FacilityLevelUp buy(BuildID, SelectFacilityID);
  if (RunPurchase(buy) != PurchaseRefusal::None) return;
  // The panel is redrawn first, so the Flushed callback runs when tiles, card and income total
  // already show the new level. Both the callback and the change list are optional.
  SetData(BuildID);
  if (Flushed) Flushed();
  if (Changes) Changes->Add(buy.ChangedGroup());
  // The gain is asked from the object that made the purchase, so it has to live until this line.
  if (auto* t = FloatInComeTemplate.get()) FloatInCome::Show(*t, *gameObject(), buy.Gain());
}

const std::vector<Layout::Entry<FacilityItem>>& FacilityItem::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using I = FacilityItem;
  // The static table is built on the first call and shared by all tiles.
  static const std::vector<Layout::Entry<I>> table = {
      {Path::SelfBtn, Button, {160, 160}, 8, &To<&I::SelfBtn>},
      {Path::Icon, Picture, {96, 96}, 8, &To<&I::Icon>},
      {"SelfBtn/levelBg", Picture, {60, 30}, 8, &To<&I::levelBg>, Layout::Loose},
      {Path::LvNumber, Label, {60, 30}, 8, &To<&I::LvNumber>},
      {Path::MaxLvUp, Picture, {60, 30}, 8, &To<&I::MaxLvUp>},
      {Path::LvUpGo, Picture, {30, 30}, 8, &To<&I::LvUpGo>, Layout::Loose},
      {Path::plugGo, Picture, {30, 30}, 8, &To<&I::plugGo>, Layout::Loose},
      {Path::notEnough, Picture, {30, 30}, 8, &To<&I::notEnough>, Layout::Loose},
      {Path::SelectImg, Picture, {170, 170}, 8, &To<&I::SelectImg>, Layout::Loose},
      {Path::viewUnlock, Node, {160, 160}, 8, &To<&I::viewUnlock>, Layout::Loose},
      {Path::viewPlus, Picture, {40, 40}, 8, &To<&I::viewPlus>},
      {Path::imgLock, Picture, {40, 40}, 8, &To<&I::imgLock>, Layout::Loose},
  };
  return table;
}

const std::vector<Layout::Entry<FacilityPanel>>& FacilityPanel::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using P = FacilityPanel;
  // Content is left empty here; its tiles come from SetData, since their number depends on the
  // building.
  static const std::vector<Layout::Entry<P>> table = {
      {Path::Content, Node, {968, 240}, 8, &To<&P::Content>},
      {"Card", Column, {968, 220}, 4},
      {Path::ItemIcon, Picture, {96, 96}, 8, &To<&P::ItemIcon>},
      {Path::ItemTitleTxt, Label, {400, 40}, 8, &To<&P::ItemTitleTxt>},
      {Path::ItemDescTxt, Label, {600, 40}, 8, &To<&P::ItemDescTxt>},
      {Path::ItemInComeText, Label, {400, 40}, 8, &To<&P::ItemInComeText>},
      {Path::NeedHonorGo, Row, {300, 40}, 8, &To<&P::NeedHonorGo>},
      {Path::NeedHonor, Label, {120, 40}, 8, &To<&P::NeedHonor>},
      {Path::ItemLvUpBtn, Button, {240, 80}, 8, &To<&P::ItemLvUpBtn>},
      {Path::ButtonTitle, Label, {200, 30}, 8, &To<&P::ButtonTitle>},
      {Path::CostNumTxt, Label, {200, 30}, 8, &To<&P::CostNumTxt>},
      {Path::FinishGo, Picture, {120, 60}, 8, &To<&P::FinishGo>},
      {Path::InComeNum, Label, {300, 40}, 8, &To<&P::InComeNum>},
  };
  return table;
}

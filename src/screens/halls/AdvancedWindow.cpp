/*
 * Shows a building's upgrades and sells them. Refresh redraws the whole window for BuildID: one of
 * two panels, chosen by whether the building is 26, then the upgrade rows and the queue. A click
 * on a row buys through AdvancedUpgrade and collects the changed groups in the shared BuildGroups,
 * which OnBeforeHide sends when the window closes. Once the window is shown, QueueRoutine keeps
 * redrawing the queue. Upgrade rows, soldier cards and the rows of the about panel are made once
 * and then reused with new data.
 */
#include "screens/halls/AdvancedWindow.h"

#include <algorithm>

#include "academy/build/BuildMgr.h"
#include "academy/management/AdvancedUpgrade.h"
#include "academy/rooms/RoomBase.h"
#include "core/services/HudServices.h"
#include "core/texts/ResourcesManager.h"
#include "core/texts/SpriteType.h"
#include "core/util/Utils.h"
#include "core/windows/WindowNames.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanSolider.h"
#include "data/tables/DataSolider.h"
#include "engine/values/Format.h"
#include "kit/View.h"
#include "kit/WidgetTree.h"

namespace {

// These accessors dereference at once, so the four data objects must be registered with
// DatasManager before the window is opened.
BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
const DataBuilder& Tables() { return *DatasManager::GetUserData<DataBuilder>(); }
const DataSolider& SoldierTable() { return *DatasManager::GetUserData<DataSolider>(); }
BeanSolider& Soldiers() { return *DatasManager::GetUserData<BeanSolider>(); }
std::string Text(std::string_view key) { return ResourcesManager::Text(key); }

using View::SetActive;
using View::SetFill;
using View::SetText;

// Turns table cells into group numbers, keeping order and duplicates. Empty cells are skipped
// because std::stoi throws on them: {"2", "", "5"} gives {2, 5}. A cell that does not start with a
// number still throws.
std::vector<int> Groups(const std::vector<std::string>& cells) {
  std::vector<int> out;
  for (const auto& c : cells)
    if (!c.empty()) out.push_back(std::stoi(c));
  return out;
}

}  // namespace

// ---------------------------------------------------------------- upgrade row

void AdvancedItem::SetData(int index, int buildID) {
  // Index is the upgrade model's number, not the row's place in the list. RefreshItems passes
  // models[j] here, and OnLvUpClick later buys with the same pair of Index and BuildID.
  Index = index;
  BuildID = buildID;
  const auto& t = Tables();
  if (auto* i = Icon.get()) i->sprite = t.GetAdvancedModelIcon(Index);
  SetText(TitleTxt, Text(t.GetAdvancedModelName(Index)));
  SetText(DescTxt, Text(t.GetAdvancedModelDescription(Index)));
  const AdvancedUpgrade upgrade(BuildID, Index);
  const int level = upgrade.Level();
  switch (t.GetAdvancedModelType(Index)) {
    case AdvanceModelType::PEOPLENUMBER:
      SetText(FuncTxt, std::to_string(level));
      break;
    case AdvanceModelType::USETIME:
      // The time is asked for the building as a whole, while the other two cases work from this
      // upgrade's level.
      SetText(FuncTxt, engine::format("{0}s", DatasManager::GetAdvanceTime(BuildID)));
      break;
    case AdvanceModelType::ADDEXP:
      SetText(FuncTxt, "exp+" + std::to_string(t.GetAdvanceModelExp(Index, level)));
      break;
    // Any other type leaves here with only icon, title and description set; value, price and
    // button keep their former state. A new type therefore needs its own case above.
    default:
      return;
  }
  // An empty price means there is nothing left to buy, so the finish mark takes the button's
  // place. A price of 0 is still a price and keeps the button.
  const auto price = upgrade.Price();
  SetActive(Finish, !price);
  SetActive(LvUpBtn, bool(price));
  if (!price) return;
  // The label is made from the price cut to a whole number, while the gold is compared with the
  // full price. At 1500.9 the label is built from 1500, yet 1500 gold is not enough.
  SetText(NeedCoin, Utils::BigNumberToString(engine::truncateToInt64(*price)));
  if (auto* b = LvUpBtn.get()) b->SetSpriteUnGray(DatasManager::PlayerGold() >= *price);
}

void AdvancedItem::OnLvUpClick() {
  // The pointing finger goes away on the first click, whether or not the purchase succeeds.
  SetActive(taskFinger, false);
  ChangedGroups changes;
  // Apply makes the purchase and reports the groups it changed. A shortage of gold gets a tip, any
  // other refusal ends silently, and in both cases nothing is collected, played or redrawn.
  const Refusal why = AdvancedUpgrade(BuildID, Index).Apply(&changes);
  if (why == Refusal::Gold) HudServices::ShowGameTips(InfoIconEnum::COINS);
  if (why != Refusal::None) return;
  // The groups are only gathered here; the notice goes out from OnBeforeHide, so several purchases
  // in one visit are reported together.
  for (int g : changes.groups) AdvancedWindow::BuildGroups.Add(g);
  GameServices::PlayEffect("ui_level_up");
  // Level and price have moved on, so this row is drawn again. The other rows are left as they
  // are.
  SetData(Index, BuildID);
}

// ---------------------------------------------------------------- soldier card of the second hall

void AdvancedSoliderItem::Refresh() {
  const double rate = DatasManager::GetSoliderAdvanceRate(SoliderGroup);
  // Both conditions are needed: a hall that is built but has a rate of 0 still shows the locked
  // side.
  const bool open = Chapter().GetBuilderHasBuilded(StaticBuildID) && rate > 0;
  SetActive(LockGo, !open);
  SetActive(UnlockGo, open);
  const bool unlocked = Soldiers().GetSoliderIsUnlock(SoliderGroup);
  // A locked type shows level 0 without asking the record for its level.
  SetText(UnLockLevel, std::to_string(unlocked ? Soldiers().GetSoliderLv(SoliderGroup) : 0));
  // The rate is already a percentage and is not scaled: 15 stands for 15%.
  SetText(UnlockRate, engine::format("{0}%", rate));
}

// ---------------------------------------------------------------- window

void AdvancedWindow::onStarted() {
  View::WireClose(Close, *this, "ClickAdvancedClose");
  // Both panels have their own about button, but only one panel is visible at a time, so one
  // handler reading BuildID serves both.
  View::Bind(LowAboutBtn, this, &AdvancedWindow::OnAboutClick);
  View::Bind(HighAboutBtn, this, &AdvancedWindow::OnAboutClick);
  View::Bind(AboutClose, this, &AdvancedWindow::CloseAbout);
  MakeItems();
  BuildingWindow::onStarted();
}

void AdvancedWindow::MakeItems() {
  // Keeps a second call from adding another set of rows under the same names.
  if (!AdvancedItems.empty()) return;
  for (int i = 0; i < Rows; ++i) {
    auto* obj = WidgetTree::Row("AdvancedItem_" + std::to_string(i), Items.get(), {900, 200});
    auto* item = Layout::Build(*obj, AdvancedItem::Table());
    // Bound to the row itself, so a click works with that row's Index and BuildID.
    View::Bind(item->LvUpBtn, item, &AdvancedItem::OnLvUpClick);
    SetActive(item->taskFinger, false);
    AdvancedItems.emplace_back(item);
  }
}

void AdvancedWindow::OnShowSetData(const WindowArgs& args) {
  BuildID = WindowArgInt(args, 0, BuildID);
  // The task target is the fourth argument. Shorter argument lists leave the index alone, which is
  // 0 after any earlier close because OnBeforeHide resets it.
  if (args.size() >= 4) _taskTargetIndex = WindowArgInt(args, 3, _taskTargetIndex);
  SetActive(AboutInfo, false);
  Refresh();
  // Collected after Refresh has decided which rows are visible. Rows whose handle is empty are
  // left out, so positions in this list match the row numbers only while all rows exist.
  std::vector<engine::Handle<engine::GameObject>> fingers;
  for (auto& h : AdvancedItems)
    if (auto* item = h.get()) fingers.push_back(item->taskFinger);
  TaskFinger::ShowRow(fingers, _taskTargetIndex);
}

void AdvancedWindow::Refresh() {
  // Building 26 gets the panel with a card per soldier type; every other building gets the panel
  // for a single type.
  SetActive(MiddleAdvanced, BuildID == 26);
  SetActive(LowAdvanced, BuildID != 26);
  if (BuildID != 26) RefreshLow();
  const Builder* row = Tables().GetBuilder(BuildID);
  // An unknown building gets an empty title, and the rest of the window is still drawn.
  SetText(Title, row ? Text(Tables().BuilderName(BuildID)) : "");
  RefreshItems();
  if (BuildID == 26) {
    // The cards are made on the first refresh for building 26. Only that building uses them, so
    // the set of groups need not be rebuilt and later refreshes just update each card.
    if (SoliderItems.empty()) {
      for (int g : Groups(Tables().BuilderAdvancedSolderGroup(BuildID))) {
        auto* obj = WidgetTree::Column("AdvancedSoliderItem_" + std::to_string(g), Cards.get(), {300, 300});
        auto* card = Layout::Build(*obj, AdvancedSoliderItem::Table());
        // Must be set before the loop below, since the card's Refresh reads rate, lock and level
        // by this group.
        card->SoliderGroup = g;
        SoliderItems.emplace_back(card);
      }
    }
    for (auto& h : SoliderItems)
      if (auto* c = h.get()) c->Refresh();
  }
  RefurshQueue();
}

void AdvancedWindow::RefreshItems() {
  // A building without upgrade models yields an empty list, which hides every row.
  const auto models = Tables().BuilderHasAdvancedModel(BuildID).value_or(std::vector<int>{});
  for (std::size_t j = 0; j < AdvancedItems.size(); ++j) {
    auto* item = AdvancedItems[j].get();
    if (!item) continue;
    // Rows are filled from the top and the rest hidden: models {4, 7} put 4 in row 0 and 7 in row
    // 1. Models beyond the number of rows made by MakeItems are not shown.
    item->gameObject()->setActive(j < models.size());
    if (j < models.size()) item->SetData(models[j], BuildID);
  }
}

void AdvancedWindow::RefreshLow() {
  const bool unlocked = Soldiers().GetSoliderIsUnlock(2);
  const double rate = DatasManager::GetSoliderAdvanceRate(2);
  SetText(AdvancedRate, engine::format("{0}: <color=#5CF410>{1}%</color>", Text("key_140"), rate));
  const auto advancing = Groups(Tables().BuilderAdvancedSolderGroup(BuildID));
  // The name and the stars follow the first type the building lists, or type 2 if it lists none:
  // {"4", "5"} gives 4.
  const int s = advancing.empty() ? 2 : advancing.front();
  SetText(AdvancedName, Text(SoldierTable().SoliderName(s)));
  const int star = Soldiers().GetSoliderStarLv(s);
  // Stars light from the left: star level 2 turns on Star_0 and Star_1. A star missing from the
  // layout is passed over.
  for (int i = 0; i < Stars; ++i)
    if (auto* st = StarRow ? StarRow->find("Star_" + std::to_string(i) + "/On") : nullptr) st->setActive(i < star);
  SetText(AdvancedLv, engine::format("Lv.{0}", unlocked ? Soldiers().GetSoliderLv(2) : 0));
}

void AdvancedWindow::RefurshQueue() {
  auto* room = BuildMgr::Instance ? BuildMgr::Instance->GetBuild(BuildID) : nullptr;
  // A building with no room, or no BuildMgr yet, counts as an empty queue.
  const int q = room ? room->GetQueueCount(0) : 0;
  const int places = Chapter().GetAdvancedBuilderSeatNumber(BuildID);
  SetText(AdvancedNumber, engine::format("{0}/{1}", q, places));
  // With 3 of 4 places taken the bar is at 0.75. With 5 of 4 the text says 5/4 but the bar stops
  // at 1. Without places the bar is full, which also avoids a division by zero.
  SetFill(AdvancedNumProgress, places > 0 ? std::clamp(float(q) / float(places), 0.0f, 1.0f) : 1.0f);
}

// Polls the room instead of waiting for a notice, so the display can lag behind the real queue by
// about half a second. The first pass runs before any wait.
engine::Routine AdvancedWindow::QueueRoutine() {
  while (true) {
    RefurshQueue();
    co_await engine::wait(0.5);
  }
}

void AdvancedWindow::WindowShowed() { startRoutine(QueueRoutine()); }
void AdvancedWindow::WindowHided() {}

void AdvancedWindow::OnBeforeHide(const WindowArgs&) {
  // Cleared so that the next opening without a task argument does not point at the old row.
  _taskTargetIndex = 0;
  BuildGroups.SendAndClear(ChangeNotifys::BuilderLvUp);
}

void AdvancedWindow::OnAboutClick() {
  SetActive(AboutInfo, true);
  // Rows stay once made, so the panel lists every type of the halls it was opened for.
  for (int g : Groups(Tables().BuilderAdvancedAllSolder(BuildID))) {
    auto* rows = AboutRows.get();
    if (!rows) return;
    // The row is looked up by its group number, so reopening the panel updates it instead of
    // adding a second one.
    auto* row = rows->find("Row_" + std::to_string(g));
    if (!row) {
      row = WidgetTree::Row("Row_" + std::to_string(g), rows, {600, 80});
      WidgetTree::Picture("Pic", row, {80, 80});
      WidgetTree::Label("Percent", row, {200, 60});
    }
    // Runs for old rows as well as new ones, because a type may have been unlocked since the panel
    // was last opened.
    if (auto* pic = row->find("Pic")) {
      auto* image = pic->getComponent<engine::Image>();
      image->sprite = SoldierTable().SoliderHeadIcon(g);
      // An unlocked type is drawn with no special material, a locked one in grey. The fixed name
      // stands in when ResourcesManager has no instance.
      image->material = Soldiers().GetSoliderIsUnlock(g) ? ""
                        : ResourcesManager::Instance     ? ResourcesManager::Instance->matGray
                                                         : "UI/Gray";
    }
    // Unlike the cards, which print the rate as it comes, this panel formats it as a whole number.
    if (auto* t = row->find("Percent"))
      t->getComponent<engine::Text>()->text = engine::format("{0:0}%", DatasManager::GetSoliderAdvanceRate(g));
  }
}

void AdvancedWindow::CloseAbout() { SetActive(AboutInfo, false); }

// These three helpers repeat the names given in MakeItems, OnAboutClick and Refresh, so a renamed
// node has to change in both places. ItemPath(0) ends in "AdvancedItem_0".
std::string AdvancedWindow::ItemPath(int i) { return Layout::Under(Path::Items, "AdvancedItem_" + std::to_string(i)); }
std::string AdvancedWindow::AboutRowPath(int g) { return Layout::Under(Path::AboutRows, "Row_" + std::to_string(g)); }
std::string AdvancedWindow::CardPath(int g) {
  return Layout::Under("Panel/MiddleAdvanced/Cards", "AdvancedSoliderItem_" + std::to_string(g));
}

const std::vector<Layout::Entry<AdvancedItem>>& AdvancedItem::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using I = AdvancedItem;
  // Paths here are relative to one row, so the same table serves every row MakeItems builds.
  static const std::vector<Layout::Entry<I>> table = {
      {"Icon", Picture, {120, 120}, 8, &To<&I::Icon>},
      {"TitleTxt", Label, {180, 40}, 8, &To<&I::TitleTxt>},
      {"DescTxt", Label, {180, 40}, 8, &To<&I::DescTxt>},
      {Path::FuncTxt, Label, {160, 40}, 8, &To<&I::FuncTxt>},
      {Path::LvUpBtn, Button, {200, 90}, 8, &To<&I::LvUpBtn>},
      {Path::NeedCoin, Label, {150, 40}, 8, &To<&I::NeedCoin>},
      {Path::Finish, Picture, {120, 90}, 8, &To<&I::Finish>},
      {Path::taskFinger, Picture, {80, 80}, 8, &To<&I::taskFinger>, Layout::Loose | Layout::Hidden},
  };
  return table;
}

const std::vector<Layout::Entry<AdvancedSoliderItem>>& AdvancedSoliderItem::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using I = AdvancedSoliderItem;
  // Level and rate lie under UnlockGo, so they disappear with it while the card is locked, even
  // though Refresh still writes them.
  static const std::vector<Layout::Entry<I>> table = {
      {"LockGo", Picture, {300, 300}, 8, &To<&I::LockGo>},
      {"UnlockGo", Column, {300, 300}, 8, &To<&I::UnlockGo>},
      {"UnlockGo/UnLockLevel", Label, {200, 40}, 8, &To<&I::UnLockLevel>},
      {"UnlockGo/UnlockRate", Label, {200, 40}, 8, &To<&I::UnlockRate>},
  };
  return table;
}

const std::vector<Layout::Entry<AdvancedWindow>>& AdvancedWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = AdvancedWindow;
  // The On pictures bind no field because RefreshLow finds them by name; its star count has to
  // agree with the Star_ rows listed here. Items, Cards and AboutRows start as empty containers
  // that code fills later.
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {968, 90}},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::Title, Label, {500, 90}, 8, &To<&W::Title>},
      {Path::Low, Column, {968, 400}, 8, &To<&W::LowAdvanced>},
      {Path::AdvancedRate, Label, {500, 40}, 8, &To<&W::AdvancedRate>},
      {"Panel/LowAdvanced/AdvancedName", Label, {300, 40}, 8, &To<&W::AdvancedName>},
      {Path::AdvancedLv, Label, {200, 40}, 8, &To<&W::AdvancedLv>},
      {"Panel/LowAdvanced/AdvancedStarLv", Row, {300, 60}, 8, &To<&W::StarRow>},
      {"Panel/LowAdvanced/AdvancedStarLv/Star_0", Picture, {60, 60}},
      {"Panel/LowAdvanced/AdvancedStarLv/Star_0/On", Picture, {60, 60}, 8, nullptr, Layout::Loose},
      {"Panel/LowAdvanced/AdvancedStarLv/Star_1", Picture, {60, 60}},
      {"Panel/LowAdvanced/AdvancedStarLv/Star_1/On", Picture, {60, 60}, 8, nullptr, Layout::Loose},
      {"Panel/LowAdvanced/AdvancedStarLv/Star_2", Picture, {60, 60}},
      {"Panel/LowAdvanced/AdvancedStarLv/Star_2/On", Picture, {60, 60}, 8, nullptr, Layout::Loose},
      {Path::LowAboutBtn, Button, {90, 90}, 8, &To<&W::LowAboutBtn>},
      {Path::Middle, Column, {968, 400}, 8, &To<&W::MiddleAdvanced>},
      {Path::HighAboutBtn, Button, {90, 90}, 8, &To<&W::HighAboutBtn>},
      {"Panel/MiddleAdvanced/Cards", Row, {968, 300}, 8, &To<&W::Cards>},
      {"Panel/Queue", Row, {968, 60}},
      {Path::AdvancedNumber, Label, {200, 40}, 8, &To<&W::AdvancedNumber>},
      {"Panel/Queue/AdvancedNumProgress", Picture, {500, 30}, 8, &To<&W::AdvancedNumProgress>},
      {Path::Items, Column, {968, 700}, 8, &To<&W::Items>},
      {Path::About, Column, {700, 600}, 8, &To<&W::AboutInfo>, Layout::Loose | Layout::Hidden},
      {Path::AboutClose, Button, {90, 90}, 8, &To<&W::AboutClose>},
      {Path::AboutRows, Column, {700, 500}, 8, &To<&W::AboutRows>},
  };
  return table;
}

AdvancedWindow* AdvancedWindow::Build(engine::GameObject& lists) {
  // Makes only the fixed frame. The upgrade rows follow in onStarted, the cards in the first
  // Refresh for building 26.
  return Layout::BuildWindow(lists, WindowNames::AdvancedWindow, {1000, 1700}, Table());
}

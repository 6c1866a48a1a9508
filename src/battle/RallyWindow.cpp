/*
 * Shows and upgrades the building that limits how many soldiers can be held, and lists the soldier
 * types. RallyLevelAction works out the next level and its purchase; RallyWindow::Refresh builds a
 * new one to fill the texts, and a click on the upgrade button applies another. SoliderItem is one
 * soldier head with two uses: a plain count in this window, or on the battlefield a button that
 * sends a soldier. Upgrades made while the window is open are gathered in BuildGroups and
 * announced when it hides.
 */
#include "battle/RallyWindow.h"

#include <algorithm>

#include "battle/BattleMenu.h"
#include "battle/BattlefieldManager.h"
#include "core/services/GuideServices.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "core/windows/WindowNames.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanSolider.h"
#include "data/tables/DataSolider.h"
#include "engine/values/Format.h"
#include "kit/View.h"
#include "kit/WidgetTree.h"

namespace {

// This and Tables dereference without a test, so the records must be loaded before a window or an
// action is made.
BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
const DataBuilder& Tables() { return *DatasManager::GetUserData<DataBuilder>(); }
std::string Text(std::string_view key) { return ResourcesManager::Text(key); }
using View::SetActive;
using View::SetFill;
using View::SetText;

// Null when the table has no row for that level; callers then show 0 or refuse the upgrade.
const RallyBuild* Row(int build, int level) {
  for (const RallyBuild* r : Tables().GetRallyBuildsByGroup(build))
    if (r->Level == level) return r;
  return nullptr;
}

// One row per soldier type: the table lists three star rows per type, one type after the other.
std::vector<int> SoldierTypes() {
  std::vector<int> out;
  const auto& rows = DatasManager::GetUserData<DataSolider>()->GetAllSoliders();
  // Steps over the star rows: nine rows give the groups at 0, 3 and 6. This holds only while the
  // table keeps exactly three rows together for a type.
  for (std::size_t i = 0; i < rows.size(); i += 3) out.push_back(rows[i].Group);
  return out;
}

}  // namespace

// ---- RallyLevelAction ----

RallyLevelAction::RallyLevelAction(int build) {
  level_ = Chapter().GetBuilderLevel(build);
  // The number of rows serves as the highest level, so the table must run from 1 without gaps.
  // With 10 rows, level 3 gives next 4, while level 10 keeps next at 10 and is refused as AtTop.
  highest_ = int(Tables().GetRallyBuildsByGroup(build).size());
  next_ = std::min(highest_, level_ + 1);
  if (level_ >= highest_) {
    state_ = UpgradeRefusal::AtTop;
    return;
  }
  const RallyBuild* row = Row(build, next_);
  if (!row) {
    // A gap in the table closes the upgrade; purchase_ then stays without price and store step.
    state_ = UpgradeRefusal::Closed;
    return;
  }
  auto& p = purchase_;
  p.buildGroup = build;
  // The price stands in the row of the level being bought, not in that of the present level.
  p.price = row->CostNum;
  p.currency = UpgradeCurrency::Gems;
  p.resType = ResType::battlefield_upgrade;
  p.sound.clear();
  const int next = next_;
  // Holds plain numbers, not the action, so it does not depend on the action's lifetime. It sets a
  // fixed level instead of adding one, so running it twice would not raise the building twice.
  p.store = [build, next] { Chapter().SetBuilderLevel(build, next); };
  // A refusal stays silent here; the window already greys the button when gems are short.
  p.refused = [](UpgradeRefusal) {};
}

// ---- SoliderItem ----

SoliderItem* SoliderItem::Create(engine::GameObject& content, int group) {
  // RowPath builds the same name to find the row, so the two must change together.
  auto* obj = WidgetTree::Row("SoliderItem_" + std::to_string(group), &content, {150, 200});
  auto* item = Layout::Build(*obj, Table());
  View::Bind(item->SelfBtn, item, &SoliderItem::OnClickSolider);
  item->Group = group;
  return item;
}

// Chooses the use of the row and fills it. It may be called again and again, as Refresh does at
// each upgrade, so everything here must stand repeating.
void SoliderItem::SetDate(int group, bool isBattleField) {
  Group = group;
  IsBattleField = isBattleField;
  auto* bean = DatasManager::GetUserData<BeanSolider>();
  const bool unlocked = bean && bean->GetSoliderIsUnlock(group);
  RefreshData();
  if (auto* b = SelfBtn.get()) b->interactable = isBattleField;
  SetActive(OtherNum, !isBattleField);
  SetActive(SoliderNumGo, isBattleField);
  SetActive(SoliderLvGo, unlocked);
  if (auto* icon = HeadIcon.get()) icon->sprite = DatasManager::GetUserData<DataSolider>()->SoliderHeadIcon(group);
  // The battle step points at the heads of types 1 and 2 (the guide keeps only those).
  if (isBattleField)
    if (auto* b = SelfBtn.get()) GuideServices::SetFightSoldierUI(group, b->gameObject());
  // The flag keeps repeated calls from adding a second entry to the static refresh list. Rows in
  // the rally window never join it.
  if (isBattleField && !subscribed_) {
    subscribed_ = true;
    BattlefieldManager::RefreshSoldierItem.emplace_back([h = engine::Handle<SoliderItem>(this)] {
      if (auto* item = h.get()) item->RefreshData();
    });
  }
}

void SoliderItem::RefreshData() {
  auto* bean = DatasManager::GetUserData<BeanSolider>();
  if (!bean || !bean->GetSoliderIsUnlock(Group)) {
    SetText(OtherNumTxt, "0");
    SetText(SoliderNum, "0");
    // A locked type is greyed and shows 0; the unlocked path below clears the material, so the
    // head regains its colour once the type is unlocked.
    if (auto* icon = HeadIcon.get())
      icon->material = ResourcesManager::Instance ? ResourcesManager::Instance->matGray : "UI/Gray";
    return;
  }
  SetText(SoliderLv, std::to_string(bean->GetSoliderLv(Group)));
  if (auto* icon = HeadIcon.get()) icon->material.clear();
  // During the guide a battlefield row shows its own countdown instead of the real forces, held at
  // 0 when more soldiers are sent than it allowed for.
  const int n = IsBattleField && GuideServices::IsRunGuide() ? std::max(_guideCount, 0)
                                                             : BattlefieldManager::GetForcesCountForRank(Group);
  const std::string count = std::to_string(n);
  SetText(OtherNumTxt, count);
  SetText(SoliderNum, count);
}

// Mask and button change together, so a masked head cannot be tapped.
void SoliderItem::SetCDMark(bool canClick) {
  CanClick = canClick;
  if (auto* mask = CDMask.get()) mask->gameObject()->setActive(!canClick);
  if (auto* b = SelfBtn.get()) b->interactable = canClick;
}

void SoliderItem::OnClickSolider() {
  if (!IsBattleField || BattlefieldManager::GetForcesCountForRank(Group) <= 0) return;
  GuideServices::SendEvent("Click");
  // Lowered before the notice below, so a RefreshData set off by a listener already shows the
  // smaller number.
  if (GuideServices::IsRunGuide()) --_guideCount;
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::SoliderToFight, Group);
  // The owner's callback runs after the soldier is sent and answers whether this row may be tapped
  // again at once; without a callback the mask stays as it is.
  if (AfterDispatch) SetCDMark(AfterDispatch());
}

void SoliderItem::onDestroyed() {
  // The refresh list holds the row by handle: a destroyed row's entry does nothing and is left for the next reset.
}

const std::vector<Layout::Entry<SoliderItem>>& SoliderItem::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using I = SoliderItem;
  static const std::vector<Layout::Entry<I>> table = {
      {"HeadIcon", Picture, {120, 120}, 8, &To<&I::HeadIcon>},
      {Path::SelfBtn, Button, {120, 120}, 8, &To<&I::SelfBtn>},
      {"SoliderLvGo", Node, {60, 40}, 8, &To<&I::SoliderLvGo>},
      {Path::SoliderLv, Label, {60, 40}, 8, &To<&I::SoliderLv>},
      {"SoliderNumGo", Node, {60, 40}, 8, &To<&I::SoliderNumGo>},
      {Path::SoliderNum, Label, {60, 40}, 8, &To<&I::SoliderNum>},
      {"OtherNum", Node, {60, 40}, 8, &To<&I::OtherNum>},
      {Path::OtherNumTxt, Label, {60, 40}, 8, &To<&I::OtherNumTxt>},
      {Path::CDMask, Picture, {120, 120}, 8, &To<&I::CDMask>, Layout::Hidden},
  };
  return table;
}

// ---- RallyWindow ----

std::string RallyWindow::RowPath(int group) {
  // Group 2 gives the content path followed by "/SoliderItem_2".
  std::string path(Path::Content);
  path += "/SoliderItem_";
  path += std::to_string(group);
  return path;
}

RallyWindow* RallyWindow::Build(engine::GameObject& lists) {
  return Layout::BuildWindow(lists, WindowNames::RallyWindow, {1000, 1500}, Table());
}

void RallyWindow::onStarted() {
  if (auto* content = Content.get())
    for (int group : SoldierTypes()) SoliderItems.emplace_back(SoliderItem::Create(*content, group));
  View::WireClose(Close, *this);
  View::Bind(LvUpBtn, this, &RallyWindow::OnLvUpClick);
  View::Bind(FightingBtn, this, &RallyWindow::OnFightingClick);
  BuildingWindow::onStarted();
}

void RallyWindow::OnShowSetData(const WindowArgs& args) {
  // Opened without arguments, the window stays with the building it showed last.
  if (!args.empty()) BuildGroup = WindowArgInt(args, 0, BuildGroup);
  Refresh();
}

void RallyWindow::Refresh() {
  for (auto& h : SoliderItems)
    if (auto* item = h.get()) item->SetDate(item->Group, false);
  // Example: level 3 of 10 shows the limits of rows 3 and 4, the price of row 4, a bar at 0.3 and
  // "Lv.3/10". At level 10 both limits come from row 10, and the finish mark replaces the button.
  const RallyLevelAction action(BuildGroup);
  const int level = action.Level(), highest = action.Highest(), next = action.Next();
  const RallyBuild* now = Row(BuildGroup, level);
  const RallyBuild* then = Row(BuildGroup, next);
  const double price = then ? then->CostNum : 0;
  SetText(CurrentNumber, engine::format(Text("key_currmax"), now ? now->HasSoliderNum : 0));
  SetText(NextNumber, engine::format(Text("key_nextmax"), then ? then->HasSoliderNum : 0));
  SetText(Title, Text(Tables().BuilderName(BuildGroup)));
  SetText(Title2, Text(Tables().BuilderName(BuildGroup)));
  SetText(Desc, Text(Tables().BuilderDesc(BuildGroup)));
  SetText(LvUpCost, Utils::BigNumberToString(engine::truncateToInt64(price)));
  const int index = now ? now->UseBuildResIndex : 0;
  // An index without a sprite leaves the present icon in place.
  if (auto* icon = Icon.get(); icon && index >= 0 && index < int(IconSprites.size())) icon->sprite = IconSprites[index];
  SetFill(LvProgress, highest > 0 ? float(level) / float(highest) : 0);
  SetText(LvTxt, engine::format("Lv.{0}/{1}", level, highest));
  if (auto* b = LvUpBtn.get()) {
    // Gems equal to the price are enough.
    b->interactable = price <= DatasManager::PlayerGems();
    b->gameObject()->setActive(level < highest);
  }
  SetActive(FinishGo, level >= highest);
}

void RallyWindow::OnLvUpClick() {
  // Copied so that the step which records the upgrade needs no window; the refresh step does use
  // it.
  const int group = BuildGroup;
  PurchaseHooks steps;
  // Only notes the building; listeners hear of it in OnBeforeHide, so several upgrades in one
  // visit are announced together.
  steps.listChange = [group] { BuildGroups.Add(group); };
  steps.refresh = [this] { Refresh(); };
  RallyLevelAction(group).Apply(steps);
}

void RallyWindow::OnFightingClick() {
  // The window is closed and the battle menu shown before listeners are told that the battlefield
  // is entered.
  CloseWindow();
  if (auto* menu = BattleMenu::Instance) menu->ShowOrHolden(true);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::EnterBattleField);
}

void RallyWindow::OnBeforeHide(const WindowArgs&) { BuildGroups.SendAndClear(ChangeNotifys::BuilderLvUp); }

const std::vector<Layout::Entry<RallyWindow>>& RallyWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = RallyWindow;
  // Ties widget paths to members. The Content row is the parent that SoliderItem::Create fills and
  // RowPath starts from, so its path serves all three.
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {968, 90}},
      {Path::Title, Label, {500, 90}, 8, &To<&W::Title>},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {"Panel/Card", Column, {968, 500}},
      {Path::Title2, Label, {500, 60}, 8, &To<&W::Title2>},
      {Path::Icon, Picture, {300, 300}, 8, &To<&W::Icon>},
      {Path::Desc, Label, {800, 60}, 8, &To<&W::Desc>},
      {Path::LvTxt, Label, {200, 40}, 8, &To<&W::LvTxt>},
      {Path::LvProgress, Picture, {400, 20}, 8, &To<&W::LvProgress>},
      {Path::CurrentNumber, Label, {400, 40}, 8, &To<&W::CurrentNumber>},
      {Path::NextNumber, Label, {400, 40}, 8, &To<&W::NextNumber>},
      {Path::Content, Row, {968, 220}, 8, &To<&W::Content>},
      {"Panel/Buttons", Row, {968, 120}},
      {Path::LvUpBtn, Button, {260, 100}, 8, &To<&W::LvUpBtn>},
      {Path::LvUpCost, Label, {200, 40}, 8, &To<&W::LvUpCost>},
      {Path::FinishGo, Picture, {260, 100}, 8, &To<&W::FinishGo>},
      {Path::FightingBtn, Button, {260, 100}, 8, &To<&W::FightingBtn>},
  };
  return table;
}

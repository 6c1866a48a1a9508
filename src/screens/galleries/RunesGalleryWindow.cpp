/*
 * Shows the rune cards and runs learning and essence exchange from them. Build lays out the window
 * and its grid, onStarted fills the grid with one RunesItem per table row, and Refresh redraws
 * them all through SetData. A tap on a card applies LearnRune; a shortage of essence leads back to
 * the window's popup, whose button applies RuneExchange. Both paths collect the changed runes in
 * the static RunesGroups, which OnBeforeHide announces and empties.
 */
#include "screens/galleries/RunesGalleryWindow.h"

#include "core/services/GuideServices.h"

#include "academy/galleries/RuneRules.h"
#include "academy/galleries/WarriorRules.h"
#include "core/services/HudServices.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "core/windows/WindowNames.h"
#include "data/buildings/DataRunes.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "engine/values/Format.h"
#include "kit/View.h"
#include "kit/WidgetTree.h"

namespace {
using View::SetActive;
using View::SetFill;
using View::SetText;
const DataRunes& RuneTable() { return *DatasManager::GetUserData<DataRunes>(); }
std::string Text(std::string_view key) { return ResourcesManager::Text(key); }
}  // namespace

void RunesItem::SetData(int g) {
  RuneGroup = g;
  const auto& t = RuneTable();
  const int lv = DatasManager::GetUserData<BeanChapter>()->GetRunesLevel(g);
  const int max = t.GetRunesMaxLv(g);
  SetText(TitleTxt, Text(t.GetRunesName(g)));
  if (auto* i = Icon.get()) {
    i->sprite = t.GetRunesIcon(g);
    // A rune not yet learned is drawn gray; the literal name serves while there is no
    // ResourcesManager instance.
    i->material = lv > 0 ? "" : ResourcesManager::Instance ? ResourcesManager::Instance->matGray : "UI/Gray";
  }
  SetText(LevelTxt, engine::format("Lv.{0}", lv));
  SetText(LvUpCost, Utils::BigNumberToString(engine::truncateToInt64(RuneGallery::Price(g))));
  // A rune without levels shows a full bar instead of dividing by zero; level 3 of 10 gives 0.3.
  SetFill(Progress, max > 0 ? float(lv) / float(max) : 1.0f);
  SetActive(AttrTxt, lv > 0);
  if (lv > 0) SetText(AttrTxt, engine::format("+{0}%", t.GetRunesAttrAdd(g, lv)));
  const double a = t.GetRunesAttrAdd(g, lv);
  // The next level is held at 10, so a rune at level 10 does not look up level 11.
  const double b = t.GetRunesAttrAdd(g, std::min(lv + 1, 10));
  // The description shows what the next level brings, or the whole bonus once the rune is
  // finished. If level 1 gives 5 and level 2 gives 8, level 0 shows 5 and level 1 shows 8 - 5 = 3.
  SetText(AttrDescTxt, engine::format(Text(t.GetRunesDesc(g)), lv >= max ? a : lv > 0 ? b - a : b));
  // Exactly one of the three is shown: the finished mark at the top level, otherwise the buy
  // button when the rune's turn has come, or the disabled button when it has not.
  const bool inOrder = RuneGallery::InOrder(g);
  SetActive(FinishGo, lv >= max);
  SetActive(LvUpBtn, lv < max && inOrder);
  SetActive(DisableBtn, lv < max && !inOrder);
  // The first card's button is the fountain step's target.
  if (Index == 0)
    if (auto* b = LvUpBtn.get()) GuideServices::SetHolywaterUnlockBt(b->gameObject());
}

void RunesItem::OnRunesItemClick() {
  ChangedGroups changes;
  const Refusal why = LearnRune(RuneGroup).Apply(&changes);
  if (why == Refusal::Runes) {
    // With no exchange left today the popup could not help, so the shortage tip is shown in its
    // place.
    if (ExchangesLeftToday() <= 0) {
      HudServices::ShowGameTips(InfoIconEnum::RUNNS);
    } else if (auto* w = Owner.get()) {
      w->ShowChangeRunes(RuneGroup);
    }
    return;
  }
  // Other refusals end the tap silently.
  if (why != Refusal::None) return;
  for (int g : changes.groups) RunesGalleryWindow::RunesGroups.Add(g);
  GameServices::PlayEffect("ui_level_up");
  // The whole gallery is redrawn, because learning one rune spends shared essence and can change
  // which rune is next in order.
  if (auto* w = Owner.get()) w->Refresh();
}

void RunesGalleryWindow::onStarted() {
  View::WireClose(Close, *this, "ClickHolywaterClose");
  View::Bind(btChange, this, &RunesGalleryWindow::ClickChange);
  View::Bind(ChangeClose, this, &RunesGalleryWindow::ClickClose);
  int i = 0;
  for (const auto& row : RuneTable().GetAllDataRunes()) {
    // CardPath builds the same name, so the two must change together.
    auto* obj = WidgetTree::Column("RunesItem_" + std::to_string(row.Group), Content.get(), {300, 690});
    auto* item = Layout::Build(*obj, RunesItem::Table());
    View::Bind(item->LvUpBtn, item, &RunesItem::OnRunesItemClick);
    View::Bind(item->DisableBtn, item, &RunesItem::OnLockedClick);
    item->RuneGroup = row.Group;
    // The position in the table, not the rune's group: SetData gives the guide the button of the
    // card at 0.
    item->Index = i++;
    item->Owner = this;
    RunesItems.emplace_back(item);
  }
  SetActive(ChangePopup, false);
  BaseWindow::onStarted();
}

void RunesGalleryWindow::OnShowSetData(const WindowArgs&) { Refresh(); }

void RunesGalleryWindow::Refresh() {
  SetText(RunesNum, Utils::BigNumberToString(engine::truncateToInt64(DatasManager::PlayerRunes())));
  for (auto& h : RunesItems)
    if (auto* item = h.get()) item->SetData(item->RuneGroup);
}

void RunesGalleryWindow::OnDataModifyNotify(ChangeNotifys kind) {
  if (kind == ChangeNotifys::Runes) Refresh();
}

void RunesGalleryWindow::ShowChangeRunes(int rune) {
  // Remembered for ClickChange, which gets no argument from its button.
  _changeRune = rune;
  // Made only to read the amounts; nothing is exchanged until ClickChange applies a new one.
  const RuneExchange exchange(rune);
  SetText(tChangeCost, std::to_string(exchange.GemCost()));
  SetText(tChangeTime, engine::format("{0}/5", ExchangesLeftToday()));
  SetText(tInfo,
          engine::format(Text("key_supplement"), engine::format("<color=#F14A3A>{0}</color>", exchange.Missing()),
                         engine::format("<color=#F14A3A>{0}</color>", exchange.GemCost())));
  SetActive(ChangePopup, true);
}

void RunesGalleryWindow::ClickChange() {
  ChangedGroups changes;
  const Refusal why = RuneExchange(_changeRune).Apply(&changes);
  // A lack of gems opens the shop and leaves the popup up, so the player can try again afterwards.
  // Any other outcome closes it.
  if (why == Refusal::Gems) {
    HudServices::ShowShop(3);
    return;
  }
  for (int g : changes.groups) RunesGroups.Add(g);
  if (why == Refusal::None) GameServices::PlayEffect("ui_level_up");
  ClickClose();
  Refresh();
}

void RunesGalleryWindow::ClickClose() { SetActive(ChangePopup, false); }

void RunesGalleryWindow::OnBeforeHide(const WindowArgs&) {
  // Readers of the bonuses refresh on the plain kind; the list itself is not sent.
  if (!RunesGroups.Empty()) ChangeNotify::OnDataModifyHandle(ChangeNotifys::RunesLvUp);
  // Emptied after the announcement, so that the next closing does not repeat it. The list is
  // static and would otherwise outlast the window.
  RunesGroups.Clear();
}

std::string RunesGalleryWindow::CardPath(int rune) {
  return Layout::Under(Path::Content, "RunesItem_" + std::to_string(rune));
}

const std::vector<Layout::Entry<RunesItem>>& RunesItem::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using I = RunesItem;
  // The parts that sit directly in the card add up to 570 in height, and eight gaps of 8 make 634,
  // which fits the card's 690 even with all three button states counted.
  static const std::vector<Layout::Entry<I>> table = {
      {"TitleTxt", Label, {250, 40}, 8, &To<&I::TitleTxt>},
      {"Icon", Picture, {120, 120}, 8, &To<&I::Icon>},
      {Path::LevelTxt, Label, {150, 40}, 8, &To<&I::LevelTxt>},
      {Path::AttrTxt, Label, {150, 40}, 8, &To<&I::AttrTxt>},
      {"AttrDescTxt", Label, {250, 40}, 8, &To<&I::AttrDescTxt>},
      {"Progress", Picture, {250, 20}, 8, &To<&I::Progress>},
      {Path::LvUpBtn, Button, {200, 90}, 8, &To<&I::LvUpBtn>},
      {Path::LvUpCost, Label, {150, 40}, 8, &To<&I::LvUpCost>},
      {Path::DisableBtn, Button, {200, 90}, 8, &To<&I::DisableBtn>},
      {Path::FinishGo, Picture, {120, 90}, 8, &To<&I::FinishGo>},
  };
  return table;
}

const std::vector<Layout::Entry<RunesGalleryWindow>>& RunesGalleryWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = RunesGalleryWindow;
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {968, 90}},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::RunesNum, Label, {300, 60}, 8, &To<&W::RunesNum>},
      {Path::List, Scroll, {968, 1500}, 8},
      {Path::Change, Column, {700, 500}, 8, &To<&W::ChangePopup>, Layout::Loose},
      {"runesChangeWindowItem/tInfo", Label, {600, 80}, 8, &To<&W::tInfo>},
      {Path::tChangeTime, Label, {200, 40}, 8, &To<&W::tChangeTime>},
      {Path::btChange, Button, {250, 90}, 8, &To<&W::btChange>},
      {Path::tChangeCost, Label, {150, 40}, 8, &To<&W::tChangeCost>},
      {Path::ChangeClose, Button, {90, 90}, 8, &To<&W::ChangeClose>},
  };
  return table;
}

RunesGalleryWindow* RunesGalleryWindow::Build(engine::GameObject& lists) {
  auto* w = Layout::BuildWindow(lists, WindowNames::RunesGalleryWindow, {1000, 1700}, Table());
  // The cards three to a row in the scrolled list; a card's column is tall enough for every part shown.
  auto* list = w->gameObject()->find(std::string(Path::List))->getComponent<engine::ScrollView>();
  // Three cards of 300 and two gaps of 16 take 932 of the 968, leaving 18 on each side. The node's
  // name is the last part of Path::Content.
  auto* grid = WidgetTree::Grid("Grid", list->content->gameObject(), 968, {300, 690}, 16, 3);
  // Table has no row for Content, so it is set here; onStarted hangs the cards under it.
  w->Content = grid;
  return w;
}

/*
 * Shows the soldier types as cards and one type in detail, where its star is raised and missing
 * soul is exchanged for gems. A tap on an unlocked card opens the details window with the card's
 * group and position. The arrows there walk the gallery's own card list by that position, so the
 * details depend on the gallery's instance and on the order in which onStarted made the cards.
 * After a successful star-up or exchange the details redraw first and then the gallery, which
 * shows the same levels and soul.
 */
#include "screens/galleries/WarriorGalleryWindow.h"

#include "academy/galleries/WarriorRules.h"
#include "core/services/HudServices.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "core/windows/WindowNames.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanSolider.h"
#include "data/tables/DataSolider.h"
#include "engine/values/Format.h"
#include "kit/View.h"
#include "kit/WidgetTree.h"

namespace {
using View::SetActive;
using View::SetFill;
using View::SetText;
const DataSolider& SoldierTable() { return *DatasManager::GetUserData<DataSolider>(); }
// Not const, unlike the table, because RefreshData calls SetShowLvUp on it.
BeanSolider& Soldiers() { return *DatasManager::GetUserData<BeanSolider>(); }
std::string Text(std::string_view key) { return ResourcesManager::Text(key); }
}  // namespace

// ---------------------------------------------------------------- card

void WarriorItem::RefreshData() {
  auto& s = Soldiers();
  const int level = s.GetSoliderLv(Group);
  SetText(tLv, std::to_string(level));
  if (auto* i = Icon.get()) i->sprite = SoldierTable().SoliderIcon(Group);
  // The mark lies on types that are still locked, whose cards do not answer taps.
  SetActive(Mark, !s.GetSoliderIsUnlock(Group));
  SetActive(LvUpIcon, WarriorStarOf(Group).Due());
  SetText(Power, engine::format("{0:0}", SoldierTable().SoliderPower(Group, level)));
  // The level-up sound belongs to the redraw: it plays for every card whose ShowLvUp is true at
  // that moment, so one gallery refresh can play it for several.
  if (s.ShowLvUp(Group)) {
    s.SetShowLvUp(Group);
    GameServices::PlayEffect("ui_upgrades");
  }
}

void WarriorItem::OnClick() {
  if (!Soldiers().GetSoliderIsUnlock(Group)) return;
  // The order matters: OnShowSetData reads the group at 0 and the position at 1.
  if (auto* w = WarriorGalleryInfoWindow::Instance) w->ShowWindow({Group, Index});
}

// ---------------------------------------------------------------- gallery

void WarriorGalleryWindow::onStarted() {
  // No event is named, so the button closes the window and tells the guide nothing.
  View::WireClose(Close, *this);
  int i = 0;
  for (const auto& row : SoldierTable().GetSolders()) {
    // CardPath looks the card up by this same name.
    auto* obj = WidgetTree::Column("WarriorItem_" + std::to_string(row.Group), Content.get(), {250, 350});
    auto* item = Layout::Build(*obj, WarriorItem::Table());
    View::Bind(item->SeftBtn, item, &WarriorItem::OnClick);
    item->Group = row.Group;
    // Equals the card's place in WarriorItems, since both grow by one per row. The arrows of the
    // details window rely on that.
    item->Index = i++;
    WarriorItems.emplace_back(item);
  }
  BaseWindow::onStarted();
}

void WarriorGalleryWindow::OnShowSetData(const WindowArgs&) { Refresh(); }

void WarriorGalleryWindow::Refresh() {
  SetText(CombatPower, engine::format("{0:0}", DatasManager::Instance->GetCombatPower()));
  // The fraction is cut off for display only; the balance itself is not changed.
  SetText(SoliderSoul, Utils::BigNumberToString(engine::truncateToInt64(DatasManager::PlayerSoliderSoul())));
  for (auto& h : WarriorItems)
    if (auto* item = h.get()) item->RefreshData();
}

std::string WarriorGalleryWindow::CardPath(int group) {
  return Layout::Under(Path::Content, "WarriorItem_" + std::to_string(group));
}

// ---------------------------------------------------------------- details

void WarriorGalleryInfoWindow::onStarted() {
  View::WireClose(Close, *this);
  View::Bind(LvUpBtn, this, &WarriorGalleryInfoWindow::OnLvUpStar);
  View::Bind(btChange, this, &WarriorGalleryInfoWindow::ClickExchange);
  View::Bind(LeftBtn, this, &WarriorGalleryInfoWindow::OnLeftClick);
  View::Bind(RightBtn, this, &WarriorGalleryInfoWindow::OnRightClick);
  BaseWindow::onStarted();
}

void WarriorGalleryInfoWindow::OnShowSetData(const WindowArgs& args) {
  SoliderGroup = WindowArgInt(args, 0, SoliderGroup);
  // A call with the group alone leaves the arrows' position where it was.
  if (args.size() >= 2) SoliderItemIndex = WindowArgInt(args, 1, SoliderItemIndex);
  Refresh();
}

void WarriorGalleryInfoWindow::Refresh() {
  const int g = SoliderGroup;
  // A group without attributes leaves the window's former contents standing.
  if (!Soldiers().GetSoliderAttr(g)) return;
  const auto& t = SoldierTable();
  // One reading of the star's state serves the whole redraw, so the cost, cap and buttons agree
  // with each other.
  const WarriorStar w = WarriorStarOf(g);
  SetText(TitleTxt, Text(t.SoliderName(g)));
  SetText(SoliderDescTxt, Text(t.SoliderDesc(g)));
  SetText(CurrentLv, std::to_string(w.level));
  SetText(LvUpTxt, engine::format("{0}", w.cost));
  const int left = ExchangesLeftToday();
  // The exchange is offered only when soul is the thing in the way: some is missing, the level has
  // reached the star's cap, a higher star exists and the day still has an exchange. A lack of 0
  // hides the button.
  const bool exchange = w.lack >= 1 && w.AtCap() && !w.atTop && left > 0;
  SetActive(btChange, exchange);
  SetText(tChangeCost, std::to_string(w.lack));
  SetText(tChangeTime, engine::format("({0}/5)", left));
  if (auto* b = LvUpBtn.get()) {
    // Below the cap the button is dead. At the cap it stays tappable even when soul is short and
    // only its sprite tells so, which lets the tap reach the shortage tip in OnLvUpStar.
    b->interactable = w.AtCap();
    if (w.AtCap()) b->SetSpriteUnGray(w.cost <= DatasManager::PlayerSoliderSoul());
  }
  const double need = t.SoliderExp(g, w.star, w.level);
  const int exp = Soldiers().GetSoliderExp(g);
  // At the cap the bar is full and reads Max, whatever experience has been gathered.
  if (w.level >= w.cap) {
    SetFill(Progress, 1);
    SetText(ProgressTxt, "Max");
  } else {
    // 30 of 120 fills a quarter of the bar; a need of 0 fills it instead of dividing by zero.
    SetFill(Progress, need > 0 ? float(exp / need) : 1.0f);
    SetText(ProgressTxt, engine::format("{0}/{1}", exp, need));
  }
  SetText(PowerTxt, engine::format("{0:0}", t.SoliderPower(g, w.level)));
  SetText(HpTxt, engine::format("{0:0}", t.SoliderHp(g, w.level)));
  SetText(AttackTxt, engine::format("{0:0}", t.SoliderAttack(g, w.level)));
  SetText(DefenseTxt, engine::format("{0:0}", t.SoliderDefense(g, w.level)));
  // At the top star the finished mark takes the place of the button and the cap hint.
  SetActive(FinishGo, w.atTop);
  SetActive(LvUpBtn, !w.atTop);
  SetActive(InfoTxt, !w.atTop);
  if (!w.atTop) SetText(InfoTxt, engine::format(Text("key_141"), w.cap));
}

void WarriorGalleryInfoWindow::OnLvUpStar() {
  const Refusal why = StarUpWarrior(SoliderGroup).Apply();
  // Only a shortage of soul is explained to the player; other refusals return without a word.
  if (why == Refusal::SoldierSoul) HudServices::ShowGameTips(InfoIconEnum::SOLIDERSOUL);
  if (why != Refusal::None) return;
  GameServices::PlayEffect("ui_level_up");
  Refresh();
  // The gallery may have no instance, while the details window works without it.
  if (auto* gallery = WarriorGalleryWindow::Instance) gallery->Refresh();
}

void WarriorGalleryInfoWindow::ClickExchange() {
  const Refusal why = SoulExchange(SoliderGroup).Apply();
  // A lack of gems opens the shop, and the exchange has to be tapped again afterwards.
  if (why == Refusal::Gems) HudServices::ShowShop(3);
  if (why != Refusal::None) return;
  GameServices::PlayEffect("ui_level_up");
  Refresh();
  if (auto* gallery = WarriorGalleryWindow::Instance) gallery->Refresh();
}

void WarriorGalleryInfoWindow::OnRightClick() {
  auto* gallery = WarriorGalleryWindow::Instance;
  if (!gallery) return;
  const auto& cards = gallery->WarriorItemList();
  const int p = SoliderItemIndex + 1;
  // The position is stored only after every check has passed, so a tap at the last card or before
  // a locked one changes nothing. From position 2 with card 3 locked, each tap stays at 2.
  if (p >= int(cards.size())) return;
  auto* card = cards[std::size_t(p)].get();
  if (!card || !Soldiers().GetSoliderIsUnlock(card->Group)) return;
  SoliderItemIndex = p;
  SoliderGroup = card->Group;
  Refresh();
}

// The left arrow steps over locked types: the position moves on even when the card stays.
void WarriorGalleryInfoWindow::OnLeftClick() {
  auto* gallery = WarriorGalleryWindow::Instance;
  if (!gallery) return;
  const auto& cards = gallery->WarriorItemList();
  // Stored before the lock check, unlike in OnRightClick. From position 3 with card 2 locked, the
  // first tap moves to 2 and leaves the page as it is, and the second shows card 1 if that is
  // unlocked. At 0 the position stays at 0.
  SoliderItemIndex = std::max(SoliderItemIndex - 1, 0);
  // Also covers an empty gallery, where the clamped position 0 is already past the end.
  if (SoliderItemIndex >= int(cards.size())) return;
  auto* card = cards[std::size_t(SoliderItemIndex)].get();
  if (!card || !Soldiers().GetSoliderIsUnlock(card->Group)) return;
  SoliderGroup = card->Group;
  Refresh();
}

// ---------------------------------------------------------------- tables

const std::vector<Layout::Entry<WarriorItem>>& WarriorItem::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using I = WarriorItem;
  // The mark has the button's full size of 250 by 300, so it can cover the whole of it.
  static const std::vector<Layout::Entry<I>> table = {
      {Path::SeftBtn, Button, {250, 300}, 8, &To<&I::SeftBtn>},
      {"SeftBtn/Icon", Picture, {200, 200}, 8, &To<&I::Icon>},
      {Path::Mark, Picture, {250, 300}, 8, &To<&I::Mark>, Layout::Loose},
      {Path::LvUpIcon, Picture, {60, 60}, 8, &To<&I::LvUpIcon>, Layout::Loose},
      {Path::tLv, Label, {100, 40}, 8, &To<&I::tLv>},
      {"Power", Label, {150, 40}, 8, &To<&I::Power>},
  };
  return table;
}

const std::vector<Layout::Entry<WarriorGalleryWindow>>& WarriorGalleryWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = WarriorGalleryWindow;
  // The list's row binds no member; Build finds the list by its path to put the grid inside.
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {968, 90}},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::CombatPower, Label, {300, 60}, 8, &To<&W::CombatPower>},
      {Path::SoliderSoul, Label, {300, 60}, 8, &To<&W::SoliderSoul>},
      {Path::List, Scroll, {968, 1500}, 8},
  };
  return table;
}

const std::vector<Layout::Entry<WarriorGalleryInfoWindow>>& WarriorGalleryInfoWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = WarriorGalleryInfoWindow;
  // Paths here are the ones the handlers and Refresh rely on through the bound handles: a member
  // without a row would stay unbound, and the View calls on it would quietly do nothing.
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {968, 90}},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::TitleTxt, Label, {400, 60}, 8, &To<&W::TitleTxt>},
      {"Panel/Stats", Column, {968, 700}},
      {"Panel/Stats/SoliderDescTxt", Label, {800, 80}, 8, &To<&W::SoliderDescTxt>},
      {Path::CurrentLv, Label, {200, 40}, 8, &To<&W::CurrentLv>},
      {"Panel/Stats/Progress", Picture, {500, 30}, 8, &To<&W::Progress>},
      {Path::ProgressTxt, Label, {200, 40}, 8, &To<&W::ProgressTxt>},
      {"Panel/Stats/PowerTxt", Label, {200, 40}, 8, &To<&W::PowerTxt>},
      {"Panel/Stats/HpTxt", Label, {200, 40}, 8, &To<&W::HpTxt>},
      {"Panel/Stats/AttackTxt", Label, {200, 40}, 8, &To<&W::AttackTxt>},
      {"Panel/Stats/DefenseTxt", Label, {200, 40}, 8, &To<&W::DefenseTxt>},
      {Path::InfoTxt, Label, {600, 40}, 8, &To<&W::InfoTxt>},
      {Path::LvUpBtn, Button, {250, 90}, 8, &To<&W::LvUpBtn>},
      {Path::LvUpTxt, Label, {150, 40}, 8, &To<&W::LvUpTxt>},
      {Path::FinishGo, Picture, {250, 90}, 8, &To<&W::FinishGo>},
      {Path::btChange, Button, {250, 90}, 8, &To<&W::btChange>},
      {Path::tChangeCost, Label, {100, 40}, 8, &To<&W::tChangeCost>},
      {Path::tChangeTime, Label, {100, 40}, 8, &To<&W::tChangeTime>},
      {Path::LeftBtn, Button, {90, 90}, 8, &To<&W::LeftBtn>},
      {Path::RightBtn, Button, {90, 90}, 8, &To<&W::RightBtn>},
  };
  return table;
}

WarriorGalleryWindow* WarriorGalleryWindow::Build(engine::GameObject& lists) {
  auto* w = Layout::BuildWindow(lists, WindowNames::WarriorGalleryWindow, {1000, 1700}, Table());
  // The cards three to a row in the scrolled list.
  auto* list = w->gameObject()->find(std::string(Path::List))->getComponent<engine::ScrollView>();
  // Three cards of 250 and two gaps of 16 take 782 of the 968, leaving 93 on each side. Content
  // has no row in Table, so it is set here, ahead of onStarted, which fills it.
  w->Content = WidgetTree::Grid("Grid", list->content->gameObject(), 968, {250, 350}, 16, 3);
  return w;
}
WarriorGalleryInfoWindow* WarriorGalleryInfoWindow::Build(engine::GameObject& lists) {
  // Nothing is added after the table, since this window has no grid of cards.
  return Layout::BuildWindow(lists, WindowNames::WarriorGalleryInfoWindow, {1000, 1700}, Table());
}

/*
 * Shows one adventure record handed over as a window argument and passes the fight button on to
 * the adventure manager. The record is copied into the window, and Refresh fills the view from
 * that copy, the adventure table and the player's present combat power. Rules of payment stay
 * outside: the amount shown comes from RewardOf, and Fight looks the record up again by its UUID.
 */
#include "battle/AdventureWindow.h"

#include <any>

#include "battle/AdventureMgr.h"
#include "battle/Figures.h"
#include "core/texts/ResourcesManager.h"
#include "core/texts/SpriteType.h"
#include "core/util/Utils.h"
#include "core/windows/WindowNames.h"
#include "data/economy/DatasManager.h"
#include "data/tables/DataAdventure.h"
#include "data/tables/Datas.h"
#include "engine/values/Format.h"
#include "kit/View.h"

using View::SetText;

void AdventureWindow::onStarted() {
  View::WireClose(Close, *this);
  View::Bind(Fighting, this, &AdventureWindow::OnFighting);
  SetText(Title, ResourcesManager::Text("key_adventure"));
  SetText(FightingLabel, ResourcesManager::Text("key_adv_fight"));
  BaseWindow::onStarted();
}

bool AdventureWindow::AcceptArgs(const WindowArgs& args, std::string& why) const {
  // The pointer form of any_cast gives null for a wrong type, so the mismatch becomes a message;
  // the cast by value in OnShowSetData would throw for the same argument.
  if (args.empty() || !std::any_cast<AdventureAttr>(&args[0])) {
    why = "the adventure is missing";
    return false;
  }
  return true;
}

void AdventureWindow::OnShowSetData(const WindowArgs& args) {
  AdventureStruct = std::any_cast<AdventureAttr>(args[0]);
  // The spot is optional. Clearing it first keeps a reused window from holding the spot of the
  // adventure shown before.
  MonsterGo = {};
  if (args.size() > 1)
    if (auto* spot = std::any_cast<engine::Handle<engine::GameObject>>(&args[1])) MonsterGo = *spot;
  Refresh();
}

void AdventureWindow::Refresh() {
  const auto& table = RequireDataTable<DataAdventure>();
  const auto& a = AdventureStruct;
  if (auto* icon = Icon.get()) {
    icon->sprite = table.GetAdventureMonsterIcon(a.AdvMonsterGroup);
    icon->setNativeSize();
  }
  SetText(DescTxt, ResourcesManager::Text(table.GetAdventureMonsterDesc(a.AdvMonsterGroup)));
  const double power = Figures::CombatPower();
  // Equal power counts as strong: 500 against 500 gives green and an open button, in line with
  // Fight, which refuses only a higher MonsterPower.
  const bool strong = a.MonsterPower <= power;
  SetText(MonsterPower, engine::format("{0:0}", a.MonsterPower));
  if (auto* t = MonsterPower.get()) t->color = strong ? ColorGreen : ColorRed;
  SetText(CurrentPower, engine::format("{0:0}", power));
  const auto [type, amount] = AdventureMgr::RewardOf(a);
  // For type 0 RewardNum is a percentage, so the amount worked out from the income is shown, in
  // short form; other types show RewardNum itself.
  SetText(CurrentReward,
          type == 0 ? Utils::BigNumberToString(engine::truncateToInt64(amount)) : engine::format("{0}", a.RewardNum));
  if (auto* icon = RewardIcon.get())
    if (auto* res = ResourcesManager::Instance)
      if (auto* sprite = res->GetCurrencySprite(a.RewardType)) icon->sprite = sprite->name;
  if (auto* b = Fighting.get()) b->interactable = strong;
}

void AdventureWindow::OnFighting() {
  // Fight judges by the power of this moment and by the records still open, so it can refuse
  // although the button was enabled; the window then stays open.
  if (!AdventureMgr::Fight(AdventureStruct.UUID)) return;
  if (auto* b = Fighting.get()) b->interactable = false;
  CloseWindow();
}

const std::vector<Layout::Entry<AdventureWindow>>& AdventureWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = AdventureWindow;
  // Entries without a To are containers that have no handle in the window.
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {900, 90}},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::Title, Label, {600, 90}, 8, &To<&W::Title>},
      {"Panel/Monster", Column, {900, 400}},
      {Path::Icon, Picture, {300, 300}, 8, &To<&W::Icon>},
      {Path::DescTxt, Label, {800, 80}, 8, &To<&W::DescTxt>},
      {"Panel/Powers", Row, {900, 80}},
      {Path::MonsterPower, Label, {400, 80}, 8, &To<&W::MonsterPower>},
      {Path::CurrentPower, Label, {400, 80}, 8, &To<&W::CurrentPower>},
      {"Panel/Reward", Row, {900, 100}},
      {Path::RewardIcon, Picture, {90, 90}, 8, &To<&W::RewardIcon>},
      {Path::CurrentReward, Label, {400, 90}, 8, &To<&W::CurrentReward>},
      {Path::Fighting, Button, {300, 120}, 8, &To<&W::Fighting>},
      {Path::FightingLabel, Label, {280, 100}, 8, &To<&W::FightingLabel>},
  };
  return table;
}

AdventureWindow* AdventureWindow::Build(engine::GameObject& lists) {
  return Layout::BuildWindow(lists, WindowNames::AdventureWindow, {1000, 1000}, Table());
}

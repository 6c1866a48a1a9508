/*
 * Turns the monster chest table into a payment, shows it as rows behind an opening animation and
 * pays it once per showing. OnShowSetData makes the WarChest and hides the content, the
 * animation's event reveals it, and both buttons end in GetReward. The taken_ flag links payment
 * and closing: it stops a second payment and tells OnBeforeHide whether the chest must stay on the
 * map. The chest exists from OnShowSetData until WindowHided, so the amounts are those of the
 * moment of opening.
 */
#include "battle/WarRewardWindow.h"

#include <cmath>

#include "academy/scene/GameSkeletons.h"
#include "battle/BattlefieldManager.h"
#include "battle/EnemyBuildMgr.h"
#include "bridge/NativeBridge.h"
#include "bridge/OrvMgr.h"
#include "core/services/GuideServices.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "core/windows/WindowNames.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanSolider.h"
#include "data/tables/DataMonster.h"
#include "data/tables/DataSolider.h"
#include "engine/kernel/GameObject.h"
#include "engine/values/Format.h"
#include "kit/View.h"
#include "kit/WidgetTree.h"

namespace {

using View::SetActive;
using View::SetText;

// Converts without leaving the range of int, since casting a double that does not fit is
// undefined. NaN gives 0, 3000000000.0 gives 2147483647, and -2.7 gives -2.
int To32(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  // Written as a subtraction because 2147483648 by itself does not fit an int.
  if (v <= -2147483648.0) return -2147483647 - 1;
  return int(std::trunc(v));
}

void DestroyLines(engine::GameObject& group) {
  // Counting upward relies on engine::destroy leaving the children in their places until the loop
  // is over.
  for (int i = 0; i < group.childCount(); ++i) engine::destroy(group.child(i));
}

}  // namespace

// ---- WarChest ----

WarChest::WarChest(int level) {
  auto* data = DatasManager::GetUserData<DataMonster>();
  // Without the table the chest has no slots, and Pay then does nothing.
  if (!data) return;
  reward_ = {data->GetMonsterChestOne(level), data->GetMonsterChestTwo(level), data->GetMonsterChestThree(level)};
  // With no DatasManager the income is 0, so a coin slot becomes 0 as well.
  const double income = DatasManager::Instance ? DatasManager::Instance->AllBuildfInCome() : 0;
  // Bound by reference so that the converted coin amount stays in reward_, where the window reads
  // it for its rows.
  for (auto& [kind, amount] : reward_) {
    // The table gives coins as a percentage: 250 at an income of 1200 becomes 250 / 100 * 1200 =
    // 3000. Other kinds are amounts already.
    if (kind == Coins) amount = amount / 100 * income;
    const int v = To32(amount);
    if (kind == Coins) coins_ = v;
    if (kind == Gems) gems_ = v;
    if (kind == Runes) runes_ = v;
    if (kind == Exp) exp_ = v;
  }
}

int WarChest::Amount(int kind) const {
  switch (kind) {
    case Coins:
      return coins_;
    case Gems:
      return gems_;
    case Runes:
      return runes_;
    case Exp:
      return exp_;
    default:
      return 0;
  }
}

// Reads Amount for the kind, not the slot's own number. With gem slots of 5 and 8, Amount is 8, so
// at m = 2 each slot pays 16, together 32.
void WarChest::Pay(int m) const {
  for (const auto& [kind, slot] : reward_) {
    // Widened to double before multiplying, since doubling a large int amount would overflow.
    const double amount = double(Amount(kind)) * m;
    switch (kind) {
      case Coins:
        DatasManager::SetPlayerGold(DatasManager::PlayerGold() + amount);
        GameServices::PlayEffect("getcoins");
        OrvMgr::Event_coin_get(ResType::battle_chest, amount, AdsPage::None);
        GameServices::FlyIcon(IconType::Coin, std::int64_t(amount));
        break;
      case Gems:
        DatasManager::SetPlayerGems(DatasManager::PlayerGems() + amount);
        OrvMgr::Event_gem_get(ResType::battle_chest, amount, AdsPage::None);
        GameServices::FlyIcon(IconType::Gem, std::int64_t(amount));
        break;
      case Runes:
        DatasManager::SetPlayerRunes(DatasManager::PlayerRunes() + amount);
        OrvMgr::Event_rune_get(ResType::battle_chest, amount);
        GameServices::FlyIcon(IconType::Rune, std::int64_t(amount));
        break;
      case Exp: {
        auto* table = DatasManager::GetUserData<DataSolider>();
        auto* bean = DatasManager::GetUserData<BeanSolider>();
        // Leaves the switch, not the loop over the slots, so later slots are still paid.
        if (!table || !bean) break;
        // The experience is not shared out: a row whose group is unlocked gets the full amount, so
        // 50 at m = 2 adds 100 to it.
        for (const auto& row : table->GetSolders())
          if (bean->GetSoliderIsUnlock(row.Group))
            bean->SetSoliderExp(row.Group, bean->GetSoliderExp(row.Group) + int(amount));
        break;
      }
      default:
        break;
    }
  }
}

// ---- WarRewardWindowItem ----

void WarRewardWindowItem::SetData(int iconType, double number) {
  // A type outside Icons leaves the picture as it was.
  if (auto* icon = Icon.get(); icon && iconType >= 0 && iconType < int(Icons.size())) icon->sprite = Icons[iconType];
  SetText(Number, "X " + Utils::BigNumberToString(engine::truncateToInt64(number)));
}

const std::vector<Layout::Entry<WarRewardWindowItem>>& WarRewardWindowItem::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using I = WarRewardWindowItem;
  static const std::vector<Layout::Entry<I>> table = {
      {"Icon", Picture, {100, 100}, 8, &To<&I::Icon>},
      {Path::Number, Label, {200, 40}, 8, &To<&I::Number>},
  };
  return table;
}

// ---- WarRewardWindow ----

WarRewardWindow* WarRewardWindow::Build(engine::GameObject& lists) {
  auto* w = Layout::BuildWindow(lists, WindowNames::WarRewardWindow, {1000, 1300}, Table());
  // The table's row for this node names no field, so the skeleton is added and its handle filled
  // here.
  if (auto* node = w->gameObject()->find(std::string(Path::Animation)))
    w->Animation = node->addComponent<engine::SkeletonGraphic>(std::string(GameSkeletons::Chest));
  return w;
}

void WarRewardWindow::onStarted() {
  if (auto* chest = Animation.get())
    chest->eventFired.connect(this, [this](const engine::TrackEntry&, const engine::AnimationEventData& e) {
      // Other events of the animation are ignored; until this one fires, the rewards and both
      // buttons stay hidden.
      if (e.name == _skeletonEventShowReward) ShowRewards(true);
    });
  View::Bind(Confirm, this, &WarRewardWindow::OnConfirm);
  View::Bind(btAdsConfirm, this, &WarRewardWindow::OnAdsConfirm);
  BaseWindow::onStarted();
}

void WarRewardWindow::ShowRewards(bool shown) {
  SetActive(RewardGroupGo, shown);
  SetActive(BoxTitleGo, shown);
  SetActive(viewButton, shown);
}

void WarRewardWindow::OnShowSetData(const WindowArgs&) {
  // Cleared at each showing; left true from an earlier chest, it would make GetReward refuse the
  // new one.
  taken_ = false;
  ShowRewards(false);
  SetText(tAdRewardeName, ResourcesManager::Text("key_jiangliad") + " x2");
  // The income is read here, so a change while the window is open does not alter what is paid.
  chest_.emplace(EnemyBuildMgr::CurrEnemyHqLv());
  if (auto* group = RewardGroup.get()) {
    DestroyLines(*group);
    int n = 0;
    for (const auto& [kind, amount] : chest_->Slots()) {
      auto* obj = WidgetTree::Row("Item_" + std::to_string(n++), group, {300, 120});
      Layout::Build(*obj, WarRewardWindowItem::Table())->SetData(kind, amount);
    }
  }
}

void WarRewardWindow::WindowShowed() {
  if (NativeBridge::Instance) NativeBridge::Instance->EventShowAdsButton(AdsPage::battle_chest);
  if (auto* chest = Animation.get()) {
    // The opening plays once, and the looping animation is queued behind it on the same track.
    chest->setAnimation(0, AnimationName[0], false);
    chest->addAnimation(0, AnimationName[1], true, 0);
  }
}

void WarRewardWindow::OnConfirm() { GetReward(false); }

void WarRewardWindow::OnAdsConfirm() {
  auto* bridge = NativeBridge::Instance;
  if (!bridge) return;
  bridge->TryPlayRewardAd(AdsPage::battle_chest, lifetime(), [this](const std::string& result) {
    // With any other answer the window stays open and the chest untaken, so the plain button still
    // pays.
    if (result == "success") GetReward(true);
  });
}

void WarRewardWindow::GetReward(bool isDouble) {
  // Covers a second tap, an advert answered after the plain button was used, and an answer that
  // comes once the chest is gone.
  if (taken_ || !chest_) return;
  // Must be set before CloseWindow: OnBeforeHide reads it, and would otherwise keep a paid chest
  // on the map.
  taken_ = true;
  chest_->Pay(isDouble ? 2 : 1);
  GuideServices::SendEvent("Click");
  if (auto* field = BattlefieldManager::Instance) field->SetAllSoldierAddExp();
  CloseWindow();
}

void WarRewardWindow::OnBeforeHide(const WindowArgs&) {
  // Closed without taking: the chest waits on the map for another tap.
  if (!taken_)
    if (auto* enemy = EnemyBuildMgr::Instance) enemy->KeepBoxForLater();
}

void WarRewardWindow::WindowHided() {
  if (auto* chest = Animation.get()) chest->setAnimation(0, AnimationName[0], false);
  if (auto* group = RewardGroup.get()) DestroyLines(*group);
  chest_.reset();
}

const std::vector<Layout::Entry<WarRewardWindow>>& WarRewardWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = WarRewardWindow;
  static const std::vector<Layout::Entry<W>> table = {
      {Path::Animation, Node, {600, 600}},
      {Path::BoxTitleGo, Label, {600, 80}, 8, &To<&W::BoxTitleGo>},
      {Path::RewardGroupGo, Column, {900, 200}, 8, &To<&W::RewardGroupGo>},
      {Path::RewardGroup, Row, {900, 160}, 8, &To<&W::RewardGroup>},
      {Path::viewButton, Row, {900, 140}, 8, &To<&W::viewButton>},
      {Path::Confirm, Button, {300, 120}, 8, &To<&W::Confirm>},
      {Path::btAdsConfirm, Button, {300, 120}, 8, &To<&W::btAdsConfirm>},
      {Path::tAdRewardeName, Label, {280, 60}, 8, &To<&W::tAdRewardeName>},
  };
  return table;
}

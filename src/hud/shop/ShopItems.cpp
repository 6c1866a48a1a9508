/*
 * Fills four kinds of shop card and passes their taps on. Each card holds its shop group; Refresh
 * reads names, prices, amounts and state for that group from DataShop and ShopPurchases and writes
 * them into the handles that the card's Table binds to nodes. OnBuy forwards the group to
 * ShopPurchases and decides nothing about the purchase itself. The free gems and the coin packs
 * arrange their own redraw, while the other purchases leave it to whoever calls Refresh next.
 */
#include "hud/shop/ShopItems.h"

#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanSystemInfo.h"
#include "engine/values/Format.h"
#include "kit/View.h"

namespace {
using View::SetActive;
using View::SetText;

std::string Text(std::string_view key) { return ResourcesManager::Text(key); }
// The record is dereferenced at once, so it has to be loaded before a card refreshes.
const DataShop& ShopTable() { return *DatasManager::GetUserData<DataShop>(); }
std::string PriceText(int group) { return "$" + ShopTable().ShopItemBilling(group); }
// The fraction is cut off, not rounded, before shortening: 1999.9 goes in as 1999.
std::string Short(double v) { return Utils::BigNumberToString(engine::truncateToInt64(v)); }
void Enable(const engine::Handle<ButtonEx>& b, bool on) {
  if (auto* btn = b.get()) btn->interactable = on;
}
// The width of an offer's effect line: a manager's, or a pack's beside its amounts.
constexpr float kManagerLineWidth = 340, kPackLineWidth = 220;
// Without a record the code is 0, which ShopDiscountText shows in the percent form.
int Language() {
  auto* system = DatasManager::GetUserData<BeanSystemInfo>();
  return system ? int(system->Language()) : 0;
}
}  // namespace

// A discount of 25 becomes (100 - 25) / 10 = 7.5 for codes 6, 22, 40 and 41, and 25% for the
// others. A discount of 0 would read as 10 in the first form; OfflineMrg hides its badge then.
std::string ShopDiscountText(double discount, int language) {
  // Chinese, Japanese, simplified and traditional Chinese read a discount as the tenths paid.
  if (language == 6 || language == 22 || language == 40 || language == 41)
    return engine::format("{0}", (100 - discount) / 10);
  return engine::format("{0}%", discount);
}

namespace ShopItem {

// ---- ShopGemItem ----

void ShopGemItem::Refresh() {
  SetText(GemsNum, engine::format("x{0}", ShopTable().ShopItemGems(ShopGroup)));
  // A paid group is finished after its price. Its button and red dot are left as they were, and
  // the dot starts hidden in the table.
  if (ShopGroup != ShopPurchases::FreeGemsGroup) {
    SetText(GemsBuyNum, PriceText(ShopGroup));
    return;
  }
  // One flag drives the button, its text and the dot, so the three cannot disagree within a
  // refresh.
  const bool claimed = ShopPurchases::FreeGemsClaimed();
  Enable(GemsBuyBtn, !claimed);
  SetText(GemsBuyNum, Text(claimed ? "key_getfreegems" : "key_free"));
  SetActive(SelfRedDot, !claimed);
}

void ShopGemItem::OnBuy() {
  if (ShopGroup == ShopPurchases::FreeGemsGroup) {
    ShopPurchases::ClaimFreeGems();
    // Redrawn at once, so that a claim that went through disables the button and removes the dot.
    Refresh();
    return;
  }
  ShopPurchases::Buy(ShopGroup);
}

const std::vector<Layout::Entry<ShopGemItem>>& ShopGemItem::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = ShopGemItem;
  static const std::vector<Layout::Entry<W>> table = {
      {Path::GemsNum, Label, {300, 80}, 8, &To<&W::GemsNum>},
      {Path::GemsBuyBtn, Button, {260, 100}, 8, &To<&W::GemsBuyBtn>, Layout::Loose},
      {Path::GemsBuyNum, Label, {240, 80}, 8, &To<&W::GemsBuyNum>},
      {Path::SelfRedDot, Picture, {30, 30}, 8, &To<&W::SelfRedDot>, Layout::Loose | Layout::Hidden},
  };
  return table;
}

// ---- ShopOnLimeTime ----

void ShopOnLimeTime::Refresh() {
  // The figures and the button's state come from one action object built now, so they belong
  // together.
  const ShopPurchases::CoinPackAction pack(Group);
  SetText(OnLineTime, engine::format("{0}min", pack.Minutes()));
  SetText(OnLineInCome, "x" + Short(pack.Gold()));
  SetText(GemsBuyNum, Short(pack.Plan().price));
  Enable(GemsBuyBtn, pack.Validate() == UpgradeRefusal::None);
}

void ShopOnLimeTime::OnBuy() {
  PurchaseHooks hooks;
  // The hook holds a handle instead of a bare pointer, so it does nothing if the card is gone when
  // it runs.
  hooks.refresh = [h = engine::Handle<ShopOnLimeTime>(this)] {
    if (auto* self = h.get()) self->Refresh();
  };
  // A new action is built at the tap, so nothing is carried over from the last Refresh.
  ShopPurchases::CoinPackAction(Group).Apply(hooks);
}

const std::vector<Layout::Entry<ShopOnLimeTime>>& ShopOnLimeTime::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = ShopOnLimeTime;
  static const std::vector<Layout::Entry<W>> table = {
      {Path::OnLineTime, Label, {200, 80}, 8, &To<&W::OnLineTime>},
      {Path::OnLineInCome, Label, {300, 80}, 8, &To<&W::OnLineInCome>},
      {Path::GemsBuyBtn, Button, {260, 100}, 8, &To<&W::GemsBuyBtn>, Layout::Loose},
      {Path::GemsBuyNum, Label, {240, 80}, 8, &To<&W::GemsBuyNum>},
  };
  return table;
}

// ---- OfflineMrg ----

void OfflineMrg::Refresh() {
  const DataShop& shop = ShopTable();
  const int g = PackageGroup;
  const std::string name = shop.ShopItemName(g, [](const std::string& key) { return Text(key); });
  SetText(Title, name);
  // A description that only repeats the name is not shown twice.
  const std::string desc = Text(shop.ShopItemDescription(g));
  SetText(Desc, desc);
  SetActive(Desc, !desc.empty() && desc != name);
  const double d = shop.ShopItemDiscount(g);
  SetText(DiscountNumber, ShopDiscountText(d, Language()));
  SetActive(DiscountBg, d > 0);
  // Inside this class ShopItemType means the member; the leading :: picks the enum of the same
  // name.
  if (ShopItemType == ::ShopItemType::OnLineManager)
    SetText(OffLineTime, engine::format(Text("key_onlineincome"), shop.ShopItemOnLineIncomeBonus(g)));
  else if (ShopItemType == ::ShopItemType::OffLineManager)
    SetText(OffLineTime, engine::format(Text("key_offlinetime"), shop.ShopItemOfflineTime(g)));
  // The three blocks are switched off first and those of the type turned on afterwards, so a card
  // given another group keeps no block from the old one.
  SetActive(MrgInfo, false);
  SetActive(GemsInfo, false);
  SetActive(OtherInfo, false);
  if (ShopItemType == ::ShopItemType::Package) {
    SetActive(GemsInfo, true);
    SetActive(OtherInfo, true);
    // The second amount depends on the pack. Group 13 shows an income figure computed by
    // OnLineInComeByMinute, 14 and 16 a percentage bonus, and 15 has no such amount, so the block
    // switched on just above is hidden again.
    if (g == 13)
      SetText(OtherNumber, "+" + Short(DatasManager::OnLineInComeByMinute(shop.ShopItemOnLineIncome(13))));
    else if (g == 14 || g == 16)
      SetText(OtherNumber, engine::format("+{0}%", shop.ShopItemOnLineIncomeBonus(g)));
    else if (g == 15)
      SetActive(OtherInfo, false);
    SetText(GemsNumber, "+" + Short(shop.ShopItemGems(g)));
    // Packs pass by both manager texts above, so this is the line's only text for them. Eight
    // hours would read as the key_offline text, three spaces and +8h.
    SetText(OffLineTime, engine::format("{0}   +{1}h", Text("key_offline"), shop.ShopItemOfflineTime(g)));
  }
  if (ShopItemType == ::ShopItemType::OnLineManager || ShopItemType == ::ShopItemType::OffLineManager)
    SetActive(MrgInfo, true);
  // A pack's offline hours leave room for its amounts; a manager's line is its whole effect.
  if (auto* t = OffLineTime.get())
    t->gameObject()->getComponent<engine::RectTransform>()->sizeDelta.x =
        ShopItemType == ::ShopItemType::Package ? kPackLineWidth : kManagerLineWidth;
  // A bought offer keeps its card, with the button disabled and the key_yigoumai text in place of
  // the price.
  const bool bought = ShopPurchases::IsBought(g);
  Enable(BuyBtn, !bought);
  SetText(BuyNumber, bought ? Text("key_yigoumai") : PriceText(g));
}

void OfflineMrg::OnBuy() { ShopPurchases::Buy(PackageGroup); }

const std::vector<Layout::Entry<OfflineMrg>>& OfflineMrg::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = OfflineMrg;
  // OffLineTime starts at the manager width of 340; Refresh sets the width again by type, which
  // takes a pack's line down to 220.
  static const std::vector<Layout::Entry<W>> table = {
      {Path::Title, Label, {280, 60}, 8, &To<&W::Title>},
      {Path::Desc, Label, {200, 60}, 8, &To<&W::Desc>},
      {Path::OffLineTime, Label, {kManagerLineWidth, 60}, 8, &To<&W::OffLineTime>},
      {Path::MrgInfo, Picture, {40, 40}, 8, &To<&W::MrgInfo>},
      {Path::GemsInfo, Row, {110, 60}, 8, &To<&W::GemsInfo>},
      {Path::GemsNumber, Label, {110, 60}, 8, &To<&W::GemsNumber>},
      {Path::OtherInfo, Row, {120, 60}, 8, &To<&W::OtherInfo>},
      {Path::OtherNumber, Label, {120, 60}, 8, &To<&W::OtherNumber>},
      {Path::DiscountBg, Node, {80, 60}, 8, &To<&W::DiscountBg>, Layout::Loose},
      {Path::DiscountNumber, Label, {80, 60}, 8, &To<&W::DiscountNumber>},
      {Path::BuyBtn, Button, {180, 90}, 8, &To<&W::BuyBtn>, Layout::Loose},
      {Path::BuyNumber, Label, {170, 80}, 8, &To<&W::BuyNumber>},
  };
  return table;
}

// ---- ShopPackageItem ----

engine::Text* ShopPackageItem::RewardNum(int i) const {
  // An array of pointers lets an index pick one of the separate members. The result is null for an
  // index outside the slots and also for a handle that holds no label, so callers check it.
  const engine::Handle<engine::Text>* slots[RewardSlots] = {&RewardNum0, &RewardNum1, &RewardNum2, &RewardNum3};
  return i >= 0 && i < RewardSlots ? slots[i]->get() : nullptr;
}

void ShopPackageItem::Refresh() {
  const DataShop& shop = ShopTable();
  const int g = PackageGroup;
  Rewarditems = ShopPurchases::PackRewards(g);
  SetText(Title, shop.ShopItemName(g, [](const std::string& key) { return Text(key); }));
  SetActive(DiscountGo, shop.ShopItemDiscount(g) > 0);
  SetText(BuyNumber, PriceText(g));
  Enable(BuyBtn, !ShopPurchases::IsBought(g));
  for (int i = 0; i < RewardSlots; ++i)
    if (auto* t = RewardNum(i)) {
      // A pack with two rewards fills labels 0 and 1 and hides 2 and 3. The active state is set
      // both ways, so a label hidden for one pack comes back for a longer one. Rewards past the
      // last slot get no label.
      const bool used = i < int(Rewarditems.size());
      t->gameObject()->setActive(used);
      if (used) t->text = Short(Rewarditems[std::size_t(i)].amount);
    }
}

void ShopPackageItem::OnBuy() { ShopPurchases::Buy(PackageGroup); }

const std::vector<Layout::Entry<ShopPackageItem>>& ShopPackageItem::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = ShopPackageItem;
  // The rewards row is 464 wide: four labels of 110 make 440, and three gaps of 8 add 24.
  static const std::vector<Layout::Entry<W>> table = {
      {Path::Title, Label, {240, 60}, 8, &To<&W::Title>},
      {Path::DiscountGo, Picture, {60, 60}, 8, &To<&W::DiscountGo>, Layout::Loose},
      {Path::Rewards, Row, {464, 60}, 8},
      {Path::RewardNum[0], Label, {110, 60}, 8, &To<&W::RewardNum0>},
      {Path::RewardNum[1], Label, {110, 60}, 8, &To<&W::RewardNum1>},
      {Path::RewardNum[2], Label, {110, 60}, 8, &To<&W::RewardNum2>},
      {Path::RewardNum[3], Label, {110, 60}, 8, &To<&W::RewardNum3>},
      {Path::BuyBtn, Button, {200, 100}, 8, &To<&W::BuyBtn>, Layout::Loose},
      {Path::BuyNumber, Label, {190, 80}, 8, &To<&W::BuyNumber>},
  };
  return table;
}

}  // namespace ShopItem

// The rows of the shop list, each showing one item of the shop table by its group and selling it through the
// item's purchase below the UI: gem packs and the daily free gems, coin packs for gems, the offers bought once
// (offline and online managers, the no-ads item, the larger packs) and the packs listed by their contents. Each
// redraws in its Refresh(); the shop window refreshes them all after a purchase and on a currency change.
#pragma once

#include <string_view>
#include <vector>

#include "academy/offers/ShopPurchases.h"
#include "core/widgets/ButtonEx.h"
#include "data/tables/DataShop.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

// The rows are named as the game names them; the namespace keeps ShopPackageItem apart from the shop table's
// package entry of the same name.
namespace ShopItem {

// A row of the shop list. Built once with the window; Refresh() pulls everything it shows.
class ShopRow : public engine::Component {
 public:
  virtual void Refresh() = 0;
};

// A gem pack for money, or for group 0 the daily free gems.
class ShopGemItem : public ShopRow {
 public:
  struct Path {
    static constexpr std::string_view GemsNum = "GemsNum", GemsBuyBtn = "GemsBuyBtn",
                                      GemsBuyNum = "GemsBuyBtn/GemsBuyNum", SelfRedDot = "SelfRedDot";
  };
  static const std::vector<Layout::Entry<ShopGemItem>>& Table();

  int ShopGroup = 0;
  engine::Handle<engine::Text> GemsNum, GemsBuyNum;
  engine::Handle<ButtonEx> GemsBuyBtn;
  engine::Handle<engine::GameObject> SelfRedDot;

  void Refresh() override;
  void OnBuy();
};

// Gold worth a number of minutes of the academy's income, for gems.
class ShopOnLimeTime : public ShopRow {
 public:
  struct Path {
    static constexpr std::string_view OnLineTime = "OnLineTime", OnLineInCome = "OnLineInCome",
                                      GemsBuyBtn = "GemsBuyBtn", GemsBuyNum = "GemsBuyBtn/GemsBuyNum";
  };
  static const std::vector<Layout::Entry<ShopOnLimeTime>>& Table();

  int Group = 0;
  engine::Handle<engine::Text> OnLineTime, OnLineInCome, GemsBuyNum;
  engine::Handle<ButtonEx> GemsBuyBtn;

  void Refresh() override;
  void OnBuy();
};

// An offer bought once for money: an offline manager, an online manager, the no-ads item or a larger pack.
class OfflineMrg : public ShopRow {
 public:
  struct Path {
    static constexpr std::string_view Title = "Title", Desc = "Desc", OffLineTime = "OffLineTime", MrgInfo = "MrgInfo",
                                      GemsInfo = "GemsInfo", GemsNumber = "GemsInfo/GemsNumber",
                                      OtherInfo = "OtherInfo", OtherNumber = "OtherInfo/OtherNumber",
                                      DiscountBg = "DiscountBg", DiscountNumber = "DiscountBg/DiscountNumber",
                                      BuyBtn = "BuyBtn", BuyNumber = "BuyBtn/BuyNumber";
  };
  static const std::vector<Layout::Entry<OfflineMrg>>& Table();

  ::ShopItemType ShopItemType = ::ShopItemType::OffLineManager;
  int PackageGroup = 0;
  engine::Handle<engine::Text> Title, Desc, OffLineTime, GemsNumber, OtherNumber, DiscountNumber, BuyNumber;
  engine::Handle<engine::GameObject> MrgInfo, GemsInfo, OtherInfo, DiscountBg;
  engine::Handle<ButtonEx> BuyBtn;

  void Refresh() override;
  void OnBuy();
};

// A pack bought once for money, its contents listed as separate amounts.
class ShopPackageItem : public ShopRow {
 public:
  static constexpr int RewardSlots = 4;
  struct Path {
    static constexpr std::string_view Title = "Title", DiscountGo = "DiscountGo", Rewards = "Rewards",
                                      BuyBtn = "BuyBtn", BuyNumber = "BuyBtn/BuyNumber";
    static constexpr std::string_view RewardNum[RewardSlots] = {"Rewards/RewardNum0", "Rewards/RewardNum1",
                                                                "Rewards/RewardNum2", "Rewards/RewardNum3"};
  };
  static const std::vector<Layout::Entry<ShopPackageItem>>& Table();

  int PackageGroup = 0;
  engine::Handle<engine::Text> Title, BuyNumber, RewardNum0, RewardNum1, RewardNum2, RewardNum3;
  engine::Handle<engine::GameObject> DiscountGo;
  engine::Handle<ButtonEx> BuyBtn;

  // The pack's currency rewards as last drawn (its grant pays the same list).
  std::vector<ShopPurchases::PackReward> Rewarditems;

  engine::Text* RewardNum(int i) const;
  void Refresh() override;
  void OnBuy();
};

}  // namespace ShopItem

// The shown discount of a group: (100 - d) / 10 in the Chinese and Japanese languages, "d%" in the others.
std::string ShopDiscountText(double discount, int language);

// The starter pack (shop group 13) offered from the HUD: what it holds, its price, and its buy button. Granting
// the pack is the shop row's that owns the product; this window buys and closes on the product's confirmation.
#pragma once

#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "core/windows/BaseWindow.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

class NewbiePackWindow : public BaseWindow<NewbiePackWindow> {
 public:
  static constexpr int PackGroup = 13;
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", Title = "Panel/Header/Title",
                                      GemsNumber = "Panel/Contents/Gems/GemsNumber",
                                      OtherNumber = "Panel/Contents/Gold/OtherNumber", OrgPrice = "Panel/OrgPrice",
                                      BuyBtn = "Panel/BuyBtn", BuyNumber = "Panel/BuyBtn/BuyNumber";
  };
  static const std::vector<Layout::Entry<NewbiePackWindow>>& Table();
  static NewbiePackWindow* Build(engine::GameObject& windowLists);
  static const std::string& Sku();

  engine::Handle<ButtonEx> Close, BuyBtn;
  engine::Handle<engine::Text> Title, GemsNumber, OtherNumber, OrgPrice, BuyNumber;

  void Refresh();
  void OnBuy();

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs&) override { Refresh(); }
  void OnDataModifyNotify(ChangeNotifys) override {}
};

// The one shop: a row of tabs above one long scrolled list holding every shop row. A tab does not filter the list;
// it jumps the list to where its section begins (or as far as the list goes). Opened with a category: a tab index,
// or a raw list position beyond the tabs (the no-ads bar's 1950).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "core/windows/BaseWindow.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "hud/shop/ShopItems.h"
#include "kit/Layout.h"

class ShopWindow : public BaseWindow<ShopWindow> {
 public:
  static constexpr int TabCount = 5;
  // The sections in tab order: packs, offline managers, online managers and no ads, gems, coin packs.
  enum Tab { Packs = 0, Offline = 1, Online = 2, Gems = 3, Coins = 4 };
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", Title = "Panel/Header/Title", Tabs = "Panel/Tabs",
                                      List = "Panel/List", Viewport = "Panel/List/Viewport",
                                      Content = "Panel/List/Viewport/Content";
  };
  static const std::vector<Layout::Entry<ShopWindow>>& Table();
  static ShopWindow* Build(engine::GameObject& windowLists);
  // A tab's button, and the mark it shows while on.
  static std::string TabPath(int tab);
  static std::string TabOnPath(int tab);
  // A row of the list by its class name and group ("ShopGemItem", 0).
  static std::string RowPath(std::string_view rowClass, int group);

  int category = 0;  // kept between openings
  int selectedTab = -1;
  std::array<float, TabCount> packY{};
  engine::Handle<ButtonEx> Close;
  engine::Handle<engine::Text> Title;
  engine::Handle<engine::ScrollView> scrollRect;
  engine::Handle<engine::RectTransform> viewContent;
  std::vector<engine::Handle<ButtonEx>> toggles;
  std::vector<engine::Handle<engine::GameObject>> toggleOn;
  std::vector<engine::Handle<engine::Text>> labels;
  std::vector<engine::Handle<ShopItem::ShopRow>> rows;

  // The list's scroll position, from 0 (its top in view) to MaxScrollY (its end at the viewport's bottom).
  float ScrollY() const;
  float MaxScrollY() const;
  void Refresh() override;
  void ReflushItem() { Refresh(); }
  void OnToggleValueChanged(int tab, bool isOn);
  void CloseWindow() override;

 protected:
  void onCreated() override;
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  void WindowShowed() override;
  void OnDataModifyNotify(ChangeNotifys kind) override;
  void ListenWhileShown(const engine::Lifetime& shown) override;

 private:
  void ScrollTo(float y);
  void SetTabOn(int tab);
};

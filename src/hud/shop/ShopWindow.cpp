/*
 * Builds the shop's list from a fixed plan of sections and moves between them by scroll position.
 * Build creates the tabs, headings and rows in one pass and records in packY the height at which
 * each section starts; the other methods find a tab's parts by index, so the order in which Build
 * fills the vectors matters. On opening, OnShowSetData stores the category and redraws, and
 * WindowShowed turns a tab index into a marked tab and a scroll position. Grants and changes of
 * gems or gold lead back to Refresh, which redraws the rows in place without rebuilding them.
 */
#include "hud/shop/ShopWindow.h"

#include <algorithm>

#include "bridge/BillingManager.h"
#include "core/texts/ResourcesManager.h"
#include "core/windows/WindowNames.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanShop.h"
#include "engine/presentation/Tween.h"
#include "hud/rewards/OffLineWindow.h"
#include "kit/View.h"
#include "kit/WidgetTree.h"

using ShopItem::OfflineMrg;
using ShopItem::ShopGemItem;
using ShopItem::ShopOnLimeTime;
using ShopItem::ShopRow;

namespace {

// kGap is both the list's spacing and the step Build adds to its running height, so the recorded
// section starts match the laid-out rows only while the two agree.
constexpr float kListWidth = 1000, kRowWidth = 960, kHeaderHeight = 60, kRowHeight = 180, kGap = 8;

// The list's rows by section, in tab order. Packs whose contents are amounts are listed by those amounts; the
// larger packs, which also include managers, are offers.
struct RowPlan {
  enum Kind { Gem, Coin, Offer, Package } kind;
  int group;
  // Read only for Offer rows, whose one class serves several item types; the other kinds leave it
  // at Min.
  ShopItemType type = ShopItemType::Min;
};
// The outer order must follow the Tab enum, and there must be at least TabCount sections, because
// Build indexes them by tab number without a check.
const std::vector<std::vector<RowPlan>>& Sections() {
  using enum ShopItemType;
  static const std::vector<std::vector<RowPlan>> sections = {
      {{RowPlan::Package, 13},
       {RowPlan::Package, 6},
       {RowPlan::Offer, 14, Package},
       {RowPlan::Offer, 15, Package},
       {RowPlan::Offer, 16, Package}},
      {{RowPlan::Offer, 7, OffLineManager}, {RowPlan::Offer, 8, OffLineManager}, {RowPlan::Offer, 9, OffLineManager}},
      {{RowPlan::Offer, 11, OnLineManager}, {RowPlan::Offer, 12, OnLineManager}, {RowPlan::Offer, 17, NoAds}},
      {{RowPlan::Gem, 0},
       {RowPlan::Gem, 1},
       {RowPlan::Gem, 2},
       {RowPlan::Gem, 3},
       {RowPlan::Gem, 4},
       {RowPlan::Gem, 5}},
      {{RowPlan::Coin, 100},
       {RowPlan::Coin, 101},
       {RowPlan::Coin, 102},
       {RowPlan::Coin, 103},
       {RowPlan::Coin, 104},
       {RowPlan::Coin, 105}},
  };
  return sections;
}

// These names become part of the node names, so RowPath finds a row only when its caller passes
// the same spelling.
const char* ClassOf(RowPlan::Kind kind) {
  switch (kind) {
    case RowPlan::Gem:
      return "ShopGemItem";
    case RowPlan::Coin:
      return "ShopOnLimeTime";
    case RowPlan::Offer:
      return "OfflineMrg";
    case RowPlan::Package:
      return "ShopPackageItem";
  }
  return "";
}

std::string TabKey(int tab) { return "key_shoptab" + std::to_string(tab); }

// Item must be the class that ClassOf names for the plan's kind; Build's switch keeps the two
// paired. The node is named by class and group, such as "ShopGemItem_0", so a group may appear
// once per class.
template <class Item>
Item* MakeRow(engine::GameObject& content, const RowPlan& plan) {
  auto* obj = WidgetTree::Row(std::string(ClassOf(plan.kind)) + "_" + std::to_string(plan.group), &content,
                              {kRowWidth, kRowHeight});
  return Layout::Build(*obj, Item::Table());
}

}  // namespace

std::string ShopWindow::TabPath(int tab) { return Layout::Under(Path::Tabs, "Tab" + std::to_string(tab)); }
std::string ShopWindow::TabOnPath(int tab) { return Layout::Under(TabPath(tab), "On"); }
std::string ShopWindow::RowPath(std::string_view rowClass, int group) {
  return Layout::Under(Path::Content, std::string(rowClass) + "_" + std::to_string(group));
}

void ShopWindow::onCreated() {
  BaseWindow::onCreated();
  // Without shop data there is nothing to offer the free gems from, so the call is skipped.
  if (DatasManager::GetUserData<BeanShop>()) ShopPurchases::OfferFreeGemsOnNewDay();
}

void ShopWindow::onStarted() {
  View::WireClose(Close, *this);
  // Each button captures its own index. A tap on the tab already selected passes false, which
  // OnToggleValueChanged ignores, so the list does not jump back and no click sounds.
  for (int i = 0; i < int(toggles.size()); ++i)
    View::BindWith(toggles[std::size_t(i)], this,
                   [i](ShopWindow& w) { w.OnToggleValueChanged(i, w.selectedTab != i); });
  BaseWindow::onStarted();
}

void ShopWindow::OnShowSetData(const WindowArgs& args) {
  // In front of whichever window asked for the shop (the offline window, a building window short of gems).
  gameObject()->setAsLastSibling();
  // Without arguments the last category stays: a shop opened at 1950 returns there next time,
  // unless a tab was tapped in between.
  if (!args.empty()) category = WindowArgInt(args, 0, category);
  // Raw list positions are applied here; tab indexes are left to WindowShowed.
  if (category > TabCount) ScrollTo(float(category));
  Refresh();
}

void ShopWindow::WindowShowed() {
  if (category >= 0 && category < TabCount) {
    SetTabOn(category);
    ScrollTo(packY[std::size_t(category)]);
  }
}

void ShopWindow::OnToggleValueChanged(int tab, bool isOn) {
  if (!isOn || tab < 0 || tab >= TabCount) return;
  category = tab;
  SetTabOn(tab);
  GameServices::PlayEffect("clickbtn");
  ScrollTo(packY[std::size_t(tab)]);
}

void ShopWindow::SetTabOn(int tab) {
  // Set along with the marks, since the tap handlers compare against it to tell a new tab from the
  // current one.
  selectedTab = tab;
  for (int i = 0; i < int(toggleOn.size()); ++i) View::SetActive(toggleOn[std::size_t(i)], i == tab);
}

// Within the list's bounds, as a drag would leave it: a section near the end stops with the end in view.
void ShopWindow::ScrollTo(float y) {
  auto* content = viewContent.get();
  if (!content) return;
  // A tween still running on the content would overwrite the position set below.
  engine::Tweens::killTarget(static_cast<const engine::Component*>(content));
  content->setAnchoredY(std::clamp(y, 0.0f, MaxScrollY()));
}

float ShopWindow::MaxScrollY() const {
  auto* view = scrollRect.get();
  if (!view || !view->content || !view->viewport) return 0;
  // Rows may have been added or resized since the last layout pass, so the content's height is
  // brought up to date before it is read. With content 4656 high and a viewport of 1400, the limit
  // is 3256, and the coin section, which starts at 3468, stops there.
  engine::Layout::rebuildNow(view->content);
  return std::max(0.0f, view->content->size().y - view->viewport->size().y);
}

float ShopWindow::ScrollY() const {
  auto* content = viewContent.get();
  return content ? content->anchoredY() : 0;
}

void ShopWindow::Refresh() {
  View::SetText(Title, ResourcesManager::Text("key_shoptitle"));
  // Each tab's label, then its section's heading.
  for (std::size_t i = 0; i < labels.size(); ++i) View::SetText(labels[i], ResourcesManager::Text(TabKey(int(i / 2))));
  for (auto& h : rows)
    if (auto* row = h.get()) row->Refresh();
}

void ShopWindow::CloseWindow() {
  BaseWindow::CloseWindow();
  // An offline manager bought meanwhile lengthens the offline time the open offline window pays.
  if (auto* offline = OffLineWindow::Instance; offline && offline->IsWindowShowed) offline->ResetIncome();
}

void ShopWindow::OnDataModifyNotify(ChangeNotifys kind) {
  if (kind == ChangeNotifys::GemsChange || kind == ChangeNotifys::GoldChange) Refresh();
}

// After every grant while shown: a bought offer shows its new state at once.
void ShopWindow::ListenWhileShown(const engine::Lifetime& shown) {
  // The connection is tied to the shown lifetime, so a grant made while the window is hidden does
  // not redraw it; OnShowSetData refreshes on the next opening.
  BillingManager::PaySuccessHandle.connect(shown, [this] { Refresh(); });
}

const std::vector<Layout::Entry<ShopWindow>>& ShopWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = ShopWindow;
  // Parents come before their children, as the builder requires. "Panel" comes from the window
  // root, and the list's viewport and content come with the Scroll row, so none of them is
  // declared here.
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {1000, 90}},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::Title, Label, {600, 90}, 8, &To<&W::Title>},
      {Path::Tabs, Row, {1000, 100}},
      {Path::List, Scroll, {kListWidth, 1400}, kGap, &To<&W::scrollRect>},
  };
  return table;
}

ShopWindow* ShopWindow::Build(engine::GameObject& lists) {
  auto* w = Layout::BuildWindow(lists, WindowNames::ShopWindow, {1040, 1700}, Table());
  auto* panel = w->gameObject()->find("Panel");
  auto* tabs = panel->find("Tabs");
  // scrollRect is already bound here, because BuildWindow throws when a bound member stays empty.
  w->viewContent = w->scrollRect->content;
  auto* content = w->viewContent->gameObject();
  // The rows centred in the list's width.
  content->getComponent<engine::VerticalLayoutGroup>()->padding = {(kListWidth - kRowWidth) / 2, 0, 0, 0};
  // Running height of the list. Packs start at 0; their heading takes 60 + 8 and their five rows 5
  // * (180 + 8), so the offline managers start at 1008.
  float y = 0;
  const auto& sections = Sections();
  for (int tab = 0; tab < TabCount; ++tab) {
    auto* button = WidgetTree::Button("Tab" + std::to_string(tab), tabs, {190, 90});
    auto* on = WidgetTree::Node("On", button->gameObject(), {190, 10});
    on->setActive(false);
    // The button's label must be added before the section's heading below, as Refresh relies on
    // the pairs.
    w->labels.emplace_back(WidgetTree::Label("Label", button->gameObject(), {180, 80}));
    w->toggles.emplace_back(button);
    w->toggleOn.emplace_back(on);

    // Taken before the heading is added, so a jump to the tab brings the heading into view with
    // its rows.
    w->packY[std::size_t(tab)] = y;
    w->labels.emplace_back(WidgetTree::Label("Section" + std::to_string(tab), content, {kRowWidth, kHeaderHeight}));
    y += kHeaderHeight + kGap;
    for (const RowPlan& plan : sections[std::size_t(tab)]) {
      ShopRow* row = nullptr;
      switch (plan.kind) {
        case RowPlan::Gem: {
          auto* item = MakeRow<ShopGemItem>(*content, plan);
          // The group is set after the row is built and before any Refresh, which needs it to know
          // the item to show.
          item->ShopGroup = plan.group;
          View::Bind(item->GemsBuyBtn, item, &ShopGemItem::OnBuy);
          row = item;
          break;
        }
        case RowPlan::Coin: {
          auto* item = MakeRow<ShopOnLimeTime>(*content, plan);
          item->Group = plan.group;
          View::Bind(item->GemsBuyBtn, item, &ShopOnLimeTime::OnBuy);
          row = item;
          break;
        }
        case RowPlan::Offer: {
          auto* item = MakeRow<OfflineMrg>(*content, plan);
          item->PackageGroup = plan.group;
          item->ShopItemType = plan.type;
          View::Bind(item->BuyBtn, item, &OfflineMrg::OnBuy);
          row = item;
          break;
        }
        case RowPlan::Package: {
          auto* item = MakeRow<ShopItem::ShopPackageItem>(*content, plan);
          item->PackageGroup = plan.group;
          View::Bind(item->BuyBtn, item, &ShopItem::ShopPackageItem::OnBuy);
          row = item;
          break;
        }
      }
      // Held as the common base, so Refresh can redraw every kind of row in one loop.
      w->rows.emplace_back(row);
      y += kRowHeight + kGap;
    }
  }
  return w;
}

/*
 * Registers the HUD's windows and assembles its node tree in code whenever Build runs. Button
 * makes a node together with a MenuButton record; the records go to one MenuPanelButton per group,
 * and the same nodes are wired into MenuPanel and MenuIconManager at the end. Node names matter
 * beyond this code: MenuPanel's start looks up paths such as "TopMenu/SecondMenu/ActionBtn1", and
 * MenuIconManager picks an icon's flag by its object name, so a renamed node loses that link
 * without an error. The list behind Groups connects a build to ShownDots, which walks it to report
 * the visible red dots.
 */
#include "hud/HudScene.h"

#include "core/startup/GameScenes.h"
#include "core/widgets/ButtonEx.h"
#include "core/windows/WindowNames.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Ui.h"
#include "hud/AdSpeedBar.h"
#include "hud/AdvertMenuItem.h"
#include "hud/CurrencyMenuItem.h"
#include "hud/MainTaskTips.h"
#include "hud/MenuIconManager.h"
#include "hud/MenuPanel.h"
#include "hud/MenuPanelButton.h"
#include "hud/NoAdsBarItem.h"
#include "hud/PackageBarCtr.h"
#include "hud/RedDot.h"
#include "hud/TaskBar.h"
#include "hud/offers/ADEggBrokenWindow.h"
#include "hud/offers/AdvertWindow.h"
#include "hud/offers/DoubleIncomeWindow.h"
#include "hud/offers/MySteryStoreWindow.h"
#include "hud/offers/NewbiePackWindow.h"
#include "hud/offers/NoAdsWindow.h"
#include "hud/offers/OnlineRevenueWindow.h"
#include "hud/offers/PurchaseSucessWindow.h"
#include "hud/quests/MainTaskWindow.h"
#include "hud/rewards/OffLineWindow.h"
#include "hud/rewards/SignInWindow.h"
#include "hud/settings/DebugWindow.h"
#include "hud/settings/SettingWindow.h"
#include "hud/shop/ShopWindow.h"
#include "kit/WidgetTree.h"
#include "kit/WindowKit.h"

namespace {

// The side of a square HUD button. The settings and developer button offsets, the task finger and
// the info bubble are computed from it, so a new value moves them as well.
constexpr float kButton = 120;
constexpr float kGap = 12;

using WidgetTree::Rect;

// An edge panel along one side of the screen, its buttons laid out in a row or a column.
engine::RectTransform* Edge(const char* name, engine::GameObject* panel, engine::Vec2 anchor, engine::Vec2 size,
                            bool row) {
  return WidgetTree::Edge(name, panel, anchor, size, row, kGap);
}

// What Button hands back: the record a group stores, and the node itself for callers that hang
// children on it or wire it into the managers.
struct Built {
  MenuButton record;
  engine::GameObject* object = nullptr;
};

// A button with its image; with a red dot when asked.
Built Button(engine::GameObject* parent, const char* name, ButtonTypes type, bool dot) {
  // The node name also selects the sprite, so "ShopBtn" draws "hud_ShopBtn"; renaming a button
  // needs a sprite of the new name.
  auto* rt = Rect(name, parent, {kButton, kButton});
  auto* obj = rt->gameObject();
  obj->addComponent<engine::Image>()->sprite = std::string("hud_") + name;
  Built b;
  b.object = obj;
  b.record.ButtonType = type;
  b.record.ButtonEx = obj->addComponent<ButtonEx>();
  if (dot) {
    auto* d = Rect("RedDot", obj, {30, 30});
    // Both anchors at {1, 1} pin the dot to the button's top right corner.
    d->anchorMin = d->anchorMax = {1, 1};
    // The dot lies over the button, so its image must not be a raycast target, or a tap on that
    // corner would land on the dot.
    d->gameObject()->addComponent<engine::Image>()->raycastTarget = false;
    auto* red = d->gameObject()->addComponent<RedDot>();
    // The dot gets the same type as its button, because the type decides which check it makes.
    red->ButtonTypes = type;
    red->btParentButton = obj;
    // Set only when a dot was asked for; for other buttons the record's RedDot stays empty, and
    // ShownDots tests for that.
    b.record.RedDot = red;
  }
  return b;
}

NewTextEx* Label(engine::GameObject* parent, const char* name) { return WidgetTree::TextEx(name, parent, {160, 60}); }

// The button groups of the latest build, in building order. The list is static and outlives a
// scene, so it holds handles rather than pointers: a group destroyed with its scene reads as null.
std::vector<engine::Handle<MenuPanelButton>>& Groups() {
  static std::vector<engine::Handle<MenuPanelButton>> g;
  return g;
}

}  // namespace

namespace HudScene {

// Ties each window class to the name it is opened by, then queues the HUD itself. Nothing is built
// here; the lambda runs Build when the game scene calls its builders.
void Register() {
  MainTaskTips::RegisterTemplate();
  WindowKit::Add<AdvertWindow>(WindowNames::AdvertWindow);
  WindowKit::Add<OnlineRevenueWindow>(WindowNames::OnlineRevenueWindow);
  WindowKit::Add<NewbiePackWindow>(WindowNames::NewbiePackWindow);
  WindowKit::Add<NoAdsWindow>(WindowNames::NoAdsWindow);
  WindowKit::Add<PurchaseSucessWindow>(WindowNames::PurchaseSucessWindow);
  WindowKit::Add<DoubleIncomeWindow>(WindowNames::DoubleIncomeWindow);
  WindowKit::Add<SettingWindow>(WindowNames::SettingWindow);
  WindowKit::Add<DebugWindow>(WindowNames::DebugWindow);
  WindowKit::Add<MySteryStoreWindow>(WindowNames::MySteryStoreWindow);
  WindowKit::Add<ADEggBrokenWindow>(WindowNames::ADEggBrokenWindow);
  // The shop, offline income, sign-in and main quest.
  WindowKit::Add<ShopWindow>(WindowNames::ShopWindow);
  WindowKit::Add<OffLineWindow>(WindowNames::OffLineWindow);
  WindowKit::Add<SignInWindow>(WindowNames::SignInWindow);
  WindowKit::Add<MainTaskWindow>(WindowNames::MainTaskWindow);
  GameScenes::AddToGameScene("hud", [](engine::GameObject& uiRoot) { Build(uiRoot); });
}

// Works from the containers inward: each edge panel, then its buttons, then the group over them.
// MenuPanel and MenuIconManager come last because they take references to nodes from all the
// panels.
void Build(engine::GameObject& uiRoot) {
  engine::GameObject* canvas = uiRoot.find("Canvas");
  // A UI root without a "Canvas" child serves as the canvas itself, so the HUD is still built.
  if (!canvas) canvas = &uiRoot;
  auto* panelRt = engine::RectTransform::create("MenuPanel", canvas);
  panelRt->stretch();
  auto* panelObj = panelRt->gameObject();
  // Under the windows: the HUD draws first and takes no tap a window covers.
  panelObj->setAsFirstSibling();
  // Drops the groups of an earlier build before new ones are added, so ShownDots reports this
  // build alone.
  Groups().clear();

  // Collects the nodes MenuIconManager may hide and reveal: the resource bar goes in first, the
  // buttons and advert places are appended near the end.
  std::vector<engine::Handle<engine::GameObject>> icons;
  // Puts a MenuPanelButton on the given node, copies the records into it and remembers it in
  // Groups. The node need not be the buttons' parent, which the developer group below makes use
  // of.
  auto group = [](engine::GameObject* obj, std::vector<Built> buttons) {
    auto* g = obj->addComponent<MenuPanelButton>();
    for (auto& b : buttons) g->ButtonExes.push_back(b.record);
    Groups().emplace_back(g);
    return g;
  };

  // Top: the resource bar with the three counters, the spare buttons, the settings button.
  auto* top = Rect("TopMenu", panelObj, {1080, 260});
  // Anchors and pivot share the top centre, so the panel hangs from the screen's top edge and
  // grows downward.
  top->anchorMin = top->anchorMax = top->pivot = {0.5f, 1};
  auto* first = Rect("FirstMenu", top->gameObject(), {1080, 120});
  first->anchorMin = first->anchorMax = first->pivot = {0, 1};
  auto* firstRow = first->gameObject()->addComponent<engine::HorizontalLayoutGroup>();
  firstRow->spacing = kGap;
  firstRow->padding = {kGap, kGap, kGap, kGap};
  // The resource bar is revealed as one unit, under the name "FirstMenu", so its three counters
  // are not listed separately.
  icons.emplace_back(first->gameObject());
  // Makes one counter's node in the first row. The layout group places the counters in the order
  // of the calls: gold, gems, honor.
  auto counter = [&](const char* name) {
    auto* rt = Rect(name, first->gameObject(), {300, 90});
    rt->gameObject()->addComponent<engine::Image>()->sprite = std::string("hud_") + name;
    return rt->gameObject();
  };
  auto* gold = counter("Jinbi");
  auto* goldItem = gold->addComponent<JinbiMenuItem>();
  // The label and the button must be set before the item starts, because its start writes the
  // first number and attaches the shop tap through them.
  goldItem->JinbiTxt = Label(gold, "JinbiTxt");
  goldItem->btOpenShopToCoin = gold->addComponent<engine::Button>();
  auto* gems = counter("Zuanshi");
  auto* gemItem = gems->addComponent<ZuanshiMenuItem>();
  gemItem->ZuanshiTxt = Label(gems, "ZuanshiTxt");
  gemItem->OpenShopToZuanshi = gems->addComponent<engine::Button>();
  auto* honor = counter("Chengjiu");
  honor->addComponent<ChengjiuMenuItem>()->HonorTxt = Label(honor, "HonorTxt");
  auto* second = Rect("SecondMenu", top->gameObject(), {1080, 120});
  second->anchorMin = second->anchorMax = second->pivot = {0, 0};
  // Bare 1 by 1 nodes without an image. MenuPanel's start finds them by path and switches them
  // off.
  for (const char* n : {"ActionBtn1", "ActionBtn2", "ActionBtn3", "ActionBtn4"}) Rect(n, second->gameObject(), {1, 1});
  Built setting = Button(top->gameObject(), "Setting", ButtonTypes::Settings, false);
  auto* settingRt = setting.object->getComponent<engine::RectTransform>();
  settingRt->anchorMin = settingRt->anchorMax = {1, 0};
  // Measured from the panel's bottom right corner: -120 / 2 - 12 = -72 on both axes.
  settingRt->anchoredPosition = {-kButton / 2 - kGap, -kButton / 2 - kGap};
  group(top->gameObject(), {setting});

  // Bottom: the main buttons in a row.
  auto* bottom = Edge("BottomMenu", panelObj, {0.5f, 0}, {1080, 150}, true);
  Built task = Button(bottom->gameObject(), "TaskBtn", ButtonTypes::Task, true);
  {
    // The mark and the finger are children of the task button, so they move and hide with it; the
    // red dot component receives both below. Neither image takes taps, which leaves the button
    // underneath reachable.
    auto* mark = Rect("taskMark", task.object, {30, 30});
    mark->gameObject()->addComponent<engine::Image>()->raycastTarget = false;
    auto* finger = Rect("TaskFinger", task.object, {80, 80});
    finger->anchoredPosition = {0, kButton};
    finger->gameObject()->addComponent<engine::Image>()->raycastTarget = false;
    // The finger starts hidden, so it is not seen until something activates it.
    finger->gameObject()->setActive(false);
    auto* dot = task.record.RedDot.get();
    dot->taskMark = mark->gameObject();
    dot->skeletonTaskFinishFinger = finger->gameObject();
  }
  Built shop = Button(bottom->gameObject(), "ShopBtn", ButtonTypes::Shop, false);
  Built gallery = Button(bottom->gameObject(), "TuJianBtn", ButtonTypes::Tujian, true);
  Built runes = Button(bottom->gameObject(), "FuWenBtn", ButtonTypes::Fuwen, false);
  Built manage = Button(bottom->gameObject(), "Guanli", ButtonTypes::Guanli, false);
  Built map = Button(bottom->gameObject(), "Map", ButtonTypes::Ditu, false);
  group(bottom->gameObject(), {task, shop, gallery, runes, manage, map});

  // Left: the offers.
  auto* left = Edge("LeftMenu", panelObj, {0, 0.5f}, {150, 700}, false);
  Built noAd = Button(left->gameObject(), "NoAdBtn", ButtonTypes::NoAd, true);
  {
    // The offer's countdown along the button's foot, under its label.
    auto* time = Label(noAd.object, "tTime");
    auto* rt = time->getComponent<engine::RectTransform>();
    // Anchors and pivot at the bottom centre keep the countdown on the button's foot. At 120 + 40
    // = 160 wide it reaches past the button on both sides.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0};
    rt->sizeDelta = {kButton + 40, 40};
    noAd.record.RedDot->tTime = time;
  }
  Built doubleIncome = Button(left->gameObject(), "DoubleIncome", ButtonTypes::DoubleIncome, false);
  Built newbie = Button(left->gameObject(), "NewbiePack", ButtonTypes::Newbie, true);
  Built signIn = Button(left->gameObject(), "SignIn", ButtonTypes::SignIn, true);
  group(left->gameObject(), {noAd, doubleIncome, newbie, signIn});
  // The bought online-income bonus, with its info bubble beside it.
  {
    auto* bar = Rect("PackageBar", left->gameObject(), {kButton, 60});
    bar->gameObject()->addComponent<engine::Image>()->sprite = "hud_PackageBar";
    auto* ctr = bar->gameObject()->addComponent<PackageBarCtr>();
    ctr->tAddition = Label(bar->gameObject(), "tAddition");
    auto* info = Rect("viewInfo", bar->gameObject(), {400, 160});
    // 120 + 200 = 320 to the right of the bar: half of the bubble's 400 width plus a full button
    // side, which keeps it clear of the bar.
    info->anchoredPosition = {kButton + 200, 0};
    ctr->viewInfo = info;
    ctr->viewCg = info->gameObject()->addComponent<engine::CanvasGroup>();
    // Plain texts: the bubble writes them itself.
    ctr->tPackageName = Rect("tPackageName", info->gameObject(), {380, 60})->gameObject()->addComponent<engine::Text>();
    ctr->tPackageInfo = Rect("tPackageInfo", info->gameObject(), {380, 60})->gameObject()->addComponent<engine::Text>();
    // The listener keeps a handle instead of the raw pointer, so a tap that arrives after the
    // component is gone does nothing.
    bar->gameObject()->addComponent<engine::Button>()->onClick.addListener([h = engine::Handle<PackageBarCtr>(ctr)] {
      if (auto* c = h.get()) c->Click();
    });
  }

  // The no-ads bar: the offer while it lasts, then the shop.
  {
    auto* bar = Rect("NoAdsBar", left->gameObject(), {kButton, 60});
    bar->gameObject()->addComponent<engine::Image>()->sprite = "hud_NoAdsBar";
    auto* item = bar->gameObject()->addComponent<NoAdsBarItem>();
    bar->gameObject()->addComponent<engine::Button>()->onClick.addListener([h = engine::Handle<NoAdsBarItem>(item)] {
      if (auto* b = h.get()) b->ShowShop();
    });
  }

  // Right: the advert icons (their offers come with their own windows) and the speed-up bar.
  auto* right = Edge("RightMenu", panelObj, {1, 0.5f}, {150, 700}, false);
  // Each icon's place is unlocked with the HUD's icons; the offer inside slides in and out on its own timers.
  engine::GameObject* adverts[3];
  engine::GameObject* advertItems[3];
  int i = 0;
  for (const char* n : {"ExpandAd", "RewardCoinAd", "SpeedAd"}) {
    adverts[i] = Rect(n, right->gameObject(), {kButton, kButton})->gameObject();
    auto* itemObj = Rect("AdvertItem", adverts[i], {kButton, kButton})->gameObject();
    auto* icon = Rect("transSkeletonIcon", itemObj, {kButton, kButton});
    icon->gameObject()->addComponent<engine::Image>()->sprite = std::string("hud_") + n;
    auto* item = itemObj->addComponent<AdvertMenuItem>();
    // The loop index gives both the type and the table row: RewardCoinAd has index 1, so it gets
    // AdvertType(1) and row 2. Reordering the names would give the icons other offers.
    item->AdvertType = AdvertType(i);
    item->Group = i + 1;
    item->SelfBtn = itemObj->addComponent<engine::Button>();
    item->transSkeletonIcon = icon;
    advertItems[i++] = itemObj;
  }
  auto* speedBar = Rect("AdSpeedBar", panelObj, {600, 60});
  // Hidden from the start; MenuPanel activates it when a training speed-up begins.
  speedBar->gameObject()->setActive(false);
  speedBar->gameObject()->addComponent<AdSpeedBar>()->CurrentTime =
      Rect("CurrentTime", speedBar->gameObject(), {200, 60})->gameObject()->addComponent<engine::Text>();

  // The developer buttons, shown only with the host's debug switch.
  auto* dev = Rect("DevTools", panelObj, {kButton * 2 + kGap, kButton});
  dev->anchorMin = dev->anchorMax = {0, 1};
  dev->anchoredPosition = {kButton + kGap, -400};
  // Both buttons hang directly under the panel, not under DevTools, because MenuPanel's start
  // looks up "Debug" as its own child. DevTools only carries their group.
  Built debug = Button(panelObj, "Debug", ButtonTypes::Debugger, false);
  Built hideUi = Button(panelObj, "HideUI", ButtonTypes::HideUI, false);
  for (auto* o : {debug.object, hideUi.object}) {
    auto* rt = o->getComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
  }
  // The x positions are 120 / 2 + 12 = 72 and 120 * 1.5 + 24 = 204, so the two are 132 apart: one
  // button side plus one gap.
  debug.object->getComponent<engine::RectTransform>()->anchoredPosition = {kButton / 2 + kGap, -520};
  hideUi.object->getComponent<engine::RectTransform>()->anchoredPosition = {kButton * 1.5f + kGap * 2, -520};
  group(dev->gameObject(), {debug, hideUi});

  // The task banner and the landing points of flying runes and soul.
  auto* bannerRt = Rect("TaskBar", panelObj, {700, 100});
  auto* banner = bannerRt->gameObject()->addComponent<TaskBar>();
  banner->canvasGroup = bannerRt->gameObject()->addComponent<engine::CanvasGroup>();
  // Landing points sit inside the rune and gallery buttons, so flying icons end on those buttons
  // wherever the layout puts them.
  auto* runesEnd = Rect("IconRunesEndPos", runes.object, {1, 1});
  auto* soulEnd = Rect("IconSolderSoulEndPos", gallery.object, {1, 1});

  auto* menu = panelObj->addComponent<MenuPanel>();
  menu->IconCoinsEndPos = gold;
  menu->IconGemsEndPos = gems;
  menu->IconHonorsEndPos = honor;
  menu->IconRunesEndPos = runesEnd->gameObject();
  menu->IconSolderSoulEndPos = soulEnd->gameObject();
  menu->AdSpeedBar = speedBar->gameObject();
  menu->TaskBar = banner;
  menu->NoAdsBtn = noAd.object;
  menu->hidUiButton = hideUi.object;
  // The inner item, not the place around it. MenuPanel asks whether it is active in the hierarchy,
  // which is true only if the place is shown as well.
  menu->RewardCoinAd = advertItems[1];

  auto* iconsMgr = panelObj->addComponent<MenuIconManager>();
  // These names, with FirstMenu, are the ones MenuIconManager::FlagOf knows. The manager searches
  // by name, so the order is free, but an icon left out of this list can be neither hidden nor
  // revealed by it.
  for (auto* o : {task.object, gallery.object, runes.object, shop.object, noAd.object, manage.object, setting.object,
                  map.object, adverts[0], adverts[1], adverts[2]})
    icons.emplace_back(o);
  iconsMgr->MenuIcons = icons;
  // These three offers have their own fields and flags, so they stay out of the icon list.
  iconsMgr->btDoubleIncome = doubleIncome.object;
  iconsMgr->btNewbiePack = newbie.object;
  iconsMgr->btSignIn = signIn.object;
  iconsMgr->btSetting = settingRt;
}

// Walks the groups in building order: top, bottom, left, developer. A dot counts only if it is
// active in the hierarchy, so a dot inside a hidden button or a hidden HUD is not reported.
std::vector<std::string> ShownDots() {
  std::vector<std::string> out;
  for (auto& h : Groups()) {
    auto* g = h.get();
    // The group was destroyed with its scene.
    if (!g) continue;
    for (auto& r : g->ButtonExes)
      if (auto* dot = r.RedDot.get(); dot && dot->gameObject()->activeInHierarchy())
        out.emplace_back(ButtonTypeName(r.ButtonType));
  }
  return out;
}

}  // namespace HudScene

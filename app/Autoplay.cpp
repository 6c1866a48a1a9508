#include "app/Autoplay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "academy/build/BuildLockCtr.h"
#include "academy/build/BuildMgr.h"
#include "academy/facilities/DrinkMgr.h"
#include "academy/facilities/HolyWaterMgr.h"
#include "academy/facilities/RewardCountdown.h"
#include "academy/rooms/RoomBase.h"
#include "battle/AdventureMgr.h"
#include "battle/BattleMenu.h"
#include "battle/BattlefieldManager.h"
#include "battle/RallyWindow.h"
#include "core/services/GuideServices.h"
#include "core/startup/GameScenes.h"
#include "core/windows/WindowRegistry.h"
#include "data/economy/DatasManager.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "engine/presentation/Camera.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Ui.h"
#include "engine/values/Json.h"
#include "guide/GuideMgr.h"
#include "guide/GuideScene.h"
#include "guide/GuideTasks.h"
#include "hud/ButtonTypes.h"
#include "hud/MenuPanelButton.h"
#include "hud/RedDot.h"

namespace {

engine::GameObject* Canvas() {
  auto* ui = engine::GameObject::findGlobal(GameScenes::UIRootName);
  return ui ? ui->find("Canvas") : nullptr;
}

// The node's path under the canvas (or its scene root), as the log and the retry list name it.
std::string PathOf(const engine::GameObject* node) {
  std::string path;
  for (auto* o = node; o && o->name() != "Canvas"; o = o->parent()) path = o->name() + (path.empty() ? "" : "/" + path);
  return path;
}

// Text on screen without its colour markup.
std::string Plain(std::string_view text) {
  std::string out;
  bool tag = false;
  for (char c : text) {
    if (c == '<')
      tag = true;
    else if (c == '>')
      tag = false;
    else if (!tag)
      out += c;
  }
  return out;
}

bool Contains(std::string_view text, std::string_view part) {
  auto lower = [](std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  return lower(text).find(lower(part)) != std::string::npos;
}

// What a button shows: its price (the first amount written on it, or -1), whether that price is in gems, and the
// "+gain" written beside it (0 when none).
struct Offer {
  engine::GameObject* node = nullptr;
  double price = -1;
  bool gems = false;
  double gain = 0;
  bool money = false;  // a price in real money ("$0.99")
};

Offer Read(engine::Button& button) {
  Offer o{button.gameObject()};
  for (auto* text : button.gameObject()->getComponentsInChildren<engine::Text>())
    for (std::string_view sign : {"$", "\xE2\x82\xAC", "\xC2\xA5", "\xEF\xBF\xA5"})  // $, euro, yen
      if (text->text.find(sign) != std::string::npos) o.money = true;
  for (auto* text : button.gameObject()->getComponentsInChildren<engine::Text>()) {
    const double v = Autoplay::ParseAmount(Plain(text->text));
    if (v >= 0) {
      o.price = v;
      break;
    }
  }
  for (auto* image : button.gameObject()->getComponentsInChildren<engine::Image>())
    if (Contains(image->sprite, "gem") || Contains(image->sprite, "zuanshi")) o.gems = true;
  if (auto* parent = button.gameObject()->parent())
    for (auto* text : parent->getComponentsInChildren<engine::Text>()) {
      const std::string t = Plain(text->text);
      if (t.size() > 1 && t[0] == '+') {
        const std::size_t end = t.find_first_of(" /", 1);
        const double v = Autoplay::ParseAmount(t.substr(1, end == std::string::npos ? end : end - 1));
        if (v > 0) o.gain = std::max(o.gain, v);
      }
    }
  return o;
}

// Every text on a node and below it: what it shows.
std::string Shows(engine::GameObject* node) {
  std::string out;
  for (auto* text : node->getComponentsInChildren<engine::Text>()) out += text->text + "\n";
  return out;
}

// Whether a "+N" label shows at least one whole unit to take; without a label, whatever is ready.
bool ShowsSome(const engine::Text* label) {
  if (!label) return true;
  const std::string t = Plain(label->text);
  return t.size() > 1 && t[0] == '+' && Autoplay::ParseAmount(t.substr(1)) >= 1;
}

// What is tapped to collect: the ready marker where it takes taps of its own, else the facility.
engine::GameObject* CollectTarget(engine::GameObject* facility, engine::GameObject* ready) {
  for (auto* collider : ready->getComponentsInChildren<engine::TapCollider2D>())
    if (collider->gameObject()->activeInHierarchy()) return collider->gameObject();
  return facility;
}

bool IsClose(const engine::GameObject* node) { return Contains(node->name(), "close"); }

bool OnScreen(engine::Vec2 p) {
  constexpr float margin = 40;
  return p.x >= margin && p.y >= margin && p.x <= float(engine::Screen::width()) - margin &&
         p.y <= float(engine::Screen::height()) - margin;
}

// Whether the node's centre lies inside every mask above it: a row scrolled out of a list's view is not there to
// tap. The interface is laid out first, as input lays it out.
bool InView(engine::GameObject* node) {
  auto* rt = node->getComponent<engine::RectTransform>();
  if (!rt) return false;
  const engine::Rect r = rt->worldRect();
  for (auto* o = node->parent(); o; o = o->parent())
    if (auto* mask = o->getComponent<engine::RectMask2D>(); mask && mask->enabled())
      if (auto* m = o->getComponent<engine::RectTransform>(); m && !m->worldRect().contains(r.centerX(), r.centerY()))
        return false;
  return true;
}

// The scroll view a node lies in, or null.
engine::ScrollView* ListOf(engine::GameObject* node) {
  for (auto* o = node->parent(); o; o = o->parent())
    if (auto* view = o->getComponent<engine::ScrollView>(); view && view->isActiveAndEnabled()) return view;
  return nullptr;
}

}  // namespace

Autoplay::Autoplay(const std::filesystem::path& log) {
  if (!log.empty()) log_.open(log, std::ios::out | std::ios::trunc);
}

double Autoplay::ParseAmount(const std::string& text) {
  std::string digits;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool any = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits += c;
      any = true;
    } else if (c == '.') {
      digits += c;
    } else if (c != ',') {
      break;
    }
  }
  if (!any) return -1;
  double scale = 1;
  if (i < text.size() && text[i] != ' ') {
    static constexpr std::pair<char, double> suffixes[] = {{'K', 1e3},  {'M', 1e6},  {'B', 1e9},
                                                           {'T', 1e12}, {'q', 1e15}, {'Q', 1e18}};
    bool known = false;
    for (auto [s, f] : suffixes)
      if (text[i] == s) {
        scale = f;
        known = true;
      }
    if (!known) return -1;
    ++i;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  if (i != text.size()) return -1;
  const auto v = engine::json::parseDouble(digits);
  return v ? *v * scale : -1;
}

void Autoplay::afterFrame() {
  const double now = engine::Time::unscaledTime();
  if (now < nextThink_ || !BuildMgr::Instance) return;
  nextThink_ = now + ThinkSeconds;
  think(now);
}

void Autoplay::think(double now) {
  if (GuideServices::IsRunGuide()) {
    pending_ = {};
    followGuide(now);
    return;
  }
  const auto shown = WindowRegistry::ShownWindows();
  if (!pending_.path.empty()) {
    auto* node = pending_.node.get();
    const bool unchanged = shown == pending_.windows && Shows(node) == pending_.shows;
    // A buy refused for want of what it costs may only open another window (a gem shortage opens the shop).
    const bool unpaid =
        pending_.cost > 0 && shown != pending_.windows && DatasManager::PlayerGold() > pending_.gold - pending_.cost;
    if (node && node->activeInHierarchy() && (unchanged || unpaid)) cooldown_[pending_.path] = now + RetrySeconds;
    pending_ = {};
  }
  if (!shown.empty()) {
    inWindow(shown.back(), now);
    return;
  }
  if (BuildMgr::IsFighting) {
    fight(now);
    return;
  }
  fightSince_ = -1;
  visits_.clear();
  Look();
  if (collect(now) || build(now) || redDots(now)) return;
  visit(now);
}

void Autoplay::followGuide(double now) {
  auto* ui = engine::GameObject::findGlobal(GameScenes::UIRootName);
  auto* dialog = ui ? ui->find(std::string("Canvas/") + GuideScene::DialogPath) : nullptr;
  if (dialog && dialog->activeInHierarchy()) {
    tapUi(dialog, "guide-dialog", 0, now);
    return;
  }
  auto* tree = GuideMgr::Instance ? GuideMgr::Instance->CurrTree() : nullptr;
  if (!tree) return;
  for (int id = 0; id < int(tree->taskCount()); ++id) {
    auto* task = dynamic_cast<SetClickRegion*>(tree->findTask(id));
    if (!task || !task->isActive()) continue;
    auto* target = task->Target->get();
    if (!target || !target->activeInHierarchy()) return;
    // A campus target is tapped where it lies on screen; the guide has moved the camera to it.
    if (task->IsUi) {
      tapUi(target, "guide", 0, now);
    } else {
      engine::Input::tap(target);
      ++actions_;
      log(now, "guide", PathOf(target), 0);
    }
    return;
  }
}

bool Autoplay::inWindow(const std::string& window, double now) {
  // A window keeps what was tried in it while windows stay open, so that one opened over it and closed again
  // does not start its look-around afresh.
  auto [it, fresh] = visits_.try_emplace(window);
  Visit& state = it->second;
  if (fresh) {
    state.window = window;
    state.since = now;
    windowsSeen_.insert(window);
  }
  if (now - state.since < OpenSeconds) return false;
  auto* canvas = Canvas();
  auto* root = canvas ? canvas->find("WindowLists/" + window) : nullptr;
  if (!root) return false;

  const double gold = DatasManager::PlayerGold();
  const double saving = SavingFor();
  // An offer it would take now: paid in gold, within the gold, and not eating into a saving for something larger.
  auto takes = [&](const Offer& o) {
    if (o.gems || o.price > gold) return false;
    return !(saving > 0 && o.price > gold - saving && o.price > saving * SpendWhileSaving);
  };
  std::vector<Offer> offers, looks;
  engine::GameObject* close = nullptr;
  engine::GameObject* backdrop = nullptr;
  // A button it wants outside its list's view, which a drag would bring in.
  engine::ScrollView* more = nullptr;
  engine::GameObject* hidden = nullptr;
  engine::Layout::rebuildAll();
  for (auto* button : root->getComponentsInChildren<engine::Button>()) {
    auto* node = button->gameObject();
    if (!button->isInteractable()) continue;
    if (node->name() == "ShieldBg") {
      backdrop = node;
      continue;
    }
    if (IsClose(node)) {
      close = close ? close : node;
      continue;
    }
    if (coolingDown(PathOf(node), now)) continue;
    Offer o = Read(*button);
    if (o.money) continue;
    if (!InView(node)) {
      const bool wanted = (o.price > 0 && takes(o)) ||
                          (o.price < 0 && !o.gems && state.explored < ExploreTaps && !state.tried.count(PathOf(node)));
      if (auto* list = ListOf(node); wanted && list && !more) {
        more = list;
        hidden = node;
      }
      continue;
    }
    if (o.price > 0)
      offers.push_back(o);
    else if (o.price < 0 && !o.gems)
      looks.push_back(o);
  }

  double cheapest = -1;
  const Offer* best = nullptr;
  for (const auto& o : offers) {
    if (o.gems) continue;
    if (cheapest < 0 || o.price < cheapest) cheapest = o.price;
    if (!takes(o)) continue;
    auto better = [](const Offer& a, const Offer& b) {
      if ((a.gain > 0) != (b.gain > 0)) return a.gain > 0;
      if (a.gain > 0 && a.gain / a.price != b.gain / b.price) return a.gain / a.price > b.gain / b.price;
      return a.price < b.price;
    };
    if (!best || better(o, *best)) best = &o;
  }
  if (visitedBuild_ != 0 && cheapest > 0) cheapestSeen_[visitedBuild_] = cheapest;
  if (best) {
    tapUi(best->node, "buy", best->price, now);
    return true;
  }
  if (state.explored < ExploreTaps)
    for (const auto& o : looks) {
      const std::string path = PathOf(o.node);
      if (state.tried.count(path)) continue;
      state.tried.insert(path);
      ++state.explored;
      tapUi(o.node, "look", 0, now);
      return true;
    }
  // Nothing left in view: a drag of the list towards the button it wants, within the list's view, a few times a visit.
  if (more && state.scrolls < MaxScrolls) {
    ++state.scrolls;
    const engine::Rect view = more->viewport->worldRect();
    const engine::Rect at = hidden->getComponent<engine::RectTransform>()->worldRect();
    const float dy = std::clamp(view.centerY() - at.centerY(), -view.height * 0.9f, view.height * 0.9f);
    const engine::Vec2 from{view.centerX(), view.centerY() - dy / 2};
    engine::Input::drag(from, from + engine::Vec2{0, dy}, 0, 8);
    ++actions_;
    log(now, "scroll", PathOf(hidden), 0);
    return true;
  }
  // Done here: the close button, or the backdrop where there is none or it did not close.
  engine::GameObject* out = state.closeTries % 2 == 0 && close ? close : (backdrop ? backdrop : close);
  ++state.closeTries;
  if (!out) return false;
  if (out == backdrop) {
    // Beside the panel, which takes the taps on it: near the screen's bottom edge.
    engine::Input::tap({float(engine::Screen::width()) / 2, 30});
    ++actions_;
    log(now, "close", PathOf(out), 0);
    return true;
  }
  tapUi(out, "close", 0, now);
  return true;
}

void Autoplay::Look() {
  if (seen_.manager == BuildMgr::Instance) return;
  seen_ = {};
  seen_.manager = BuildMgr::Instance;
  // The whole campus the build manager stands in: the rooms, and beside them the tavern, tree, fountain and carriage.
  if (auto* campus = BuildMgr::Instance->gameObject()->parent()) {
    for (auto* flag : campus->getComponentsInChildren<BuildLockCtr>(true)) seen_.flags.emplace_back(flag);
    for (auto* reward : campus->getComponentsInChildren<RewardCountdown>(true)) seen_.rewards.emplace_back(reward);
  }
  if (auto* canvas = Canvas()) {
    for (auto* dot : canvas->getComponentsInChildren<RedDot>(true)) seen_.dots.emplace_back(dot);
    for (auto* group : canvas->getComponentsInChildren<MenuPanelButton>(true)) seen_.hud.emplace_back(group);
  }
}

double Autoplay::SavingFor() const {
  double cost = 0;
  for (const auto& h : seen_.flags)
    if (auto* flag = h.get())
      if (auto* look = flag->viewCanBuild.get(); look && look->activeInHierarchy() && flag->BuildCost() > 0)
        if (cost == 0 || flag->BuildCost() < cost) cost = flag->BuildCost();
  return cost;
}

void Autoplay::fight(double now) {
  auto* menu = BattleMenu::Instance;
  if (!menu) return;
  if (fightSince_ < 0) {
    fightSince_ = fightBegan_ = now;
    charging_ = false;
  }
  // A soldier went when the menu's count of dispatches moved.
  if (menu->HasSolider != sentCount_) {
    sentCount_ = menu->HasSolider;
    fightSince_ = now;
  }
  // The standby soldiers the rows show; one alone would fall before the enemy base, so the first goes once the
  // quota left can be filled or no more are coming.
  double standing = 0;
  for (const auto& h : menu->Soliders)
    if (auto* row = h.get())
      if (auto* count = row->SoliderNum.get()) standing += std::max(0.0, ParseAmount(Plain(count->text)));
  if (standing != standing_ || (!charging_ && now == fightSince_)) {
    standing_ = standing;
    standingSince_ = now;
  }
  if (standing >= std::max(1, menu->HasSolider) || (standing >= 1 && now - standingSince_ >= FightSeconds / 2))
    charging_ = true;
  // Send a soldier of the first row that may go and shows soldiers standing by; home once none has gone for a while.
  if (charging_ && !menu->IsCooling() && now - lastSent_ >= ThinkSeconds * 2)
    for (const auto& h : menu->Soliders) {
      auto* row = h.get();
      auto* button = row ? row->SelfBtn.get() : nullptr;
      auto* count = row ? row->SoliderNum.get() : nullptr;
      if (!button || !button->gameObject()->activeInHierarchy() || !button->isInteractable()) continue;
      if (!count || ParseAmount(Plain(count->text)) < 1) continue;
      if (coolingDown(PathOf(button->gameObject()), now)) continue;
      lastSent_ = now;
      tapUi(button->gameObject(), "send", 0, now);
      cooldown_[PathOf(button->gameObject())] = now + ThinkSeconds * 4;
      return;
    }
  const bool idle = now - fightSince_ >= FightSeconds && now != lastSent_;
  if (idle || now - fightBegan_ >= FightLimitSeconds)
    if (auto* home = menu->GoHome.get(); home && home->gameObject()->activeInHierarchy()) {
      fightSince_ = now;
      tapUi(home->gameObject(), "home", 0, now);
    }
}

bool Autoplay::collect(double now) {
  // A collect tap is not repeated for RetrySeconds: one that takes nothing cannot hold up the other rules.
  auto take = [&](engine::GameObject* facility, engine::GameObject* ready, const std::string& what) {
    auto* target = CollectTarget(facility, ready);
    const std::string path = PathOf(target);
    if (coolingDown(path, now)) return false;
    const bool acted = tapWorld(target, what, 0, now);
    if (acted && dragTarget_.empty()) cooldown_[path] = now + RetrySeconds;
    return acted;
  };
  if (auto* tavern = DrinkMgr::Instance)
    if (auto* coins = tavern->iGetGold.get(); coins && coins->activeInHierarchy())
      if (take(tavern->gameObject(), coins, "collect-tavern")) return true;
  if (auto* fountain = HolyWaterMgr::Instance())
    if (auto* ready = fountain->iGetRewarde.get();
        ready && ready->activeInHierarchy() && ShowsSome(fountain->tValue.get()))
      if (take(fountain->gameObject(), ready, "collect-fountain")) return true;
  for (const auto& h : seen_.rewards)
    if (auto* reward = h.get(); reward && reward->gameObject()->activeInHierarchy())
      if (auto* ready = reward->viewRewarde.get(); ready && ready->activeInHierarchy())
        if (take(reward->gameObject(), ready, "collect-" + reward->gameObject()->name())) return true;
  // A won battle's chest on the map; its window's take button is then explored.
  if (auto* field = BattlefieldManager::Instance)
    if (auto* box = field->btRewardeBox.get(); box && box->activeInHierarchy())
      if (take(box, box, "collect-war-chest")) return true;
  // An adventure spot whose flag says the player is strong enough; its window's fight button is then explored.
  if (auto* adventures = AdventureMgr::Instance)
    for (auto& h : adventures->itemList)
      if (auto* spot = h.get())
        if (auto* flag = spot->flag.get(); flag && flag->activeInHierarchy())
          if (!coolingDown(PathOf(spot->gameObject()), now))
            return tapWorld(spot->gameObject(), "collect-adventure", 0, now);
  return false;
}

bool Autoplay::build(double now) {
  BuildLockCtr* cheapest = nullptr;
  for (const auto& h : seen_.flags) {
    auto* flag = h.get();
    if (!flag || !flag->gameObject()->activeInHierarchy()) continue;
    auto* look = flag->viewCanBuild.get();
    if (!look || !look->activeInHierarchy() || flag->BuildCost() > DatasManager::PlayerGold()) continue;
    if (coolingDown(PathOf(flag->gameObject()), now)) continue;
    if (!cheapest || flag->BuildCost() < cheapest->BuildCost()) cheapest = flag;
  }
  if (!cheapest) return false;
  const bool acted =
      tapWorld(cheapest->gameObject(), "build-" + std::to_string(cheapest->BuildId()), cheapest->BuildCost(), now);
  if (acted && dragTarget_.empty()) expectChange(cheapest->gameObject());  // a flag that never builds is left
  return acted;
}

bool Autoplay::redDots(double now) {
  for (const auto& h : seen_.dots) {
    auto* dot = h.get();
    if (!dot || !dot->gameObject()->activeInHierarchy()) continue;
    auto* button = dot->gameObject()->getComponentInParent<engine::Button>();
    if (!button || !button->isInteractable()) continue;
    if (coolingDown(PathOf(button->gameObject()), now)) continue;
    tapUi(button->gameObject(), "dot", 0, now);
    // A dot that stays (a reward not yet within reach) is looked at again only after a while.
    cooldown_[PathOf(button->gameObject())] = now + HudSeconds;
    return true;
  }
  return false;
}

bool Autoplay::visit(double now) {
  if (visitHud(now)) return true;
  auto& rooms = BuildMgr::Instance->buildList;
  const double gold = DatasManager::PlayerGold();
  for (std::size_t k = 0; k < rooms.size(); ++k) {
    RoomBase* room = rooms[(nextRoom_ + k) % rooms.size()].get();
    if (!room || !room->IsBuild()) continue;
    const int id = room->BuildId();
    const auto last = lastVisit_.find(id);
    const auto cheap = cheapestSeen_.find(id);
    const bool due = last == lastVisit_.end() || now - last->second >= VisitSeconds ||
                     (cheap != cheapestSeen_.end() && gold >= cheap->second && now - last->second >= 30);
    if (!due) continue;
    nextRoom_ = (nextRoom_ + k + 1) % rooms.size();
    if (!tapWorld(room->gameObject(), "visit-" + std::to_string(id), 0, now)) return false;
    if (dragTarget_.empty()) {
      lastVisit_[id] = now;
      visitedBuild_ = id;
    } else {
      nextRoom_ = (nextRoom_ + rooms.size() - 1) % rooms.size();  // the same room again once it is in view
    }
    return true;
  }
  return false;
}

bool Autoplay::visitHud(double now) {
  for (const auto& h : seen_.hud)
    for (const auto& b : h.get() ? h.get()->ButtonExes : std::vector<MenuButton>{}) {
      auto* button = b.ButtonEx.get();
      if (!button || !button->gameObject()->activeInHierarchy() || !button->isInteractable()) continue;
      static constexpr ButtonTypes looked[] = {ButtonTypes::Guanli, ButtonTypes::Tujian, ButtonTypes::Fuwen,
                                               ButtonTypes::Task, ButtonTypes::SignIn};
      if (std::find(std::begin(looked), std::end(looked), b.ButtonType) == std::end(looked)) continue;
      const int key = -1 - int(b.ButtonType);  // beside the buildings' ids
      if (auto last = lastVisit_.find(key); last != lastVisit_.end() && now - last->second < HudSeconds) continue;
      lastVisit_[key] = now;
      visitedBuild_ = 0;
      tapUi(button->gameObject(), "hud-" + std::string(ButtonTypeName(b.ButtonType)), 0, now);
      return true;
    }
  return false;
}

bool Autoplay::tapWorld(engine::GameObject* obj, const std::string& what, double cost, double now) {
  auto* cam = engine::Camera::main();
  if (!cam || !obj) return false;
  const auto s = cam->worldToScreen(obj->transform().position());
  const engine::Vec2 at{s.x, s.y};
  const bool clear = OnScreen(at) && !engine::Input::raycastUI(at);
  const std::string path = PathOf(obj);
  if (dragTarget_ != path) {
    dragTarget_.clear();
    drags_ = 0;
  } else if (drags_ > 0) {
    // How far the object moved on screen for the finger's move: the map's drag gain, learnt as it plays.
    const float finger = std::hypot(lastDrag_.x, lastDrag_.y);
    const float moved = std::hypot(at.x - lastAt_.x, at.y - lastAt_.y);
    if (finger > 1 && moved > 1) dragGain_ = std::clamp(moved / finger, 0.2f, 5.f);
  }
  if (!clear && drags_ < MaxDrags) {
    // Drag the map so that the object comes to the middle of the screen.
    dragTarget_ = path;
    ++drags_;
    const engine::Vec2 mid{float(engine::Screen::width()) / 2, float(engine::Screen::height()) / 2};
    engine::Vec2 to = mid + (mid - at) * (1 / dragGain_);
    to.x = std::clamp(to.x, 60.f, float(engine::Screen::width()) - 60);
    to.y = std::clamp(to.y, 60.f, float(engine::Screen::height()) - 60);
    lastDrag_ = to - mid;
    lastAt_ = at;
    engine::Input::drag(mid, to, 0, 8);
    log(now, "drag", path, 0);
    return true;
  }
  dragTarget_.clear();
  drags_ = 0;
  if (!clear) {
    cooldown_[path] = now + RetrySeconds;  // it cannot be brought into view from here
    return false;
  }
  engine::Input::tap(at);
  ++actions_;
  log(now, what, path, cost);
  return true;
}

void Autoplay::tapUi(engine::GameObject* node, const std::string& what, double cost, double now) {
  engine::Input::tap(node);
  ++actions_;
  if (what == "buy") expectChange(node, cost);
  log(now, what, PathOf(node), cost);
}

void Autoplay::expectChange(engine::GameObject* node, double cost) {
  pending_ = {node, PathOf(node), Shows(node), WindowRegistry::ShownWindows(), cost, DatasManager::PlayerGold()};
}

bool Autoplay::coolingDown(const std::string& path, double now) const {
  const auto it = cooldown_.find(path);
  return it != cooldown_.end() && now < it->second;
}

void Autoplay::log(double now, const std::string& what, const std::string& where, double cost) {
  if (!log_.is_open()) return;
  char t[32];
  std::snprintf(t, sizeof t, "%.1f", now);
  std::string at = where;
  std::replace(at.begin(), at.end(), ' ', '_');  // one field per key
  log_ << "t=" << t << " what=" << what << " where=" << at << " cost=" << engine::json::generalNumber(cost) << "\n";
  log_.flush();
}

// A scripted new player. It sees the game as a player does (what stands on the map, the windows and the buttons
// on them, the numbers they show) and acts only through the engine's input: taps on world objects and interface
// nodes, drags of the map. It never changes game state itself.
//
// Each think (every ThinkSeconds of simulated time) takes the first rule that applies:
//  0. A tutorial step runs: tap what it points at, its dialog while that shows, else its click region's target
//     (nothing else may be tapped then).
//  1. A window is open: in the window on top,
//     a. buy the best affordable gold purchase it shows (a button with a price of at most the gold held): the most
//        "+gain" per gold where the window shows a gain beside it, else the cheapest; gem prices are never paid;
//     b. else look around: tap the next button not yet tried in this visit (items, tabs, collect and advert
//        buttons), at most ExploreTaps a visit;
//     c. else close it (its backdrop, then its close button).
//  2. Collect what is ready on the map: the tavern's coins, the fountain's runes once it shows +1 or more, the
//     magic tree's and the carriage's rewards, a won battle's chest, and the adventure spots whose flag shows. The tap
//     goes to the ready marker where that takes taps of its own (the fountain's and the tree's collect buttons), else
//     to the facility; the same marker is not tapped again for RetrySeconds.
//  3. Press the cheapest affordable build flag (honor enough, gold at least its cost): the rooms' flags and those of
//     the tavern, the magic tree and the fountain.
//  4. Open a HUD button whose red dot shows (finished quests, sign-in, offers).
//  5. Look at a management button of the HUD (build list, galleries, runes, quests, sign-in) once every
//     HudSeconds each; never the shop, the offers, the map, the settings or the debug buttons.
//  6. Visit the next built room in turn (a tap opens its window; rule 1 then shops in it), at most once every
//     VisitSeconds a room, and sooner once the gold reaches the cheapest price it showed last time.
// While a build flag has honor enough but not gold, the player saves for the cheapest one: an upgrade is bought only
// from the gold above that cost, or when it costs at most SpendWhileSaving of it. Nothing is ever bought with real
// money or gems.
// In a fight (no window open): wait until the battle menu's rows show together as many standby soldiers as the
// dispatches left, or some that have not grown in number for FightSeconds / 2; then send a soldier from the first row
// that may go and shows a standby count of one or more, one every two thinks, and go home once none has gone for
// FightSeconds or the fight has lasted FightLimitSeconds (soldiers that keep coming can feed a fight it never wins). A
// world object off screen or under the interface is brought into view first by dragging the map. A tap that bought
// nothing it could see (the same windows open, the button showing what it showed) is not tried again on that node for
// RetrySeconds.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/kernel/Handle.h"
#include "engine/values/Vector.h"

namespace engine {
class GameObject;
}
class BuildLockCtr;
class MenuPanelButton;
class RedDot;
class RewardCountdown;

class Autoplay {
 public:
  static constexpr double ThinkSeconds = 2;   // a tap every two seconds, a calm player's pace
  static constexpr double OpenSeconds = 0.5;  // a window's opening, before it is read
  static constexpr int ExploreTaps = 6;
  // Drags of a window's list in one visit, to bring in what lies outside its view.
  static constexpr int MaxScrolls = 6;
  static constexpr double VisitSeconds = 300;
  static constexpr double RetrySeconds = 120;
  static constexpr int MaxDrags = 4;
  static constexpr double HudSeconds = 900;
  static constexpr double FightSeconds = 60;
  static constexpr double FightLimitSeconds = 600;
  static constexpr double SpendWhileSaving = 0.1;

  // With a log file, one line per action: "t=<seconds> what=<action> where=<node> cost=<gold>".
  explicit Autoplay(const std::filesystem::path& log = {});

  // After each frame: at most one action a think.
  void afterFrame();

  int actions() const { return actions_; }
  // The windows it has seen open, by name.
  const std::set<std::string>& windowsSeen() const { return windowsSeen_; }

  // An amount as the interface shows it ("950", "1.23M", "12K"), or a negative number for a text that is no amount.
  static double ParseAmount(const std::string& text);

 private:
  struct Visit {
    std::string window;
    double since = 0;
    std::set<std::string> tried;
    int explored = 0;
    int closeTries = 0;
    int scrolls = 0;
  };
  // The last tap that should have bought something, judged at the next think: when the same windows are open and
  // the node still shows what it showed, it did nothing.
  struct Pending {
    engine::Handle<engine::GameObject> node;
    std::string path, shows;
    std::vector<std::string> windows;
    double cost = 0, gold = 0;  // the price read and the gold held at the tap
  };

  void think(double now);
  void followGuide(double now);
  bool inWindow(const std::string& window, double now);
  void fight(double now);
  bool collect(double now);
  bool build(double now);
  bool redDots(double now);
  bool visit(double now);
  bool visitHud(double now);
  // What stands in the scene for the player to watch, gathered once per game scene.
  void Look();
  // The cost of the cheapest build flag with honor enough (0: none waits).
  double SavingFor() const;
  // Taps a world object, or drags the map towards it first; true when it acted.
  bool tapWorld(engine::GameObject* obj, const std::string& what, double cost, double now);
  void tapUi(engine::GameObject* node, const std::string& what, double cost, double now);
  void expectChange(engine::GameObject* node, double cost = 0);
  bool coolingDown(const std::string& path, double now) const;
  void log(double now, const std::string& what, const std::string& where, double cost);

  std::ofstream log_;
  double nextThink_ = 0;
  int actions_ = 0;
  std::map<std::string, Visit> visits_;  // the open windows' visits, by name
  Pending pending_;
  std::map<std::string, double> cooldown_;  // node path -> simulated time it may be tried again
  std::map<int, double> lastVisit_;         // building -> simulated time of the last visit
  std::map<int, double> cheapestSeen_;      // building -> cheapest gold price its window showed
  int visitedBuild_ = 0;                    // the building whose window the current visit shows
  std::size_t nextRoom_ = 0;
  std::string dragTarget_;
  int drags_ = 0;
  float dragGain_ = 1;  // screen pixels the map moves for each pixel of the finger
  engine::Vec2 lastDrag_{}, lastAt_{};
  std::set<std::string> windowsSeen_;
  double fightSince_ = -1;  // the last soldier sent in the fight on now, or when it began
  double fightBegan_ = 0;
  double lastSent_ = -1e9;
  int sentCount_ = -1;                       // the battle menu's dispatch count last seen
  bool charging_ = false;                    // soldiers have gone in this fight
  double standing_ = 0, standingSince_ = 0;  // the standby count the rows showed, and since when
  struct Seen {
    const void* manager = nullptr;  // the game scene's campus manager they belong to
    std::vector<engine::Handle<BuildLockCtr>> flags;
    std::vector<engine::Handle<RewardCountdown>> rewards;
    std::vector<engine::Handle<RedDot>> dots;
    std::vector<engine::Handle<MenuPanelButton>> hud;
  } seen_;
};

// The scripted player through the runner: a new game played for two simulated hours through the game's input, and a
// second run on its save; the tavern, fountain and magic tree built and collected in the runner's own game; and how
// it reads the amounts the interface shows.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "academy/soldiers/SoldierControl.h"
#include "academy/soldiers/SoldierManager.h"
#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "app/Pacing.h"
#include "battle/BattlefieldManager.h"
#include "battle/EnemyBuildMgr.h"
#include "core/services/GuideServices.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanSolider.h"
#include "engine/store/Prefs.h"
#include "engine/store/SqlitePrefs.h"
#include "engine/values/Json.h"
#include "tests/support/AllRoomsSave.h"

namespace {

namespace fs = std::filesystem;

TEST(AutoplayAmounts, ReadsWhatTheInterfaceWritesAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    double amount;
  };
  const Case cases[] = {
      {"950", 950}, {"12K", 12e3},    {"1.23M", 1.23e6}, {"1000.00M", 1e9}, {"4,500", 4500}, {" 70 ", 70},   {"0", 0},
      {"2B", 2e9},  {"1.5T", 1.5e12}, {"3q", 3e15},      {"Lv.3", -1},      {"+12", -1},     {"12/min", -1}, {"x2", -1},
      {"", -1},     {"Free", -1},     {"12 K", -1},      {"5k", -1},        {"00:59", -1},   {"1.2.3", -1},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Autoplay::ParseAmount(c.text), c.amount) << '"' << c.text << '"';
}

struct Row {
  double time = 0, gold = 0, earned = 0;
  int rooms = 0, levels = 0;
};

std::vector<Row> ReadPacing(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, Pacing::Header);
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream cellsIn(line);
    for (std::string cell; std::getline(cellsIn, cell, ',');) cells.push_back(cell);
    EXPECT_EQ(cells.size(), 10u) << line;
    if (cells.size() != 10) continue;
    rows.push_back(
        {std::stod(cells[0]), std::stod(cells[1]), std::stod(cells[4]), std::stoi(cells[7]), std::stoi(cells[8])});
  }
  return rows;
}

double MeanEarned(const std::vector<Row>& rows, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += rows[i].earned;
  return sum / double(count);
}

class AutoplayRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("academy-autoplay-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  // Runs the runner with the player on `save` (and `extra` options); its exit code.
  static int Play(const std::string& name, double seconds, const fs::path& save, const std::string& extra = "") {
    const std::string cmd = std::string(ACADEMY_EXE) + " --autoplay --seed 1 --seconds " + std::to_string(seconds) +
                            " --save " + save.string() + " --data " + ACADEMY_SOURCE_ASSETS + extra +
                            " --autoplay-log " + (dir_ / (name + ".log")).string() + " --pacing " +
                            (dir_ / (name + ".csv")).string() + " >" + (dir_ / (name + ".out")).string() + " 2>" +
                            (dir_ / (name + ".err")).string();
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  static inline fs::path dir_;
};

TEST_F(AutoplayRun, TwoHoursFromAFreshInstallBuildRoomsOpenWindowsAndEarnMoreAndASecondRunGoesOn) {
  const fs::path save = dir_ / "game.sqlite";
  ASSERT_EQ(Play("first", 7200, save), 0) << Lines(dir_ / "first.err").size() << " error lines";

  // One line per action, each field one word.
  const auto log = Lines(dir_ / "first.log");

  // The first step of the tutorial, followed to its main quest part, is over; no step holds the game at the end.
  const auto followed = [&](const std::string& where) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& line) {
      return line.find(" what=guide where=" + where) != std::string::npos;
    });
  };
  EXPECT_TRUE(followed("MenuPanel/BottomMenu/TaskBtn"));
  EXPECT_TRUE(followed("WindowLists/MainTaskWindow/"));
  const auto out = Lines(dir_ / "first.out");
  ASSERT_FALSE(out.empty());
  EXPECT_NE(out.back().find(" guide=none"), std::string::npos) << out.back();
  ASSERT_FALSE(log.empty());
  const std::regex form(R"(t=[0-9.]+ what=[a-zA-Z0-9_-]+ where=\S+ cost=[0-9.e+]+)");
  std::set<std::string> windows;
  int builds = 0;
  for (const auto& line : log) {
    EXPECT_TRUE(std::regex_match(line, form)) << line;
    if (auto at = line.find("where=WindowLists/"); at != std::string::npos)
      windows.insert(line.substr(at + 18, line.find('/', at + 18) - at - 18));
    builds += line.find("what=build-") != std::string::npos ? 1 : 0;
  }
  EXPECT_GE(windows.size(), 5u);
  EXPECT_GE(builds, 3);
  // A button outside a list's view is dragged into it before it is tapped: each drag is followed by a tap in that
  // list.
  int scrolls = 0;
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (log[i].find(" what=scroll ") == std::string::npos) continue;
    ++scrolls;
    const auto where = log[i].find("where=");
    const std::string list = log[i].substr(where, log[i].find("/Viewport/", where) - where);
    ASSERT_LT(i + 1, log.size());
    const std::string& next = log[i + 1];
    EXPECT_TRUE(next.find(" what=buy ") != std::string::npos || next.find(" what=look ") != std::string::npos)
        << log[i] << "\n"
        << next;
    EXPECT_NE(next.find(list + "/Viewport/"), std::string::npos) << log[i] << "\n" << next;
  }
  EXPECT_GT(scrolls, 0) << "the player reaches into the lists";

  // A row a minute; three rooms more than at the start, and the gold earned a minute rises.
  const auto rows = ReadPacing(dir_ / "first.csv");
  ASSERT_EQ(rows.size(), 120u);
  EXPECT_EQ(rows.front().time, 60);
  EXPECT_EQ(rows.back().time, 7200);
  EXPECT_GE(rows.back().rooms - rows.front().rooms, 3);
  EXPECT_GT(rows.back().levels, rows.front().levels);
  EXPECT_GT(MeanEarned(rows, rows.size() - 10, 10), 2 * MeanEarned(rows, 0, 10));

  // The next run goes on from the save: the rooms and levels stand, and it keeps building on them.
  ASSERT_EQ(Play("second", 1800, save), 0);
  const auto next = ReadPacing(dir_ / "second.csv");
  ASSERT_FALSE(next.empty());
  EXPECT_GE(next.front().rooms, rows.back().rooms);
  EXPECT_GE(next.front().levels, rows.back().levels);
  EXPECT_GE(next.back().levels, next.front().levels);
  EXPECT_GT(MeanEarned(next, 0, 10), MeanEarned(rows, 0, 10));
}

// A status line's value for `key` as a number (NaN when the line has no such key).
double Field(const std::string& line, const std::string& key) {
  const std::regex pattern("(^| )" + key + "=([0-9.e+-]+)");
  std::smatch m;
  return std::regex_search(line, m, pattern) ? std::stod(m[2].str()) : std::nan("");
}

TEST_F(AutoplayRun, APlayerBackAfterAnAbsenceIsPaidOfflineIncomeAndGoesOnWithTheSameAcademy) {
  const fs::path save = dir_ / "away.sqlite";
  // Long enough for the tutorial's first part (a game whose tutorial has not got that far starts over).
  ASSERT_EQ(Play("before", 420, save), 0);
  const auto before = ReadPacing(dir_ / "before.csv");
  const auto beforeOut = Lines(dir_ / "before.out");
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(beforeOut.empty());
  const double goldLeft = Field(beforeOut.back(), "gold");
  ASSERT_FALSE(std::isnan(goldLeft)) << beforeOut.back();

  ASSERT_EQ(Play("back", 180, save, " --away 120 --status-every 5"), 0);
  const auto out = Lines(dir_ / "back.out");
  ASSERT_FALSE(out.empty());
  const double offline = Field(out.front(), "offline");
  EXPECT_GT(offline, 0) << out.front();
  // The gold left plus the offline income, less what the player bought before the line: nothing was reset.
  double spent = 0;
  const std::regex buy(R"(t=([0-9.]+) what=(buy|build-[0-9]+) where=\S+ cost=([0-9.e+]+))");
  for (const auto& line : Lines(dir_ / "back.log")) {
    std::smatch m;
    if (std::regex_match(line, m, buy) && std::stod(m[1].str()) <= Field(out.front(), "t")) spent += std::stod(m[3]);
  }
  EXPECT_GE(Field(out.front(), "gold") + spent, goldLeft + offline - 0.01) << out.front();

  const auto back = ReadPacing(dir_ / "back.csv");
  ASSERT_FALSE(back.empty());
  EXPECT_GE(back.front().rooms, before.back().rooms);
  EXPECT_GE(back.front().levels, before.back().levels);
  EXPECT_GE(back.back().levels, back.front().levels);
}

// A player with every room built and the second soldier type: the battle step, then the teachers' step, each
// followed to its end by the scripted player's taps, and the game not held by either.
TEST_F(AutoplayRun, TheBattleAndTeacherStepsAreFollowedToTheirEnds) {
  const fs::path save = dir_ / "all-rooms.sqlite";
  {
    auto* store = new engine::SqlitePrefs(save.string());
    engine::Prefs::install(std::unique_ptr<engine::Prefs>(store));
    AllRoomsSave::Options options;
    options.soldierTypes = 2;
    options.assets = ACADEMY_SOURCE_ASSETS;
    AllRoomsSave::Write(*store, options);
    engine::Prefs::useMemory();
  }
  ASSERT_EQ(Play("steps", 1800, save), 0) << Lines(dir_ / "steps.err").size() << " error lines";
  std::vector<std::string> guided;
  for (const auto& line : Lines(dir_ / "steps.log"))
    if (line.find(" what=guide ") != std::string::npos) guided.push_back(line.substr(line.find("where=")));
  // In this order (a tap that came too early is repeated).
  const std::vector<std::string> path = {"Room_10/Battlefield/btAssault",
                                         "SoliderItem_1/SelfBtn",
                                         "SoliderItem_2/SelfBtn",
                                         "Room_10/btRewardeBox",
                                         "WarRewardWindow/Panel/viewButton/Confirm",
                                         "BattleMenu/GoHome",
                                         "Rooms/Room_17",
                                         "TeacherListWindow/Panel/Header/OfficeBtn",
                                         "OfficeWindow/"};
  auto at = guided.begin();
  for (const auto& place : path) {
    at = std::find_if(at, guided.end(), [&](const std::string& g) { return g.find(place) != std::string::npos; });
    ASSERT_NE(at, guided.end()) << place << " not tapped in order";
    ++at;
  }
  const auto out = Lines(dir_ / "steps.out");
  ASSERT_FALSE(out.empty());
  EXPECT_NE(out.back().find(" guide=none"), std::string::npos) << out.back();
}

// The runner's game with the player, in this process: a fresh install of the shipped assets, seed 1, played frame
// by frame without status lines.
class AutoplayInProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("academy-autoplay-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    options.save = dir / "game.sqlite";
    options.data = ACADEMY_SOURCE_ASSETS;
    options.seed = 1;
    options.autoplay = true;
    options.autoplayLog = dir / "player.log";
  }
  void TearDown() override {
    game.reset();
    fs::remove_all(dir);
  }

  // Starts the game and plays until the tutorial's first step has ended (at most ten minutes).
  bool StartPastTheFirstStep() {
    game = std::make_unique<GameSession>(options);
    if (!game->start()) return false;
    return play(600, [] { return engine::Prefs::current().getInt("Guide1", 0) == 1 && !GuideServices::IsRunGuide(); });
  }

  // Plays up to `seconds`, stopping early once `until` holds; whether it did.
  bool play(double seconds, const std::function<bool()>& until) {
    for (int f = 0; f < int(seconds / GameSession::Frame); ++f) {
      game->step();
      game->afterFrame(0);
      if (until && until()) return true;
    }
    return false;
  }

  fs::path dir;
  RunnerOptions options;
  std::unique_ptr<GameSession> game;
};

// The runner's game with the player, past the tutorial's first part, given the honor the tavern, the tree and the
// fountain ask and gold for every flag that honor opens: it builds all three from their flags, follows the tavern's
// and the fountain's tutorial steps to their end, and then collects from each of them on the map.
TEST_F(AutoplayInProcess, TheTavernFountainAndTreeAreBuiltWhenAffordableAndCollected) {
  ASSERT_TRUE(StartPastTheFirstStep());

  const auto& builder = *DatasManager::GetUserData<DataBuilder>();
  auto& chapter = *DatasManager::GetUserData<BeanChapter>();
  int honor = 0;
  for (int g : {13, 27, 28}) {
    ASSERT_FALSE(chapter.GetBuilderHasBuilded(g)) << g;
    honor = std::max(honor, builder.BuilderNeedHonor(g));
  }
  // Each building's honor award may open further flags, which the player builds too when it can pay.
  double gold = 0;
  for (int reach = honor, before = -1; reach != before;) {
    before = reach;
    gold = 0;
    reach = honor;
    for (const auto& row : builder.GetAllBuilder())
      if (!chapter.GetBuilderHasBuilded(row.Group) && builder.BuilderNeedHonor(row.Group) <= before) {
        gold += builder.BuilderBuildCost(row.Group);
        reach += int(builder.BuilderHonorAward(row.Group));
      }
  }
  DatasManager::SetPlayerHonor(honor);
  DatasManager::SetPlayerGold(gold);
  play(900, nullptr);

  auto& prefs = engine::Prefs::current();
  for (int g : {13, 27, 28}) EXPECT_TRUE(chapter.GetBuilderHasBuilded(g)) << g;
  EXPECT_EQ(prefs.getInt("GuideBar", 0), 1);
  EXPECT_EQ(prefs.getInt("GuideHolywater", 0), 1);
  EXPECT_FALSE(GuideServices::IsRunGuide());
  game->finish();
  game.reset();
  engine::Prefs::useMemory();
  ChangeNotify::Reset();

  // What the game paid for each collection, as its analytics report it: gold from the tavern (whose tutorial step
  // takes its first, empty bubble), runes from the fountain (the tutorial's, then never an empty one), soldier soul
  // from the tree.
  std::map<std::string, std::vector<double>> paid;
  const std::regex gain(
      R"re("method":"Event_(coin|rune|essence)_get","args":\[[^\]]*"(tavern|fountain|rune_tree)",([0-9.e+-]+))re");
  std::ifstream analytics(options.save.string() + ".analytics.jsonl");
  for (std::string line; std::getline(analytics, line);) {
    std::smatch m;
    if (std::regex_search(line, m, gain)) paid[m[2].str()].push_back(std::stod(m[3].str()));
  }
  ASSERT_GE(paid["tavern"].size(), 2u);
  EXPECT_GE(paid["tavern"].back(), 1);
  ASSERT_GE(paid["fountain"].size(), 2u);
  for (double runes : paid["fountain"]) EXPECT_GE(runes, 1);
  ASSERT_FALSE(paid["rune_tree"].empty());
  EXPECT_GE(paid["rune_tree"].front(), 1);

  // The player's own taps did it: the flags, then the collect taps on the map.
  std::map<std::string, int> taps;
  std::ifstream log(options.autoplayLog);
  for (std::string line; std::getline(log, line);) {
    const auto at = line.find(" what=");
    if (at != std::string::npos) ++taps[line.substr(at + 6, line.find(' ', at + 6) - at - 6)];
  }
  for (const char* what :
       {"build-13", "build-27", "build-28", "collect-tavern", "collect-fountain", "collect-MagicTree"})
    EXPECT_GE(taps[what], 1) << what;
}

// Trained soldiers gather at the rally ground once it stands, and the player sends them against the enemy base, wins
// and takes the chest: the base is rebuilt a level higher only after its chest is taken.
TEST_F(AutoplayInProcess, TrainedSoldiersStandByAndThePlayerWinsAndTakesTheChest) {
  ASSERT_TRUE(StartPastTheFirstStep());

  // Honor for the rally ground and gold for it and whatever cheaper flag the player takes first.
  constexpr int Rally = 10;
  const auto& builder = *DatasManager::GetUserData<DataBuilder>();
  auto& chapter = *DatasManager::GetUserData<BeanChapter>();
  ASSERT_FALSE(chapter.GetBuilderHasBuilded(Rally));
  const int honor = builder.BuilderNeedHonor(Rally);
  double gold = 0;
  for (const auto& row : builder.GetAllBuilder())
    if (!chapter.GetBuilderHasBuilded(row.Group) && builder.BuilderNeedHonor(row.Group) <= honor)
      gold += builder.BuilderBuildCost(row.Group);
  DatasManager::SetPlayerHonor(honor);
  DatasManager::SetPlayerGold(gold);
  ASSERT_TRUE(play(900, [&] { return chapter.GetBuilderHasBuilded(Rally); }));

  // Soldiers of the first fighting rank, fresh from their advancement (the first one unlocks the type): with none
  // of their band's classrooms standing they go on to the rally ground and wait there.
  ASSERT_TRUE(SoldierManager::Instance);
  DatasManager::GetUserData<BeanSolider>()->SetSoliderIsUnlock(1, true);
  std::vector<engine::Handle<SoldierControl>> made;
  for (int i = 0; i < 6; ++i) {
    made.emplace_back(SoldierManager::Instance->CreateSoldier(PointsManager::PSpawn(), SoldierRank(1), false, false));
    ASSERT_TRUE(made.back());
  }
  // The player may send the first of them while the others are still on their way.
  auto gathered = [] { return BattlefieldManager::GetForcesCount() + int(BattlefieldManager::soldiers.size()); };
  // A rank takes only its share of the ground's places; the soldiers beyond it go home.
  ASSERT_TRUE(play(300, [&] { return gathered() >= 3; })) << "at the rally ground: " << gathered() << [&] {
    std::string t;
    for (auto& h : made) t += h ? " " + std::to_string(int(h->CurrentTree)) : " dead";
    return t;
  }();

  ASSERT_EQ(EnemyBuildMgr::CurrEnemyHqLv(), 1);
  EXPECT_TRUE(play(3600, [] { return EnemyBuildMgr::CurrEnemyHqLv() == 2; }))
      << "standing by: " << BattlefieldManager::GetForcesCount()
      << ", fighting: " << BattlefieldManager::soldiers.size();
  game->finish();
  game.reset();
  engine::Prefs::useMemory();
  ChangeNotify::Reset();

  std::map<std::string, int> taps;
  std::ifstream log(options.autoplayLog);
  for (std::string line; std::getline(log, line);) {
    const auto at = line.find(" what=");
    if (at != std::string::npos) ++taps[line.substr(at + 6, line.find(' ', at + 6) - at - 6)];
  }
  EXPECT_GE(taps["build-10"], 1);
  EXPECT_GE(taps["send"], 1);
  EXPECT_GE(taps["collect-war-chest"], 1);
}

}  // namespace

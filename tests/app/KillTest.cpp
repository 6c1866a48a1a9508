// Kills the runner with SIGKILL at random instants and restarts it on the same save file, many times over several
// seeds. After every kill the store must open and hold exactly what one full save wrote (the chapter with its gold,
// the soldiers with their steps and the paid total, together), and the next run must continue from it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/SqlitePrefs.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One "saving", "saved" or "loaded" line of the runner's --report-saves.
struct Report {
  std::string kind;
  std::map<std::string, std::string> values;
};

std::optional<Report> ParseReport(const std::string& line) {
  std::istringstream in(line);
  Report r;
  in >> r.kind;
  if (r.kind != "saving" && r.kind != "saved" && r.kind != "loaded") return std::nullopt;
  std::string pair;
  while (in >> pair)
    if (auto eq = pair.find('='); eq != std::string::npos) r.values[pair.substr(0, eq)] = pair.substr(eq + 1);
  return r;
}

// What a full save keeps together, read back from the store as the runner digests it.
struct Stored {
  std::string digest;
  double gold = 0;
  double paid = 0;
  int soldiers = 0;
  bool hasSoldiers = false;
  bool hasChapter = false;
};

std::string Digest(const engine::Prefs& prefs) {
  std::uint64_t h = 1469598103934665603ULL;
  auto mix = [&](const std::string& text) {
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ULL;
    h = (h ^ 0xFF) * 1099511628211ULL;
  };
  mix(prefs.getString("BeanChapter1"));
  mix(prefs.getString("SoldierState"));
  mix(prefs.getString("TotalPaidGold"));
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

Stored ReadStore(const fs::path& file) {
  engine::SqlitePrefs prefs(file);  // throws when the store does not open
  Stored s;
  s.digest = Digest(prefs);
  const std::string chapter = prefs.getString("BeanChapter1");
  s.hasChapter = !chapter.empty();
  if (s.hasChapter) s.gold = nlohmann::json::parse(chapter).at("1").at("ChapterPlayerGolds").get<double>();
  s.paid = std::stod(prefs.getString("TotalPaidGold", "0"));
  s.hasSoldiers = prefs.hasKey("SoldierState");
  if (s.hasSoldiers) s.soldiers = int(nlohmann::json::parse(prefs.getString("SoldierState")).size());
  return s;
}

// Runs the academy and kills it `killAfter` after it has printed `saves` lines starting with `trigger` (at once for
// none), or after 20 s whatever it printed. Returns its complete stdout lines.
std::vector<std::string> RunAndKill(const std::vector<std::string>& args, int saves,
                                    std::chrono::microseconds killAfter, bool& killed,
                                    const std::string& trigger = "saved ") {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  std::string text;
  const auto started = Clock::now();
  std::optional<Clock::time_point> deadline;
  if (saves == 0) deadline = started + killAfter;
  bool eof = false;
  killed = false;
  char buf[4096];
  while (!eof) {
    const auto now = Clock::now();
    if (!killed && ((deadline && now >= *deadline) || now - started > std::chrono::seconds(20))) {
      kill(pid, SIGKILL);
      killed = true;
    }
    int waitMs = killed ? 1000 : 20;
    if (!killed && deadline)
      waitMs = int(std::max<long long>(
          0, std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count()));
    pollfd p{out[0], POLLIN, 0};
    poll(&p, 1, waitMs);
    if (p.revents & (POLLIN | POLLHUP)) {
      ssize_t n = read(out[0], buf, sizeof buf);
      if (n <= 0) {
        eof = true;
      } else {
        // Count the completed saves in the lines that arrived whole.
        text.append(buf, std::size_t(n));
        if (!deadline) {
          int seen = 0;
          for (std::size_t pos = 0; (pos = text.find("\n" + trigger, pos)) != std::string::npos; ++pos) ++seen;
          if (text.rfind(trigger, 0) == 0) ++seen;
          if (seen >= saves) deadline = Clock::now() + killAfter;
        }
      }
    }
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A run that ended before the kill must have ended well.
  if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
    killed = false;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the runner failed:\n" + text);
  }
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A line cut off by the kill has no newline: drop it.
  for (std::string line; std::getline(in, line);)
    if (!in.eof()) lines.push_back(line);
  return lines;
}

TEST(AcademyKill, EveryKillLeavesOneWholeSaveAndTheRestartContinuesIt) {
  const int seeds = 4, killsPerSeed = 70;
  int kills = 0, savesSeen = 0, killsBetweenWriteAndCommit = 0;
  for (int seed = 1; seed <= seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const fs::path file = fs::path(::testing::TempDir()) /
                          ("academy-kill-" + std::to_string(getpid()) + "-" + std::to_string(seed) + ".sqlite");
    for (const char* suffix : {"", "-wal", "-shm", ".analytics.jsonl"}) fs::remove(file.string() + suffix);
    std::mt19937 random(seed);
    // The killing instants spread over start-up and play: after 0 to 8 completed saves (one every simulated
    // second), then up to 4 ms more, which reaches into the next save's write and commit.
    std::uniform_int_distribution<int> savesBefore(0, 8), delayUs(0, 4000), startupUs(0, 40000);
    std::optional<Stored> last;  // the store after the previous kill; none before the first
    for (int k = 0; k < killsPerSeed; ++k) {
      SCOPED_TRACE("kill " + std::to_string(k));
      bool killed = false;
      const int saves = savesBefore(random);
      const auto delay = std::chrono::microseconds(saves == 0 ? startupUs(random) : delayUs(random));
      auto lines = RunAndKill(
          {ACADEMY_EXE, "--skip-guide", "--seconds", "100000", "--status-every", "100000", "--autosave-every", "1",
           "--report-saves", "--seed", std::to_string(seed), "--save", file.string()},
          saves, delay, killed);
      kills += killed ? 1 : 0;

      // The saves this run announced, and what it continued from.
      std::optional<Report> loaded, pending, completed;
      for (const auto& line : lines) {
        auto r = ParseReport(line);
        if (!r) continue;
        if (r->kind == "loaded") loaded = r;
        if (r->kind == "saving") pending = r;
        if (r->kind == "saved") {
          ASSERT_TRUE(pending && pending->values["n"] == r->values["n"]) << line;
          EXPECT_EQ(pending->values["digest"], r->values["digest"]) << line;
          completed = r;
          pending.reset();
          ++savesSeen;
        }
      }
      if (loaded && last && last->hasChapter) {
        // The restart continues from what the store held: the same gold, paid total and soldiers.
        EXPECT_EQ(loaded->values["digest"], last->digest);
        EXPECT_DOUBLE_EQ(std::stod(loaded->values["gold"]), last->gold);
        EXPECT_DOUBLE_EQ(std::stod(loaded->values["paid"]), last->paid);
        // Every stored soldier is back; a recruit may also have arrived in the first frame of the game scene.
        const int onMap = std::stoi(loaded->values["soldiers"]);
        EXPECT_GE(onMap, last->soldiers);
        EXPECT_LE(onMap, last->soldiers + 1);
      }

      Stored now;
      try {
        now = ReadStore(file);
      } catch (const std::exception& e) {
        FAIL() << "the store does not open after the kill: " << e.what();
      }
      // The store holds the last completed save (of this run, or what the run started from); a kill between a
      // save's write and the report of its commit may also leave that save.
      struct Candidate {
        std::string what, digest;
        double gold, paid;
        int soldiers;
      };
      std::vector<Candidate> candidates;
      auto announced = [](const Report& r) {
        return Candidate{r.kind + " n=" + r.values.at("n"), r.values.at("digest"), std::stod(r.values.at("gold")),
                         std::stod(r.values.at("paid")), std::stoi(r.values.at("soldiers"))};
      };
      if (completed) {
        candidates.push_back(announced(*completed));
      } else if (last && last->hasChapter) {
        candidates.push_back({"the store before this run", last->digest, last->gold, last->paid, last->soldiers});
      }
      if (pending) candidates.push_back(announced(*pending));
      if (candidates.empty()) {
        EXPECT_FALSE(now.hasSoldiers) << "soldiers stored before any full save";
      } else {
        const Candidate* match = nullptr;
        for (const auto& c : candidates)
          if (c.digest == now.digest) match = &c;
        if (!match) {
          std::string said;
          for (const auto& c : candidates) said += "\n  " + c.what + " digest=" + c.digest;
          FAIL() << "the store (digest " << now.digest << ", gold " << now.gold
                 << ") holds no state that a full save wrote:" << said;
        }
        if (pending && match == &candidates.back()) ++killsBetweenWriteAndCommit;
        // Gold after the restart is gold at that save, and the paid total with it.
        EXPECT_DOUBLE_EQ(now.gold, match->gold);
        EXPECT_DOUBLE_EQ(now.paid, match->paid);
        // Every soldier on the map at that save is in the store, with the step it had when the gold was counted.
        EXPECT_EQ(now.soldiers, match->soldiers) << match->what;
      }
      if (::testing::Test::HasFatalFailure()) return;
      last = now;
    }
    for (const char* suffix : {"", "-wal", "-shm", ".analytics.jsonl"}) fs::remove(file.string() + suffix);
  }
  std::printf("kills: %d, full saves seen: %d, kills between a save's write and its commit's report: %d\n", kills,
              savesSeen, killsBetweenWriteAndCommit);
  RecordProperty("kills", kills);
  EXPECT_EQ(kills, seeds * killsPerSeed);
  EXPECT_GT(savesSeen, kills * 2);
}

// A purchase killed at any instant around its grant: the store never holds the goods twice, and once the host has
// taken the payment the next run holds them exactly once (the host confirms its orders again at start, and the
// game grants only a payment still pending in its save).
TEST(AcademyKill, AKillAroundAPurchaseNeitherLosesNorRepeatsIt) {
  double packGems = 0;
  {
    std::ifstream in(std::string(ACADEMY_SOURCE_ASSETS) + "/Datas/Shop/Shop.json");
    for (const auto& row : nlohmann::json::parse(in))
      if (row.at("Group") == 10) packGems = row.at("GemsNum").get<double>();
  }
  ASSERT_GT(packGems, 0);
  int lostWindow = 0, paidBeforeKill = 0;
  std::mt19937 random(29);
  // Half the kills follow the game scene's start (the purchase is asked for then), half the grant's "saving" line
  // (printed between the grant's write and its commit).
  std::uniform_int_distribution<int> delayUs(0, 3000);
  for (int k = 0; k < 24; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k));
    const fs::path file = fs::path(::testing::TempDir()) /
                          ("academy-buy-" + std::to_string(getpid()) + "-" + std::to_string(k) + ".sqlite");
    auto clean = [&] {
      for (const char* suffix : {"", "-wal", "-shm", ".analytics.jsonl", ".orders"}) fs::remove(file.string() + suffix);
    };
    clean();
    bool killed = false;
    RunAndKill({ACADEMY_EXE, "--skip-guide", "--seconds", "100000", "--status-every", "100000", "--autosave-every",
                "1000", "--report-saves", "--buy", "noadspack.1599", "--save", file.string()},
               1, std::chrono::microseconds(delayUs(random)), killed, k % 2 ? "saving " : "loaded ");
    ASSERT_TRUE(killed);
    auto orders = [&] {
      std::ifstream in(file.string() + ".orders");
      int n = 0;
      for (std::string line; std::getline(in, line);) n += line.empty() ? 0 : 1;
      return n;
    };
    auto gems = [&] {
      engine::SqlitePrefs prefs(file);
      const std::string profile = prefs.getString("BeanPlayerInfo");
      return profile.empty() ? 0.0 : nlohmann::json::parse(profile).at("PlayerGems").get<double>();
    };
    const int paid = orders();
    const double afterKill = gems();
    EXPECT_TRUE(afterKill == 0 || afterKill == packGems) << afterKill;
    if (paid > 0) ++paidBeforeKill;
    if (paid > 0 && afterKill == 0) ++lostWindow;  // paid, grant not committed yet: the restart must give it

    // The next run continues without buying; the host confirms what it was paid for.
    bool again = false;
    RunAndKill({ACADEMY_EXE, "--skip-guide", "--seconds", "5", "--status-every", "100000", "--save", file.string()}, 0,
               std::chrono::seconds(19), again);
    ASSERT_FALSE(again) << "the second run did not end";
    engine::SqlitePrefs prefs(file);
    const double now = gems();
    const std::string pending = prefs.getString("PendingPayments", "[]");
    const std::string shop = prefs.getString("BeanShop", "[]");
    bool bought = false;
    for (const auto& item : nlohmann::json::parse(shop))
      if (item.at("ShopGroup") == 10) bought = item.at("IsBuy").get<bool>();
    if (paid > 0) {
      EXPECT_EQ(now, packGems) << "paid once, granted " << now / packGems << " times";
      EXPECT_TRUE(bought);
      EXPECT_EQ(pending, "[]");
    } else {
      EXPECT_EQ(now, 0) << "granted without a payment";
      EXPECT_FALSE(bought);
    }
    clean();
  }
  std::printf("purchase kills: 24, host paid before the kill: %d, paid but not yet granted at the kill: %d\n",
              paidBeforeKill, lostWindow);
  EXPECT_GT(paidBeforeKill, 0);
}

}  // namespace

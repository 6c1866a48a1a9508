// The runner on a played save that a user or another program damaged or holds: what it says, what it keeps, and
// that a lock never stalls the game.
#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/SqlitePrefs.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Outcome {
  int rc = -1;
  std::string out;
  std::string err;
};

// Runs the runner; `onLine` sees each stdout line as it comes (it may act while the run goes on).
Outcome Academy(const std::vector<std::string>& args, const std::function<void(const std::string&)>& onLine = {}) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
    // Played as by a player past the tutorial, which would start every run over.
    std::vector<std::string> all{ACADEMY_EXE, "--skip-guide"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  Outcome o;
  std::string line;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int open = 2;
  while (open > 0) {
    poll(fds, 2, -1);
    for (auto& f : fds) {
      if (f.fd < 0 || !(f.revents & (POLLIN | POLLHUP))) continue;
      char buf[4096];
      ssize_t n = read(f.fd, buf, sizeof buf);
      if (n <= 0) {
        close(f.fd);
        f.fd = -1;
        --open;
        continue;
      }
      if (f.fd == out[0]) {
        for (ssize_t i = 0; i < n; ++i) {
          o.out += buf[i];
          if (buf[i] != '\n') {
            line += buf[i];
          } else {
            if (onLine) onLine(line);
            line.clear();
          }
        }
      } else {
        o.err.append(buf, std::size_t(n));
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  o.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

void Sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Another program's write transaction on the save.
class WriteLock {
 public:
  explicit WriteLock(const fs::path& file) {
    sqlite3_open(file.c_str(), &db_);
    sqlite3_busy_timeout(db_, 5000);  // the game may be committing at this instant
    held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~WriteLock() {
    release();
    sqlite3_close(db_);
  }
  bool held() const { return held_; }
  void release() {
    if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    held_ = false;
  }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

class SaveFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("academy-save-faults-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    save_ = dir_ / "save.sqlite";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A game played for a minute and saved.
  void Play() {
    auto o = Academy({"--seconds", "90", "--save", save_.string()});
    ASSERT_EQ(o.rc, 0) << o.err;
  }
  std::vector<std::string> Args(const std::string& seconds) const { return {"--seconds", seconds, "--save", save_}; }

  fs::path dir_, save_;
};

TEST_F(SaveFaultsTest, ARecordStoredAsAnIntegerIsSaidAndKeptNotSilentlyReplaced) {
  Play();
  for (const char* key : {"BeanChapter1", "SoldierState", "TotalPaidGold"}) {
    SCOPED_TRACE(key);
    Sql(save_, std::string("UPDATE prefs SET kind = 0, value = 5 WHERE key = '") + key + "'");
    // Five seconds: the soldiers and the paid total are read when the game scene starts.
    auto o = Academy(Args("5"));
    EXPECT_EQ(o.rc, 0) << o.err;
    EXPECT_NE(o.err.find(std::string("\"") + key + ".corrupt\""), std::string::npos) << o.err;
    const auto entries = engine::SqlitePrefs(save_).entries();
    ASSERT_TRUE(entries.count(std::string(key) + ".corrupt"));
    EXPECT_EQ(entries.at(std::string(key) + ".corrupt"), engine::Prefs::Value(std::int32_t(5)));
  }
}

TEST_F(SaveFaultsTest, GoldNoGameCanReachIsCorrectedAndTheOriginalKept) {
  Play();
  const std::string before = std::get<std::string>(engine::SqlitePrefs(save_).entries().at("BeanChapter1"));
  const auto at = before.find("\"ChapterPlayerGolds\":") + 21;
  std::string damaged = before;
  damaged.replace(at, before.find(',', at) - at, "-999999713.5");
  Sql(save_, "UPDATE prefs SET value = '" + damaged + "' WHERE key = 'BeanChapter1'");
  auto o = Academy(Args("0"));
  EXPECT_EQ(o.rc, 0) << o.err;
  EXPECT_NE(o.out.find(" gold=0 "), std::string::npos) << o.out;
  EXPECT_NE(o.err.find("ChapterPlayerGolds -999999713.5"), std::string::npos) << o.err;
  EXPECT_EQ(std::get<std::string>(engine::SqlitePrefs(save_).entries().at("BeanChapter1.corrupt")), damaged);
}

TEST_F(SaveFaultsTest, AnEmptySaveFileSaysSoAndStartsANewGame) {
  { std::ofstream(save_) << ""; }
  auto o = Academy(Args("0"));
  EXPECT_EQ(o.rc, 0) << o.err;
  EXPECT_NE(o.err.find("the file was empty (0 bytes); a new game starts"), std::string::npos) << o.err;
}

// Before the scene stands the status line shows what the save holds, not an empty academy.
TEST_F(SaveFaultsTest, AStatusLineBeforeTheSceneShowsWhatTheSaveHolds) {
  Play();
  const auto entries = engine::SqlitePrefs(save_).entries();
  const std::string paid = std::get<std::string>(entries.at("TotalPaidGold"));
  ASSERT_NE(paid, "0");
  auto o = Academy(Args("0"));
  EXPECT_EQ(o.rc, 0) << o.err;
  EXPECT_NE(o.out.find(" paid=" + paid + " soldiers="), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find(" soldiers=0 "), std::string::npos) << o.out;
}

TEST_F(SaveFaultsTest, ASaveHeldByAnotherGameAtStartEndsTheRunWithExitOne) {
  Play();
  WriteLock other(save_);
  ASSERT_TRUE(other.held());
  auto o = Academy(Args("10"));
  EXPECT_EQ(o.rc, 1);
  EXPECT_NE(o.err.find("in use by another game"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find(save_.string()), std::string::npos) << o.err;
}

// Auto-saves every two simulated seconds while another program holds the lock: with a wait per save the run would
// crawl; it goes on, warns once, and its last save lands once the lock is free. A "saving" line without its "saved"
// line is a save the lock deferred.
TEST_F(SaveFaultsTest, ALockDuringPlayNeverStallsTheGameAndTheLastSaveLands) {
  Play();
  std::unique_ptr<WriteLock> other;
  int savesWhileLocked = 0;
  bool lastSavedLanded = true;
  Clock::time_point firstDeferred;
  auto o = Academy({"--seconds", "1500", "--autosave-every", "2", "--report-saves", "--status-every", "10000", "--save",
                    save_.string()},
                   [&](const std::string& line) {
                     if (line.rfind("loaded ", 0) == 0) {
                       other = std::make_unique<WriteLock>(save_);
                       EXPECT_TRUE(other->held());
                     } else if (line.rfind("saving ", 0) == 0) {
                       if (!lastSavedLanded && other && other->held() && ++savesWhileLocked == 1)
                         firstDeferred = Clock::now();
                       lastSavedLanded = false;
                       if (savesWhileLocked == 30 && other->held()) {
                         // Thirty saves found the lock; five seconds each would have taken minutes.
                         EXPECT_LT(Clock::now() - firstDeferred, std::chrono::seconds(60));
                         other->release();
                       }
                     } else if (line.rfind("saved ", 0) == 0) {
                       lastSavedLanded = true;
                     }
                   });
  EXPECT_EQ(o.rc, 0) << o.err;
  EXPECT_GE(savesWhileLocked, 30) << o.out;
  std::size_t warnings = 0;
  for (std::size_t at = 0; (at = o.err.find("in use by another game", at)) != std::string::npos; ++at) ++warnings;
  EXPECT_EQ(warnings, 1u) << o.err;
  // The last line's gold is what the save holds.
  const std::string last = o.out.substr(o.out.rfind("t=1500 "));
  const auto gold = last.substr(last.find("gold=") + 5, last.find(' ', last.find("gold=")) - last.find("gold=") - 5);
  const std::string chapter = std::get<std::string>(engine::SqlitePrefs(save_).entries().at("BeanChapter1"));
  EXPECT_NE(chapter.find("\"ChapterPlayerGolds\":" + gold), std::string::npos) << gold << "\n" << chapter;
}

}  // namespace

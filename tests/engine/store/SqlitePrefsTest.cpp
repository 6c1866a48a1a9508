/*
 * Checks the SQLite-backed preference store against real files, including process kills, damaged
 * files, failing disks and locks held elsewhere. Each test gets its own folder, and most write
 * through one store, then open another on the same path to see what truly reached the file.
 * Crashes are made by forking a child that dies by SIGKILL, disk faults by a thin SQLite file
 * layer whose behaviour a global switch selects, and contention by a second connection holding the
 * write lock. Stores that cannot be opened must throw an error naming the file and leave its
 * contents untouched.
 */
#include "engine/store/SqlitePrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "engine/kernel/Log.h"
#include "tests/support/ThrowsMentioning.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefsError;
using engine::SqlitePrefs;

class SqlitePrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> n{0};
    // The process id separates test programs running side by side, and the counter separates tests
    // within one program. The folder is removed first in case an earlier process with the same id
    // left one behind.
    dir_ = fs::temp_directory_path() / ("academy-prefs-" + std::to_string(getpid()) + "-" + std::to_string(n++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "prefs.db";
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void writeBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
  // Runs `body` in a child process that is killed with SIGKILL when the body returns.
  static void inKilledChild(const std::function<void()>& body) {
    // Locals of the body are destroyed before the signal is sent, so a store's destructor does
    // run. What the signal skips is the normal exit of the process.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      try {
        body();
      } catch (...) {
        // _exit avoids running the exit handlers and flushing the buffers copied from the parent.
        // Code 3 means the body threw, and 4 that the signal did not end the child.
        _exit(3);
      }
      kill(getpid(), SIGKILL);
      _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A child that exited by itself fails here with its code shown, so an exception in the body is
    // not mistaken for the intended kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
  }
  // A message naming the file.
  void expectErrorNamingFile(const fs::path& p) {
    EXPECT_THAT([&] { SqlitePrefs store(p); }, ThrowsMentioning<PrefsError>(p.string()));
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(SqlitePrefsTest, SavedValuesOfEveryKindReadBackInANewStore) {
  {
    SqlitePrefs p(file_);
    p.setInt("min", std::numeric_limits<std::int32_t>::min());
    p.setInt("max", std::numeric_limits<std::int32_t>::max());
    p.setFloat("third", 1.0f / 3.0f);
    p.setFloat("nan", std::nanf(""));
    p.setFloat("inf", -INFINITY);
    // The explicit length of 29 takes in the NUL in the middle and the literal's own terminator.
    // Storing the text as a C string would cut it after five characters, and the quotes must not
    // break the SQL.
    p.setString("text", std::string("a'b\"c\0d; DROP TABLE prefs;--", 29));
    p.setString("语言", "中文");
    p.setString("empty", "");
    p.setInt("Case", 1);
    p.setInt("case", 2);
    p.save();
  }
  SqlitePrefs p(file_);
  EXPECT_EQ(p.getInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(p.getInt("max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(p.getFloat("third"), 1.0f / 3.0f);
  // NaN is unequal to itself, so it needs isnan. The default of 0 makes a missing key fail the
  // check.
  EXPECT_TRUE(std::isnan(p.getFloat("nan", 0)));
  EXPECT_EQ(p.getFloat("inf"), -INFINITY);
  EXPECT_EQ(p.getString("text"), std::string("a'b\"c\0d; DROP TABLE prefs;--", 29));
  EXPECT_EQ(p.getString("语言"), "中文");
  // hasKey is needed here because getString would also return an empty string for a missing key.
  EXPECT_TRUE(p.hasKey("empty"));
  EXPECT_EQ(p.getInt("Case"), 1);
  EXPECT_EQ(p.getInt("case"), 2);
  EXPECT_EQ(p.location(), file_.string());
}

TEST_F(SqlitePrefsTest, DeletesAndKindChangesReachTheFile) {
  {
    SqlitePrefs p(file_);
    p.setInt("a", 1);
    p.setInt("b", 2);
    p.setInt("c", 3);
    p.save();
    // The second save has to remove one row, change the kind of another and leave the third alone.
    p.deleteKey("a");
    p.setString("b", "two");
    p.save();
  }
  {
    SqlitePrefs p(file_);
    EXPECT_FALSE(p.hasKey("a"));
    EXPECT_EQ(p.getString("b"), "two");
    EXPECT_EQ(p.getInt("c"), 3);
    // The key written after deleteAll must survive the same save, so the order of the calls
    // counts.
    p.deleteAll();
    p.setInt("d", 4);
    p.save();
  }
  SqlitePrefs p(file_);
  EXPECT_EQ(p.entries(), (engine::Prefs::Entries{{"d", 4}}));
}

TEST_F(SqlitePrefsTest, CreatesAMissingFolder) {
  fs::path nested = dir_ / "a" / "b" / "prefs.db";
  {
    SqlitePrefs p(nested);
    p.setInt("x", 1);
    p.save();
  }
  EXPECT_EQ(SqlitePrefs(nested).getInt("x"), 1);
}

TEST_F(SqlitePrefsTest, SavedValuesSurviveAKillRightAfterSave) {
  inKilledChild([&] {
    SqlitePrefs p(file_);
    p.setInt("Gold", 1500);
    p.setString("BeanPlayerInfo", "{\"Gold\":1500.0}");
    p.save();
    p.setInt("Gold", 9999);     // after the last save: lost
    p.setString("later", "x");  // lost
  });
  SqlitePrefs p(file_);
  EXPECT_EQ(p.getInt("Gold"), 1500);
  EXPECT_EQ(p.getString("BeanPlayerInfo"), "{\"Gold\":1500.0}");
  EXPECT_FALSE(p.hasKey("later"));
}

TEST_F(SqlitePrefsTest, WritesWithoutSaveAreGoneAfterAKill) {
  {
    SqlitePrefs p(file_);
    p.setInt("kept", 1);
    p.save();
  }
  inKilledChild([&] {
    SqlitePrefs p(file_);
    // Neither the delete nor the new key may reach the file. As the store is closed normally
    // before the kill, this also shows that closing does not save.
    p.deleteAll();
    p.setInt("new", 2);
  });
  SqlitePrefs p(file_);
  EXPECT_EQ(p.entries(), (engine::Prefs::Entries{{"kept", 1}}));
}

// Saves run back to back and the child dies at an arbitrary moment: the store always opens, and holds one whole save.
TEST_F(SqlitePrefsTest, AKillAtAnyInstantLeavesTheLastSaveWhole) {
  // Carried across the rounds: each child continues from the number it finds in the file, so the
  // saved number may never go down.
  int last = 0;
  for (int round = 0; round < 6; ++round) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      try {
        SqlitePrefs p(file_);
        // The loop has no end of its own; only the parent's signal or an exception stops it.
        for (int i = p.getInt("a") + 1;; ++i) {
          p.setInt("a", i);
          // Length and letter both follow from i, so a mixed save can be recognised: 27 gives 2027
          // letters 'b'. The three values match only if they were saved together.
          p.setString("payload", std::string(2000 + i % 500, char('a' + i % 26)));
          p.setInt("b", i);
          p.save();
        }
      } catch (...) {
        _exit(3);
      }
    }
    // The delay grows from 20 ms in the first round to 105 ms in the last, so the kills land at
    // different points of the save loop.
    usleep(useconds_t(20000 + round * 17000));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

    // Closed at the end of each round, before the next fork, because an SQLite connection must not
    // be carried into a child process.
    SqlitePrefs p(file_);
    int a = p.getInt("a", 0);
    EXPECT_GE(a, last);
    last = a;
    EXPECT_EQ(p.getInt("b", 0), a);
    // Zero means the child died before its first save, in which case there is no payload to
    // compare.
    if (a > 0) {
      EXPECT_EQ(p.getString("payload"), std::string(2000 + a % 500, char('a' + a % 26)));
    }
  }
  EXPECT_GT(last, 0) << "the child never saved";
}

TEST_F(SqlitePrefsTest, AFileThatIsNoDatabaseIsReportedAndLeftAsItIs) {
  const std::string garbage = "{\"this is\": \"not a database\"}\n" + std::string(5000, 'x');
  writeBytes(file_, garbage);
  expectErrorNamingFile(file_);
  EXPECT_EQ(readBytes(file_), garbage);
}

TEST_F(SqlitePrefsTest, ADamagedStoreIsReportedAndLeftAsItIs) {
  {
    SqlitePrefs p(file_);
    // The values alone take 80,000 bytes, so the database spreads over enough pages for the damage
    // below.
    for (int i = 0; i < 400; ++i) p.setString("key" + std::to_string(i), std::string(200, 'v'));
    p.save();
  }
  // Checkpointed by the close; now overwrite the headers of the first table and index pages.
  std::string bytes = readBytes(file_);
  // The loop touches the three 4096-byte pages after the first, at offsets 4096, 8192 and 12288,
  // so the file must be longer than four pages. The first page stays intact, and the file still
  // begins like a real database.
  ASSERT_GT(bytes.size(), 16384u);
  for (std::size_t page = 1; page < 4; ++page)
    for (std::size_t i = 0; i < 200; ++i) bytes[page * 4096 + i] = char(0xA5);
  writeBytes(file_, bytes);
  expectErrorNamingFile(file_);
  EXPECT_EQ(readBytes(file_), bytes);
}

TEST_F(SqlitePrefsTest, ADatabaseOfAnotherKindIsRefused) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE other (x); INSERT INTO other VALUES (1);", nullptr, nullptr, nullptr),
            SQLITE_OK);
  // The connection is closed before the bytes are read, so the snapshot holds the finished file.
  sqlite3_close(db);
  const std::string before = readBytes(file_);
  expectErrorNamingFile(file_);
  EXPECT_EQ(readBytes(file_), before);
}

TEST_F(SqlitePrefsTest, AValueOfTheWrongKindInTheFileIsReported) {
  {
    SqlitePrefs p(file_);
    p.setInt("Gold", 1);
    p.save();
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
  // Changes the stored value behind the store's back, so a row that was written as an integer now
  // holds text.
  ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 'lots' WHERE key = 'Gold'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  try {
    SqlitePrefs p(file_);
    // Reached only if the constructor accepted the bad value. FAIL records the failure and returns
    // from the test.
    FAIL();
  } catch (const PrefsError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find(file_.string()), std::string::npos) << what;
    EXPECT_NE(what.find("Gold"), std::string::npos) << what;
  }
}

TEST_F(SqlitePrefsTest, AnUnopenablePathIsReported) {
  // A folder where the file should be (permissions do not stop a test run as root).
  fs::create_directories(dir_ / "folder.db");
  expectErrorNamingFile(dir_ / "folder.db");
  EXPECT_THAT([&] { SqlitePrefs store(dir_ / "folder.db"); }, ThrowsMentioning<PrefsError>("is a folder"));
}

// A file layer over the default one that fails as a full disk or a read-only folder does (root ignores folder
// permissions, and no test can fill a disk).
namespace faulty {

enum class Fault { None, DiskFull, ReadOnlyFolder };
// Read by the layer on each write and open, so a test can switch a fault on or off while a store
// is already open.
Fault fault = Fault::None;
// Once a fault has set it, LastError keeps reporting it until Install clears it.
int lastErrno = 0;
// The default file layer that does the actual work. Being null also marks the faulty layer as not
// yet registered.
sqlite3_vfs* real = nullptr;
sqlite3_vfs vfs;
sqlite3_io_methods methods;

// SQLite allocates this and knows it only as a sqlite3_file, so base must stay the first member
// for the casts to hold. inner is a separate allocation owned by this layer.
struct File {
  sqlite3_file base;
  sqlite3_file* inner;
};
sqlite3_file* Inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }

// Under DiskFull nothing reaches the real file, while reads, locks and syncs still go through. The
// stored errno lets the cause be reported along with SQLITE_FULL.
int Write(sqlite3_file* f, const void* data, int n, sqlite3_int64 offset) {
  if (fault == Fault::DiskFull) {
    lastErrno = ENOSPC;
    return SQLITE_FULL;
  }
  return Inner(f)->pMethods->xWrite(Inner(f), data, n, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Inner(f)->pMethods->xTruncate(Inner(f), size); }
// The real file is closed before its memory is freed, as xClose still uses it. The outer File
// belongs to SQLite and is not freed here.
int Close(sqlite3_file* f) {
  int rc = Inner(f)->pMethods->xClose(Inner(f));
  sqlite3_free(Inner(f));
  return rc;
}
int Read(sqlite3_file* f, void* data, int n, sqlite3_int64 o) {
  return Inner(f)->pMethods->xRead(Inner(f), data, n, o);
}
int Sync(sqlite3_file* f, int flags) { return Inner(f)->pMethods->xSync(Inner(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Inner(f)->pMethods->xFileSize(Inner(f), size); }
int Lock(sqlite3_file* f, int l) { return Inner(f)->pMethods->xLock(Inner(f), l); }
int Unlock(sqlite3_file* f, int l) { return Inner(f)->pMethods->xUnlock(Inner(f), l); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Inner(f)->pMethods->xFileControl(Inner(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); }
int ShmMap(sqlite3_file* f, int i, int size, int extend, void volatile** p) {
  return Inner(f)->pMethods->xShmMap(Inner(f), i, size, extend, p);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); }
int ShmUnmap(sqlite3_file* f, int del) { return Inner(f)->pMethods->xShmUnmap(Inner(f), del); }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  // Only opens that may create a file are refused, as in a folder without write permission;
  // opening without the create flag still works.
  if (fault == Fault::ReadOnlyFolder && (flags & SQLITE_OPEN_CREATE)) {
    lastErrno = EACCES;
    return SQLITE_CANTOPEN;
  }
  // The real layer needs szOsFile bytes for its own file object, but SQLite reserves only
  // sizeof(File) for ours, so the inner one is allocated here.
  auto* inner = static_cast<sqlite3_file*>(sqlite3_malloc(real->szOsFile));
  // Zeroed so that pMethods reads as null if the real open fails before setting it.
  std::memset(inner, 0, std::size_t(real->szOsFile));
  int rc = real->xOpen(real, name, inner, flags, outFlags);
  auto* file = reinterpret_cast<File*>(f);
  file->inner = inner;
  if (rc != SQLITE_OK || !inner->pMethods) {
    sqlite3_free(inner);
    // A null pMethods tells SQLite there is nothing to close, so Close never runs on the inner
    // file just freed.
    file->base.pMethods = nullptr;
    return rc;
  }
  // The version is capped at 2 because version 3 adds the memory-mapping calls, which are the two
  // null entries at the end. SQLite does not call them for a lower version.
  methods = sqlite3_io_methods{std::min(inner->pMethods->iVersion, 2),
                               Close,
                               Read,
                               Write,
                               Truncate,
                               Sync,
                               FileSize,
                               Lock,
                               Unlock,
                               CheckReservedLock,
                               FileControl,
                               SectorSize,
                               DeviceCharacteristics,
                               ShmMap,
                               ShmLock,
                               ShmBarrier,
                               ShmUnmap,
                               nullptr,
                               nullptr};
  file->base.pMethods = &methods;
  return SQLITE_OK;
}
int LastError(sqlite3_vfs*, int n, char* out) {
  if (lastErrno) return lastErrno;
  return real->xGetLastError(real, n, out);
}

// Registers the layer as "faulty" once.
const char* Install() {
  if (!real) {
    real = sqlite3_vfs_find(nullptr);
    // Starting from a copy keeps the real layer's other functions, such as delete and access
    // checks; only the members set below differ.
    vfs = *real;
    vfs.iVersion = 1;
    // SQLite allocates this many bytes for each file it opens, so it has to match our File, not
    // the real layer's.
    vfs.szOsFile = int(sizeof(File));
    vfs.zName = "faulty";
    vfs.xOpen = Open;
    vfs.xGetLastError = LastError;
    // The 0 keeps this layer from becoming the default, so stores opened without naming it use the
    // ordinary one.
    sqlite3_vfs_register(&vfs, 0);
  }
  // Done on each call, not just the first, so a fault left on by an earlier test does not carry
  // over.
  fault = Fault::None;
  lastErrno = 0;
  return "faulty";
}

}  // namespace faulty

// A save that cannot land says why, keeps its changes pending, and leaves the saved state as it was.
TEST_F(SqlitePrefsTest, AFullDiskAtSaveSaysNoSpaceLeftAndKeepsTheLastSave) {
  const char* vfs = faulty::Install();
  {
    SqlitePrefs p(file_, vfs);
    p.setString("gold", "100");
    p.save();
    p.setString("gold", "200");
    faulty::fault = faulty::Fault::DiskFull;
    EXPECT_THAT([&] { p.save(); }, ThrowsMentioning<PrefsError>("no space left"));
    // The failed save throws but does not drop the change, so a later save can try again.
    EXPECT_TRUE(p.hasUnsavedChanges());
    // Switched off before the scope ends, so closing the store meets a working disk.
    faulty::fault = faulty::Fault::None;
  }
  // Opened through the ordinary layer: the file must still hold 100 and be readable after the
  // failed write.
  SqlitePrefs again(file_);
  EXPECT_EQ(again.getString("gold"), "100");
}

TEST_F(SqlitePrefsTest, AStoreThatCannotBeOpenedSaysWhyAndNamesTheFile) {
  struct Case {
    faulty::Fault fault;
    const char* says;
  };
  for (Case c : {Case{faulty::Fault::DiskFull, "no space left"}, Case{faulty::Fault::ReadOnlyFolder, "read-only"}}) {
    SCOPED_TRACE(c.says);
    // With no file present the store has to create one, which is what runs into either fault.
    fs::remove(file_);
    const char* vfs = faulty::Install();
    // Set after Install, which resets the fault to None.
    faulty::fault = c.fault;
    try {
      SqlitePrefs p(file_, vfs);
      // ADD_FAILURE does not return from the test, so the fault is still switched off below.
      ADD_FAILURE() << "opened";
    } catch (const PrefsError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
      EXPECT_NE(what.find(file_.string()), std::string::npos) << what;
      // A disk or folder problem must not be reported as a file of the wrong kind.
      EXPECT_EQ(what.find("is not a preference store"), std::string::npos) << what;
    }
    faulty::fault = faulty::Fault::None;
  }
}

// Another process's write lock, as a second connection holds it (SQLite locks connections apart alike).
class WriteLock {
 public:
  explicit WriteLock(const fs::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. Nothing is
    // changed, so release can simply roll back.
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~WriteLock() { release(); }
  void release() {
    // release may be called early and is called again by the destructor; the null pointer turns
    // the second call into a no-op.
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(SqlitePrefsTest, AStoreLockedByAnotherGameAtOpenSaysSoAndNamesTheFile) {
  { SqlitePrefs p(file_); }
  WriteLock other(file_);
  // Two opens are timed together, so the limit is twice the start wait plus three seconds of slack
  // for slow machines.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THAT([&] { SqlitePrefs p(file_); }, ThrowsMentioning<PrefsError>("in use by another game"));
  expectErrorNamingFile(file_);
  // It waits a moment for a commit in flight, not the old five seconds per attempt.
  EXPECT_LT(std::chrono::steady_clock::now() - start,
            std::chrono::seconds(2 * SqlitePrefs::StartLockWaitMs / 1000 + 3));
}

TEST_F(SqlitePrefsTest, ASaveDuringPlayNeverWaitsForALockAndLandsOnceItIsFree) {
  SqlitePrefs p(file_);
  p.setString("gold", "100");
  p.save();
  engine::Log::Capture log;
  {
    WriteLock other(file_);
    p.setString("gold", "200");
    const auto start = std::chrono::steady_clock::now();
    // A locked file makes save return false instead of throwing, unlike the full disk above.
    EXPECT_FALSE(p.save());
    EXPECT_FALSE(p.save());
    // Both attempts together must stay under half a second, so neither can have sat waiting for
    // the lock.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_TRUE(p.saveDeferred());
    EXPECT_TRUE(p.hasUnsavedChanges());
    EXPECT_EQ(p.getString("gold"), "200");                // the game goes on with what it has
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);  // once, not at every attempt
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "in use by another game"));
  }
  // The scope's end has released the lock, and the pending 200 is written without being set again.
  EXPECT_TRUE(p.save());
  EXPECT_FALSE(p.saveDeferred());
  SqlitePrefs again(file_);
  EXPECT_EQ(again.getString("gold"), "200");
}

TEST_F(SqlitePrefsTest, TheLastSaveWaitsForALockReleasedMeanwhile) {
  SqlitePrefs p(file_);
  // Taken after the store is open, since opening against a held lock throws.
  auto other = std::make_unique<WriteLock>(file_);
  p.setString("gold", "300");
  EXPECT_FALSE(p.save());
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other->release();
  });
  // The lock is released from the thread about 300 ms in, so this succeeds only if the call really
  // waits and tries again.
  EXPECT_TRUE(p.saveWaiting(10));
  release.join();
  // Play goes back to never waiting.
  WriteLock again(file_);
  // The waiting allowed by saveWaiting must not stick to the connection: the next plain save
  // against a new lock fails quickly again.
  p.setString("gold", "400");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(p.save());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST_F(SqlitePrefsTest, AnEmptyFileOpensAsANewGameWithAWarning) {
  // A file of zero bytes is treated differently from one with foreign contents: it opens as an
  // empty store, and the log tells the player's progress is not there.
  writeBytes(file_, "");
  engine::Log::Capture log;
  SqlitePrefs p(file_);
  EXPECT_TRUE(p.entries().empty());
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "was empty"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, file_.string()));
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "a new game starts"));
}

// Root writes anywhere: the folder's permissions are tried by an unprivileged child.
TEST_F(SqlitePrefsTest, ANewFileInAReadOnlyFolderSaysPermissionDenied) {
  const fs::path folder = dir_ / "locked";
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // The child may run as another user and must be able to pass through dir_ to reach the folder.
  // Without this the failure would come from dir_, not from the read-only folder.
  fs::permissions(dir_, fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
  // Assertions made in the child would not reach the parent's results, so the message is sent back
  // through a pipe and checked there.
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(out[0]);
    // Privileges are dropped only when running as root. An ordinary user is already stopped by the
    // missing write permission, even as the folder's owner.
    if (geteuid() == 0 && setuid(65534) != 0) _exit(5);
    // Sent unchanged if no error is thrown, which then fails the parent's search for "permission
    // denied".
    std::string what = "opened";
    try {
      SqlitePrefs p(folder / "prefs.db");
    } catch (const PrefsError& e) {
      what = e.what();
    }
    (void)!write(out[1], what.data(), what.size());
    _exit(0);
  }
  // The parent has to close its own copy of the write end, or read would never see the end of the
  // data and the loop would hang.
  close(out[1]);
  std::string what;
  char buf[512];
  // A message may arrive in several pieces, so they are joined until read returns 0 at the end or
  // a negative value on error.
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) what.append(buf, std::size_t(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not drop its privileges";
  EXPECT_NE(what.find("permission denied"), std::string::npos) << what;
  EXPECT_NE(what.find((folder / "prefs.db").string()), std::string::npos) << what;
  EXPECT_EQ(what.find("No such file"), std::string::npos) << what;
}

}  // namespace

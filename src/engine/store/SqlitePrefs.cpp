/*
 * Keeps preferences as rows of key, kind and value in one SQLite table. The constructor opens the
 * connection, has prepareSchema vet the file before anything is written, passes the rows from
 * readAll to loadEntries, and then tests with claimWrite that the write lock can be had. Later,
 * commit applies a batch of changes in a single transaction. They share the connection db_, and
 * reason() and busy() read its most recent error, so these must run before another call on it
 * replaces that error.
 */
#include "engine/store/SqlitePrefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "engine/kernel/Log.h"

namespace engine {
namespace {

// Value kinds in the "kind" column.
constexpr int KindInt = 0;
// The kind numbers are stored in the file, so changing one would make existing rows read back as
// another type.
constexpr int KindFloat = 1;
constexpr int KindText = 2;

// Owns one prepared statement and finalizes it at scope end, also when an exception passes
// through. Parameters count from 1, columns from 0.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return rc_ == SQLITE_OK && stmt_; }
  int step() { return sqlite3_step(stmt_); }
  sqlite3_stmt* get() const { return stmt_; }
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may go away before
  // step().
  void bindText(int i, std::string_view s) { sqlite3_bind_text(stmt_, i, s.data(), int(s.size()), SQLITE_TRANSIENT); }
  // A statement that has been stepped takes new bindings only after a reset, and the reset alone
  // would keep the old values.
  void reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  std::string text(int col) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    // The length is asked for after the text, when it counts the bytes of the converted value;
    // using it keeps embedded zero bytes. A NULL column gives an empty string.
    return p ? std::string(p, std::size_t(sqlite3_column_bytes(stmt_, col))) : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

}  // namespace

SqlitePrefs::SqlitePrefs(const std::filesystem::path& file, const char* vfs) : Prefs(file.string()), file_(file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file_, ec)) fail("is a folder, not a preference file");
  if (file_.has_parent_path() && !std::filesystem::exists(file_.parent_path(), ec)) {
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) fail("cannot create its folder (" + ec.message() + ")");
  }
  const bool existed = std::filesystem::exists(file_, ec);
  // SQLite opens an empty file as a new store; the player should know that nothing was read.
  const bool wasEmpty = existed && std::filesystem::file_size(file_, ec) == 0 && !ec;
  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
  if (rc != SQLITE_OK) {
    // SQLite normally hands back a connection even when opening fails, and the message must be
    // read before it is closed. Without a connection only the result code can be explained.
    std::string msg = db_ ? reason() : sqlite3_errstr(rc);
    // Refused the new file, SQLite retries read-only and reports that retry's "no such file": the folder says why.
    if (!existed)
      if (auto folder = unwritableFolder(); !folder.empty()) msg = folder;
    sqlite3_close_v2(db_);
    db_ = nullptr;
    fail("cannot open (" + msg + ")");
  }
  // A constructor that throws never gets its destructor run, so the connection has to be closed
  // here.
  try {
    sqlite3_extended_result_codes(db_, 1);
    // SQLite opens a file it may not write read-only without saying so; every later save would fail.
    if (sqlite3_db_readonly(db_, "main") == 1) fail("is read-only");
    // Start-up may wait a moment for another process's commit; a lock held longer is another game.
    sqlite3_busy_timeout(db_, StartLockWaitMs);
    prepareSchema();
    loadEntries(readAll());
    claimWrite();
    // Start-up is over: from here a lock held elsewhere fails at once, unless setLockWait allows a
    // wait.
    sqlite3_busy_timeout(db_, 0);
  } catch (...) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw;
  }
  if (wasEmpty)
    Log::warning("preference store " + file_.string() + ": the file was empty (0 bytes); a new game starts");
}

std::string SqlitePrefs::unwritableFolder() const {
  // A bare file name has no parent path and lives in the current folder.
  const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
  if (access(folder.c_str(), W_OK) == 0) return {};
  if (errno == EROFS) return "the file system is read-only";
  if (errno == EACCES || errno == EPERM) return "permission denied: the folder " + folder.string() + " is read-only";
  return {};
}

void SqlitePrefs::claimWrite() {
  // Readers never wait in WAL mode, so only taking the write lock shows whether another process holds it.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    if (busy()) fail("is in use by another game (locked); close that game first");
    fail("cannot be written (" + reason() + ")");
  }
  // Nothing was written, so this only gives the lock back; a later commit can still find it taken.
  exec("ROLLBACK");
}

void SqlitePrefs::setLockWait(double seconds) {
  // The cap keeps the milliseconds within int: 0.25 gives 250, and anything above an hour gives
  // 3600000.
  if (db_) sqlite3_busy_timeout(db_, int(std::min(seconds, 3600.0) * 1000));
}

SqlitePrefs::~SqlitePrefs() {
  if (db_) sqlite3_close_v2(db_);
}

void SqlitePrefs::fail(std::string_view what) const {
  std::string text = "preference store " + file_.string() + ": " + std::string(what);
  throw PrefsError(text);
}

std::string SqlitePrefs::reason() const {
  const int code = sqlite3_extended_errcode(db_);
  // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, is 2 * 256 +
  // 5, and 5 is SQLITE_BUSY.
  const int primary = code & 0xFF;
  const int err = sqlite3_system_errno(db_);
  // The order matters: a lock is named first, and the system error is tried before the general
  // SQLITE_READONLY, because it can tell a read-only file system from missing permission.
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return "in use by another game (locked)";
  if (primary == SQLITE_FULL || err == ENOSPC) return "no space left on the device";
  if (err == EDQUOT) return "disk quota exceeded";
  if (err == EROFS) return "the file system is read-only";
  if (err == EACCES || err == EPERM) return "permission denied: the file or its folder is read-only";
  if (primary == SQLITE_READONLY) return "the file or its folder is read-only";
  std::string msg = sqlite3_errmsg(db_);
  if (err != 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN))
    msg += ": " + std::string(std::strerror(err));
  return msg;
}

bool SqlitePrefs::busy() const {
  const int primary = sqlite3_extended_errcode(db_) & 0xFF;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

void SqlitePrefs::exec(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(reason());
}

void SqlitePrefs::prepareSchema() {
  // Check before anything writes: a damaged file or a file of another kind must be reported, never rewritten.
  {
    // Only a file of another kind is "not a preference store"; a disk or permission fault says what it is.
    auto unreadable = [&] {
      const int primary = sqlite3_extended_errcode(db_) & 0xFF;
      if (primary == SQLITE_NOTADB) fail("is not a preference store (" + std::string(sqlite3_errmsg(db_)) + ")");
      if (primary == SQLITE_CORRUPT) fail("is damaged (" + std::string(sqlite3_errmsg(db_)) + ")");
      fail("cannot be read (" + reason() + ")");
    };
    // The enclosing block finalizes this statement before the journal mode changes; SQLite refuses
    // to switch to WAL while another statement is still reading.
    Statement check(db_, "PRAGMA quick_check");
    if (!check.ok()) unreadable();
    int rc = check.step();
    if (rc != SQLITE_ROW) unreadable();
    // A sound file yields the single row "ok"; otherwise the first row describes the first
    // problem, and that alone is reported.
    std::string verdict = check.text(0);
    if (verdict != "ok") fail("is damaged (" + verdict + ")");
  }
  bool hasTables = false, hasPrefs = false;
  {
    Statement tables(db_, "SELECT name FROM sqlite_schema WHERE type = 'table'");
    if (!tables.ok()) fail(sqlite3_errmsg(db_));
    int rc;
    while ((rc = tables.step()) == SQLITE_ROW) {
      hasTables = true;
      if (tables.text(0) == "prefs") hasPrefs = true;
    }
    if (rc != SQLITE_DONE) fail(sqlite3_errmsg(db_));
  }
  // A file with no tables at all passes as a new store and gets its table at the end.
  if (hasTables && !hasPrefs) fail("is not a preference store (no prefs table)");
  if (hasPrefs) {
    Statement columns(db_, "SELECT name FROM pragma_table_info('prefs')");
    if (!columns.ok()) fail(sqlite3_errmsg(db_));
    int found = 0;
    while (columns.step() == SQLITE_ROW) {
      std::string name = columns.text(0);
      // Each match adds 1, and column names are unique within a table, so 3 means all are present.
      // Extra columns do no harm.
      found += name == "key" || name == "kind" || name == "value";
    }
    if (found != 3) fail("is not a preference store (the prefs table lacks key, kind or value)");
  }

  Statement mode(db_, "PRAGMA journal_mode = WAL");
  if (!mode.ok() || mode.step() != SQLITE_ROW) fail("cannot be prepared (" + reason() + ")");
  if (mode.text(0) != "wal")
    Log::warning("preference store " + file_.string() + ": WAL mode unavailable, using journal mode " + mode.text(0));
  // Full sync: a saved state survives a power cut too, not only a killed process.
  exec("PRAGMA synchronous = FULL");
  // The value column has no declared type, so SQLite keeps each value's storage class: 2.0 stays a
  // float, as readAll demands.
  if (!hasPrefs) exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
}

Prefs::Entries SqlitePrefs::readAll() {
  Entries entries;
  Statement rows(db_, "SELECT key, kind, value FROM prefs");
  if (!rows.ok()) fail(sqlite3_errmsg(db_));
  int rc;
  while ((rc = rows.step()) == SQLITE_ROW) {
    std::string key = rows.text(0);
    int kind = sqlite3_column_int(rows.get(), 1);
    int type = sqlite3_column_type(rows.get(), 2);
    // Throws through fail, so the code after each check can rely on it. The key is moved into the
    // entries only after the last check that might name it.
    auto damaged = [&](std::string_view why) { fail("is damaged: key \"" + key + "\" " + std::string(why)); };
    // A kind that is NULL or non-numeric text reads as 0, which would pass for KindInt without
    // this check.
    if (sqlite3_column_type(rows.get(), 1) != SQLITE_INTEGER) damaged("has no valid kind");
    if (kind == KindInt) {
      if (type != SQLITE_INTEGER) damaged("holds no integer");
      // Read at 64 bits so the range can be checked before narrowing: 2147483648 is one too many
      // and is refused rather than wrapped.
      sqlite3_int64 v = sqlite3_column_int64(rows.get(), 2);
      if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        damaged("holds an integer out of 32-bit range");
      entries.emplace(std::move(key), std::int32_t(v));
    } else if (kind == KindFloat) {
      // SQLite keeps a NaN as NULL.
      if (type != SQLITE_FLOAT && type != SQLITE_NULL) damaged("holds no number");
      double v = type == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN() : sqlite3_column_double(rows.get(), 2);
      // Infinities and NaN convert to float as they are, but a finite 1e39 exceeds the float
      // maximum of about 3.4e38, and converting it would be undefined.
      if (std::isfinite(v) && std::fabs(v) > double(std::numeric_limits<float>::max()))
        damaged("holds a number out of single-precision range");
      entries.emplace(std::move(key), float(v));
    } else if (kind == KindText) {
      if (type != SQLITE_TEXT) damaged("holds no text");
      entries.emplace(std::move(key), rows.text(2));
    } else {
      damaged("has an unknown kind " + std::to_string(kind));
    }
  }
  // The loop also ends on a read error; the rows gathered so far must not pass for the whole
  // store.
  if (rc != SQLITE_DONE) fail("cannot be read (" + std::string(sqlite3_errmsg(db_)) + ")");
  return entries;
}

void SqlitePrefs::commit(const Changes& changes, const Entries&) {
  if (changes.empty()) return;
  // IMMEDIATE takes the write lock up front, so a competing process shows before any row is
  // touched. A lock gives PrefsBusy, other failures PrefsError.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    if (busy()) throw PrefsBusy("preference store " + file_.string() + ": cannot save (" + reason() + ")");
    fail("cannot save (" + reason() + ")");
  }
  try {
    // Clearing comes first so that keys set in the same batch survive it.
    if (changes.clearAll) exec("DELETE FROM prefs");
    Statement upsert(db_,
                     "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert.ok() || !remove.ok()) fail(sqlite3_errmsg(db_));
    for (const auto& [key, value] : changes.keys) {
      // An empty value means the key was removed. Deleting a key that has no row still ends in
      // SQLITE_DONE.
      Statement& st = value ? upsert : remove;
      st.reset();
      st.bindText(1, key);
      if (value) {
        if (const auto* i = std::get_if<std::int32_t>(&*value)) {
          sqlite3_bind_int(st.get(), 2, KindInt);
          sqlite3_bind_int(st.get(), 3, *i);
        } else if (const auto* f = std::get_if<float>(&*value)) {
          sqlite3_bind_int(st.get(), 2, KindFloat);
          // Every float fits a double exactly, so readAll gets the same number back.
          sqlite3_bind_double(st.get(), 3, double(*f));
        } else {
          sqlite3_bind_int(st.get(), 2, KindText);
          st.bindText(3, std::get<std::string>(*value));
        }
      }
      if (st.step() != SQLITE_DONE) fail("cannot save (" + reason() + ")");
    }
    // A COMMIT refused as busy leaves the transaction open, which is why the handler below rolls
    // back.
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      if (busy()) throw PrefsBusy("preference store " + file_.string() + ": cannot save (" + reason() + ")");
      fail("cannot save (" + reason() + ")");
    }
  } catch (const PrefsError&) {
    // The caller reports it; the changes stay pending.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace engine

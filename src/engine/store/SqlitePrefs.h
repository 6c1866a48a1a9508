// The preference store kept in a SQLite file: the game's backend.
//
// The whole store is read when the file opens; save() writes the changes since the last save in one transaction,
// in WAL mode with full sync, so a crash at any instant leaves the last saved state whole. A file that does not open,
// is not a preference store or is damaged gives a PrefsError naming it and is left as it is. A file another process
// holds locked at open is "in use by another game"; during play a save never waits for such a lock (PrefsBusy).
#pragma once

#include <filesystem>

#include "engine/store/Prefs.h"

struct sqlite3;

namespace engine {

class SqlitePrefs : public Prefs {
 public:
  // Opens the store at `file`, creating the file (and its folder) when absent. Throws PrefsError, whose text says
  // what is wrong: no space left, a read-only file, folder or file system, a folder given as the file, a file of
  // another kind, a file another process holds locked beyond StartLockWaitMs. An empty file opens as a new store
  // with a warning.
  // `vfs` names a registered SQLite file layer (tests); null is the default one.
  explicit SqlitePrefs(const std::filesystem::path& file, const char* vfs = nullptr);
  ~SqlitePrefs() override;

  static constexpr int StartLockWaitMs = 2000;

  const std::filesystem::path& file() const { return file_; }

 protected:
  void commit(const Changes& changes, const Entries& all) override;
  void setLockWait(double seconds) override;

 private:
  [[noreturn]] void fail(std::string_view what) const;
  // The last SQLite error in words, from its code and the system error behind it.
  std::string reason() const;
  bool busy() const;
  // Why a new file cannot be made in its folder, or empty.
  std::string unwritableFolder() const;
  // Takes and drops the write lock: PrefsError "in use by another game" when another process holds it.
  void claimWrite();
  void exec(const char* sql);
  void prepareSchema();
  Entries readAll();

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
};

}  // namespace engine

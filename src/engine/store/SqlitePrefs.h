// The preference store kept in a SQLite file: the game's backend.
//
// The whole store is read when the file opens; save() writes the changes since the last save in one transaction,
// in WAL mode with full sync, so a crash at any instant leaves the last saved state whole. saveInBackground() writes
// that transaction on a writer thread of the store's own. A file that does not open,
// is not a preference store or is damaged gives a PrefsError naming it and is left as it is.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/store/Prefs.h"

struct sqlite3;

namespace engine {

class CommitThread;

class SqlitePrefs : public Prefs {
 public:
  // Opens the store at `file`, creating the file (and its folder) when absent. Throws PrefsError, whose text says
  // what is wrong: no space left, a read-only file or folder, a folder given as the file, a file of another kind.
  // `vfs` names a registered SQLite file layer (tests); null is the default one.
  explicit SqlitePrefs(const std::filesystem::path& file, const char* vfs = nullptr);
  ~SqlitePrefs() override;

  const std::filesystem::path& file() const { return file_; }

 protected:
  void commit(const Changes& changes, const Entries& all) override;
  void startCommit(const Changes& changes, const Entries& all) override;
  bool committing() const override;
  void finishCommit() override;

 private:
  [[noreturn]] void fail(std::string_view what) const;
  // The last SQLite error in words, from its code and the system error behind it.
  std::string reason() const;
  void exec(const char* sql);
  void prepareSchema();
  Entries readAll();

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<CommitThread> writer_;  // made by the first background save
};

}  // namespace engine

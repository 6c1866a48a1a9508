// The preference store: integers, floats and text under text keys, kept in memory and written out by save().
//
// Writes are visible at once and reach persistent storage only at save(); a process that ends without a save loses
// them. Game code reaches the process-wide store through Prefs::current(); the runner installs the SQLite file store
// (SqlitePrefs.h) and tests install a fresh MemoryPrefs. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A store that does not open, does not read back or does not save. The text names the file.
class PrefsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The store's file is locked by another process (another game on the same save). save() keeps the changes in
// memory and tries again at the next save instead of failing.
class PrefsBusy : public PrefsError {
 public:
  using PrefsError::PrefsError;
};

class MemoryPrefs;

class Prefs {
 public:
  // Ints are 32-bit and floats single precision; 64-bit amounts and dates are stored by the game as decimal text.
  using Value = std::variant<std::int32_t, float, std::string>;
  using Entries = std::map<std::string, Value, std::less<>>;

  // What save() must apply: a deleteAll first (when asked), then each key's last write (none: deleted).
  struct Changes {
    bool clearAll = false;
    std::map<std::string, std::optional<Value>, std::less<>> keys;
    bool empty() const { return !clearAll && keys.empty(); }
  };

  virtual ~Prefs() = default;
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // A getter of one kind finds nothing under a key that holds another kind, and returns the default.
  std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
  void setInt(std::string_view key, std::int32_t value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();
  // Writes every change since the last save as one step: either all of it lands or none. Throws PrefsError (the
  // changes stay pending, so a later save may still land them). While another process holds the store locked,
  // nothing waits: the changes stay pending, a warning is logged once until a save lands again, and false is
  // returned; a later save lands them.
  bool save();
  // A save that found the store locked and has not landed since.
  bool saveDeferred() const { return deferred_; }
  // The last save before the process ends: waits up to `seconds` for a lock another process holds. False when
  // it is still held (the changes are lost with the process).
  bool saveWaiting(double seconds);

  const Entries& entries() const { return entries_; }
  bool hasUnsavedChanges() const { return !pending_.empty(); }
  // Where the store lives: the file path, or "memory".
  const std::string& location() const { return location_; }

  // The process-wide store. Until one is installed it is an empty memory store.
  static Prefs& current();
  // Makes `store` current and returns the previous one.
  static std::unique_ptr<Prefs> install(std::unique_ptr<Prefs> store);
  // Installs a fresh memory store and returns it (tests).
  static MemoryPrefs& useMemory();

 protected:
  explicit Prefs(std::string location) : location_(std::move(location)) {}
  // Backends fill the store with what they read back; nothing is pending afterwards.
  void loadEntries(Entries entries) {
    entries_ = std::move(entries);
    pending_ = {};
  }
  // Persists `changes` atomically; `all` is the full state after them. Called by every save, also with no
  // changes. Throws PrefsError on failure.
  virtual void commit(const Changes& changes, const Entries& all) = 0;

  enum class Op { SetInt, SetFloat, SetString, DeleteKey, DeleteAll, Save };
  virtual void written(Op, std::string_view, const Value*) {}
  // How long commit() may wait for a lock another process holds; 0 by default, so that no frame stalls.
  virtual void setLockWait(double /*seconds*/) {}

 private:
  void put(std::string_view key, Value value, Op op);

  std::string location_;
  Entries entries_;
  Changes pending_;
  bool deferred_ = false;
};

// The memory backend for tests: saves go to an in-memory "disk", with a save counter, a log of every write in order
// and a kill that drops what was written since the last save, as a process killed then restarted would see it.
class MemoryPrefs : public Prefs {
 public:
  struct Write {
    Op op;
    std::string key;  // empty for DeleteAll and Save
    Value value;      // the written value for the set operations
    bool operator==(const Write&) const = default;
  };
  using Prefs::Op;

  MemoryPrefs() : Prefs("memory") {}
  // A store that starts from what an earlier one saved.
  explicit MemoryPrefs(Entries saved) : Prefs("memory"), disk_(std::move(saved)) { loadEntries(disk_); }

  int saveCount() const { return saveCount_; }
  const std::vector<Write>& writes() const { return writes_; }
  void clearWrites() { writes_.clear(); }
  // Keys written (set or deleted) in order, e.g. to check that a record was written then flushed.
  std::vector<std::string> writtenKeys() const;
  // What persistent storage holds: the state at the last save.
  const Entries& saved() const { return disk_; }
  // The process dies here without saving: the store reads back the last saved state.
  void killWithoutSave();
  // While set, save() counts and logs but persists nothing, as if the process died before the flush reached disk.
  void setSavesLost(bool lost) { savesLost_ = lost; }
  // While set, every commit finds the store locked by another process (PrefsBusy), also when it waits.
  void setHeldByOther(bool held) { heldByOther_ = held; }

 protected:
  void commit(const Changes& changes, const Entries& all) override;
  void written(Op op, std::string_view key, const Value* value) override;

 private:
  Entries disk_;
  std::vector<Write> writes_;
  int saveCount_ = 0;
  bool savesLost_ = false;
  bool heldByOther_ = false;
};

}  // namespace engine

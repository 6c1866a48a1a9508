/*
 * Keeps preferences in memory and hands unsaved changes to a backend on save(). Each write goes
 * first to the written() hook, then into both pending_ and entries_, so reads see it at once.
 * pending_ is cleared only after commit() returns normally. The memory backend at the end
 * simulates a disk, a lock and a killed process.
 */
#include "engine/store/Prefs.h"

#include "engine/kernel/Log.h"

namespace engine {
namespace {

// A function-local static is built on first use, so the store does not depend on initialization
// order between source files.
std::unique_ptr<Prefs>& installed() {
  static std::unique_ptr<Prefs> store;
  return store;
}

}  // namespace

std::int32_t Prefs::getInt(std::string_view key, std::int32_t defaultValue) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : defaultValue;
}

float Prefs::getFloat(std::string_view key, float defaultValue) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string Prefs::getString(std::string_view key, std::string_view defaultValue) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::string(defaultValue);
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

void Prefs::setInt(std::string_view key, std::int32_t value) { put(key, value, Op::SetInt); }
void Prefs::setFloat(std::string_view key, float value) { put(key, value, Op::SetFloat); }
void Prefs::setString(std::string_view key, std::string_view value) { put(key, std::string(value), Op::SetString); }

void Prefs::put(std::string_view key, Value value, Op op) {
  written(op, key, &value);
  pending_.keys.insert_or_assign(std::string(key), value);
  // This comes last because it moves the value that the two lines above still read.
  entries_.insert_or_assign(std::string(key), std::move(value));
}

bool Prefs::hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void Prefs::deleteKey(std::string_view key) {
  written(Op::DeleteKey, key, nullptr);
  auto it = entries_.find(key);
  if (it != entries_.end()) entries_.erase(it);
  // The deletion is recorded even when the key is not in memory, and it replaces any pending write
  // to that key.
  pending_.keys.insert_or_assign(std::string(key), std::nullopt);
}

void Prefs::deleteAll() {
  written(Op::DeleteAll, {}, nullptr);
  entries_.clear();
  // Earlier changes are moot once everything is cleared: set a, deleteAll, set b leaves clearAll
  // with only b pending.
  pending_.keys.clear();
  pending_.clearAll = true;
}

bool Prefs::save() {
  written(Op::Save, {}, nullptr);
  try {
    commit(pending_, entries_);
  } catch (const PrefsBusy& e) {
    if (!deferred_)
      Log::warning(std::string(e.what()) + "; the game goes on in memory and saves once the lock is free");
    deferred_ = true;
    return false;
  }
  pending_ = {};
  if (deferred_) Log::info("preference store " + location_ + ": saved again");
  deferred_ = false;
  return true;
}

bool Prefs::saveWaiting(double seconds) {
  setLockWait(seconds);
  // The destructor puts the wait back to 0 even when save() throws.
  struct Restore {
    Prefs& p;
    ~Restore() { p.setLockWait(0); }
  } restore{*this};
  return save();
}

Prefs& Prefs::current() {
  auto& store = installed();
  if (!store) store = std::make_unique<MemoryPrefs>();
  return *store;
}

std::unique_ptr<Prefs> Prefs::install(std::unique_ptr<Prefs> store) {
  auto previous = std::move(installed());
  installed() = std::move(store);
  return previous;
}

MemoryPrefs& Prefs::useMemory() {
  auto store = std::make_unique<MemoryPrefs>();
  MemoryPrefs& ref = *store;
  // The previous store comes back from install() and is destroyed here, so references to it end
  // with this call.
  install(std::move(store));
  return ref;
}

void MemoryPrefs::commit(const Changes&, const Entries& all) {
  // Counted before the lock check, so refused saves count too.
  ++saveCount_;
  if (heldByOther_) throw PrefsBusy("preference store memory: in use by another game (locked)");
  // A lost save still returns normally, so save() clears the pending changes although disk_ keeps
  // its old state.
  if (!savesLost_) disk_ = all;
}

void MemoryPrefs::written(Op op, std::string_view key, const Value* value) {
  writes_.push_back(Write{op, std::string(key), value ? *value : Value{}});
}

std::vector<std::string> MemoryPrefs::writtenKeys() const {
  std::vector<std::string> keys;
  for (const auto& w : writes_)
    if (!w.key.empty()) keys.push_back(w.key);
  return keys;
}

// Unsaved changes go too, while the write log and the save counter survive.
void MemoryPrefs::killWithoutSave() { loadEntries(disk_); }

}  // namespace engine

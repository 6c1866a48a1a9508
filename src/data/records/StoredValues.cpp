/*
 * Reads single values from the preference store and replaces damaged ones with usable ones.
 * StoredText sorts out values of the wrong kind, and StoredAmount and StoredTicks then parse and
 * range-check the text. Each kind of damage goes through KeepAside, which copies the old value to
 * a backup key, logs it and flushes. The original key is left alone there, so replacing its value
 * is the caller's part.
 */
#include "data/records/StoredValues.h"

#include <cmath>

#include "engine/kernel/Log.h"
#include "engine/values/Json.h"

namespace BeanStore {
namespace {

std::string Describe(const engine::Prefs::Value& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return "the integer " + std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) return "the float " + engine::json::generalNumber(double(*f));
  return "text";
}

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

}  // namespace

std::string KeepAside(std::string_view key, const engine::Prefs::Value& value, std::string_view reason,
                      std::string_view consequence) {
  auto& prefs = engine::Prefs::current();
  std::string backup = std::string(key) + ".corrupt";
  // Looks for a free name so that an earlier backup is not overwritten by a later one.
  for (int n = 2; prefs.hasKey(backup); ++n) backup = std::string(key) + ".corrupt" + std::to_string(n);
  if (const auto* i = std::get_if<std::int32_t>(&value))
    prefs.setInt(backup, *i);
  else if (const auto* f = std::get_if<float>(&value))
    prefs.setFloat(backup, *f);
  else
    prefs.setString(backup, std::get<std::string>(value));
  engine::Log::error("Save record " + Quoted(key) + " could not be read (" + std::string(reason) +
                     "); its value is kept under " + Quoted(backup) + " and " + std::string(consequence));
  // A failed flush must not stop the load: the copy is already set in the store, so a warning is
  // enough.
  try {
    prefs.save();
  } catch (const engine::PrefsError& e) {
    engine::Log::warning(std::string(e.what()) + "; the copy under " + Quoted(backup) + " waits for the next save");
  }
  return backup;
}

// The original text stays under its key until the caller overwrites it, as LoadAttribute does by
// saving the defaults.
std::string MoveAside(std::string_view key, const std::string& text, std::string_view reason) {
  return KeepAside(key, text, reason, "the record starts again from its defaults");
}

std::optional<std::string> StoredText(std::string_view key, std::string_view consequence) {
  const auto& entries = engine::Prefs::current().entries();
  auto it = entries.find(key);
  if (it == entries.end()) return std::nullopt;
  // Returned as a copy, so callers can overwrite the key and still hand the original text to
  // KeepAside.
  if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
  // Map entries stay put while other keys are added: the backup's write leaves this reference valid.
  KeepAside(key, it->second, "it holds " + Describe(it->second) + " where text belongs", consequence);
  return std::nullopt;
}

void CheckAmount(std::string_view name, double& value, std::vector<std::string>& faults) {
  double fixed = value;
  if (!std::isfinite(value) || value < 0)
    fixed = value > 0 ? MaxAmount : 0;  // +infinity is a very large amount, NaN and negatives are none
  else if (value > MaxAmount)
    fixed = MaxAmount;
  // NaN equals nothing, so it fails this test and is reported with its replacement 0. An amount of
  // 500 returns here untouched, while 2e15 goes on and becomes 1e15.
  if (fixed == value) return;
  faults.push_back(std::string(name) + " " + engine::json::generalNumber(value) + " is not an amount from 0 to " +
                   engine::json::generalNumber(MaxAmount) + ", set to " + engine::json::generalNumber(fixed));
  value = fixed;
}

double StoredAmount(std::string_view key) {
  auto text = StoredText(key, "the amount counts from 0");
  if (!text) {
    // StoredText returns none both for an absent key and for a value of another kind. A key that
    // still exists means the latter, and writing "0" keeps the next read from backing it up again.
    if (engine::Prefs::current().hasKey(key)) engine::Prefs::current().setString(key, "0");
    return 0;
  }
  auto v = engine::json::parseDouble(*text);
  if (!v) {
    KeepAside(key, *text, "\"" + *text + "\" is no number", "the amount counts from 0");
    engine::Prefs::current().setString(key, "0");
    return 0;
  }
  std::vector<std::string> faults;
  double amount = *v;
  CheckAmount("the amount", amount, faults);
  if (!faults.empty()) {
    // Set before KeepAside, whose flush then commits the correction together with the backup.
    engine::Prefs::current().setString(key, engine::json::generalNumber(amount));
    KeepAside(key, *text, faults.front(), "the corrected amount is used");
  }
  return amount;
}

engine::DateTime StoredTicks(std::string_view key, const TickRule& rule) {
  auto text = StoredText(key, "the time reads as unset");
  if (!text) return rule.ifAbsent;
  auto& prefs = engine::Prefs::current();
  auto t = engine::DateTime::parseTickText(*text);
  if (!t) {
    // The backup is flushed before the replacement is set, so the replacement itself waits for a
    // later save.
    KeepAside(key, *text, "\"" + *text + "\" is no date-time tick count", "the time is set afresh");
    prefs.setString(key, rule.ifUnreadable.toTickText());
    return rule.ifUnreadable;
  }
  // A time exactly at the limit is still accepted.
  if (*t > rule.latest) {
    prefs.setString(key, rule.ifLater.toTickText());
    KeepAside(
        key, *text,
        "the time " + t->toRecordText() + " lies after " + rule.latest.toRecordText() + ", later than any game wrote",
        "it reads as " + rule.ifLater.toRecordText());
    return rule.ifLater;
  }
  return *t;
}

}  // namespace BeanStore

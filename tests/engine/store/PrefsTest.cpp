/*
 * Exercises the preference store through its in-memory version, which keeps live values apart from
 * the saved state and logs each write. Setters and deletes change the live values at once, save
 * copies them to the saved state, and killWithoutSave drops back to it as a crash would. The last
 * test swaps the process-wide current store.
 */
#include "engine/store/Prefs.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::MemoryPrefs;
using engine::Prefs;
using Op = MemoryPrefs::Op;

TEST(Prefs, ValuesReadBackByKindAndKeyCase) {
  MemoryPrefs p;
  p.setInt("Gold", std::numeric_limits<std::int32_t>::min());
  p.setFloat("Speed", 0.1f);
  p.setString("Name", "应用 \"x\"");
  // The limits are compared exactly: the smallest 32-bit integer and the float nearest 0.1 must
  // come back unchanged.
  EXPECT_EQ(p.getInt("Gold"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(p.getFloat("Speed"), 0.1f);
  EXPECT_EQ(p.getString("Name"), "应用 \"x\"");
  // Keys are case-sensitive; a getter of another kind sees the default.
  EXPECT_FALSE(p.hasKey("gold"));
  EXPECT_EQ(p.getInt("gold", 7), 7);
  EXPECT_EQ(p.getInt("Speed", 7), 7);
  EXPECT_EQ(p.getFloat("Name", 2.5f), 2.5f);
  EXPECT_EQ(p.getString("Gold", "d"), "d");
  EXPECT_EQ(p.getString("missing"), "");
  // A write of another kind replaces the key's kind.
  p.setString("Gold", "12");
  // The string "12" is not parsed as a number: the key now holds a string, so the integer getter
  // returns its default.
  EXPECT_EQ(p.getInt("Gold", -1), -1);
  EXPECT_EQ(p.getString("Gold"), "12");
}

TEST(Prefs, DeleteKeyAndDeleteAll) {
  MemoryPrefs p;
  p.setInt("a", 1);
  p.setInt("b", 2);
  p.save();
  p.deleteKey("a");
  // Deleting a key that was never set is allowed and changes nothing.
  p.deleteKey("never");
  EXPECT_FALSE(p.hasKey("a"));
  EXPECT_TRUE(p.hasKey("b"));
  p.deleteAll();
  EXPECT_FALSE(p.hasKey("b"));
  p.setInt("c", 3);  // written after deleteAll: survives the save
  p.save();
  EXPECT_EQ(p.saved(), (Prefs::Entries{{"c", 3}}));
}

TEST(Prefs, WritesReachStorageOnlyAtSave) {
  MemoryPrefs p;
  p.setInt("saved", 1);
  p.save();
  p.setInt("saved", 2);
  p.setString("later", "x");
  p.deleteKey("saved");
  EXPECT_TRUE(p.hasUnsavedChanges());
  EXPECT_EQ(p.saved(), (Prefs::Entries{{"saved", 1}}));

  // The unsaved change to 2, the new key and the delete are all undone together, leaving the saved
  // value 1.
  p.killWithoutSave();
  EXPECT_EQ(p.getInt("saved"), 1);
  EXPECT_FALSE(p.hasKey("later"));
  EXPECT_FALSE(p.hasUnsavedChanges());

  // A restarted process starts from the saved state.
  MemoryPrefs restarted(p.saved());
  EXPECT_EQ(restarted.getInt("saved"), 1);
}

TEST(Prefs, WriteLogAndSaveCounter) {
  MemoryPrefs p;
  p.setString("BeanPlayerInfo", "{}");
  p.save();
  p.setInt("Guide1", 1);
  p.deleteKey("x");
  p.deleteAll();
  p.save();
  std::vector<MemoryPrefs::Write> expected = {
      {Op::SetString, "BeanPlayerInfo", std::string("{}")},
      {Op::Save, "", {}},
      {Op::SetInt, "Guide1", 1},
      {Op::DeleteKey, "x", {}},
      {Op::DeleteAll, "", {}},
      {Op::Save, "", {}},
  };
  EXPECT_EQ(p.writes(), expected);
  EXPECT_EQ(p.saveCount(), 2);
  // Keys appear in the order written, and a deleted key counts as written. Save and DeleteAll
  // carry no key and add nothing.
  EXPECT_EQ(p.writtenKeys(), (std::vector<std::string>{"BeanPlayerInfo", "Guide1", "x"}));
  p.clearWrites();
  EXPECT_TRUE(p.writes().empty());
  // Clearing the log leaves the save counter alone, so the two can be checked separately.
  EXPECT_EQ(p.saveCount(), 2);
}

TEST(Prefs, LostSavesCountButPersistNothing) {
  MemoryPrefs p;
  p.setInt("a", 1);
  p.save();
  p.setSavesLost(true);
  p.setInt("a", 2);
  p.save();
  // A lost save still counts as an attempt, yet the saved state keeps the earlier value 1, which
  // the kill then brings back.
  EXPECT_EQ(p.saveCount(), 2);
  p.killWithoutSave();
  EXPECT_EQ(p.getInt("a"), 1);
}

TEST(Prefs, CurrentStoreIsReplacedByTests) {
  MemoryPrefs& first = Prefs::useMemory();
  Prefs::current().setInt("k", 5);
  EXPECT_EQ(first.getInt("k"), 5);
  MemoryPrefs& fresh = Prefs::useMemory();
  EXPECT_EQ(&Prefs::current(), &fresh);
  EXPECT_FALSE(Prefs::current().hasKey("k"));

  auto mine = std::make_unique<MemoryPrefs>();
  // Taken before the move, because mine is null afterwards and the address is needed for the
  // comparison.
  Prefs* raw = mine.get();
  // install hands back ownership of the store it replaces, so fresh stays alive for as long as
  // previous does.
  auto previous = Prefs::install(std::move(mine));
  EXPECT_EQ(previous.get(), &fresh);
  EXPECT_EQ(&Prefs::current(), raw);
  // Leaves an empty memory store current for whatever runs next in this process.
  Prefs::useMemory();
}

}  // namespace

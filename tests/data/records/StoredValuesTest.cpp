/*
 * Checks how single values are read from the store when they may be absent, damaged or out of
 * range. Each reader returns something the game can go on with; if it had to reject the stored
 * value, it first puts the original under a ".corrupt" key and logs an error. Most tests set one
 * key, call a BeanStore reader and compare both the live store and its flushed copy. CheckAmount
 * is the part without a store, correcting a number in place and describing the fault.
 */
#include "data/records/StoredValues.h"

#include <cmath>

#include "engine/values/Json.h"
#include "tests/data/DataFixture.h"

namespace {

using engine::Prefs;

class StoredValuesTest : public DataFixture {
 protected:
  // Capture begins with the fixture, so the errors counted are those logged during the one test.
  engine::Log::Capture log;
};

// One stored value, the amount it must read as, and whether it counts as damage that leaves a
// backup.
struct AmountCase {
  const char* name;
  Prefs::Value stored;
  double reads;
  bool keptAside;
  friend void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.name; }
};

class StoredAmountCases : public StoredValuesTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(StoredAmountCases, ReadsTheAmountOrKeepsTheOriginalAsideAndCorrectsIt) {
  const auto& c = GetParam();
  // The index tells which kind the variant holds: 0 an integer, 1 a float, otherwise text. Each
  // branch uses the matching setter, since the kind itself is part of what is tested.
  switch (c.stored.index()) {
    case 0:
      prefs->setInt("Paid", std::get<0>(c.stored));
      break;
    case 1:
      prefs->setFloat("Paid", std::get<1>(c.stored));
      break;
    default:
      prefs->setString("Paid", std::get<2>(c.stored));
  }
  EXPECT_EQ(BeanStore::StoredAmount("Paid"), c.reads);
  if (c.keptAside) {
    // A fatal check, because the at() below would throw if the backup had not been flushed.
    ASSERT_TRUE(prefs->saved().count("Paid.corrupt"));
    EXPECT_EQ(prefs->saved().at("Paid.corrupt"), c.stored);  // flushed, of its own kind
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"Paid.corrupt\""));
    // What the game goes on with is written back, so the next save keeps it.
    EXPECT_EQ(engine::json::parseDouble(Text("Paid")).value_or(-1), c.reads);
  } else {
    EXPECT_FALSE(prefs->hasKey("Paid.corrupt"));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
  }
}

// 1E+15 is still accepted as it stands, while 1E+308 is lowered to the maximum. The wrong kinds
// read 0 even though 5 and 2.5 would be fine amounts: the number is not salvaged from them.
INSTANTIATE_TEST_SUITE_P(Amounts, StoredAmountCases,
                         ::testing::Values(AmountCase{"plain", std::string("17874.5"), 17874.5, false},
                                           AmountCase{"zero", std::string("0"), 0, false},
                                           AmountCase{"the most", std::string("1E+15"), 1e15, false},
                                           AmountCase{"negative", std::string("-999999713.5"), 0, true},
                                           AmountCase{"beyond the most", std::string("1E+308"), BeanStore::MaxAmount,
                                                      true},
                                           AmountCase{"no number", std::string("lots"), 0, true},
                                           AmountCase{"an integer where text belongs", std::int32_t(5), 0, true},
                                           AmountCase{"a float where text belongs", 2.5f, 0, true}));

TEST_F(StoredValuesTest, AnAbsentAmountIsZeroAndWritesNothing) {
  EXPECT_EQ(BeanStore::StoredAmount("Paid"), 0);
  // Reading must not create the key, or a mere query would change the store.
  EXPECT_TRUE(prefs->entries().empty());
}

TEST_F(StoredValuesTest, AValueOfAnotherKindIsNoAbsentTextButDamageKeptAside) {
  prefs->setInt("BeanChapter1", 5);
  // The empty result tells the caller to use its defaults.
  EXPECT_EQ(BeanStore::StoredText("BeanChapter1", "defaults"), std::nullopt);
  EXPECT_EQ(prefs->saved().at("BeanChapter1.corrupt"), Prefs::Value(std::int32_t(5)));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "holds the integer 5 where text belongs"));
  // A second reading keeps a second copy rather than overwrite the first.
  prefs->setInt("BeanChapter1", 6);
  BeanStore::StoredText("BeanChapter1", "defaults");
  EXPECT_EQ(prefs->saved().at("BeanChapter1.corrupt"), Prefs::Value(std::int32_t(5)));
  EXPECT_EQ(prefs->saved().at("BeanChapter1.corrupt2"), Prefs::Value(std::int32_t(6)));
}

TEST_F(StoredValuesTest, ACopyWhoseFlushFindsTheStoreLockedWaitsForTheNextSave) {
  // With the store held elsewhere the flush cannot go through. The copy stays in the live store
  // and the save is marked as deferred, so the next successful save carries it to the saved data.
  prefs->setHeldByOther(true);
  prefs->setInt("SoldierState", 1);
  EXPECT_EQ(BeanStore::StoredText("SoldierState", "no soldier"), std::nullopt);
  EXPECT_TRUE(prefs->hasKey("SoldierState.corrupt"));
  EXPECT_TRUE(prefs->saveDeferred());
  prefs->setHeldByOther(false);
  EXPECT_TRUE(prefs->save());
  EXPECT_TRUE(prefs->saved().count("SoldierState.corrupt"));
}

TEST_F(StoredValuesTest, TickTimesOutsideWhatAGameWritesAreKeptAsideAndReadByTheRule) {
  const engine::DateTime now = FixtureNow();
  const engine::DateTime later = now + engine::TimeSpan(engine::TimeSpan::TicksPerHour);
  // The four times differ, so the result shows which branch was taken: 7 for absent, 8 for
  // unreadable, now for too late. The limit is inclusive, so a time exactly one hour ahead is
  // returned as stored.
  const BeanStore::TickRule rule{
      .ifAbsent = engine::DateTime(7), .ifUnreadable = engine::DateTime(8), .latest = later, .ifLater = now};
  struct Case {
    const char* name;
    std::string text;
    engine::DateTime reads;
    bool keptAside;
  };
  const std::string year9999 = engine::DateTime::fromParts(9999, 1, 1).toTickText();
  for (const Case& c :
       {Case{"in range", now.toTickText(), now, false}, Case{"the latest", later.toTickText(), later, false},
        Case{"year 9999", year9999, now, true}, Case{"negative", "-5", engine::DateTime(8), true},
        Case{"beyond 64 bits", "18446744073709551616", engine::DateTime(8), true},
        Case{"no digits", "soon", engine::DateTime(8), true}}) {
    SCOPED_TRACE(c.name);
    prefs->deleteAll();
    prefs->save();
    prefs->setString("t", c.text);
    EXPECT_EQ(BeanStore::StoredTicks("t", rule), c.reads);
    EXPECT_EQ(prefs->hasKey("t.corrupt"), c.keptAside);
    if (c.keptAside) {
      EXPECT_EQ(Text("t.corrupt"), c.text);
      // The replacement is written back as tick text, so the next reading meets a valid value.
      EXPECT_EQ(Text("t"), c.reads.toTickText());
    }
  }
  prefs->deleteKey("t");
  EXPECT_EQ(BeanStore::StoredTicks("t", rule), engine::DateTime(7));
}

TEST(CheckAmount, SaysWhatWasWrongUnderTheGivenName) {
  std::vector<std::string> faults;
  // NaN needs a case of its own, since it compares false with both limits and would slip through a
  // plain range check.
  double ok = 12.5, negative = -1, huge = 1e308, nan = std::nan("");
  BeanStore::CheckAmount("gold", ok, faults);
  EXPECT_TRUE(faults.empty());
  BeanStore::CheckAmount("gold", negative, faults);
  BeanStore::CheckAmount("honor", huge, faults);
  BeanStore::CheckAmount("runes", nan, faults);
  EXPECT_EQ(ok, 12.5);
  EXPECT_EQ(negative, 0);
  EXPECT_EQ(huge, BeanStore::MaxAmount);
  EXPECT_EQ(nan, 0);
  ASSERT_EQ(faults.size(), 3u);
  // Each fault names the label passed in and the value before correction, which is gone from the
  // variable by then.
  EXPECT_NE(faults[0].find("gold -1"), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find("honor 1E+308"), std::string::npos) << faults[1];
  EXPECT_NE(faults[2].find("runes"), std::string::npos) << faults[2];
}

}  // namespace

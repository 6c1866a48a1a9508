/*
 * Runs the saved records through their whole life against a preference store that logs each write.
 * Building a BeanEntity loads each record or creates it from defaults, Save writes them all and
 * commits once, and Restart followed by another BeanEntity shows what really reached the saved
 * copy. The tests share global state: the installed scene source, the registry behind GetBean, and
 * the writers and observer of FullSave, so whatever a test installs there has to be taken out
 * again. Later tests put damaged, wrongly typed or out-of-range values in the store before
 * loading, and expect the original under a ".corrupt" key with one logged error.
 */
#include "data/records/BeanEntity.h"

#include "data/records/BeanChapter.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanShop.h"
#include "data/records/BeanSolider.h"
#include "data/records/BeanSystemInfo.h"
#include "data/records/FullSave.h"
#include "data/tables/DataEntity.h"
#include "data/tables/DataScenes.h"
#include "tests/data/DataFixture.h"

namespace {

// Scene source whose number is a plain field, so a test can move the game to another chapter while
// records built earlier are still alive.
struct FixedChapter : ICurrentScene {
  int chapter = 1;
  int CurrentScene() const override { return chapter; }
};

class BeanEntityTest : public DataFixture {
 protected:
  // The body runs after the members are built, so the installed pointer refers to a live object.
  // The destructor body takes it out again before chapter is destroyed, which keeps the global
  // source from dangling between tests.
  BeanEntityTest() { CurrentSceneSource::Install(&chapter); }
  ~BeanEntityTest() override { CurrentSceneSource::Install(nullptr); }

  // Keys set in the store, in order, without the flushes.
  std::vector<std::string> SetKeys() const {
    std::vector<std::string> keys;
    // Only string sets pass, so an integer or float set would not show up either. A key written
    // twice is listed twice, which the first test relies on.
    for (const auto& w : prefs->writes())
      if (w.op == engine::MemoryPrefs::Op::SetString) keys.push_back(w.key);
    return keys;
  }

  FixedChapter chapter;
  // Optional so that a test can swap the chapter 1 table for that of another chapter. It is built
  // during member initialisation, before the constructor body installs the scene source.
  std::optional<DataEntity> tables{std::in_place, 1};
};

TEST_F(BeanEntityTest, AnEmptyStoreGetsEveryRecordFromItsDefaultsWrittenAtOnce) {
  BeanEntity beans(1);
  // The chapter record is written twice: once when its entry is added and once by the load.
  EXPECT_EQ(SetKeys(), (std::vector<std::string>{"BeanPlayerInfo", "BeanSystemInfo", "BeanSolider", "BeanShop",
                                                 "BeanChapter1", "BeanChapter1"}));
  // Six sets leave five entries, because BeanChapter1 is set twice and the store keeps one value
  // per key.
  EXPECT_EQ(prefs->saved().size(), 5u);  // every write was flushed
  EXPECT_EQ(Text("BeanShop"), "[]");
  EXPECT_EQ(beans.BeanChapter->GetPlayerGolds(), 500);
}

TEST_F(BeanEntityTest, EveryHolderIsRegisteredUnderItsClassName) {
  BeanEntity beans(1);
  // Addresses are compared, not contents: the lookup has to hand out the very object that the
  // BeanEntity owns.
  EXPECT_EQ(BeanEntity::GetBean<BeanPlayerInfo>(), beans.BeanPlayerInfo.get());
  EXPECT_EQ(BeanEntity::GetBean<BeanSystemInfo>(), beans.BeanSystemInfo.get());
  EXPECT_EQ(BeanEntity::GetBean<BeanSolider>(), beans.BeanSolider.get());
  EXPECT_EQ(BeanEntity::GetBean<BeanShop>(), beans.BeanShop.get());
  EXPECT_EQ(BeanEntity::GetBean<BeanChapter>(), beans.BeanChapter.get());
}

// A class name under which no load registers anything, so the lookup has no entry to find and
// answers null.
struct BeanPerson {
  static constexpr const char* ClassName = "BeanPerson";
};
// Shares its class name with the real shop record but is an unrelated type. The lookup therefore
// finds an entry and fails at the cast, which is kept apart from the null for a missing entry.
struct FakeShop {
  static constexpr const char* ClassName = "BeanShop";
};

TEST_F(BeanEntityTest, AHolderNoLoadBuiltFindsNothingAndAnEntryOfAnotherTypeIsAnInvalidCast) {
  BeanEntity beans(1);
  EXPECT_EQ(BeanEntity::GetBean<BeanPerson>(), nullptr);
  EXPECT_THROW(BeanEntity::GetBean<FakeShop>(), std::bad_cast);
}

TEST_F(BeanEntityTest, ADroppedSetTakesItsEntriesButNotThoseOfALaterLoad) {
  // The order matters: newer registers under the same names after older did, so when older goes
  // its names already point at newer's records. Removing by name alone would leave the lookup
  // empty here.
  auto older = std::make_unique<BeanEntity>(1);
  BeanEntity newer(1);
  older.reset();
  EXPECT_EQ(BeanEntity::GetBean<BeanShop>(), newer.BeanShop.get());
}

TEST_F(BeanEntityTest, AFullSaveWritesEveryRecordThenTheWritersAndCommitsOnce) {
  BeanEntity beans(1);
  // Only the address of owner counts. It is the handle by which RemoveWriter finds the writer
  // again.
  int owner = 0;
  FullSave::AddWriter(&owner, [] { engine::Prefs::current().setString("SoldierState", "[]"); });
  std::vector<bool> observed;
  FullSave::SetObserver([&](bool committed) {
    observed.push_back(committed);
    // Told before the commit with everything written, and after it.
    EXPECT_EQ(prefs->hasUnsavedChanges(), !committed);
  });
  // The load has already written and flushed, so the log is emptied and the save count noted; what
  // follows then belongs to Save alone.
  prefs->clearWrites();
  const int saves = prefs->saveCount();
  beans.Save();
  FullSave::RemoveWriter(&owner);
  // The observer refers to locals of this test, so it must be gone before they are. The writer is
  // removed for the same reason of outliving its owner.
  FullSave::SetObserver(nullptr);
  using Op = engine::MemoryPrefs::Op;
  std::vector<std::pair<Op, std::string>> got;
  for (const auto& w : prefs->writes()) got.emplace_back(w.op, w.key);
  // The writer's key comes after the five records and before the single commit, so its value lands
  // in the same flush as theirs.
  EXPECT_EQ(got, (std::vector<std::pair<Op, std::string>>{{Op::SetString, "BeanPlayerInfo"},
                                                          {Op::SetString, "BeanSystemInfo"},
                                                          {Op::SetString, "BeanSolider"},
                                                          {Op::SetString, "BeanShop"},
                                                          {Op::SetString, "BeanChapter1"},
                                                          {Op::SetString, "SoldierState"},
                                                          {Op::Save, ""}}));
  EXPECT_EQ(prefs->saveCount(), saves + 1);
  EXPECT_EQ(observed, (std::vector<bool>{false, true}));
  EXPECT_EQ(prefs->saved().at("SoldierState"), engine::Prefs::Value(std::string("[]")));
}

TEST_F(BeanEntityTest, ChangesSurviveASaveAndRestartButNotARestartWithoutSave) {
  {
    BeanEntity beans(1);
    beans.BeanPlayerInfo->SetPlayerGems(1500);
    beans.BeanSolider->SetSoliderLv(1, 4);
    beans.BeanShop->SetShopPacakgeIsBuy(10, true);
    beans.BeanChapter->SetPlayerGolds(2.5);
    beans.Save();
    beans.BeanChapter->SetPlayerGolds(99);  // never saved
  }
  // A double holding a whole number is written with a decimal part, so 1500 appears as 1500.0.
  EXPECT_NE(Text("BeanPlayerInfo").find("\"PlayerGems\":1500.0"), std::string::npos);
  // From here on only flushed data counts: the golds must come back as the saved 2.5 and not as
  // the later 99.
  Restart();
  BeanEntity again(1);
  EXPECT_EQ(again.BeanPlayerInfo->PlayerGems(), 1500);
  EXPECT_EQ(again.BeanSolider->GetSoliderLv(1), 4);
  EXPECT_TRUE(again.BeanShop->GetShopPackageIsBuy(10));
  EXPECT_EQ(again.BeanChapter->GetPlayerGolds(), 2.5);
}

// A missing record and a missing field take different defaults. Without a record the new-game
// values apply, while a stored record that lacks a field reads that field as false.
TEST_F(BeanEntityTest, AStoredRecordWithoutANewerFieldReadsItsDefaultAndIgnoresUnknownKeys) {
  prefs->setString("BeanSystemInfo", R"({"Language":22,"IsOpenMusic":true,"Retired":5})");
  BeanEntity beans(1);
  EXPECT_EQ(beans.BeanSystemInfo->Language(), 22);
  EXPECT_TRUE(beans.BeanSystemInfo->IsOpenMusic());
  EXPECT_FALSE(beans.BeanSystemInfo->IsOpenSound());  // absent: false, not the new-game true
  EXPECT_EQ(Text("BeanSystemInfo"), R"({"Language":22,"IsOpenMusic":true,"Retired":5})");  // read, not rewritten
}

struct CorruptCase {
  const char* key;
  const char* text;
  // GoogleTest finds this friend by argument lookup and uses it to print the parameter in readable
  // form.
  friend void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.key << " = " << c.text; }
};

class BeanCorruptText : public BeanEntityTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(BeanCorruptText, IsKeptUnderABackupKeyAndTheRecordStartsFromDefaults) {
  const std::string key = GetParam().key;
  prefs->setString(key, GetParam().text);
  engine::Log::Capture log;
  BeanEntity beans(1);
  EXPECT_EQ(Text(key + ".corrupt"), GetParam().text);
  // Text reads the live store, while saved() holds what was flushed. Checking both shows the
  // backup is already committed when the load ends.
  EXPECT_EQ(prefs->saved().at(key + ".corrupt"), engine::Prefs::Value(std::string(GetParam().text)));
  // Exactly one error, although the load handles five records: the other four are merely absent,
  // and creating them is no fault.
  ASSERT_EQ(log.count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"" + key + "\""));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"" + key + ".corrupt\""));
  EXPECT_NE(Text(key), GetParam().text);  // recreated and written
  EXPECT_EQ(beans.BeanShop->ShopAttrs.size(), 0u);
}

// The first text is cut off and does not parse. The others are valid JSON of the wrong shape, such
// as a list where the player record needs an object, and must be treated as the same kind of
// damage.
INSTANTIATE_TEST_SUITE_P(Records, BeanCorruptText,
                         ::testing::Values(CorruptCase{"BeanShop", "{\"ShopGroup\":"},
                                           CorruptCase{"BeanShop", "{\"ShopGroup\":3}"},  // not a list
                                           CorruptCase{"BeanPlayerInfo", "[1,2]"},
                                           CorruptCase{"BeanPlayerInfo", "{\"PlayGameDay\":\"x\"}"},
                                           CorruptCase{"BeanChapter1", "{\"1\":7}"}));

// The first load moves "first" to BeanShop.corrupt. The second finds that name taken and goes on
// to BeanShop.corrupt2, so the oldest copy survives repeated damage.
TEST_F(BeanEntityTest, ASecondCorruptTextNeverOverwritesTheFirstBackup) {
  prefs->setString("BeanShop", "first");
  { BeanEntity beans(1); }
  prefs->setString("BeanShop", "second");
  BeanEntity beans(1);
  EXPECT_EQ(Text("BeanShop.corrupt"), "first");
  EXPECT_EQ(Text("BeanShop.corrupt2"), "second");
}

TEST_F(BeanEntityTest, ChapterRecordIsKeyedAndNamedByItsChapterNumber) {
  // Scene number and table have to move together. With both at 2 the defaults are 9000 golds,
  // against 500 for chapter 1.
  chapter.chapter = 2;
  tables.reset();
  tables.emplace(2);
  {
    BeanChapter c(2);
    EXPECT_EQ(c.GetPlayerGolds(), 9000);
    EXPECT_EQ(c.Current()->ChapterAdventureCount, 7);
  }
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix: the outer key of the JSON must be the chapter number.
  EXPECT_EQ(Text("BeanChapter2").rfind("{\"2\":{", 0), 0u) << Text("BeanChapter2");
  EXPECT_EQ(BeanChapter::KeyOf(12), "BeanChapter12");
}

TEST_F(BeanEntityTest, ChapterValuesReadZeroAndIgnoreWritesWithoutAnEntryForTheCurrentChapter) {
  // The record holds an entry for chapter 1 only, while Current looks up the chapter the scene
  // source reports. After the switch to 2 it finds none, so the set of 5 is dropped. Back in
  // chapter 1 the golds are still 500, which shows the write did not land in the wrong entry.
  BeanChapter c(1);
  chapter.chapter = 2;
  EXPECT_EQ(c.Current(), nullptr);
  c.SetPlayerGolds(5);
  EXPECT_EQ(c.GetPlayerGolds(), 0);
  chapter.chapter = 1;
  EXPECT_EQ(c.GetPlayerGolds(), 500);
}

TEST_F(BeanEntityTest, TheChapterRecordIsTheRuneLevelSourceWhileItLives) {
  {
    BeanChapter c(1);
    c.GetRunesAttr(9)->Level = 2;
    EXPECT_EQ(ChapterRunes::Level(9), 2);
    EXPECT_EQ(ChapterRunes::Level(4), 0);
  }
  // The record's destructor has to withdraw it as the rune source, or later level queries would
  // reach a destroyed object.
  EXPECT_EQ(ChapterRunes::Installed(), nullptr);
}

// A record stored as an integer or a float (a hand-edited or foreign save) is damage, not a missing record: the
// value is kept beside it and the player is told, before the defaults take its place.
struct WrongKindCase {
  const char* key;
  engine::Prefs::Value stored;
  friend void PrintTo(const WrongKindCase& c, std::ostream* os) { *os << c.key << " kind " << c.stored.index(); }
};

class BeanWrongKind : public BeanEntityTest, public ::testing::WithParamInterface<WrongKindCase> {};

TEST_P(BeanWrongKind, IsKeptUnderABackupKeyOfItsOwnKindAndSaid) {
  const std::string key = GetParam().key;
  // The value is stored through the setter of its own kind. A case holding text would make
  // std::get throw, so the list may contain only integers and floats.
  if (const auto* i = std::get_if<std::int32_t>(&GetParam().stored))
    prefs->setInt(key, *i);
  else
    prefs->setFloat(key, std::get<float>(GetParam().stored));
  engine::Log::Capture log;
  BeanEntity beans(1);
  // The comparison covers the kind as well as the number: an integer 5 must be backed up as an
  // integer, not as the text "5".
  EXPECT_EQ(prefs->saved().at(key + ".corrupt"), GetParam().stored);
  ASSERT_EQ(log.count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"" + key + ".corrupt\""));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "where text belongs"));
  EXPECT_FALSE(Text(key).empty());  // the defaults were written in its place
}

// The integer 0 is included because a zero of the wrong kind is still damage and not the same as
// an absent record.
INSTANTIATE_TEST_SUITE_P(Records, BeanWrongKind,
                         ::testing::Values(WrongKindCase{"BeanChapter1", std::int32_t(5)},
                                           WrongKindCase{"BeanPlayerInfo", 1500.0f},
                                           WrongKindCase{"BeanShop", std::int32_t(0)}));

// Stored currencies no game can reach are corrected on load; the text as it was is kept aside.
struct RangeCase {
  const char* field;
  const char* stored;
  double reads;
};

TEST_F(BeanEntityTest, ChapterCurrenciesOutOfRangeAreCorrectedAndTheOriginalKept) {
  for (const RangeCase& c : {RangeCase{"ChapterPlayerGolds", "-1000000000.0", 0},
                             RangeCase{"ChapterPlayerGolds", "1E+308", BeanStore::MaxAmount},
                             RangeCase{"ChapterPlayerHonor", "-3.0", 0}, RangeCase{"ChapterPlayerRunes", "-0.5", 0},
                             RangeCase{"ChapterPlayerSoliderSoul", "1E+300", BeanStore::MaxAmount}}) {
    SCOPED_TRACE(std::string(c.field) + " " + c.stored);
    // Each round starts from an empty store that is also flushed. A backup left by the round
    // before would push the new copy to another key.
    prefs->deleteAll();
    prefs->save();
    { BeanChapter fresh(1); }
    std::string text = Text("BeanChapter1");
    const std::string field = "\"" + std::string(c.field) + "\":";
    // Points just past the colon, and the replacement runs up to the next comma. The rest of a
    // valid record stays untouched, so the one patched field is the only fault.
    const auto at = text.find(field) + field.size();
    text.replace(at, text.find(',', at) - at, c.stored);
    prefs->setString("BeanChapter1", text);
    engine::Log::Capture log;
    BeanChapter chapter1(1);
    const ChapterAttr& a = *chapter1.Current();
    const double value = std::string(c.field) == "ChapterPlayerGolds"   ? a.ChapterPlayerGolds
                         : std::string(c.field) == "ChapterPlayerHonor" ? a.ChapterPlayerHonor
                         : std::string(c.field) == "ChapterPlayerRunes" ? a.ChapterPlayerRunes
                                                                        : a.ChapterPlayerSoliderSoul;
    EXPECT_EQ(value, c.reads);
    EXPECT_EQ(std::get<std::string>(prefs->saved().at("BeanChapter1.corrupt")), text);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, c.field));
    // The corrected record landed with the copy: the next start reads it without a word.
    Restart();
    engine::Log::Capture again;
    BeanChapter reread(1);
    EXPECT_EQ(again.count(engine::LogLevel::Error), 0u);
  }
}

// The counterpart to the corrections: 17874.5 lies within the range, so it is read unchanged and
// no backup key appears.
TEST_F(BeanEntityTest, ACurrencyInRangeIsReadAsStoredWithoutACopy) {
  { BeanChapter fresh(1); }
  std::string text = Text("BeanChapter1");
  const std::string field = "\"ChapterPlayerGolds\":";
  const auto at = text.find(field) + field.size();
  text.replace(at, text.find(',', at) - at, "17874.5");
  prefs->setString("BeanChapter1", text);
  BeanChapter chapter1(1);
  EXPECT_EQ(chapter1.GetPlayerGolds(), 17874.5);
  EXPECT_FALSE(prefs->hasKey("BeanChapter1.corrupt"));
}

TEST_F(BeanEntityTest, NegativeGemsAndALastResetFromTheFarFutureAreCorrected) {
  { BeanEntity first(1); }
  std::string text = Text("BeanPlayerInfo");
  // Patches the captured text in place, from the colon to the next comma, so a new value replaces
  // the whole old one, quotes included.
  auto set = [&](const std::string& field, const std::string& value) {
    const std::string f = "\"" + field + "\":";
    const auto at = text.find(f) + f.size();
    text.replace(at, text.find(',', at) - at, value);
  };
  set("PlayerGems", "-50.0");
  set("LoginTime", "\"01/01/9999 00:00:00\"");
  prefs->setString("BeanPlayerInfo", text);
  BeanEntity beans(1);
  EXPECT_EQ(beans.BeanPlayerInfo->PlayerGems(), 0);
  EXPECT_EQ(beans.BeanPlayerInfo->PlayerInfo.LoginTime, FixtureNow());
  // Two fields are corrected but there is one copy, and it holds the full text as it was before
  // either correction.
  EXPECT_EQ(Text("BeanPlayerInfo.corrupt"), text);
  // A year-9999 reset would hold every daily reset off; corrected, the next day resets as always.
  Restart();
  // More than 24 hours, so the calendar date changes whatever the time of day in FixtureNow.
  engine::Clock::set(FixtureNow().addHours(25));
  BeanEntity nextDay(1);
  EXPECT_TRUE(nextDay.BeanPlayerInfo->IsNewDay());
}

}  // namespace

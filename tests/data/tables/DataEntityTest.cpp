/*
 * Exercises the loading of a whole chapter set: which resources are read and in what order, which
 * tables end up in the shared dictionary, and what is left there after a replacement, a
 * destruction or a failed load. The dictionary is shared by all sets, so the tests follow
 * ownership through the lifetimes of several DataEntity objects. Tests that damage a file first
 * switch to a private copy of the fixtures. The last test runs the check over all chapters beside
 * a live set.
 */
#include "data/tables/DataEntity.h"

#include <filesystem>
#include <fstream>

#include "data/buildings/DataBuilder.h"
#include "data/tables/DataAdvert.h"
#include "data/tables/DataScenes.h"
#include "data/tables/DataShop.h"
#include "data/tables/DataSolider.h"
#include "tests/data/DataFixture.h"
#include "tests/support/ThrowsMentioning.h"

namespace {

// Builds the expected read order: the scenes file, 23 chapter files, then three global tables that
// each sit in a folder of their own name, such as Datas/Shop/Shop. The comparison is exact, so a
// table added to the load needs its entry here at the same position.
std::vector<std::string> CataloguePaths(int chapter) {
  const std::string c = "Datas/DataChapter_" + std::to_string(chapter) + "/";
  std::vector<std::string> paths = {"Datas/Scenes/Scenes"};
  for (const char* f : {"Solider",
                        "AttributeRating",
                        "Builder",
                        "BaseBuilder",
                        "FuncBuilderInfo",
                        "FuncBuilderSeat",
                        "FuncBuilderServerTime",
                        "FuncBuilderAttributes",
                        "AdvancedBuilder",
                        "AdvancedModel",
                        "SpecialBuild",
                        "RallyBuild",
                        "Facility",
                        "Publicity",
                        "Staff",
                        "Monster",
                        "MonsterChests",
                        "Teacher",
                        "Runes",
                        "MainTask",
                        "Adventure",
                        "AdvMonster",
                        "Carriage"})
    paths.push_back(c + f);
  for (const char* g : {"Shop", "Advert", "SignIn"}) paths.push_back(std::string("Datas/") + g + "/" + g);
  return paths;
}

using DataEntityTest = DataFixture;

TEST_F(DataEntityTest, ReadsTheChapterAndGlobalFilesInCatalogueOrder) {
  for (int chapter : {1, 2}) {
    SCOPED_TRACE(chapter);
    // Must exist before the DataEntity, since the reads happen inside its constructor.
    engine::Resources::Capture reads;
    DataEntity data(chapter);
    EXPECT_EQ(reads.paths(), CataloguePaths(chapter));
    EXPECT_EQ(reads.paths().size(), 27u);
  }
}

TEST_F(DataEntityTest, EveryTableIsRegisteredUnderItsClassNameAndKeptInItsField) {
  DataEntity data(1);
  // Fewer entries than the 27 files, because some tables read more than one; DataMonster, for
  // example, takes both Monster and MonsterChests.
  EXPECT_EQ(DataEntity::DataDictionary().size(), 15u);
  EXPECT_EQ(DataEntity::GetData<DataBuilder>(), data.DataBuilder.get());
  EXPECT_EQ(DataEntity::GetData<DataShop>(), data.DataShop.get());
  EXPECT_EQ(DataEntity::GetData<DataScenes>()->ScenesList.size(), 2u);
}

TEST_F(DataEntityTest, ALaterLoadReplacesTheEntriesAndADroppedSetLeavesNoneBehind) {
  // Held by pointer so that it can be destroyed while the newer set is still alive.
  auto first = std::make_unique<DataEntity>(1);
  DataEntity second(2);
  EXPECT_EQ(DataEntity::GetData<DataSolider>(), second.DataSolider.get());
  EXPECT_EQ(DataEntity::GetData<DataSolider>()->GetAllSoliders().size(), 1u);  // chapter 2's own rows
  first.reset();  // the older set must not take the newer set's entries with it
  EXPECT_EQ(DataEntity::GetData<DataSolider>(), second.DataSolider.get());
  { DataEntity third(1); }
  // The third set took over the entries and removed them when it died. The second set's tables
  // still exist, but its entries are not put back.
  EXPECT_EQ(DataEntity::GetData<DataSolider>(), nullptr);
}

// ClassName is the key of the lookup; no table is stored under this one, so the result is null.
struct NotATable {
  static constexpr const char* ClassName = "NotATable";
};
// Borrows the key of a real table. The lookup finds an entry, but of another type, which must
// throw and not pass as absent.
struct FakeShop {
  static constexpr const char* ClassName = "DataShop";
};

TEST_F(DataEntityTest, AClassThatIsNoTableFindsNothingAndAnEntryOfAnotherTypeIsAnInvalidCast) {
  DataEntity data(1);
  EXPECT_EQ(DataEntity::GetData<NotATable>(), nullptr);
  EXPECT_THROW(DataEntity::GetData<FakeShop>(), std::bad_cast);
}

// The path to delete, without its .json ending, and the full message expected from the load.
struct MissingFileCase {
  const char* remove;
  const char* error;
  // Found by GoogleTest through argument-dependent lookup, so a failing case is shown by its path
  // and not as raw bytes.
  friend void PrintTo(const MissingFileCase& c, std::ostream* os) { *os << c.remove; }
};

class DataEntityMissingFile : public DataFixture, public ::testing::WithParamInterface<MissingFileCase> {};

TEST_P(DataEntityMissingFile, StopsAtTheFirstMissingFileWithItsNameAndRegistersNothing) {
  // The test deletes from a copy, leaving the shared fixtures whole for other tests.
  auto dir = UseFixtureCopy();
  std::filesystem::remove(dir / (std::string(GetParam().remove) + ".json"));
  EXPECT_THAT([&] { DataEntity data(1); }, testing::ThrowsMessage<NullReferenceException>(GetParam().error));
  // Registration is all or nothing. Shop is the 25th of 27 reads, so many tables have been read by
  // the time it fails, yet none may remain registered.
  EXPECT_TRUE(DataEntity::DataDictionary().empty());
}

// Two message forms are covered: the global tables put the record name in quotes before the path,
// the chapter tables give the path alone.
INSTANTIATE_TEST_SUITE_P(
    Files, DataEntityMissingFile,
    ::testing::Values(MissingFileCase{"Datas/Shop/Shop", "'Shop'not found: Datas/Shop/Shop"},
                      MissingFileCase{"Datas/Scenes/Scenes", "'Scenes'not found: Datas/Scenes/Scenes"},
                      MissingFileCase{"Datas/DataChapter_1/Builder", "Datas/DataChapter_1/Builder not found"},
                      MissingFileCase{"Datas/DataChapter_1/Carriage", "Datas/DataChapter_1/Carriage not found"}));

TEST_F(DataEntityTest, UnreadableTableTextRaisesTheReadersErrorNamingTheFile) {
  auto dir = UseFixtureCopy();
  // Valid JSON with a value that cannot become a number. The temporary stream closes at the end of
  // the statement, so the text is on disk before the load.
  std::ofstream(dir / "Datas/DataChapter_1/Runes.json") << R"([{"Group":"nine"}])";
  EXPECT_THAT([&] { DataEntity data(1); }, ThrowsMentioning<engine::json::Error>("Datas/DataChapter_1/Runes"));
}

// Every chapter the game can open is checked at start, not only the one being played; the set that is running
// keeps its registry entries through the check.
TEST_F(DataEntityTest, TheStartCheckReadsEveryChapterAndLeavesTheRunningSetRegistered) {
  auto dir = UseFixtureCopy();
  DataEntity running(1);
  // A copy, so the size taken before the check cannot change with the dictionary.
  const auto before = DataEntity::DataDictionary();
  EXPECT_NO_THROW(DataEntity::CheckAllChapters());
  ASSERT_EQ(DataEntity::DataDictionary().size(), before.size());
  EXPECT_EQ(DataEntity::GetData<DataBuilder>(), running.DataBuilder.get());
  // One value of the wrong kind, one text cut short and one object where an array of rows is
  // expected. Each write truncates the file, so the cases don't mix.
  for (const char* broken : {R"([{"Group":"two"}])", "[{", R"({"Group":2})"}) {
    SCOPED_TRACE(broken);
    std::ofstream(dir / "Datas/DataChapter_2/Builder.json") << broken;
    EXPECT_THAT([] { DataEntity::CheckAllChapters(); },
                ThrowsMentioning<std::exception>("Datas/DataChapter_2/Builder"));
    // A check that throws midway must also leave the running chapter 1 set registered.
    EXPECT_EQ(DataEntity::GetData<DataBuilder>(), running.DataBuilder.get());
  }
  std::filesystem::remove(dir / "Datas/DataChapter_2/Builder.json");
  EXPECT_THAT([] { DataEntity::CheckAllChapters(); },
              testing::ThrowsMessage<NullReferenceException>("Datas/DataChapter_2/Builder not found"));
}

}  // namespace

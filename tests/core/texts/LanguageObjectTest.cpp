/*
 * Checks how a key and a language code become a shown text: which column a code reads, how code 42
 * stands for the chosen language, what a missing key or an empty column gives, and which files are
 * refused on loading. Lookup tests mostly use the small table built by Table(), while the load
 * tests write their files under the temporary directory. The chosen language comes from the
 * settings record once there is one, and from the device before that.
 */
#include "core/texts/LanguageObject.h"

#include <filesystem>
#include <fstream>

#include "engine/kernel/Log.h"
#include "tests/core/ResourcesFixture.h"
#include "tests/support/ThrowsMentioning.h"

namespace {

// Each column of the first row holds a different text, so a code that reads the wrong column shows
// at once. The second row has English only.
LanguageObject Table() {
  LanguageObject t;
  LanguageObj all;
  all.Key = "key_all";
  all.CnLanguage = "cn";
  all.EnLanguage = "en";
  all.CtLanguage = "ct";
  all.German = "de";
  all.French = "fr";
  all.Italian = "it";
  all.Spanish = "es";
  all.Portuguese = "pt";
  all.Japanese = "ja";
  all.Korean = "ko";
  t.Languages.push_back(all);
  LanguageObj noFrench = Row("key_nofr", "English only");
  t.Languages.push_back(noFrench);
  return t;
}

class LanguageObjectTest : public ResourcesFixture {};

TEST_F(LanguageObjectTest, EachLanguageCodeReadsItsColumn) {
  struct Case {
    int code;
    const char* text;
  };
  // Codes 6 and 40 share one column. Codes without a column of their own, here 30, 0 and -1, read
  // English.
  const Case cases[] = {{6, "cn"},  {40, "cn"}, {41, "ct"}, {14, "fr"}, {15, "de"}, {21, "it"}, {22, "ja"},
                        {23, "ko"}, {28, "pt"}, {34, "es"}, {10, "en"}, {30, "en"}, {0, "en"},  {-1, "en"}};
  auto table = Table();
  for (auto& c : cases) EXPECT_EQ(table.GetLanguage("key_all", c.code), c.text) << "code " << c.code;
}

TEST_F(LanguageObjectTest, ChosenLanguageComesFromTheSettingsRecord) {
  auto table = Table();
  // The device is set to German so that "ct" below can only come from the settings record.
  engine::Device::setSystemLanguage(15);
  Settings().SystemInfo.Language = 41;
  EXPECT_EQ(table.GetLanguage("key_all", 42), "ct");
  settings->SystemInfo.Language = 30;  // no column of its own
  // The chosen code has no column, so English is shown and not the device's German.
  EXPECT_EQ(table.GetLanguage("key_all", 42), "en");
}

TEST_F(LanguageObjectTest, ChosenLanguageIsTheDevicesBeforeTheDataManagerOrItsRecords) {
  auto table = Table();
  engine::Device::setSystemLanguage(22);
  EXPECT_EQ(table.GetLanguage("key_all", 42), "ja");
  // The data manager exists but has loaded no records yet.
  engine::GameObject::create("Datas")->addComponent<DatasManager>();
  // A data manager without records must be treated like none at all, so the device's language
  // still decides.
  EXPECT_EQ(table.GetLanguage("key_all", 42), "ja");
}

TEST_F(LanguageObjectTest, MissingKeyShowsItselfInEveryLanguage) {
  auto table = Table();
  // The key comes back for the code of the chosen language, 42, and for the unknown code 99 too.
  for (int code : {6, 10, 14, 41, 42, 99}) EXPECT_EQ(table.GetLanguage("key_absent", code), "key_absent");
  EXPECT_EQ(table.GetLanguage("", 10), "");
}

TEST_F(LanguageObjectTest, EmptyColumnStaysEmptyWithoutFallingBack) {
  auto table = Table();
  // Only a missing key shows itself; a key that is found with an empty column gives the empty
  // text.
  EXPECT_EQ(table.GetLanguage("key_nofr", 14), "");
  EXPECT_EQ(table.GetLanguage("key_nofr", 10), "English only");
}

TEST_F(LanguageObjectTest, KeyMapIsBuiltOnceOnFirstLookup) {
  auto table = Table();
  // Building the table does not build the map; the first GetLanguage does.
  EXPECT_FALSE(table.HasDictionary());
  EXPECT_EQ(table.GetLanguage("key_all", 10), "en");
  EXPECT_TRUE(table.HasDictionary());
  // Rows added after the first lookup are not seen: the map is never rebuilt.
  table.Languages.push_back(Row("key_late", "late"));
  EXPECT_EQ(table.GetLanguage("key_late", 10), "key_late");
  // Keys are case-sensitive.
  EXPECT_EQ(table.GetLanguage("KEY_ALL", 10), "KEY_ALL");
}

TEST_F(LanguageObjectTest, DuplicateKeyKeepsTheFirstRowAndWarns) {
  LanguageObject table;
  table.Languages = {Row("key_1", "first"), Row("key_1", "second")};
  engine::Log::Capture log;
  EXPECT_EQ(table.GetLanguage("key_1", 10), "first");
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "Duplicate language key key_1, the first row is kept"));
}

TEST_F(LanguageObjectTest, LoadNamesTheMissingOrBrokenFile) {
  auto dir = std::filesystem::path(::testing::TempDir()) / "lang-load";
  std::filesystem::create_directories(dir / "lang");
  engine::Resources::setRoot(dir);
  EXPECT_THAT([&] { LanguageObject::Load("lang/Absent"); },
              testing::ThrowsMessage<std::exception>("lang/Absent not found"));
  { std::ofstream(dir / "lang" / "Bad.json") << R"([{"Key": "key_1", "EnLanguage": "ok"}, {"Key": 5}, 7])"; }
  // The second row has a number as its key and the third entry is no row at all. The error must
  // carry the file's name so that the broken table can be found.
  EXPECT_THAT([&] { LanguageObject::Load("lang/Bad"); }, ThrowsMentioning<std::exception>("lang/Bad"));
}

// The table reader would turn a number into its digits: a key 12345 would become the text "12345".
TEST_F(LanguageObjectTest, ANumberWhereATextBelongsIsRefusedNamingTheFileRowAndColumn) {
  auto dir = std::filesystem::path(::testing::TempDir()) / "lang-numbers";
  std::filesystem::create_directories(dir / "lang");
  engine::Resources::setRoot(dir);
  // One case each for a whole number as the key, a fraction and a boolean in a text column.
  for (const char* row : {R"({"Key": 12345, "EnLanguage": "Gold"})", R"({"Key": "key_1", "EnLanguage": 3.5})",
                          R"({"Key": "key_1", "French": true})"}) {
    SCOPED_TRACE(row);
    // Row 0 is valid, so the error has to point at row 1, counted from zero. Each pass overwrites
    // the file, and the temporary stream closes it before Load reads it.
    std::ofstream(dir / "lang" / "Numbers.json") << R"([{"Key": "key_0", "EnLanguage": "ok"}, )" << row << "]";
    try {
      LanguageObject::Load("lang/Numbers");
      // Reached only if Load accepts the row; without it a load that does not throw would pass
      // unnoticed.
      ADD_FAILURE() << "loaded";
    } catch (const std::exception& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("lang/Numbers: row 1 column"), std::string::npos) << what;
      EXPECT_NE(what.find("where a text belongs"), std::string::npos) << what;
    }
  }
  std::ofstream(dir / "lang" / "Numbers.json") << R"([{"Key": "12345", "EnLanguage": "100"}])";
  EXPECT_EQ(LanguageObject::Load("lang/Numbers").Languages.at(0).Key, "12345");  // digits as text are text
}

}  // namespace

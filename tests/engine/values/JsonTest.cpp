/*
 * Pins down how structs declared with JSON_FIELDS turn into compact JSON text and back. write
 * makes the text, parse reads one object, parseTable reads an array of them, and read takes a
 * value nlohmann has already parsed. The reading calls also take a source name, which starts the
 * path in the message of a json::Error. Whole structs are compared through their written text, so
 * the exact number format checked first matters to the later tests too.
 */
#include "engine/values/Json.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>

#include "engine/values/Culture.h"

namespace {

namespace json = engine::json;
using engine::DateTime;

// The gap between 0 and 10 shows that an enum travels as its numeric value: English is written as
// 10, not as its position 1.
enum class Language { Chinese = 0, English = 10 };

struct Inner {
  int Id = 0;
  std::vector<int> Levels;
  JSON_FIELDS(Id, Levels)
};

// Holds the field kinds that need their own handling: optional, date, enum, list, maps and a
// nested struct. The order inside JSON_FIELDS is the order of the keys in the text, so reordering
// it breaks the expected string below.
struct Record {
  bool Flag = false;
  int Count = 0;
  long long Big = 0;
  float Ratio = 0;
  double Gold = 0;
  std::string Name;
  std::optional<std::string> Note;
  DateTime When;
  Language Lang = Language::Chinese;
  std::vector<std::string> Tags;
  std::map<std::string, Inner> Rooms;
  // JSON object keys must be strings, so the int key 2 is written as "2" and converted back on
  // reading.
  std::map<int, double> ByLevel;
  Inner One;
  JSON_FIELDS(Flag, Count, Big, Ratio, Gold, Name, Note, When, Lang, Tags, Rooms, ByLevel, One)
};

// Scalars only, so a conversion case can set one field and leave the rest at their defaults.
struct Cells {
  int I = 0;
  long long L = 0;
  float F = 0;
  double D = 0;
  std::string S;
  bool B = false;
  JSON_FIELDS(I, L, F, D, S, B)
};

// A stored double always shows a point or an exponent, which keeps it apart from an integer. The
// cases sit on both sides of the switch to exponent form: 999999999999999 stays plain while 1e15
// becomes 1E+15, and 0.0001 stays plain while 0.00001 becomes 1E-05. Negative zero loses its sign.
TEST(Json, StoredDoublesKeepThePointOrExponent) {
  const std::pair<double, const char*> cases[] = {
      {1500, "1500.0"},
      {1e18, "1E+18"},
      {2.5e15, "2.5E+15"},
      {0.1, "0.1"},
      {-1500, "-1500.0"},
      {0, "0.0"},
      {-0.0, "0.0"},
      {1e15, "1E+15"},
      {999999999999999, "999999999999999.0"},
      {123456789012345678.0, "1.23456789012346E+17"},  // digits past the fifteenth are lost
      {1.0 / 3, "0.333333333333333"},
      {0.00001, "1E-05"},
      {0.0001, "0.0001"},
      {2.5, "2.5"},
  };
  for (auto [v, text] : cases) EXPECT_EQ(json::formatDouble(v), text) << text;
}

TEST(Json, RecordWritesCompactInDeclarationOrderAndReadsBack) {
  Record r;
  r.Flag = true;
  r.Count = -3;
  // Too big for 32 bits, so a pass through int anywhere on the way would show.
  r.Big = 9000000000;
  r.Ratio = 1500.0f;
  r.Gold = 2.5e15;
  // The quote, backslash and newline must come out escaped, while the Chinese character stays as
  // it is.
  r.Name = "a\"b\\c\n中";
  r.When = DateTime::fromParts(2024, 3, 7, 18, 5, 9);
  r.Lang = Language::English;
  r.Tags = {"x", ""};
  r.Rooms["1"] = Inner{5, {1, 2}};
  r.ByLevel[2] = 0.1;
  r.One = Inner{7, {}};
  const std::string expected =
      R"({"Flag":true,"Count":-3,"Big":9000000000,"Ratio":1500.0,"Gold":2.5E+15,"Name":"a\"b\\c\n中","Note":null,)"
      R"("When":"03/07/2024 18:05:09","Lang":10,"Tags":["x",""],"Rooms":{"1":{"Id":5,"Levels":[1,2]}},)"
      R"("ByLevel":{"2":0.1},"One":{"Id":7,"Levels":[]}})";
  EXPECT_EQ(json::write(r), expected);

  Record back = json::parse<Record>(expected, "BeanTest");
  EXPECT_TRUE(back.Flag);
  EXPECT_EQ(back.Count, -3);
  EXPECT_EQ(back.Big, 9000000000);
  EXPECT_EQ(back.Ratio, 1500.0f);
  EXPECT_EQ(back.Gold, 2.5e15);
  EXPECT_EQ(back.Name, r.Name);
  EXPECT_FALSE(back.Note.has_value());
  EXPECT_EQ(back.When, r.When);
  EXPECT_EQ(back.Lang, Language::English);
  EXPECT_EQ(back.Tags, r.Tags);
  EXPECT_EQ(back.Rooms.at("1").Levels, (std::vector<int>{1, 2}));
  EXPECT_EQ(back.ByLevel.at(2), 0.1);
  EXPECT_EQ(back.One.Id, 7);
  // Writing the parsed copy again also covers what the single checks above leave out, such as Ids
  // inside Rooms.
  EXPECT_EQ(json::write(back), expected);

  // An optional holding an empty string is written as "", distinct from null, which stands for no
  // value.
  back.Note = "";
  EXPECT_NE(json::write(back).find(R"("Note":"")"), std::string::npos);
}

// 0.1f is not exactly 0.1; widened to double and cut to fifteen digits it reads 0.100000001490116.
// Narrowing that text on reading gives the same float back.
TEST(Json, SinglePrecisionFieldsAreWidenedToDouble) {
  Cells c;
  c.F = 0.1f;
  EXPECT_EQ(json::write(c), R"({"I":0,"L":0,"F":0.100000001490116,"D":0.0,"S":"","B":false})");
  EXPECT_EQ(json::parse<Cells>(json::write(c), "t").F, 0.1f);
}

TEST(Json, ADateKeepsWholeSeconds) {
  Record r;
  r.When = DateTime::fromParts(2024, 3, 7, 18, 5, 9, 750);
  Record back = json::parse<Record>(json::write(r), "t");
  EXPECT_EQ(back.When, DateTime::fromParts(2024, 3, 7, 18, 5, 9));
  // The 750 below the second is dropped, not rounded up, so the copy is earlier than the original.
  EXPECT_LT(back.When, r.When);
  EXPECT_EQ(json::parse<Record>(R"({"When":"01/01/0001 00:00:00"})", "t").When, DateTime());
}

TEST(Json, MissingKeysLeaveDefaultsAndUnknownKeysAreIgnored) {
  Record r = json::parse<Record>(R"({"Unknown":[1,{"x":2}],"count":5,"Name":"n"})", "t");
  EXPECT_FALSE(r.Flag);
  EXPECT_EQ(r.Count, 0);  // keys are case-sensitive
  EXPECT_EQ(r.Gold, 0.0);
  EXPECT_EQ(r.Name, "n");
  EXPECT_TRUE(r.Tags.empty());
  EXPECT_FALSE(r.Note.has_value());
  EXPECT_EQ(r.When, DateTime());

  // null into a field that is not optional counts as no value and leaves the default, with no
  // error.
  Cells nulls = json::parse<Cells>(R"({"I":null,"D":null,"S":null,"B":null})", "t");
  EXPECT_EQ(nulls.I, 0);
  EXPECT_EQ(nulls.S, "");
}

TEST(Json, CellConverters) {
  struct Case {
    const char* text;
    Cells expected;
  };
  // Builds an expected Cells by running the given setters over a default one, so a case names only
  // the field it changes.
  auto cells = [](auto&&... set) {
    Cells c;
    (set(c), ...);
    return c;
  };
  // Numbers and strings convert into each other where nothing is ambiguous. A number read into a
  // string is formatted without the forced point, so 1500.0 gives "1500", unlike formatDouble.
  // 16777217 is 2^24 + 1, which a float cannot hold, so it rounds to 16777216 and is still
  // accepted.
  const Case cases[] = {
      {R"({"S":5})", cells([](Cells& c) { c.S = "5"; })},
      {R"({"S":-9000000000})", cells([](Cells& c) { c.S = "-9000000000"; })},
      {R"({"S":1.5})", cells([](Cells& c) { c.S = "1.5"; })},
      {R"({"S":0.1})", cells([](Cells& c) { c.S = "0.1"; })},
      {R"({"S":1500.0})", cells([](Cells& c) { c.S = "1500"; })},
      {R"({"S":1e18})", cells([](Cells& c) { c.S = "1E+18"; })},
      {R"({"S":0.1234567890123456789})", cells([](Cells& c) { c.S = "0.123456789012346"; })},
      {R"({"I":"12"})", cells([](Cells& c) { c.I = 12; })},
      {R"({"I":"-7"})", cells([](Cells& c) { c.I = -7; })},
      {R"({"L":"9000000000"})", cells([](Cells& c) { c.L = 9000000000; })},
      {R"({"F":"1.5"})", cells([](Cells& c) { c.F = 1.5f; })},
      {R"({"D":"2.5E+15"})", cells([](Cells& c) { c.D = 2.5e15; })},
      {R"({"D":"-0.25"})", cells([](Cells& c) { c.D = -0.25; })},
      {R"({"D":3})", cells([](Cells& c) { c.D = 3; })},  // an integer into a double is allowed
      {R"({"F":16777217})", cells([](Cells& c) { c.F = 16777216.0f; })},
      {R"({"I":2147483647,"L":-9223372036854775808})", cells([](Cells& c) {
         c.I = 2147483647;
         // Taken from numeric_limits because 9223372036854775808 does not fit a long long before
         // the minus sign is applied.
         c.L = std::numeric_limits<long long>::min();
       })},
  };
  for (const auto& c : cases) {
    Cells got = json::parse<Cells>(c.text, "t");
    EXPECT_EQ(json::write(got), json::write(c.expected)) << c.text;
  }
}

TEST(Json, ErrorsNameTheSourceAndPath) {
  struct Case {
    const char* text;
    const char* path;
  };
  // A path is the source name, then the row index, then the field. When the text is not JSON or
  // not an array there is no row to blame, so the path is the source name alone.
  const Case cases[] = {
      {R"([{},{"I":1.5}])", "Datas/T[1].I"},      // a real into an int
      {R"([{"I":2.0}])", "Datas/T[0].I"},         // even a whole one
      {R"([{"I":true}])", "Datas/T[0].I"},        // a bool into a number
      {R"([{"D":false}])", "Datas/T[0].D"},       //
      {R"([{"I":""}])", "Datas/T[0].I"},          // "" into an int
      {R"([{"D":""}])", "Datas/T[0].D"},          //
      {R"([{"I":"3.5"}])", "Datas/T[0].I"},       //
      {R"([{"D":"1,5"}])", "Datas/T[0].D"},       // only "." is a decimal point
      {R"([{"D":"nan"}])", "Datas/T[0].D"},       //
      {R"([{"D":"inf"}])", "Datas/T[0].D"},       //
      {R"([{"I":"+-3"}])", "Datas/T[0].I"},       //
      {R"([{"D":"abc"}])", "Datas/T[0].D"},       //
      {R"([{"I":3000000000}])", "Datas/T[0].I"},  // out of 32-bit range
      {R"([{"I":"3000000000"}])", "Datas/T[0].I"},
      {R"([{"L":18446744073709551615}])", "Datas/T[0].L"},
      {R"([{"F":1e300}])", "Datas/T[0].F"},
      {R"([{"B":1}])", "Datas/T[0].B"},
      {R"([{"B":"true"}])", "Datas/T[0].B"},
      {R"([{"S":true}])", "Datas/T[0].S"},
      {R"([{"S":[1]}])", "Datas/T[0].S"},
      {R"([{"I":{}}])", "Datas/T[0].I"},
      {R"([{},7])", "Datas/T[1]"},
      {R"({"I":1})", "Datas/T"},   // a table is an array
      {R"([{"I":1})", "Datas/T"},  // not JSON
      {"", "Datas/T"},
  };
  for (const auto& c : cases) {
    try {
      json::parseTable<Cells>(c.text, "Datas/T");
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const json::Error& e) {
      std::string what = e.what();
      // rfind with start 0 can match only at the beginning, so this is a prefix test; the wording
      // after the colon is left free.
      EXPECT_EQ(what.rfind(std::string(c.path) + ": ", 0), 0u) << c.text << " -> " << what;
    }
  }
  try {
    // The path runs through map keys and list indexes alike: room a, then the second entry of
    // Levels.
    json::parse<Record>(R"({"Rooms":{"a":{"Levels":[1,"x"]}}})", "BeanChapter1");
    ADD_FAILURE();
  } catch (const json::Error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("BeanChapter1.Rooms.a.Levels[1]: ", 0), 0u) << e.what();
  }
  EXPECT_THROW(json::parse<Record>(R"({"When":"2024-03-07 18:05:09"})", "t"), json::Error);
  try {
    // Here the key itself fails to convert to int, and the path still names it.
    json::parse<Record>(R"({"ByLevel":{"x":1}})", "t");
    ADD_FAILURE();
  } catch (const json::Error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("t.ByLevel.x: ", 0), 0u) << e.what();
  }
}

// An element of a list already parsed reads as its own text would: the same values, the same errors.
TEST(Json, AParsedValueReadsAsItsText) {
  const auto list = nlohmann::json::parse(
      R"([{"Flag":true,"Count":-4,"Big":9007199254740993,"Ratio":0.1,"Gold":1e21,"Name":"a\u00e9","Note":null,)"
      R"("When":"03/07/2024 18:05:09","Lang":10,"Rooms":{"x":{"Id":2,"Levels":[1,2]}},"ByLevel":{"3":0.5}},)"
      R"({"Rooms":{"a":{"Levels":[1,"x"]}}}])");
  // The caller puts the index into the source name, because read sees only the one element and not
  // the list around it.
  const Record fromValue = json::read<Record>(list[0], "SoldierState[0]");
  EXPECT_EQ(json::write(fromValue), json::write(json::parse<Record>(list[0].dump(), "SoldierState[0]")));
  // 2^53 + 1 has no exact double; a detour through double would give 9007199254740992.
  EXPECT_EQ(fromValue.Big, 9007199254740993LL);
  EXPECT_EQ(fromValue.Rooms.at("x").Levels, (std::vector<int>{1, 2}));
  try {
    json::read<Record>(list[1], "SoldierState[1]");
    ADD_FAILURE();
  } catch (const json::Error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("SoldierState[1].Rooms.a.Levels[1]: ", 0), 0u) << e.what();
  }
}

TEST(Json, TablesKeepFileOrder) {
  auto rows = json::parseTable<Cells>(R"([{"I":3},{"I":1},{"I":2}])", "t");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].I, 3);
  EXPECT_EQ(rows[2].I, 2);
  EXPECT_TRUE(json::parseTable<Cells>("[]", "t").empty());
}

// JSON has no form for NaN or infinity. The value is lost on the way: null reads back as the
// default 0.0.
TEST(Json, NonFiniteNumbersAreWrittenAsNull) {
  Cells c;
  c.D = std::nan("");
  c.F = INFINITY;
  std::string text = json::write(c);
  EXPECT_EQ(text, R"({"I":0,"L":0,"F":null,"D":null,"S":"","B":false})");
  EXPECT_EQ(json::parse<Cells>(text, "t").D, 0.0);
}

// A locale whose numbers use a comma, for the C++ and (when installed) the C library.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  // The base class asks for no digit grouping, so this separator is not inserted into output.
  char do_thousands_sep() const override { return '.'; }
};

TEST(Json, CellsReadWithAPointUnderACommaLocale) {
  // Copied into a string at once, since a later setlocale call may overwrite the buffer it
  // returns.
  std::string oldC = std::setlocale(LC_ALL, nullptr);
  // The first installed name wins. With none installed the C locale stays as it was, and the test
  // still runs under the C++ locale and the engine's culture.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE"})
    if (std::setlocale(LC_ALL, name)) break;
  // The new locale owns the facet and deletes it, so there is no delete here.
  std::locale oldCpp = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  {
    engine::Culture::Scope comma(engine::Culture::commaDecimal());
    Cells c = json::parse<Cells>(R"({"D":"1.5","F":"0.25","S":2.5})", "t");
    EXPECT_EQ(c.D, 1.5);
    EXPECT_EQ(c.F, 0.25f);
    EXPECT_EQ(c.S, "2.5");
    // Even with a comma culture in force, a comma in the data is refused.
    EXPECT_THROW(json::parse<Cells>(R"({"D":"1,5"})", "t"), json::Error);
    EXPECT_EQ(json::formatDouble(1.5), "1.5");
    EXPECT_EQ(json::write(c), R"({"I":0,"L":0,"F":0.25,"D":1.5,"S":"2.5","B":false})");
  }
  // Setting a named global C++ locale also sets the C one, so the C locale has to be restored
  // last.
  std::locale::global(oldCpp);
  std::setlocale(LC_ALL, oldC.c_str());
}

}  // namespace

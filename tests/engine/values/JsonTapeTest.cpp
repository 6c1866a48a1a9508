/*
 * Tests json::Tape by comparison: the same text goes through the tape and through nlohmann's
 * parser, and values, number kinds and error texts must agree. The reading helpers turn a result
 * or an error into one string, so that both sides can be compared directly, first over fixed
 * tables and then over randomly damaged records. The last tests cover what a comparison can't
 * show: very deep nesting, stepping through elements one at a time, and strings viewed in place. A
 * tape must not outlive the text it parsed.
 */
#include "engine/values/JsonTape.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>

namespace {

namespace json = engine::json;
using engine::DateTime;

// The gap between 0 and 4 separates an enumerator's value from its position; the first full record
// below stores Way as 4.
enum class Side { Left = 0, Right = 4 };

struct Inner {
  int Id = 0;
  std::vector<int> Levels;
  JSON_FIELDS(Id, Levels)
};

// Several defaults are neither zero nor empty (7, "default", "note", one tag), so a field left
// alone can be told from one that was read as empty.
struct Record {
  bool Flag = false;
  int Count = 7;
  long long Big = 0;
  unsigned Small = 0;
  float Ratio = 0;
  double Gold = 0;
  std::string Name = "default";
  std::optional<std::string> Note = "note";
  DateTime When;
  Side Way = Side::Left;
  std::vector<std::string> Tags = {"t"};
  std::map<std::string, Inner> Rooms;
  std::map<int, double> ByLevel;
  Inner One;
  std::vector<Inner> Many;
  // The order matters twice: keys are written in it, and when several fields are bad, the first
  // one listed here supplies the error.
  JSON_FIELDS(Flag, Count, Big, Small, Ratio, Gold, Name, Note, When, Way, Tags, Rooms, ByLevel, One, Many)
};

// What reading gives: the value written back, or the error text.
template <class T>
std::string outcome(const std::function<T()>& read) {
  // Only json::Error is turned into text. Any other exception escapes and fails the test.
  try {
    return "value " + json::write(read());
  } catch (const json::Error& e) {
    return std::string("error ") + e.what();
  }
}

// Reads one text by both routes and compares the outcomes. The text must be valid JSON, because a
// parse exception from nlohmann isn't caught in outcome. Both reads get the same starting path,
// which error messages begin with.
template <class T>
void expectSameReading(const std::string& text) {
  const std::string fromTree =
      outcome<T>([&] { return json::read<T>(nlohmann::json::parse(text), "SoldierState[3]"); });
  json::Tape tape;
  ASSERT_TRUE(tape.parse(text)) << text << ": " << tape.error();
  const std::string fromTape = outcome<T>([&] { return json::read<T>(tape.root(), "SoldierState[3]"); });
  EXPECT_EQ(fromTape, fromTree) << text;
}

// Every value read from the tape is the one read from nlohmann's tree, and every error the same text.
TEST(JsonTape, ReadsRecordsAsAParsedTreeDoes) {
  // 9007199254740993 is 2^53 + 1 and would change on a detour through a double;
  // 18446744073709551616 is one past the unsigned 64-bit range. With a bad Name standing before a
  // bad Count, Count must be reported, as it is declared first. nlohmann keeps object keys sorted,
  // so in Rooms the tree comes to "y" before "z" although the text has them the other way round,
  // and the tape has to match.
  const char* const cases[] = {
      // values, defaults and ignored keys
      R"({})",
      R"({"Flag":true,"Count":-4,"Big":9007199254740993,"Small":4000000000,"Ratio":0.1,"Gold":1e21,)"
      R"("Name":"a\u00e9\n\"q\"/\\","Note":null,"When":"03/07/2024 18:05:09","Way":4,"Tags":["x","",5,1.5],)"
      R"("Rooms":{"b":{"Id":2,"Levels":[1,2]},"a":{"Id":1}},"ByLevel":{"10":0.5,"9":"2.5","-1":3},)"
      R"("One":{"Id":"12","Levels":null},"Many":[{"Id":1},{},{"Levels":[3]}]})",
      R"({"Unknown":[1,{"Count":"x"},[[]]],"count":5,"Name":"n","Extra":{"Flag":9}})",
      R"({"Count":null,"Name":null,"Note":null,"Tags":null,"Rooms":null,"One":null,"Many":null,"When":null})",
      R"( { "Count" : 3 , "Tags" : [ "a" , "b" ] , "One" : { } } )",
      R"({"Name":12,"Note":-9000000000,"Tags":[18446744073709551615,0.1234567890123456789,1500.0,-0.0]})",
      R"({"Name":"中文 \ud83d\ude00","Gold":"-0.25","Ratio":"1.5","Big":"-9223372036854775808"})",
      R"({"Gold":-0,"Big":-0,"Ratio":16777217,"Count":"+3","Small":" 4 "})",
      R"({"Gold":18446744073709551616,"Name":1e-400,"Tags":[4.9e-324,-9223372036854775809]})",
      // a repeated key keeps its last value, whole, even when that is null
      R"({"Count":1,"Count":2})",
      R"({"Count":1,"Count":null})",
      R"({"One":{"Id":5,"Levels":[1]},"One":{"Id":6}})",
      R"({"Tags":["a"],"Name":"x","Tags":["b","c"]})",
      R"({"Rooms":{"a":{"Id":1},"a":{"Levels":[2]}}})",
      R"({"Count":"bad","Count":3})",
      // errors: the first field in declaration order fails, wherever it stands in the text
      R"({"Name":[1],"Count":"x"})",
      R"({"Many":[{"Id":"y"}],"One":{"Levels":[1,"x"]}})",
      R"({"Count":1.5})",
      R"({"Count":2.0})",
      R"({"Count":true})",
      R"({"Count":""})",
      R"({"Count":"3.5"})",
      R"({"Count":3000000000})",
      R"({"Count":"3000000000"})",
      R"({"Big":18446744073709551615})",
      R"({"Small":-1})",
      R"({"Ratio":1e300})",
      R"({"Gold":"1,5"})",
      R"({"Gold":"nan"})",
      R"({"Gold":false})",
      R"({"Flag":1})",
      R"({"Flag":"true"})",
      R"({"Name":true})",
      R"({"Name":{}})",
      R"({"Note":[]})",
      R"({"When":"2024-03-07 18:05:09"})",
      R"({"When":5})",
      R"({"Way":"Right"})",
      R"({"Tags":"a"})",
      R"({"Tags":[null,{}]})",
      R"({"Rooms":[]})",
      R"({"Rooms":{"z":{"Id":"z"},"y":{"Id":"y"}}})",
      R"({"ByLevel":{"x":1}})",
      R"({"ByLevel":{"2":1,"10":"x","1":"y"}})",
      R"({"One":7})",
      R"({"Many":[{},[]]})",
      R"([])",
      R"("text")",
      R"(null)",
      R"(12)",
  };
  for (const char* text : cases) expectSameReading<Record>(text);
  // As a list, the records also test the element index in error paths.
  for (const char* text : {R"([{"Count":1},{"Count":"x"}])", R"([{},7])", R"([])", R"({})", R"(null)"})
    expectSameReading<std::vector<Record>>(text);
}

// The value with the kind of each number, which dump() does not tell apart.
std::string shape(const nlohmann::json& j) {
  // Recurses through arrays and objects and marks each number u, i or f. A 5 held as signed and
  // one held as unsigned both dump as 5, but give i5 and u5 here.
  std::string out;
  switch (j.type()) {
    case nlohmann::json::value_t::number_unsigned:
      return "u" + j.dump();
    case nlohmann::json::value_t::number_integer:
      return "i" + j.dump();
    case nlohmann::json::value_t::number_float:
      return "f" + j.dump();
    case nlohmann::json::value_t::array:
      for (const auto& e : j) out += shape(e) + ",";
      return "[" + out + "]";
    case nlohmann::json::value_t::object:
      for (const auto& [k, v] : j.items()) out += k + ":" + shape(v) + ",";
      return "{" + out + "}";
    default:
      return j.dump();
  }
}

// Whether a text parses, what it parses to, and how a refusal is worded: all as nlohmann's parser has it.
TEST(JsonTape, AcceptsAndRefusesTextAsNlohmannDoes) {
  // These are std::string rather than plain literals because some contain a zero byte, which needs
  // an explicit length. nlohmann takes such a byte outside a string as the end of input, so "[1]"
  // followed by one is accepted. The refused byte sequences are ill-formed UTF-8: an overlong
  // form, a surrogate, a code point above U+10FFFF, a cut sequence and a byte that can't occur.
  const std::string cases[] = {
      "[]",
      "{}",
      "  [ 1 , { \"a\" : [ ] } ]\n\t",
      "\"top\"",
      "7",
      "null",
      "true",
      "[-0,-0.0,0.5e+2,1E-2,2e3]",
      "[18446744073709551615,18446744073709551616,-9223372036854775808,-9223372036854775809]",
      "[1e-400,4.9e-324,1.7976931348623157e308]",
      R"(["\/\b\f\n\r\t\"\\","\u00e9\ud83d\ude00","a\u0000b"])",
      "[\"\x7f\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\"]",
      R"({"a":1,"a":2,"b":{"c":[1,{"d":null}]},"a":[3]})",
      "\xEF\xBB\xBF[1]",
      std::string("[1]\0[", 4),
      // refused
      "",
      "  ",
      "[",
      "[1,]",
      "[01]",
      "[-]",
      "[1.]",
      "[.5]",
      "[1e]",
      "[1e+]",
      "[+1]",
      "[1 2]",
      "[1] x",
      "[tru]",
      "[truex]",
      "[nul]",
      "{\"a\" 1}",
      "{\"a\":1,}",
      "{1:2}",
      "{\"a\":1 \"b\":2}",
      "{\"a\"}",
      "[1e400]",
      "[-1e400]",
      R"(["\x"])",
      R"(["\ud83d"])",
      R"(["\u12"])",
      "[\"a\tb\"]",
      "[\"open",
      "[\"\xc0\x80\"]",
      "[\"\xed\xa0\x80\"]",
      "[\"\xf4\x90\x80\x80\"]",
      "[\"\xe4\xb8\"]",
      "[\"\xff\"]",
      "\xEF\xBB[1]",
      std::string("\0", 1),
      std::string("[\"a\0\"]", 6),
      "[1,\"x\":2]",
      "{\"a\":1]",
      "[}",
  };
  for (const std::string& text : cases) {
    json::Tape tape;
    const bool parsed = tape.parse(text);
    // nlohmann decides: if it throws, the tape must have returned false with the same wording.
    // Catching the base exception covers syntax errors as well as numbers out of range, such as
    // 1e400.
    try {
      const auto tree = nlohmann::json::parse(text);
      ASSERT_TRUE(parsed) << text << ": " << tape.error();
      const auto back = tape.root().toJson();
      EXPECT_EQ(back.dump(), tree.dump()) << text;
      EXPECT_EQ(shape(back), shape(tree)) << text;
    } catch (const nlohmann::json::exception& e) {
      EXPECT_FALSE(parsed) << text;
      EXPECT_EQ(tape.error(), e.what()) << text;
    }
  }
}

// Texts a byte or a few away from stored records, as damage leaves them: each parses, refuses and reads as through
// nlohmann's tree. The record has no \u escape, so that the damaged texts take the tape's own scanner.
TEST(JsonTape, DamagedTextReadsAsThroughTheTree) {
  // The non-ASCII bytes stand in an ordinary literal between the raw ones, since a raw literal
  // would keep \xc3 as four characters.
  const std::string seed =
      R"([{"Flag":true,"Count":-4,"Big":9007199254740993,"Ratio":0.1,"Gold":1e21,"Name":"a\/\n","Note":null,)"
      R"("When":"03/07/2024 18:05:09","Tags":["x",""],"Rooms":{"b":{"Id":2,"Levels":[1,2]}},"ByLevel":{"3":0.5}},)"
      R"({"Name":")"
      "\xc3\xa9\xe4\xb8\xad"
      R"(","Many":[{"Id":1},{}],"One":{"Id":-0,"Levels":[1e-3,2E+2]},"Small":7}])";
  const char damage[] = "{}[],:\"\\/ \t\n0123456789.eE+-truefalsnu\x00\x1f\x7f\xc3\xa9\xed\xa0\xf4\x90\xef";
  // The length is taken from sizeof because the array has a zero byte in the middle, where a plain
  // conversion would stop; the 1 taken off is the terminator.
  const std::string alphabet(damage, sizeof damage - 1);
  // The fixed seed and plain modulo give the same damaged texts on each run. The standard defines
  // mt19937's sequence but not the results of its distributions.
  std::mt19937 random(7);
  auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
  int accepted = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string text = seed;
    for (std::size_t edits = 1 + pick(3); edits > 0; --edits) {
      // The position may be one past the end: an insertion then appends, while a removal or
      // replacement does nothing. The added 1 also keeps pick from dividing by zero if the text
      // were empty.
      const std::size_t at = pick(text.size() + 1);
      const char c = alphabet[pick(alphabet.size())];
      switch (pick(3)) {
        case 0:
          text.insert(text.begin() + at, c);
          break;
        case 1:
          if (at < text.size()) text.erase(at, 1);
          break;
        default:
          if (at < text.size()) text[at] = c;
      }
    }
    json::Tape tape;
    const bool parsed = tape.parse(text);
    nlohmann::json tree;
    try {
      tree = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
      EXPECT_FALSE(parsed) << text;
      EXPECT_EQ(tape.error(), e.what()) << text;
      continue;
    }
    ASSERT_TRUE(parsed) << text << ": " << tape.error();
    ++accepted;
    EXPECT_EQ(shape(tape.root().toJson()), shape(tree)) << text;
    using List = std::vector<Record>;
    EXPECT_EQ(outcome<List>([&] { return json::read<List>(tape.root(), "SoldierState"); }),
              outcome<List>([&] { return json::read<List>(tree, "SoldierState"); }))
        << text;
  }
  // Guards the test itself: if nearly all of the 4000 texts were refused, the value comparisons
  // above would hardly run.
  EXPECT_GT(accepted, 400) << "the damage should leave many texts readable";
}

TEST(JsonTape, DeepNestingNeitherOverflowsNorIsRead) {
  // Parsing or skipping 100000 levels with one call per level could exhaust the stack.
  const std::string deep = R"({"Count":3,"Unknown":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  json::Tape tape;
  ASSERT_TRUE(tape.parse(deep));
  EXPECT_EQ(json::read<Record>(tape.root(), "t").Count, 3);
  const std::string damaged = R"({"Name":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // Parsing again replaces the tape's content. Here the nesting sits in a known field, and the
  // read must fail on finding an array for Name without going down into it.
  ASSERT_TRUE(tape.parse(damaged));
  EXPECT_THROW(json::read<Record>(tape.root(), "t"), json::Error);
  auto copy = tape.root().toJson();
  const nlohmann::json* inner = &copy["Name"];
  int depth = 1;
  // Walks by pointer instead of recursion. The count starts at 1 for the outermost array and the
  // loop stops at the empty innermost one, after 99999 steps.
  while (!inner->empty()) {
    inner = &(*inner)[0];
    ++depth;
  }
  EXPECT_EQ(depth, 100000);
}

TEST(JsonTape, ElementsComeInOrderAndReadOneByOne) {
  json::Tape tape;
  ASSERT_TRUE(tape.parse(R"([{"Count":1,"One":{"Levels":[9,9]}},[2],{"Count":"x"},{"Count":4}])"));
  const auto list = tape.root();
  ASSERT_TRUE(list.isArray());
  EXPECT_EQ(list.size(), 4u);
  std::vector<std::string> got;
  // Stepping to the next element has to pass over nested containers such as Levels in the first
  // record. Elements are read separately, so the two bad ones don't stop the last from being read.
  for (const auto element : list.elements())
    got.push_back(outcome<Record>([&] { return json::read<Record>(element, "e"); }));
  ASSERT_EQ(got.size(), 4u);
  // Finding the prefix at position 0 is a starts-with test; the remaining fields don't matter
  // here.
  EXPECT_EQ(got[0].rfind("value {\"Flag\":false,\"Count\":1,", 0), 0u) << got[0];
  EXPECT_EQ(got[1], "error e: expected an object, found an array");
  EXPECT_EQ(got[2], "error e.Count: text \"x\" is not an integer");
  EXPECT_EQ(got[3].rfind("value {\"Flag\":false,\"Count\":4,", 0), 0u) << got[3];
  ASSERT_TRUE(tape.parse("{}"));
  EXPECT_FALSE(tape.root().isArray());
  // Something that isn't an array yields an empty range instead of an error.
  EXPECT_EQ(tape.root().elements().begin(), tape.root().elements().end());
}

// The tape keeps views of the text's plain strings: the text must outlive it, and stored records copy nothing.
TEST(JsonTape, PlainStringsAreReadFromTheText) {
  const std::string text = R"(["plain","with\nescape"])";
  json::Tape tape;
  ASSERT_TRUE(tape.parse(text));
  const std::string_view plain = tape.string(1);
  EXPECT_EQ(plain, "plain");
  // Offset 2 is just past the bracket and the opening quote, so the view points into the text
  // itself. The second string holds an escape whose decoded form doesn't occur in the text, so it
  // can't be such a view.
  EXPECT_EQ(plain.data(), text.data() + 2);
  EXPECT_EQ(tape.string(2), "with\nescape");
}

}  // namespace

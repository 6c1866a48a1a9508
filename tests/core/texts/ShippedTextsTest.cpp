// The shipped text table against what names its keys: the code, the tables, the trees and the layout; and each
// row's ten cells against its English text. The checks return what they found, so a small broken table shows that
// each one catches its fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/CodePoints.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = ACADEMY_SOURCE_ASSETS;
const fs::path kRoot = kAssets.parent_path();

// The ten text columns, English second as in the file.
const std::vector<std::string> kColumns = {"CnLanguage", "EnLanguage", "CtLanguage", "German",   "French",
                                           "Italian",    "Spanish",    "Portuguese", "Japanese", "Korean"};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

json ReadJson(const fs::path& p) { return json::parse(ReadFile(p)); }

bool IsKey(const std::string& s) {
  static const std::regex key("^[Kk]ey_[A-Za-z0-9_]+$");
  return std::regex_match(s, key);
}

// Every text value anywhere in a JSON document that is a whole key.
void KeysIn(const json& j, std::set<std::string>& out) {
  if (j.is_string()) {
    if (IsKey(j.get<std::string>())) out.insert(j.get<std::string>());
  } else if (j.is_structured()) {
    for (const auto& v : j) KeysIn(v, out);
  }
}

std::set<std::string> KeysInAssets(const fs::path& folder) {
  std::set<std::string> out;
  for (const auto& f : fs::recursive_directory_iterator(folder))
    if (f.path().extension() == ".json") KeysIn(ReadJson(f.path()), out);
  return out;
}

// The key literals in the game's sources: whole keys, and the stems of composed ones (a literal followed by "+",
// ending in "_" or holding a "{0}").
struct CodeKeys {
  std::set<std::string> whole, stems;
};

CodeKeys KeysInCode() {
  static const std::regex literal("\"([Kk]ey_[A-Za-z0-9_{}]*)\"(\\s*\\+)?");
  CodeKeys out;
  for (const char* dir : {"src", "app"})
    for (const auto& f : fs::recursive_directory_iterator(kRoot / dir)) {
      const auto ext = f.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string text = ReadFile(f.path());
      for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it) {
        const std::string key = (*it)[1].str();
        const bool stem = (*it)[2].matched || key.back() == '_' || key.find('{') != std::string::npos;
        (stem ? out.stems : out.whole).insert(key);
      }
    }
  return out;
}

// The groups of a table, over every chapter.
std::set<int> Groups(const std::string& table) {
  std::set<int> out;
  for (const auto& f : fs::recursive_directory_iterator(kAssets / "Datas"))
    if (f.path().filename() == table + ".json")
      for (const auto& row : ReadJson(f.path())) out.insert(row["Group"].get<int>());
  return out;
}

// The keys each stem of the code stands for; "key_" alone is the mark that tells a key from a shown text.
std::map<std::string, std::function<std::set<std::string>()>> Compositions() {
  auto perGroup = [](std::string table, std::function<std::vector<std::string>(int)> keys) {
    return [table, keys] {
      std::set<std::string> out;
      for (int g : Groups(table))
        for (auto& k : keys(g)) out.insert(k);
      return out;
    };
  };
  const auto n = [](int v) { return std::to_string(v); };
  return {
      {"key_", [] { return std::set<std::string>{}; }},
      // A teacher's two classroom lines and its two office labels.
      {"key_teach", perGroup("Teacher",
                             [n](int g) {
                               return std::vector{"key_teach" + n(g) + "_1", "key_teach" + n(g) + "_2"};
                             })},
      {"Key_Teach_", perGroup("Teacher",
                              [n](int g) {
                                return std::vector{"Key_Teach_" + n(g * 2 - 1), "Key_Teach_" + n(g * 2)};
                              })},
      // A soldier type's unlock tip.
      {"key_tips_{0}", perGroup("Solider", [n](int g) { return std::vector{"key_tips_" + n(g)}; })},
      // The shop's five tabs.
      {"key_shoptab",
       [n] {
         std::set<std::string> out;
         for (int tab = 0; tab < 5; ++tab) out.insert("key_shoptab" + n(tab));
         return out;
       }},
  };
}

// The "{0}", "{1:N0}" items and the "<color=...>", "</color>" tags of a text, sorted: a translation may move them.
std::vector<std::string> Marks(const std::string& s) {
  static const std::regex mark("\\{[0-9]+(?:[,:][^}]*)?\\}|<[^<>]+>");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(s.begin(), s.end(), mark); it != std::sregex_iterator(); ++it)
    out.push_back(it->str());
  std::sort(out.begin(), out.end());
  return out;
}

bool HasLetter(const std::string& s) {
  // Any byte of a multi-byte character counts as a letter: only digits, marks and punctuation may match English.
  static const std::regex marks("\\{[^}]*\\}|<[^<>]+>");
  for (char c : std::regex_replace(s, marks, ""))
    if (std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// Does the text hold a character of the column's script? Only the four East Asian columns are asked.
bool InScript(const std::string& column, const std::string& s) {
  const auto text = CodePoints(s);
  auto has = [&](std::initializer_list<std::pair<char32_t, char32_t>> ranges) {
    return std::any_of(text.begin(), text.end(), [&](char32_t c) {
      return std::any_of(ranges.begin(), ranges.end(), [c](auto r) { return c >= r.first && c <= r.second; });
    });
  };
  const std::pair<char32_t, char32_t> han{0x4E00, 0x9FFF}, kana{0x3040, 0x30FF}, hangul{0xAC00, 0xD7AF};
  if (column == "CnLanguage" || column == "CtLanguage") return has({han});
  if (column == "Japanese") return has({han, kana});
  if (column == "Korean") return has({hangul});
  return true;
}

using SameAsEnglish = std::map<std::string, std::set<std::string>>;

// What is wrong with the rows: a missing or empty cell, a cell whose placeholders or markup differ from its
// English, a cell still in English outside the list of words the language shares, a cell without its script.
std::vector<std::string> CellProblems(const json& rows, const SameAsEnglish& same) {
  std::vector<std::string> out;
  for (const auto& row : rows) {
    const std::string key = row.value("Key", "");
    if (key.empty()) {
      out.push_back("a row without a key: " + row.dump());
      continue;
    }
    const std::string en = row.contains("EnLanguage") && row["EnLanguage"].is_string() ? row["EnLanguage"] : "";
    for (const auto& col : kColumns) {
      if (!row.contains(col) || !row[col].is_string() || row[col].get<std::string>().empty()) {
        out.push_back(key + " " + col + ": empty");
        continue;
      }
      const std::string cell = row[col];
      if (Marks(cell) != Marks(en)) out.push_back(key + " " + col + ": placeholders or markup differ: " + cell);
      if (col == "EnLanguage") continue;
      const auto listed = same.find(col);
      const bool shared = listed != same.end() && listed->second.count(cell);
      if (cell == en && HasLetter(en) && !shared) out.push_back(key + " " + col + ": still English: " + cell);
      if (!shared && HasLetter(cell) && !InScript(col, cell))
        out.push_back(key + " " + col + ": not its script: " + cell);
    }
  }
  return out;
}

// Entries of the list that no cell needs any more: the list must not outlive what it excuses.
std::vector<std::string> UnusedSameAsEnglish(const json& rows, const SameAsEnglish& same) {
  std::vector<std::string> out;
  for (const auto& [col, words] : same)
    for (const auto& w : words) {
      const bool used = std::any_of(rows.begin(), rows.end(), [&](const json& r) {
        return r.value(col, "") == w && r.value("EnLanguage", "") == w;
      });
      if (!used) out.push_back(col + ": " + w);
    }
  return out;
}

// One word per thing across the game: a row whose English names it (a pattern) says it with that language's word.
struct Term {
  std::regex english;
  std::map<std::string, std::string> words;  // column -> lower-case word or stem
};

std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

std::vector<std::string> GlossaryProblems(const json& rows, const std::vector<Term>& glossary) {
  std::vector<std::string> out;
  for (const auto& row : rows) {
    const std::string en = row.value("EnLanguage", "");
    for (const auto& term : glossary) {
      if (!std::regex_search(en, term.english)) continue;
      for (const auto& [col, word] : term.words)
        if (LowerAscii(row.value(col, "")).find(word) == std::string::npos)
          out.push_back(row.value("Key", "") + " " + col + ": says \"" + en + "\" without \"" + word +
                        "\": " + row.value(col, ""));
    }
  }
  return out;
}

struct TextRules {
  SameAsEnglish same;
  std::vector<Term> glossary;
};

TextRules LoadTextRules() {
  // The document outlives the loops over its items.
  const json rules = ReadJson(fs::path(ACADEMY_TEST_FIXTURES) / "lang" / "TextRules.json");
  TextRules out;
  for (const auto& [col, words] : rules["sameAsEnglish"].items())
    for (const auto& w : words) out.same[col].insert(w.get<std::string>());
  for (const auto& t : rules["glossary"]) {
    Term term{std::regex(t["English"].get<std::string>(), std::regex::icase), {}};
    for (const auto& [col, word] : t.items())
      if (col != "English") term.words[col] = word.get<std::string>();
    out.glossary.push_back(std::move(term));
  }
  return out;
}

std::string Lines(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& l : v) s += "\n  " + l;
  return s;
}

class ShippedTextsTest : public ::testing::Test {
 protected:
  json rows = ReadJson(kAssets / "lang" / "Language.json");
  std::set<std::string> Keys() const {
    std::set<std::string> keys;
    for (const auto& r : rows) keys.insert(r.value("Key", ""));
    return keys;
  }
};

TEST_F(ShippedTextsTest, EveryKeyTheGameNamesHasARow) {
  const auto keys = Keys();
  const CodeKeys code = KeysInCode();
  std::set<std::string> composed;
  const auto compositions = Compositions();
  for (const auto& stem : code.stems) {
    const auto known = compositions.find(stem);
    if (known == compositions.end()) {
      ADD_FAILURE() << "the code composes keys from \"" << stem << "\": teach this check what it stands for";
      continue;
    }
    for (const auto& k : known->second()) composed.insert(k);
  }
  const std::pair<const char*, std::set<std::string>> sources[] = {
      {"code", code.whole},
      {"composed by the code", composed},
      {"tables", KeysInAssets(kAssets / "Datas")},
      {"trees", KeysInAssets(kAssets / "trees")},
      {"layout", KeysInAssets(kAssets / "layout")},
  };
  for (const auto& [where, named] : sources) {
    std::vector<std::string> missing;
    for (const auto& k : named)
      if (!keys.count(k)) missing.push_back(k);
    EXPECT_TRUE(missing.empty()) << "keys the " << where << " name without a row:" << Lines(missing);
  }
  // The scan itself finds what the code is known to name.
  EXPECT_TRUE(sources[0].second.count("key_136"));
  EXPECT_TRUE(sources[0].second.count("key_session_35"));
  EXPECT_TRUE(sources[1].second.count("key_teach1_2"));
  EXPECT_TRUE(sources[1].second.count("key_tips_4"));
  EXPECT_TRUE(sources[2].second.count("key_build_name_5"));
}

TEST_F(ShippedTextsTest, EveryCellIsTranslatedAndKeepsItsPlaceholdersAndMarkup) {
  ASSERT_TRUE(rows.is_array());
  ASSERT_GT(rows.size(), 500u);
  const auto rules = LoadTextRules();
  EXPECT_EQ(Lines(CellProblems(rows, rules.same)), "");
  EXPECT_EQ(Lines(UnusedSameAsEnglish(rows, rules.same)), "")
      << "words listed as the same in English that no cell uses";
  EXPECT_EQ(Lines(GlossaryProblems(rows, rules.glossary)), "") << "a thing named with another word than the game's";
  std::set<std::string> seen;
  for (const auto& r : rows) EXPECT_TRUE(seen.insert(r.value("Key", "")).second) << "repeated " << r["Key"];
}

TEST(TextCellChecksTest, EachFaultOfARowIsReported) {
  // Every other column gets `other`; the fixtures write it in Han and Hangul so that each column finds its script.
  auto row = [](std::string key, std::string en, std::string other) {
    json r = {{"Key", key}};
    for (const auto& c : kColumns) r[c] = c == "EnLanguage" ? en : other;
    return r;
  };
  struct Case {
    const char* name;
    json row;
    const char* expected;  // a fragment of the one report, or "" for none
  };
  json emptyKorean = row("key_e", "Gold", "金币 골드");
  emptyKorean["Korean"] = "";
  json germanInJapanese = row("key_j", "Gold", "金币 골드");
  germanInJapanese["Japanese"] = "Gold!";
  json allowed = row("key_h", "HP", "HP");
  const Case cases[] = {
      {"a full row", row("key_ok", "Seats: {0}", "座位 좌석：{0}"), ""},
      {"an empty cell", emptyKorean, "key_e Korean: empty"},
      {"a dropped placeholder", row("key_p", "Seats: {0}", "座位 좌석"), "placeholders or markup differ"},
      {"a changed format", row("key_f", "{0:N0} gold", "{0}金币 골드"), "placeholders or markup differ"},
      {"lost markup", row("key_m", "<color=#FFD800>{0}</color> income", "{0}收入 수입"),
       "placeholders or markup differ"},
      {"moved placeholders", row("key_o", "{0} of {1}", "{1}中的{0} 중"), ""},
      {"a cell left in English", row("key_l", "Not enough gold", "Not enough gold"), "still English"},
      {"a number only", row("key_n", "{0}/{1}", "{0}/{1}"), ""},
      {"a Latin text in the Japanese column", germanInJapanese, "key_j Japanese: not its script"},
  };
  const SameAsEnglish same = {{"Japanese", {"HP"}}};
  for (const auto& c : cases) {
    const auto problems = CellProblems(json::array({c.row}), same);
    if (std::string(c.expected).empty()) {
      EXPECT_TRUE(problems.empty()) << c.name << ":" << Lines(problems);
    } else {
      ASSERT_FALSE(problems.empty()) << c.name;
      EXPECT_NE(problems.front().find(c.expected), std::string::npos) << c.name << ":" << Lines(problems);
    }
  }
  // A listed word passes only in its own column, and a listed word no cell uses is reported.
  const auto hp = CellProblems(json::array({allowed}), same);
  EXPECT_EQ(std::count_if(hp.begin(), hp.end(), [](auto& p) { return p.find("Japanese") != std::string::npos; }), 0);
  EXPECT_NE(std::count_if(hp.begin(), hp.end(), [](auto& p) { return p.find("Korean") != std::string::npos; }), 0);
  EXPECT_EQ(UnusedSameAsEnglish(json::array({row("key_x", "Gold", "金币 골드")}), same),
            std::vector<std::string>{"Japanese: HP"});
}

TEST(TextCellChecksTest, AThingNamedWithAnotherWordIsReported) {
  const std::vector<Term> glossary = {{std::regex("\\bgold\\b", std::regex::icase), {{"German", "gold"}}}};
  auto row = [](std::string en, std::string de) { return json{{"Key", "key_g"}, {"EnLanguage", en}, {"German", de}}; };
  EXPECT_TRUE(GlossaryProblems(json::array({row("Not enough gold", "Nicht genug Gold")}), glossary).empty());
  EXPECT_TRUE(GlossaryProblems(json::array({row("Goldzuschuss", "Goldzuschuss")}), glossary).empty())
      << "the English pattern is a whole word";
  const auto found = GlossaryProblems(json::array({row("Gold subsidy", "Geldzuschuss")}), glossary);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].find("key_g German"), std::string::npos) << found[0];
}

}  // namespace

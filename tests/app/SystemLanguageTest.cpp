// The device language a run reports: a locale name to the platform's code, the environment variable that names it,
// the runner's option, and a new profile taking it while a saved one keeps its own.
#include "app/SystemLanguage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/RunnerOptions.h"
#include "engine/store/SqlitePrefs.h"

namespace {

namespace fs = std::filesystem;

// Checks the language choice from the inside out: first the lookup of a locale name, then the
// choice between environment variables through a stand-alone callback, then the option parser, and
// last the real executable. The first three tests are tables of cases that start no process and
// leave the real environment unread. The last one launches the runner through the shell on a
// temporary save and reads the stored language back, so it needs the built executable and a
// writable temporary directory.
TEST(SystemLanguage, ALocaleNameGivesItsLanguageAndAnUnknownOneEnglish) {
  struct Case {
    const char* locale;
    int language;
    // Tells a real English answer from the fallback: "C" and "nl_NL.UTF-8" both give 10, but only
    // "C" is known.
    bool known;
  };
  // The language part must match as a whole, so "d" and "deu" miss although "de" is known. Chinese
  // alone depends on what follows: TW, HK, MO or Hant give 41, otherwise 40, and "ZH_tw" shows
  // that case does not matter.
  const Case cases[] = {
      {"de_DE.UTF-8", 15, true},
      {"de", 15, true},
      {"de_AT@euro", 15, true},
      {"fr_CA.UTF-8", 14, true},
      {"it_IT", 21, true},
      {"ja_JP.eucJP", 22, true},
      {"ko_KR.UTF-8", 23, true},
      {"pt_BR.UTF-8", 28, true},
      {"es_ES", 34, true},
      {"en_GB.UTF-8", 10, true},
      {"zh_TW.UTF-8", 41, true},
      {"zh_HK.Big5", 41, true},
      {"zh_MO", 41, true},
      {"zh-Hant-TW", 41, true},
      {"zh_Hant", 41, true},
      {"zh_CN.UTF-8", 40, true},
      {"zh_SG", 40, true},
      {"zh", 40, true},
      {"ZH_tw", 41, true},
      {"C", 10, true},
      {"C.UTF-8", 10, true},
      {"POSIX", 10, true},
      {"", 10, true},
      {"nl_NL.UTF-8", 10, false},
      {"ru_RU", 10, false},
      {"d", 10, false},
      {"deu", 10, false},
      {"_DE", 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(LanguageOfLocale(c.locale), c.language);
    EXPECT_EQ(KnownLanguageOfLocale(c.locale).has_value(), c.known);
  }
}

// The first non-empty variable decides even when it is only "C": LC_ALL=C beside LANG=de_DE gives
// 10, not 15.
TEST(SystemLanguage, TheFirstSetOfLcAllLcMessagesAndLangNamesTheLocale) {
  using Vars = std::map<std::string, std::string>;
  struct Case {
    Vars vars;
    int language;
  };
  const Case cases[] = {
      {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "ja_JP"}}, 15},
      {{{"LC_MESSAGES", "fr_FR"}, {"LANG", "ja_JP"}}, 14},
      {{{"LANG", "ja_JP.UTF-8"}}, 22},
      // An empty variable counts as unset.
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "zh_TW"}}, 41},
      // Other categories do not name the messages' language.
      {{{"LC_CTYPE", "de_DE.UTF-8"}, {"LC_TIME", "fr_FR"}}, 10},
      {{{"LC_ALL", "C"}, {"LANG", "de_DE"}}, 10},
      {{}, 10},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const auto& [k, v] : c.vars) trace += k + "=" + v + " ";
    SCOPED_TRACE(trace);
    // A missing name gives null and an empty one a pointer to "", so both forms of unset are
    // tried. The pointers stay valid because the map outlives the call.
    auto env = [&](const char* name) -> const char* {
      auto it = c.vars.find(name);
      return it == c.vars.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DesktopLanguage(env), c.language);
  }
}

TEST(SystemLanguage, TheLanguageOptionTakesALocaleOrAKnownCodeOnce) {
  struct Case {
    const char* text;
    int language;  // 0: refused
  };
  // Here an unknown locale is refused instead of falling back to English, and a number must be a
  // known code with nothing after it: "15" passes, "7" and "15x" do not.
  const Case cases[] = {{"de", 15}, {"zh_TW.UTF-8", 41}, {"15", 15}, {"41", 41}, {"10", 10}, {"C", 10}, {"nl_NL", 0},
                        {"7", 0},   {"-15", 0},          {"15x", 0}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ParseResult r = parseRunnerOptions({"--language", c.text});
    if (c.language == 0) {
      EXPECT_FALSE(r.options);
      EXPECT_EQ(r.error.rfind("--language", 0), 0u) << r.error;
    } else {
      ASSERT_TRUE(r.options) << r.error;
      EXPECT_EQ(r.options->language, c.language);
    }
  }
  EXPECT_FALSE(parseRunnerOptions({}).options->language) << "none unless asked";
  EXPECT_FALSE(parseRunnerOptions({"--language"}).options);
  EXPECT_FALSE(parseRunnerOptions({"--language", "de", "--language", "fr"}).options);
}

// The runner on a fresh save, then again on the same save with another language.
TEST(SystemLanguage, ANewProfileTakesTheDevicesLanguageAndASavedOneKeepsItsOwn) {
  // The process id keeps test runs at the same time out of each other's saves.
  const fs::path dir = fs::path(::testing::TempDir()) / ("academy-language-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path save = dir / "save.sqlite";
  auto run = [&](const std::string& language) {
    std::string cmd = std::string("'") + ACADEMY_EXE + "' --skip-guide --seconds 3 --save '" + save.string() + "'";
    if (!language.empty()) cmd += " --language " + language;
    return std::system((cmd + " >/dev/null 2>&1").c_str());
  };
  auto saved = [&] {
    return nlohmann::json::parse(engine::SqlitePrefs(save).getString("BeanSystemInfo")).at("Language").get<int>();
  };
  ASSERT_EQ(run("de_DE.UTF-8"), 0);
  EXPECT_EQ(saved(), 15);
  ASSERT_EQ(run("ja"), 0);
  EXPECT_EQ(saved(), 15) << "a saved profile keeps its language";
  // Without the save the next run makes a new profile, so 15 cannot carry over into the last
  // check.
  fs::remove(save);
  ASSERT_EQ(run(""), 0);
  EXPECT_EQ(saved(), 10) << "the runner's own device speaks English";
  fs::remove_all(dir);
}

}  // namespace

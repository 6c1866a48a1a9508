/*
 * Turns the command line into a RunnerOptions, or into one error message at the first argument
 * that does not fit. The default paths are filled in first, then a single pass over the arguments
 * overwrites what is given, with small parsers that accept a text only when all of it is a valid
 * value. Nothing is opened or created here: whether the assets folder, the save or the product
 * kind can be used is found out later by GameSession. The help text is a separate literal beside
 * the parser.
 */
#include "app/RunnerOptions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "app/SystemLanguage.h"

namespace {

// The end check refuses trailing text such as "5s", and isfinite is needed because from_chars also
// reads "inf" and "nan". Zero passes, so an option that needs a positive period has to check its
// own minimum. A refused text may still have changed `out`, as "-1" does.
bool parseSeconds(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto r = std::from_chars(text.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(out) && out >= 0;
}

// For an unsigned type from_chars takes no minus sign, so "-1" is refused instead of wrapping
// round, and 2^64 fails as out of range.
bool parseSeed(const std::string& text, std::uint64_t& out) {
  const char* end = text.data() + text.size();
  auto r = std::from_chars(text.data(), end, out);
  return !text.empty() && r.ec == std::errc() && r.ptr == end;
}

// A platform code the texts are written for ("15"), or a locale name ("de_DE.UTF-8").
std::optional<int> parseLanguage(const std::string& text) {
  // A text that is a whole number is judged as a code only: "15" is found in the list, "99" gives
  // nullopt without being tried as a locale. Anything not numeric to its end goes to the locale
  // lookup.
  int code = 0;
  const char* end = text.data() + text.size();
  auto r = std::from_chars(text.data(), end, code);
  if (r.ec == std::errc() && r.ptr == end) {
    for (int known : {6, 10, 14, 15, 21, 22, 23, 28, 34, 40, 41})
      if (code == known) return code;
    return std::nullopt;
  }
  return text.empty() ? std::nullopt : KnownLanguageOfLocale(text);
}

// Writes the limits in error messages in short form: 0.001 stays "0.001" and 1e9 becomes "1e+09".
std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

// A variable that is set but empty counts as unset, so it cannot produce a path starting at
// "academy". With HOME=/home/u and no XDG_DATA_HOME the result is
// /home/u/.local/share/academy/prefs.sqlite; with neither, the path is relative to the working
// directory.
std::filesystem::path defaultSavePath() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::filesystem::path(home) / ".local/share";
  else
    base = ".";
  return base / "academy" / "prefs.sqlite";
}

std::filesystem::path defaultDataPath() {
  // Installed layout first (<prefix>/bin/academy next to <prefix>/share/academy/assets), then the source tree.
  std::error_code ec;
  // The error_code overloads keep a missing /proc or an unreadable link from throwing; the source
  // tree is used then.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // The first parent_path drops the program's name, the second the folder it lies in:
    // /usr/bin/academy leads to /usr/share/academy/assets.
    auto installed = exe.parent_path().parent_path() / "share/academy/assets";
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
  // A path fixed at build time and returned unchecked; GameSession::start reports it if it is no
  // folder.
  return ACADEMY_SOURCE_ASSETS;
}

// The ranges are typed out in this text, while the parser takes most of its limits from
// RunnerOptions constants, so changing a limit means changing both.
std::string runnerUsage() {
  return "usage: academy [options]\n"
         "Runs the academy headless on a driven clock, as fast as it can, and prints status lines.\n"
         "\n"
         "  --seconds N       simulated seconds to run, 0 to 1e9 (default 600)\n"
         "  --status-every N  simulated seconds between status lines, 0.001 to 1e9 (default 60); the game\n"
         "                    steps in frames of 1/60 s, so a period below one frame prints one line a frame\n"
         "  --save PATH       SQLite preference file (default $XDG_DATA_HOME/academy/prefs.sqlite,\n"
         "                    or ~/.local/share/academy/prefs.sqlite)\n"
         "  --data DIR        assets folder (default: the installed or source assets/)\n"
         "  --adverts MODE    stand-in host adverts: succeed (default), fail (shown, not rewarded),\n"
         "                    none (no advert ready)\n"
         "  --payments MODE   stand-in host payments: succeed (default), decline, cancel; paid orders are\n"
         "                    kept beside the save and confirmed again at the next start, as a store does\n"
         "  --buy KIND        buy the product of that kind (\"noadspack.1599\", \"12mincoins.099\", ...) once\n"
         "                    the game scene has started\n"
         "  --away MINUTES    start that many minutes after the save's last leave time (0 to 1e7), as a\n"
         "                    player coming back: the offline income the start pays is collected (x1)\n"
         "  --seed N          seed of every random stream (0 to 2^64-1): two runs with the same seed and\n"
         "                    options on equal saves print the same status lines\n"
         "  --autosave-every N  simulated seconds between auto-saves, 0.1 to 1e9 (default 300, as the game);\n"
         "                    shorter periods serve tests\n"
         "  --report-saves    print \"loaded ...\" once the game scene has started, and \"saving ...\" before\n"
         "                    and \"saved ...\" after every full save (for tests: n, t, gold, paid, soldiers\n"
         "                    and a digest of what the save holds)\n"
         "  --autoplay        a scripted new player plays through the game's input (taps and drags)\n"
         "  --autoplay-log FILE  one line per action of the player (time, what, where, cost)\n"
         "  --pacing FILE     one CSV row per simulated minute (time, gold, gems, honor, gold earned in that\n"
         "                    minute, income per minute, soldiers, rooms built, sum of room levels, guide step);\n"
         "                    scripts/plot.sh FILE draws it\n"
         "  --language L      the device's language a new game starts in: a locale name (de, zh_TW, pt_BR.UTF-8)\n"
         "                    or the platform's code (10 English, 15 German, 40 simplified Chinese, ...);\n"
         "                    a saved game keeps its own (default English; the window: the desktop's)\n"
         "  --skip-guide      start with the tutorial marked as done (the host's skip switch), as a player who\n"
         "                    has played it; by default a fresh game waits at the tutorial's first step\n"
         "  --help            show this text\n"
         "\n"
         "Status lines: t=<simulated seconds> gold= gems= honor= soul= runes= (the currencies), income= (the\n"
         "academy's income per minute at full seats), earned= (gold earned in the last simulated minute),\n"
         "paid= (gold paid by soldiers since the game began, kept in the save), soldiers= (soldiers on the map),\n"
         "dots= (HUD buttons showing a red dot), windows= (open windows) and guide= (the tutorial step that\n"
         "runs, or none); the first line also offline= (the offline income paid at start, 0 when none).\n"
         "Before the game scene stands (about 2.2 simulated seconds), paid= and soldiers= are what the save holds.\n"
         "Each option may be given once.\n"
         "Exit codes: 0 done, 1 the assets or the save cannot be used (the message names the file; a save in use\n"
         "by another game, also when its lock keeps the last save from landing), 2 bad options.\n";
}

// `args` must not contain the program's name, since parsing starts at index 0 and would refuse it
// as unknown. On failure the result holds no options and a message; on success the options and an
// empty message.
ParseResult parseRunnerOptions(const std::vector<std::string>& args) {
  RunnerOptions o;
  o.save = defaultSavePath();
  o.data = defaultDataPath();
  std::set<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // "-h" and "--help" are one option; a second of any option is refused rather than silently winning.
    if (a.rfind("-", 0) == 0 && !given.insert(a == "-h" ? "--help" : a).second)
      return {std::nullopt, "option " + a + " is given twice; give each option once"};
    // Takes the next argument and moves `i` past it, so the loop does not read a value as an
    // option. The value is taken as it stands, even with a leading dash: "--seconds -5" reaches
    // parseSeconds and gets the message about negative numbers, and such a value is not entered in
    // `given`.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option later in the line still yields an error
      // instead of the help.
      o.help = true;
    } else if (a == "--seconds" || a == "--status-every") {
      double d = 0;
      if (!value(v)) return {std::nullopt, a + " needs a value"};
      if (!parseSeconds(v, d)) return {std::nullopt, a + ": '" + v + "' is not a non-negative number of seconds"};
      if (a == "--seconds") {
        if (d > RunnerOptions::MaxSeconds)
          return {std::nullopt, "--seconds: " + v + " is above the most, " + number(RunnerOptions::MaxSeconds)};
        o.seconds = d;
      } else if (d < RunnerOptions::MinStatusEvery || d > RunnerOptions::MaxSeconds) {
        // The lower limit matters beyond tidiness: GameSession::afterFrame advances its next
        // status time by this period in a loop until it has passed the current time, and a period
        // of zero ticks would never get there.
        return {std::nullopt, "--status-every: " + v + " is out of range (" + number(RunnerOptions::MinStatusEvery) +
                                  " to " + number(RunnerOptions::MaxSeconds) + ")"};
      } else {
        o.statusEvery = d;
      }
    } else if (a == "--autosave-every") {
      double d = 0;
      if (!value(v)) return {std::nullopt, a + " needs a value"};
      // parseSeconds lets 0 through, so the minimum is checked here; malformed and out-of-range
      // values share one message.
      if (!parseSeconds(v, d) || d < RunnerOptions::MinAutosaveEvery || d > RunnerOptions::MaxSeconds)
        return {std::nullopt, "--autosave-every: '" + v + "' is not a number of seconds from " +
                                  number(RunnerOptions::MinAutosaveEvery) + " to " + number(RunnerOptions::MaxSeconds)};
      o.autosaveEvery = d;
    } else if (a == "--seed") {
      std::uint64_t seed = 0;
      if (!value(v)) return {std::nullopt, "--seed needs a value"};
      if (!parseSeed(v, seed)) return {std::nullopt, "--seed: '" + v + "' is not a whole number from 0 to 2^64-1"};
      // The seed is optional, so 0 is a seed like any other; without the option GameSession::start
      // leaves the random streams unseeded.
      o.seed = seed;
    } else if (a == "--report-saves") {
      o.reportSaves = true;
    } else if (a == "--skip-guide") {
      o.skipGuide = true;
    } else if (a == "--save") {
      // value(v) has to come first, as it fills `v`; the empty test then catches an argument given
      // as "".
      if (!value(v) || v.empty()) return {std::nullopt, "--save needs a file path"};
      o.save = v;
    } else if (a == "--adverts") {
      // GameSession::start compares this word with "none" and "succeed" only, so "fail" is simply
      // what remains: adverts are available but do not succeed.
      if (!value(v) || (v != "succeed" && v != "fail" && v != "none"))
        return {std::nullopt, "--adverts needs succeed, fail or none"};
      o.adverts = v;
    } else if (a == "--payments") {
      // GameSession::start dereferences the result of StandInHost::ParsePayments without testing
      // it, so a word added here must also be known there.
      if (!value(v) || (v != "succeed" && v != "decline" && v != "cancel"))
        return {std::nullopt, "--payments needs succeed, decline or cancel"};
      o.payments = v;
    } else if (a == "--buy") {
      if (!value(v) || v.empty()) return {std::nullopt, "--buy needs a product kind"};
      // Only emptiness is refused here; GameSession::BuyKindKnown compares the kind with the
      // billing list.
      o.buy = v;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--autoplay-log" || a == "--pacing") {
      if (!value(v) || v.empty()) return {std::nullopt, a + " needs a file path"};
      (a == "--pacing" ? o.pacing : o.autoplayLog) = v;
    } else if (a == "--away") {
      char* end = nullptr;
      // With a missing or empty value strtod does not run and `end` stays null, which the next
      // test refuses before reading through it. The range test is written as a negation so that
      // "nan", which strtod accepts, fails it too.
      const double m = value(v) && !v.empty() ? std::strtod(v.c_str(), &end) : -1;
      if (!end || *end != '\0' || !(m >= 0 && m <= RunnerOptions::MaxAwayMinutes))
        return {std::nullopt, "--away: '" + v + "' is not a number of minutes from 0 to 1e7"};
      o.awayMinutes = m;
    } else if (a == "--language") {
      if (!value(v)) return {std::nullopt, "--language needs a language"};
      // Stays unset when the option is not given, and GameSession::start then does not touch the
      // device's language.
      o.language = parseLanguage(v);
      if (!o.language)
        return {std::nullopt, "--language: '" + v +
                                  "' is no language the texts are written in (en, fr, de, it, "
                                  "ja, ko, pt, es, zh, zh_TW, or their codes)"};
    } else if (a == "--data") {
      if (!value(v) || v.empty()) return {std::nullopt, "--data needs a folder"};
      o.data = v;
    } else {
      // Arguments without a dash end here too, as the program takes no positional ones.
      return {std::nullopt, "unknown option '" + a + "'"};
    }
  }
  return {o, {}};
}

/*
 * Splits one command line between two parsers. The loop takes out the window's own options with
 * their values and gathers everything else, in order, for parseRunnerOptions, whose result becomes
 * the runner part. The first error ends parsing, so a bad window option is reported before any
 * runner option is looked at. When an option is repeated, the last value wins.
 */
#include "app/WindowOptions.h"

#include <charconv>
#include <cmath>

WindowParseResult parseWindowOptions(const std::vector<std::string>& args) {
  WindowOptions o;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--speed") {
      if (i + 1 >= args.size()) return {std::nullopt, "--speed needs a value"};
      // Advancing i consumes the value, so it is neither read as an option nor handed to the
      // runner's parser.
      const std::string& v = args[++i];
      double d = 0;
      auto r = std::from_chars(v.data(), v.data() + v.size(), d);
      // from_chars stops at the first character it cannot use, so "2abc" parses as 2 and only the
      // end pointer reveals the rest. It also accepts "nan", which passes both range comparisons
      // and is caught by isfinite alone.
      if (r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(d) || d <= 0 ||
          d > WindowOptions::MaxSpeed)
        return {std::nullopt, "--speed: '" + v + "' is not a number above 0 and at most 1000"};
      o.speed = d;
    } else if (a == "--size") {
      if (i + 1 >= args.size()) return {std::nullopt, "--size needs WIDTHxHEIGHT"};
      const std::string& v = args[++i];
      const auto x = v.find('x');
      int w = 0, h = 0;
      bool ok = x != std::string::npos;
      if (ok) {
        auto r1 = std::from_chars(v.data(), v.data() + x, w);
        auto r2 = std::from_chars(v.data() + x + 1, v.data() + v.size(), h);
        // Both numbers must fill their side of the first 'x': "1280x720" passes, while
        // "1280x720x2" fails because the second number stops before the end.
        ok = r1.ec == std::errc() && r1.ptr == v.data() + x && r2.ec == std::errc() && r2.ptr == v.data() + v.size();
      }
      if (!ok || w < WindowOptions::MinSize || h < WindowOptions::MinSize || w > WindowOptions::MaxSize ||
          h > WindowOptions::MaxSize)
        return {std::nullopt, "--size: '" + v + "' is not WIDTHxHEIGHT, each 200 to 8192 pixels"};
      o.width = w;
      o.height = h;
    } else {
      // The option is noted here but still passed on, since the runner's parser reads its value,
      // which follows in the next round of the loop.
      if (a == "--seconds") o.untilClosed = false;
      rest.push_back(a);
    }
  }
  ParseResult runner = parseRunnerOptions(rest);
  if (!runner.options) return {std::nullopt, runner.error};
  o.runner = *runner.options;
  return {o, {}};
}

std::string windowUsage() {
  return "usage: academy-window [options]\n"
         "Plays the academy in a window, in real time: the mouse is the finger (press, drag, release), the wheel\n"
         "zooms, closing the window quits and saves. Prints the runner's status lines, and a line for each\n"
         "window the game opens or closes (t=<seconds> opened=<window>, t=<seconds> closed=<window>).\n"
         "\n"
         "  --speed N         simulated seconds per wall second, above 0 and at most 1000 (default 1)\n"
         "  --size WxH        window size in pixels, 200 to 8192 each (default 1280x720)\n"
         "  --seconds N       close the window after N simulated seconds (default: when the window closes)\n"
         "\n"
         "The runner's options apply as well (--save, --data, --seed, --adverts, --status-every, --autosave-every,\n"
         "--report-saves, --language, and --autoplay to watch the scripted player); its text follows. A new game\n"
         "starts in the desktop's language (LC_ALL, LC_MESSAGES or LANG) unless --language names another.\n\n" +
         runnerUsage();
}

#include "app/RunnerOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

bool parseSeconds(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto r = std::from_chars(text.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(out) && out >= 0;
}

}  // namespace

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
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    auto installed = exe.parent_path().parent_path() / "share/academy/assets";
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
  return ACADEMY_SOURCE_ASSETS;
}

std::string runnerUsage() {
  return "usage: academy [options]\n"
         "Runs the academy headless on a driven clock, as fast as it can, and prints status lines.\n"
         "\n"
         "  --seconds N       simulated seconds to run (default 600)\n"
         "  --status-every N  simulated seconds between status lines (default 60)\n"
         "  --save PATH       SQLite preference file (default $XDG_DATA_HOME/academy/prefs.sqlite,\n"
         "                    or ~/.local/share/academy/prefs.sqlite)\n"
         "  --data DIR        assets folder (default: the installed or source assets/)\n"
         "  --adverts MODE    stand-in host adverts: succeed (default), fail (shown, not rewarded),\n"
         "                    none (no advert ready)\n"
         "  --help            show this text\n";
}

ParseResult parseRunnerOptions(const std::vector<std::string>& args) {
  RunnerOptions o;
  o.save = defaultSavePath();
  o.data = defaultDataPath();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--seconds" || a == "--status-every") {
      double d = 0;
      if (!value(v)) return {std::nullopt, a + " needs a value"};
      if (!parseSeconds(v, d)) return {std::nullopt, a + ": '" + v + "' is not a non-negative number of seconds"};
      if (a == "--seconds")
        o.seconds = d;
      else if (d <= 0)
        return {std::nullopt, "--status-every must be above 0"};
      else
        o.statusEvery = d;
    } else if (a == "--save") {
      if (!value(v) || v.empty()) return {std::nullopt, "--save needs a file path"};
      o.save = v;
    } else if (a == "--adverts") {
      if (!value(v) || (v != "succeed" && v != "fail" && v != "none"))
        return {std::nullopt, "--adverts needs succeed, fail or none"};
      o.adverts = v;
    } else if (a == "--data") {
      if (!value(v) || v.empty()) return {std::nullopt, "--data needs a folder"};
      o.data = v;
    } else {
      return {std::nullopt, "unknown option '" + a + "'"};
    }
  }
  return {o, {}};
}

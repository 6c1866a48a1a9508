// Feeds arbitrary text to the save-record reader: a record reads, or its text is moved aside and the record starts
// from its defaults; whatever reads writes back in a form that reads again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "data/records/BeanChapter.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanShop.h"
#include "data/records/BeanSolider.h"
#include "data/records/BeanSystemInfo.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Trace.h"
#include "engine/store/Prefs.h"
#include "engine/values/Json.h"

namespace {
template <class Attr>
void RoundTrip(const std::string& text) {
  Attr a;
  try {
    a = engine::json::parse<Attr>(text, "fuzz");
  } catch (const engine::json::Error&) {
    return;
  }
  std::string once = engine::json::write(a);
  std::string twice = engine::json::write(engine::json::parse<Attr>(once, "fuzz-rewrite"));
  if (once != twice) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Nothing may outlive one input: the trace would keep every log line and a long-lived memory store its log of
  // every write, so memory would climb for as long as the fuzzer runs.
  static bool quiet = (engine::Log::setEcho(false), engine::Trace::setEnabled(false), true);
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  RoundTrip<PlayerAttr>(text);
  RoundTrip<SystemInfoAttr>(text);
  RoundTrip<std::vector<SoliderAttr>>(text);
  RoundTrip<std::vector<ShopAttr>>(text);
  RoundTrip<std::map<std::string, ChapterAttr>>(text);

  // The holder's load: a readable text is kept, any other is moved aside and replaced by the defaults.
  engine::Prefs& prefs = engine::Prefs::useMemory();
  prefs.setString("BeanShop", text);
  BeanShop shop;
  if (!text.empty() && prefs.getString("BeanShop") != text && prefs.getString("BeanShop.corrupt") != text) std::abort();
  return 0;
}

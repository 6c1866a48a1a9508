// Arbitrary text into the record reader: tables and a save record. Reading may refuse the text with json::Error and
// nothing else; what it accepts must write back to a stable stored form.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/values/Json.h"

namespace {

enum class Kind { A = 0, B = 1 };

struct Part {
  int Id = 0;
  std::vector<double> Values;
  JSON_FIELDS(Id, Values)
};

struct Row {
  int Group = 0;
  long long Amount = 0;
  float Ratio = 0;
  double Price = 0;
  bool Open = false;
  std::string Name;
  std::optional<std::string> Note;
  JSON_FIELDS(Group, Amount, Ratio, Price, Open, Name, Note)
};

struct Save {
  engine::DateTime When;
  Kind Type = Kind::A;
  std::vector<Row> Rows;
  std::map<std::string, Part> ByName;
  std::map<int, std::vector<int>> ByLevel;
  Part One;
  JSON_FIELDS(When, Type, Rows, ByName, ByLevel, One)
};

template <class T>
void checkStable(const T& value) {
  std::string first = engine::json::write(value);
  std::string second = engine::json::write(engine::json::parse<T>(first, "written"));
  std::string third = engine::json::write(engine::json::parse<T>(second, "rewritten"));
  if (second != third) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto rows = engine::json::parseTable<Row>(text, "Datas/Fuzz");
    for (const auto& r : rows) checkStable(r);
  } catch (const engine::json::Error&) {
  }
  try {
    checkStable(engine::json::parse<Save>(text, "BeanFuzz"));
  } catch (const engine::json::Error&) {
  }
  return 0;
}

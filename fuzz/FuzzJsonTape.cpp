// Arbitrary text into the tape and into nlohmann's tree: both accept or both refuse it with the same words, hold
// the same values, and read a save record to the same value or the same error.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/values/JsonTape.h"

namespace {

struct Part {
  int Id = 0;
  std::vector<double> Values;
  JSON_FIELDS(Id, Values)
};

struct Row {
  int Group = 0;
  long long Amount = 0;
  unsigned Count = 0;
  float Ratio = 0;
  double Price = 0;
  bool Open = false;
  std::string Name;
  std::optional<std::string> Note;
  engine::DateTime When;
  std::vector<Part> Parts;
  std::map<std::string, Part> ByName;
  std::map<int, std::vector<int>> ByLevel;
  JSON_FIELDS(Group, Amount, Count, Ratio, Price, Open, Name, Note, When, Parts, ByName, ByLevel)
};

template <class Read>
std::string outcome(Read read) {
  try {
    return "value " + engine::json::write(read());
  } catch (const engine::json::Error& e) {
    return std::string("error ") + e.what();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::json::Tape tape;
  const bool parsed = tape.parse(text);
  nlohmann::json tree;
  try {
    tree = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    if (parsed || tape.error() != e.what()) std::abort();
    return 0;
  }
  if (!parsed) std::abort();
  const nlohmann::json back = tape.root().toJson();
  if (back != tree || back.dump() != tree.dump()) std::abort();
  using List = std::vector<Row>;
  if (outcome([&] { return engine::json::read<List>(tape.root(), "t"); }) !=
      outcome([&] { return engine::json::read<List>(tree, "t"); }))
    std::abort();
  if (outcome([&] { return engine::json::read<Row>(tape.root(), "t"); }) !=
      outcome([&] { return engine::json::read<Row>(tree, "t"); }))
    std::abort();
  return 0;
}

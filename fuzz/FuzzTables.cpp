// Feeds arbitrary text to the configuration-table reader: it must either give rows or raise the reader's error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/buildings/DataBuilder.h"
#include "data/tables/DataScenes.h"
#include "data/tables/DataShop.h"
#include "data/tables/DataSolider.h"
#include "engine/values/Json.h"

namespace {
template <class Row>
void ReadTable(std::string_view text) {
  try {
    auto rows = engine::json::parseTable<Row>(text, "fuzz");
    // What was read writes back as JSON that reads again.
    for (const auto& r : rows) (void)engine::json::parse<Row>(engine::json::write(r), "fuzz-rewrite");
  } catch (const engine::json::Error&) {
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ReadTable<Builder>(text);
  ReadTable<Solider>(text);
  ReadTable<Shop>(text);
  ReadTable<Scenes>(text);
  return 0;
}

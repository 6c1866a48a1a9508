/*
 * Builds the loaders' resource paths and owns the registry behind table lookups.
 */
#include "data/tables/Datas.h"

namespace Utils {

std::string GlobalTablePath(std::string_view record) {
  std::string r(record);
  return "Datas/" + r + "/" + r;
}

std::string ChapterTablePath(std::string_view record, int chapter) {
  return "Datas/DataChapter_" + std::to_string(chapter) + "/" + std::string(record);
}

}  // namespace Utils

std::map<std::string, DataTableEntry>& DataTableRegistry() {
  // Built on first use, so even a static table can register.
  static std::map<std::string, DataTableEntry> registry;
  return registry;
}

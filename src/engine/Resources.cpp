#include "Resources.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::filesystem::path& rootPath() {
  static std::filesystem::path p = "assets";
  return p;
}
}  // namespace

void Resources::setRoot(std::filesystem::path root) { rootPath() = std::move(root); }
const std::filesystem::path& Resources::root() { return rootPath(); }

std::optional<std::string> Resources::loadText(std::string_view path) {
  // Resource paths are our own constants; refuse anything that would leave the assets folder.
  if (path.find("..") != std::string_view::npos || (!path.empty() && path.front() == '/')) return std::nullopt;
  std::ifstream in(rootPath() / (std::string(path) + ".json"), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace engine

/*
 * Reads JSON text files below a process-wide root folder and notes the requested path in each live
 * Capture. Captures enter a shared list when constructed and leave it when destroyed, which is how
 * loadText reaches them.
 */
#include "engine/store/Resources.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::filesystem::path& rootPath() {
  static std::filesystem::path p = "assets";
  return p;
}
std::vector<Resources::Capture*>& captures() {
  static std::vector<Resources::Capture*> c;
  return c;
}
}  // namespace

Resources::Capture::Capture() { captures().push_back(this); }
Resources::Capture::~Capture() { std::erase(captures(), this); }

void Resources::setRoot(std::filesystem::path root) { rootPath() = std::move(root); }
const std::filesystem::path& Resources::root() { return rootPath(); }

std::optional<std::string> Resources::loadText(std::string_view path) {
  for (Capture* c : captures()) c->paths_.emplace_back(path);
  // Resource paths are our own constants; refuse anything that would leave the assets folder.
  if (path.find("..") != std::string_view::npos || (!path.empty() && path.front() == '/')) return std::nullopt;
  // With the default root, "ui/menu" opens assets/ui/menu.json; binary mode keeps line endings as
  // stored.
  std::ifstream in(rootPath() / (std::string(path) + ".json"), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace engine

// Text resources under the assets folder, addressed by resource path without extension.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  static void setRoot(std::filesystem::path root);
  static const std::filesystem::path& root();
  // Reads "<root>/<path>.json"; none when the file is absent. The caller reports what is missing.
  static std::optional<std::string> loadText(std::string_view path);
};

}  // namespace engine

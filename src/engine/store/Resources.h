// Text resources under the assets folder, addressed by resource path without extension.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
 public:
  static void setRoot(std::filesystem::path root);
  static const std::filesystem::path& root();
  // Reads "<root>/<path>.json"; none when the file is absent. The caller reports what is missing.
  static std::optional<std::string> loadText(std::string_view path);

  // Records every path asked of loadText while it lives, found or not (tests); captures nest.
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<std::string>& paths() const { return paths_; }

   private:
    friend class Resources;
    std::vector<std::string> paths_;
  };
};

}  // namespace engine

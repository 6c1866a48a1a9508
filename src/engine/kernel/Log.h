// Log lines with exact texts; tests capture them, the debug window subscribes to them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Listener = std::function<void(const LogLine&)>;

  static void info(std::string_view text);
  static void warning(std::string_view text);
  static void error(std::string_view text);
  static void write(LogLevel level, std::string_view text);

  // Listener ids are returned so a subscriber can leave before it dies.
  static int subscribe(Listener listener);
  static void unsubscribe(int id);

  // Lines at or above this level are echoed to stderr (default: Warning).
  static void setEchoLevel(LogLevel level);
  static void setEcho(bool on);

  // Collects every line written while it lives; captures nest.
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    bool contains(LogLevel level, std::string_view text) const;
    std::size_t count(LogLevel level) const;
    void clear() { lines_.clear(); }

   private:
    int id_;
    std::vector<LogLine> lines_;
  };
};

}  // namespace engine

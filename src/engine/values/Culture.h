// Number cultures: the decimal point and digit grouping that formatted numbers use, and culture-aware parsing.
//
// The current culture is the invariant one unless set; the device culture comes from the process locale; a
// comma-decimal culture serves tests. Stored and host texts are always read with the invariant culture.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Culture {
 public:
  std::string name;
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  std::string negativeSign = "-";
  std::string percentSymbol = "%";

  static const Culture& invariant();
  // "," as decimal point and "." between digit groups.
  static const Culture& commaDecimal();
  // The process locale's separators, read on first use; the invariant ones when the locale is unusable.
  static const Culture& device();
  static void setDevice(const Culture& culture);

  static const Culture& current();
  static void setCurrent(const Culture& culture);

  // Sets the current culture for a scope and restores the previous one (tests).
  class Scope {
   public:
    explicit Scope(const Culture& culture);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    std::unique_ptr<Culture> previous_;
  };

  // Whole text as a number in this culture: optional surrounding blanks, a leading sign, group separators in the
  // integer part, this culture's decimal point, an exponent. None when the text is not a number.
  std::optional<double> parseDouble(std::string_view text) const;
  // Decimal integers: "3.5" or "" are none, as is a value outside the type's range.
  std::optional<std::int32_t> parseInt32(std::string_view text) const;
  std::optional<std::int64_t> parseInt64(std::string_view text) const;

  bool operator==(const Culture&) const = default;
};

}  // namespace engine

// Composite number formats ("{0:N0}", "{0:00}", "F1", "0.00" ...) in the current culture, the game's rounding, and
// the saturating conversions of money-like doubles.
//
//   engine::format("{0:00}:{1:00}", minutes, seconds)   "03:07"
//   engine::format("+{0:N0}", 1234567.5)               "+1,234,568"
//   engine::toText(2.25f, "F1")                        "2.3"
//
// Format patterns round halves away from zero on the decimal digits of the value: doubles are taken to 15
// significant digits and floats to 7 first (so 2.675 gives "2.68" with "0.00"), integers exactly. Plain "{0}" gives
// the general form: up to 15 (float: 7) significant digits, no trailing zeros, an exponent from 1E+15 up and below
// 0.0001.
// Supported: standard N, F, D, G (with a digit count), and custom patterns of 0 # . , % with literal text, quotes
// and backslash escapes. A malformed or unsupported pattern throws std::invalid_argument.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/values/Culture.h"

namespace engine {

// One argument of a format: an integer, a float, a double, text or a boolean ("True"/"False").
class FormatArg {
 public:
  enum class Kind { Int, UInt, Float, Double, Text, Bool };

  template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
      FormatArg(T v) {  // NOLINT(google-explicit-constructor)
    if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Int;
      i_ = v;
    } else {
      kind_ = Kind::UInt;
      u_ = v;
    }
  }
  template <class T>
  requires std::is_enum_v<T> FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}  // NOLINT
  FormatArg(bool v) : kind_(Kind::Bool), b_(v) {}                                                      // NOLINT
  FormatArg(float v) : kind_(Kind::Float), f_(v) {}                                                    // NOLINT
  FormatArg(double v) : kind_(Kind::Double), d_(v) {}                                                  // NOLINT
  FormatArg(std::string_view v) : kind_(Kind::Text), s_(v) {}                                          // NOLINT
  FormatArg(const std::string& v) : kind_(Kind::Text), s_(v) {}                                        // NOLINT
  FormatArg(const char* v) : kind_(Kind::Text), s_(v) {}                                               // NOLINT

  Kind kind() const { return kind_; }
  std::int64_t asInt() const { return i_; }
  std::uint64_t asUInt() const { return u_; }
  float asFloat() const { return f_; }
  double asDouble() const { return d_; }
  std::string_view asText() const { return s_; }
  bool asBool() const { return b_; }

 private:
  Kind kind_;
  union {
    std::int64_t i_;
    std::uint64_t u_;
    float f_;
    double d_;
    bool b_;
  };
  std::string_view s_;
};

// One value in `pattern` ("F1", "0.00", "N0", "00s"; empty: the general form) in `culture`.
std::string toText(const FormatArg& value, std::string_view pattern, const Culture& culture);
inline std::string toText(const FormatArg& value, std::string_view pattern = {}) {
  return toText(value, pattern, Culture::current());
}

// A composite pattern: "{index[,alignment][:format]}" items, "{{" and "}}" for braces.
std::string formatList(std::string_view pattern, std::span<const FormatArg> args, const Culture& culture);

template <class... Args>
std::string format(std::string_view pattern, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return formatList(pattern, list, Culture::current());
}

// Rounds to `digits` decimals (0..15) with halves to even: 2.25 -> 2.2, 2.75 -> 2.8, 2.5 -> 2.
double roundHalfEven(double x, int digits = 0);

// Money-like doubles truncate toward zero and saturate at the type's limits; NaN gives 0.
std::int64_t truncateToInt64(double x);
std::int32_t truncateToInt32(double x);
// 32-bit preference integers saturate at the 32-bit limits.
std::int32_t saturateToInt32(std::int64_t x);

}  // namespace engine

#include "engine/values/Culture.h"

#include <charconv>
#include <limits>
#include <locale>

namespace engine {
namespace {

Culture makeInvariant() {
  Culture c;
  c.name = "invariant";
  return c;
}

Culture makeCommaDecimal() {
  Culture c;
  c.name = "comma-decimal";
  c.decimalSeparator = ",";
  c.groupSeparator = ".";
  return c;
}

Culture makeDevice() {
  Culture c = makeInvariant();
  c.name = "device";
  try {
    const std::locale process("");
    const auto& np = std::use_facet<std::numpunct<char>>(process);
    if (np.decimal_point() != np.thousands_sep()) {
      c.decimalSeparator = std::string(1, np.decimal_point());
      c.groupSeparator = std::string(1, np.thousands_sep());
    }
  } catch (const std::exception&) {
    // An unknown locale in the environment: keep the invariant separators.
  }
  return c;
}

Culture& deviceCulture() {
  static Culture c = makeDevice();
  return c;
}

Culture& currentCulture() {
  static Culture c = Culture::invariant();
  return c;
}

bool isBlank(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

std::string_view trim(std::string_view t) {
  while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
  return t;
}

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Consumes a leading sign; true when it was negative.
bool takeSign(std::string_view& t, const Culture& c) {
  if (!c.negativeSign.empty() && t.starts_with(c.negativeSign)) {
    t.remove_prefix(c.negativeSign.size());
    return true;
  }
  if (t.starts_with('+')) t.remove_prefix(1);
  return false;
}

template <class T>
std::optional<T> parseInteger(std::string_view text, const Culture& c) {
  std::string_view t = trim(text);
  bool negative = takeSign(t, c);
  if (t.empty()) return std::nullopt;
  for (char ch : t)
    if (!isDigit(ch)) return std::nullopt;
  std::string digits = negative ? "-" : "";
  digits += t;
  T v{};
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
  return v;
}

}  // namespace

const Culture& Culture::invariant() {
  static const Culture c = makeInvariant();
  return c;
}

const Culture& Culture::commaDecimal() {
  static const Culture c = makeCommaDecimal();
  return c;
}

const Culture& Culture::device() { return deviceCulture(); }
void Culture::setDevice(const Culture& culture) { deviceCulture() = culture; }
const Culture& Culture::current() { return currentCulture(); }
void Culture::setCurrent(const Culture& culture) { currentCulture() = culture; }

Culture::Scope::Scope(const Culture& culture) : previous_(std::make_unique<Culture>(current())) { setCurrent(culture); }

Culture::Scope::~Scope() { setCurrent(*previous_); }

std::optional<double> Culture::parseDouble(std::string_view text) const {
  std::string_view t = trim(text);
  std::string norm = takeSign(t, *this) ? "-" : "";
  bool mantissaDigits = false;
  // Integer part, with group separators anywhere between digits.
  while (!t.empty()) {
    if (isDigit(t.front())) {
      norm += t.front();
      t.remove_prefix(1);
      mantissaDigits = true;
    } else if (mantissaDigits && !groupSeparator.empty() && groupSeparator != decimalSeparator &&
               t.starts_with(groupSeparator)) {
      t.remove_prefix(groupSeparator.size());
    } else {
      break;
    }
  }
  if (!decimalSeparator.empty() && t.starts_with(decimalSeparator)) {
    t.remove_prefix(decimalSeparator.size());
    norm += '.';
    while (!t.empty() && isDigit(t.front())) {
      norm += t.front();
      t.remove_prefix(1);
      mantissaDigits = true;
    }
  }
  if (!mantissaDigits) return std::nullopt;
  if (!t.empty() && (t.front() == 'e' || t.front() == 'E')) {
    norm += 'e';
    t.remove_prefix(1);
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
      norm += t.front();
      t.remove_prefix(1);
    }
    if (t.empty() || !isDigit(t.front())) return std::nullopt;
    while (!t.empty() && isDigit(t.front())) {
      norm += t.front();
      t.remove_prefix(1);
    }
  }
  if (!t.empty()) return std::nullopt;
  double v = 0;
  auto r = std::from_chars(norm.data(), norm.data() + norm.size(), v);
  if (r.ec != std::errc() || r.ptr != norm.data() + norm.size()) return std::nullopt;
  return v;
}

std::optional<std::int32_t> Culture::parseInt32(std::string_view text) const {
  return parseInteger<std::int32_t>(text, *this);
}

std::optional<std::int64_t> Culture::parseInt64(std::string_view text) const {
  return parseInteger<std::int64_t>(text, *this);
}

}  // namespace engine

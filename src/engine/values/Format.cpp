#include "engine/values/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

[[noreturn]] void badPattern(std::string_view pattern, std::string_view why) {
  throw std::invalid_argument("format \"" + std::string(pattern) + "\": " + std::string(why));
}

// A number as decimal digits: value = d[0].d[1..] x 10^e; no leading or trailing zeros; zero has no digits.
struct Digits {
  bool negative = false;
  std::string d;
  int e = 0;

  bool zero() const { return d.empty(); }

  void strip() {
    while (!d.empty() && d.back() == '0') d.pop_back();
    std::size_t lead = 0;
    while (lead < d.size() && d[lead] == '0') ++lead;
    d.erase(0, lead);
    e -= int(lead);
  }

  // Keeps `keep` significant digits, rounding half away from zero.
  void roundTo(int keep) {
    if (keep >= int(d.size())) return;
    if (keep < 0) {
      d.clear();
      return;
    }
    bool up = d[std::size_t(keep)] >= '5';
    d.resize(std::size_t(keep));
    if (up) {
      int i = keep - 1;
      while (i >= 0 && d[std::size_t(i)] == '9') d[std::size_t(i--)] = '0';
      if (i < 0) {
        d.insert(d.begin(), '1');
        ++e;
      } else {
        ++d[std::size_t(i)];
      }
    }
    strip();
  }
  void roundToDecimals(int decimals) { roundTo(e + 1 + decimals); }

  // Integer digits without leading zeros ("" for a value below 1).
  std::string integerDigits() const {
    std::string s;
    if (zero()) return s;
    for (int i = 0; i <= e; ++i) s += i < int(d.size()) ? d[std::size_t(i)] : '0';
    return s;
  }
  // The k-th digit after the point, k from 1.
  char fractionDigit(int k) const {
    int i = e + k;
    return i >= 0 && i < int(d.size()) ? d[std::size_t(i)] : '0';
  }
};

Digits fromUnsigned(std::uint64_t v, bool negative) {
  Digits r;
  r.negative = negative;
  r.d = std::to_string(v);
  r.e = int(r.d.size()) - 1;
  r.strip();
  return r;
}

Digits fromFloating(double v, int significant) {
  Digits r;
  r.negative = std::signbit(v);
  if (v == 0) return r;
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, significant - 1);
  std::string_view s(buf, std::size_t(res.ptr - buf));
  std::size_t ePos = s.find('e');
  for (char c : s.substr(0, ePos))
    if (c != '.') r.d += c;
  std::from_chars(s.data() + ePos + 1 + (s[ePos + 1] == '+'), s.data() + s.size(), r.e);
  r.strip();
  return r;
}

bool isFloating(const FormatArg& a) {
  return a.kind() == FormatArg::Kind::Float || a.kind() == FormatArg::Kind::Double;
}

double floatingValue(const FormatArg& a) {
  return a.kind() == FormatArg::Kind::Float ? double(a.asFloat()) : a.asDouble();
}

int defaultPrecision(const FormatArg& a) { return a.kind() == FormatArg::Kind::Float ? 7 : 15; }

Digits digitsOf(const FormatArg& a) {
  switch (a.kind()) {
    case FormatArg::Kind::Int: {
      std::int64_t v = a.asInt();
      std::uint64_t mag = v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
      return fromUnsigned(mag, v < 0);
    }
    case FormatArg::Kind::UInt:
      return fromUnsigned(a.asUInt(), false);
    default:
      return fromFloating(floatingValue(a), defaultPrecision(a));
  }
}

std::string grouped(const std::string& digits, const std::string& sep) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += sep;
    out += digits[i];
  }
  return out;
}

// A sign only when something other than zero is shown.
std::string signOf(const Digits& v, const Culture& c) { return v.negative && !v.zero() ? c.negativeSign : ""; }

std::string fixed(Digits v, int decimals, bool group, const Culture& c) {
  v.roundToDecimals(decimals);
  std::string whole = v.integerDigits();
  if (whole.empty()) whole = "0";
  std::string out = signOf(v, c) + (group ? grouped(whole, c.groupSeparator) : whole);
  if (decimals > 0) {
    out += c.decimalSeparator;
    for (int k = 1; k <= decimals; ++k) out += v.fractionDigit(k);
  }
  return out;
}

std::string general(Digits v, int precision, char exponentChar, const Culture& c) {
  v.roundTo(precision);
  if (v.zero()) return "0";
  std::string out = signOf(v, c);
  if (v.e >= precision || v.e < -4) {
    out += v.d[0];
    if (v.d.size() > 1) out += c.decimalSeparator + v.d.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "%c%c%02d", exponentChar, v.e < 0 ? '-' : '+', std::abs(v.e));
    return out + exp;
  }
  std::string whole = v.integerDigits();
  out += whole.empty() ? "0" : whole;
  int decimals = int(v.d.size()) - 1 - v.e;
  if (decimals > 0) {
    out += c.decimalSeparator;
    for (int k = 1; k <= decimals; ++k) out += v.fractionDigit(k);
  }
  return out;
}

std::string nonFinite(double v, const Culture& c) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? c.negativeSign + "Infinity" : "Infinity";
}

std::string standard(const FormatArg& a, char letter, int count, bool hasCount, std::string_view pattern,
                     const Culture& c) {
  switch (letter) {
    case 'N':
    case 'n':
      return fixed(digitsOf(a), hasCount ? count : 2, true, c);
    case 'F':
    case 'f':
      return fixed(digitsOf(a), hasCount ? count : 2, false, c);
    case 'D':
    case 'd': {
      if (isFloating(a)) badPattern(pattern, "D needs an integer");
      Digits v = digitsOf(a);
      std::string whole = v.integerDigits();
      if (int(whole.size()) < count) whole.insert(0, std::size_t(count) - whole.size(), '0');
      if (whole.empty()) whole = "0";
      return signOf(v, c) + whole;
    }
    case 'G':
    case 'g': {
      int precision = hasCount && count > 0 ? count : 0;
      Digits v = isFloating(a) ? fromFloating(floatingValue(a), std::max(precision, defaultPrecision(a))) : digitsOf(a);
      if (precision == 0) precision = isFloating(a) ? defaultPrecision(a) : std::max(1, v.e + 1);
      return general(v, precision, letter == 'G' ? 'E' : 'e', c);
    }
    case 'R':
    case 'r': {
      if (!isFloating(a)) return general(digitsOf(a), 20, 'E', c);
      double x = floatingValue(a);
      int precision = defaultPrecision(a);
      Digits v = fromFloating(x, precision);
      std::string text = general(v, precision, 'E', Culture::invariant());
      double back = std::strtod(text.c_str(), nullptr);
      bool same = a.kind() == FormatArg::Kind::Float ? float(back) == a.asFloat() : back == x;
      if (!same) {
        precision += 2;
        v = fromFloating(x, precision);
      }
      return general(v, precision, 'E', c);
    }
    default:
      badPattern(pattern, "unsupported standard format");
  }
}

// Custom patterns: 0 and # digit places, the first "." as decimal point, "," grouping (between digit places) or
// scaling by 1000 (right before the point), "%" scaling by 100, quoted and escaped literal text.
std::string custom(const FormatArg& a, std::string_view pattern, const Culture& c) {
  enum class T { Zero, Hash, Point, Comma, Percent, Literal };
  struct Token {
    T type;
    std::string text;
  };
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char ch = pattern[i];
    switch (ch) {
      case '0':
        tokens.push_back({T::Zero, {}});
        break;
      case '#':
        tokens.push_back({T::Hash, {}});
        break;
      case '.':
        tokens.push_back({T::Point, {}});
        break;
      case ',':
        tokens.push_back({T::Comma, {}});
        break;
      case '%':
        tokens.push_back({T::Percent, {}});
        break;
      case ';':
        badPattern(pattern, "sections are not supported");
      case '\\':
        if (++i >= pattern.size()) badPattern(pattern, "ends in an escape");
        tokens.push_back({T::Literal, std::string(1, pattern[i])});
        break;
      case '\'':
      case '"': {
        std::size_t end = pattern.find(ch, i + 1);
        if (end == std::string_view::npos) badPattern(pattern, "unterminated quote");
        tokens.push_back({T::Literal, std::string(pattern.substr(i + 1, end - i - 1))});
        i = end;
        break;
      }
      case 'E':
      case 'e': {
        std::size_t j = i + 1;
        if (j < pattern.size() && (pattern[j] == '+' || pattern[j] == '-')) ++j;
        if (j < pattern.size() && pattern[j] == '0') badPattern(pattern, "exponent patterns are not supported");
        tokens.push_back({T::Literal, std::string(1, ch)});
        break;
      }
      default:
        tokens.push_back({T::Literal, std::string(1, ch)});
    }
  }

  // Only the first point counts; later ones print nothing.
  std::size_t point = tokens.size();
  for (std::size_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].type == T::Point) {
      point = i;
      break;
    }
  auto isPlace = [](T t) { return t == T::Zero || t == T::Hash; };
  int intPlaces = 0, minInt = 0, fracPlaces = 0, minFrac = 0, percents = 0;
  bool seenZero = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    T t = tokens[i].type;
    if (t == T::Percent) ++percents;
    if (!isPlace(t)) continue;
    if (i < point) {
      ++intPlaces;
      seenZero = seenZero || t == T::Zero;
      if (seenZero) ++minInt;
    } else {
      ++fracPlaces;
      if (t == T::Zero) minFrac = fracPlaces;
    }
  }
  // Commas between integer digit places group; a run of commas right after the last one scales by 1000 each.
  bool group = false;
  int scale = 0;
  {
    std::size_t lastPlace = tokens.size(), firstPlace = tokens.size();
    for (std::size_t i = 0; i < point; ++i)
      if (isPlace(tokens[i].type)) {
        if (firstPlace == tokens.size()) firstPlace = i;
        lastPlace = i;
      }
    if (lastPlace != tokens.size()) {
      for (std::size_t i = firstPlace; i < lastPlace; ++i) group = group || tokens[i].type == T::Comma;
      for (std::size_t i = lastPlace + 1; i < point && tokens[i].type == T::Comma; ++i) ++scale;
    }
  }

  Digits v = digitsOf(a);
  if (!v.zero()) v.e += 2 * percents - 3 * scale;
  v.roundToDecimals(fracPlaces);
  std::string whole = v.integerDigits();
  if (int(whole.size()) < minInt) whole.insert(0, std::size_t(minInt) - whole.size(), '0');
  std::string frac;
  for (int k = 1; k <= fracPlaces; ++k) frac += v.fractionDigit(k);
  while (int(frac.size()) > minFrac && frac.back() == '0') frac.pop_back();

  std::string out = signOf(v, c);
  const int len = int(whole.size());
  auto emitDigit = [&](int fromRight) {
    out += whole[std::size_t(len - 1 - fromRight)];
    if (group && fromRight > 0 && fromRight % 3 == 0) out += c.groupSeparator;
  };
  int intIndex = 0, fracIndex = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& tok = tokens[i];
    if (isPlace(tok.type) && i < point) {
      int fromRight = intPlaces - 1 - intIndex;
      if (intIndex == 0)
        for (int r = len - 1; r > fromRight; --r) emitDigit(r);
      if (fromRight < len) emitDigit(fromRight);
      ++intIndex;
    } else if (isPlace(tok.type)) {
      if (fracIndex < int(frac.size())) out += frac[std::size_t(fracIndex)];
      ++fracIndex;
    } else if (tok.type == T::Point) {
      if (i == point && !frac.empty()) out += c.decimalSeparator;
    } else if (tok.type == T::Percent) {
      out += c.percentSymbol;
    } else if (tok.type == T::Literal) {
      out += tok.text;
    }
  }
  // A point but no integer digit place (".00"): the integer digits still show, before the point.
  if (intPlaces == 0 && point < tokens.size() && len > 0) out.insert(signOf(v, c).size(), whole);
  return out;
}

}  // namespace

std::string toText(const FormatArg& a, std::string_view pattern, const Culture& c) {
  switch (a.kind()) {
    case FormatArg::Kind::Text:
      return std::string(a.asText());
    case FormatArg::Kind::Bool:
      return a.asBool() ? "True" : "False";
    default:
      break;
  }
  if (isFloating(a) && !std::isfinite(floatingValue(a))) return nonFinite(floatingValue(a), c);
  if (pattern.empty()) {
    Digits v = digitsOf(a);
    return general(v, isFloating(a) ? defaultPrecision(a) : std::max(1, v.e + 1), 'E', c);
  }
  char letter = pattern[0];
  if (((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) && pattern.size() <= 3) {
    bool digitsOnly = true;
    for (char ch : pattern.substr(1)) digitsOnly = digitsOnly && ch >= '0' && ch <= '9';
    if (digitsOnly) {
      int count = 0;
      for (char ch : pattern.substr(1)) count = count * 10 + (ch - '0');
      return standard(a, letter, count, pattern.size() > 1, pattern, c);
    }
  }
  return custom(a, pattern, c);
}

std::string formatList(std::string_view pattern, std::span<const FormatArg> args, const Culture& c) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char ch = pattern[i];
    if (ch == '}') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      badPattern(pattern, "a lone }");
    }
    if (ch != '{') {
      out += ch;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    std::size_t close = pattern.find('}', i);
    if (close == std::string_view::npos) badPattern(pattern, "a { without }");
    std::string_view item = pattern.substr(i + 1, close - i - 1);
    i = close;

    std::string_view formatText;
    if (auto colon = item.find(':'); colon != std::string_view::npos) {
      formatText = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    int width = 0;
    if (auto comma = item.find(','); comma != std::string_view::npos) {
      std::string_view w = item.substr(comma + 1);
      while (!w.empty() && w.front() == ' ') w.remove_prefix(1);
      while (!w.empty() && w.back() == ' ') w.remove_suffix(1);
      auto r = std::from_chars(w.data(), w.data() + w.size(), width);
      if (w.empty() || r.ec != std::errc() || r.ptr != w.data() + w.size() || std::abs(width) > 10000)
        badPattern(pattern, "bad alignment");
      item = item.substr(0, comma);
    }
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    std::size_t index = 0;
    auto r = std::from_chars(item.data(), item.data() + item.size(), index);
    if (item.empty() || r.ec != std::errc() || r.ptr != item.data() + item.size())
      badPattern(pattern, "bad argument index");
    if (index >= args.size()) badPattern(pattern, "argument " + std::to_string(index) + " is missing");

    std::string text = toText(args[index], formatText, c);
    std::size_t pad = std::size_t(std::abs(width));
    if (text.size() < pad) {
      if (width > 0)
        text.insert(0, pad - text.size(), ' ');
      else
        text.append(pad - text.size(), ' ');
    }
    out += text;
  }
  return out;
}

double roundHalfEven(double x, int digits) {
  if (digits < 0 || digits > 15) throw std::invalid_argument("roundHalfEven: digits must be 0..15");
  if (!std::isfinite(x)) return x;
  double p = std::pow(10.0, digits);
  double y = x * p;
  if (!std::isfinite(y) || std::fabs(y) >= 4503599627370496.0) return x;  // 2^52: no fraction left to round
  double lower = std::floor(y);
  double diff = y - lower;
  double r = lower;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(lower, 2.0) != 0)) r = lower + 1;
  return r / p;
}

std::int64_t truncateToInt64(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  if (x < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return std::int64_t(x);
}

std::int32_t truncateToInt32(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483648.0) return std::numeric_limits<std::int32_t>::max();
  if (x <= -2147483649.0) return std::numeric_limits<std::int32_t>::min();
  return std::int32_t(x);
}

std::int32_t saturateToInt32(std::int64_t x) {
  if (x > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (x < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return std::int32_t(x);
}

}  // namespace engine

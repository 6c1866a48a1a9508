/*
 * Converts numbers and strings between C++ values and their JSON text, and supplies the
 * untemplated part of the record reader. Writing goes through formatDouble, which builds on
 * generalNumber, and appendQuoted. Reading starts in parseText; text cells then pass through
 * integerFromText or numberFromText, which call the optional-returning parsers and turn an empty
 * result into a json::Error carrying the path.
 */
#include "engine/values/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine::json {

std::string generalNumber(double v, int digits) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // to_chars is locale-independent: "." whatever the process locale says.
  char buf[64];
  // The general format drops trailing zeros and turns to an exponent once the integer part needs
  // more than `digits` digits: with 15, 1e14 gives "100000000000000" and 1e15 gives "1e+15".
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
  std::string s(buf, r.ptr);
  for (char& c : s)
    if (c == 'e') c = 'E';
  // Negative zero prints as "-0"; dropping the sign here also makes formatDouble give "0.0" for
  // it.
  if (s == "-0") s = "0";
  return s;
}

std::string formatDouble(double v) {
  std::string s = generalNumber(v, 15);
  // The texts for NaN and infinity hold neither "." nor "E", so without the isfinite test they
  // would gain ".0".
  if (std::isfinite(v) && s.find('.') == std::string::npos && s.find('E') == std::string::npos) s += ".0";
  return s;
}

namespace {

// Trims blanks and a leading "+" (but not "+-"); false when nothing is left.
bool prepareNumber(std::string_view& t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  // std::from_chars takes no leading "+", so one is removed here; "+-5" has to be refused on the
  // spot, since the rest would parse as -5.
  if (!t.empty() && t.front() == '+') {
    t.remove_prefix(1);
    if (!t.empty() && t.front() == '-') return false;
  }
  return !t.empty();
}

}  // namespace

std::optional<double> parseDouble(std::string_view t) {
  if (!prepareNumber(t)) return std::nullopt;
  double v = 0;
  // Success needs the whole text consumed: "12abc" stops at "a" and yields nullopt, as does
  // "1e999", which is out of range.
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // from_chars also reads "inf" and "nan": a table cell never means those.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<long long> parseInteger(std::string_view t) {
  if (!prepareNumber(t)) return std::nullopt;
  long long v = 0;
  // A fraction is not truncated: "12.0" stops at the point and gives nullopt, as does a value
  // beyond the range of long long.
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  return v;
}

void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += char(c);
        }
    }
  }
  out += '"';
}

namespace detail {

void fail(const std::string& where, std::string_view what) { throw Error(where + ": " + std::string(what)); }
void fail(const Path& where, std::string_view what) { fail(where.text(), what); }

long long integerFromText(std::string_view text, const Path& where) {
  auto v = parseInteger(text);
  if (!v) fail(where, "text \"" + std::string(text) + "\" is not an integer");
  return *v;
}

double numberFromText(std::string_view text, const Path& where) {
  auto v = parseDouble(text);
  if (!v) fail(where, "text \"" + std::string(text) + "\" is not a number");
  return *v;
}

// Recurses to the root, then each level adds its own step: root "Shop", index 2 and field "Price"
// give "Shop[2].Price". The index is used when neither field nor key is set.
std::string Path::text() const {
  if (root_) return *root_;
  std::string out = parent_->text();
  if (field_)
    out.append(".").append(field_);
  else if (key_)
    out.append(".").append(*key_);
  else
    out.append("[").append(std::to_string(index_)).append("]");
  return out;
}

std::string describe(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::string:
      return "text";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "an integer";
    case nlohmann::json::value_t::number_float:
      return "a real number";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::object:
      return "an object";
    default:
      return "an unsupported value";
  }
}

nlohmann::json parseText(std::string_view text, std::string_view source) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    throw Error(std::string(source) + ": not valid JSON (" + e.what() + ")");
  }
}

}  // namespace detail
}  // namespace engine::json

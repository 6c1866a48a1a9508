// Records mapped to and from JSON by field name, with the game's cell converters and stored form.
//
// A record lists its fields once, in declaration order; the same list drives reading and writing:
//   struct Builder { int Group = 0; std::string Name; double Price = 0;
//                    JSON_FIELDS(Group, Name, Price) };
// Supported field types: bool, 32/64-bit integers, float, double, std::string, std::optional<std::string>
// (absent text, written as null), DateTime, enums (as integers), std::vector<T>, std::map<std::string|int, T>
// and nested records.
//
// Reading: keys by exact name; a missing key or null leaves the field as it is, an unknown key is ignored. Cells
// convert between numbers and text: an integer into text gives its digits, a real up to 15 significant digits;
// text into a number parses with "." whatever the locale. A real into an integer, a bool into a number, text that
// is no number (also "") into a number are errors; every error names the source and the JSON path
// ("Datas/Shop/Shop[2].Price: ..."). Writing: compact, declaration order, doubles (floats widened) by formatDouble,
// a NaN or infinity as null, dates as "MM/dd/yyyy HH:mm:ss".
#pragma once

#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/values/DateTime.h"

namespace engine::json {

// Any failure to read: bad JSON, wrong shape, a cell that does not convert. The text names the source and path.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Double text in the stored form: up to 15 significant digits, "." as decimal point, ".0" appended when the
// text has neither "." nor "E" (1500 -> "1500.0", 1e18 -> "1E+18").
std::string formatDouble(double v);
// General number text without the ".0" suffix (the cell converter for reals into text fields).
std::string generalNumber(double v, int significantDigits = 15);
// Invariant parsing ("." whatever the culture); nullopt when the whole text is not a number.
std::optional<double> parseDouble(std::string_view text);
std::optional<long long> parseInteger(std::string_view text);
void appendQuoted(std::string& out, std::string_view text);

#define JSON_PARENS_ ()
#define JSON_EXPAND_(...) JSON_EXPAND4_(JSON_EXPAND4_(JSON_EXPAND4_(JSON_EXPAND4_(__VA_ARGS__))))
#define JSON_EXPAND4_(...) JSON_EXPAND3_(JSON_EXPAND3_(JSON_EXPAND3_(JSON_EXPAND3_(__VA_ARGS__))))
#define JSON_EXPAND3_(...) JSON_EXPAND2_(JSON_EXPAND2_(JSON_EXPAND2_(JSON_EXPAND2_(__VA_ARGS__))))
#define JSON_EXPAND2_(...) JSON_EXPAND1_(JSON_EXPAND1_(JSON_EXPAND1_(JSON_EXPAND1_(__VA_ARGS__))))
#define JSON_EXPAND1_(...) __VA_ARGS__
#define JSON_FOR_EACH_(macro, ...) __VA_OPT__(JSON_EXPAND_(JSON_FOR_EACH_HELPER_(macro, __VA_ARGS__)))
#define JSON_FOR_EACH_HELPER_(macro, a1, ...) \
  macro(a1) __VA_OPT__(JSON_FOR_EACH_AGAIN_ JSON_PARENS_(macro, __VA_ARGS__))
#define JSON_FOR_EACH_AGAIN_() JSON_FOR_EACH_HELPER_
#define JSON_FIELD_(f) visitor(#f, f);

#define JSON_FIELDS(...)                          \
  template <class JsonVisitor>                    \
  void visitFields(JsonVisitor&& visitor) {       \
    JSON_FOR_EACH_(JSON_FIELD_, __VA_ARGS__)      \
  }                                               \
  template <class JsonVisitor>                    \
  void visitFields(JsonVisitor&& visitor) const { \
    JSON_FOR_EACH_(JSON_FIELD_, __VA_ARGS__)      \
  }

namespace detail {

struct AnyFieldVisitor {
  template <class F>
  void operator()(const char*, F&) const {}
};

template <class T>
concept Record = std::is_class_v<T> && requires(T& t) {
  t.visitFields(AnyFieldVisitor{});
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

// Where a value stands in what is read ("source[3].field"), spelt out only when a read fails. It refers to its
// parent and names, which outlive it.
class Path {
 public:
  Path(const std::string& root) : root_(&root) {}  // NOLINT: a source text is the root path
  Path(const Path& parent, const char* field) : parent_(&parent), field_(field) {}
  Path(const Path& parent, std::size_t index) : parent_(&parent), index_(index) {}
  Path(const Path& parent, const std::string& key) : parent_(&parent), key_(&key) {}
  std::string text() const;

 private:
  const Path* parent_ = nullptr;
  const std::string* root_ = nullptr;
  const char* field_ = nullptr;
  const std::string* key_ = nullptr;
  std::size_t index_ = 0;
};

[[noreturn]] void fail(const std::string& where, std::string_view what);
[[noreturn]] void fail(const Path& where, std::string_view what);
std::string describe(const nlohmann::json& j);

// The steps of reading a number that do not depend on where it is read from, with the same words for each source.
long long integerFromText(std::string_view text, const Path& where);
double numberFromText(std::string_view text, const Path& where);
template <class T>
T narrowInteger(long long v, const Path& where) {
  if (v < (long long)std::numeric_limits<T>::min() || v > (long long)std::numeric_limits<T>::max())
    fail(where, "integer " + std::to_string(v) + " out of range");
  return static_cast<T>(v);
}
template <class T>
T narrowNumber(double v, const Path& where) {
  if (std::fabs(v) > double(std::numeric_limits<T>::max())) fail(where, "number out of range");
  return static_cast<T>(v);
}

template <class T>
void read(const nlohmann::json& j, T& out, const Path& where);

template <class T>
void readRecord(const nlohmann::json& j, T& out, const Path& where) {
  if (!j.is_object()) fail(where, "expected an object, found " + describe(j));
  out.visitFields([&](const char* name, auto& field) {
    auto it = j.find(name);
    if (it == j.end()) return;  // a missing key leaves the default
    read(*it, field, Path(where, name));
  });
}

template <class T>
void read(const nlohmann::json& j, T& out, const Path& where) {
  using nlohmann::json;
  if constexpr (std::is_same_v<T, bool>) {
    if (j.is_null()) return;
    if (!j.is_boolean()) fail(where, "expected true or false, found " + describe(j));
    out = j.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    read(j, raw, where);
    out = static_cast<T>(raw);
  } else if constexpr (std::is_integral_v<T>) {
    if (j.is_null()) return;
    long long v = 0;
    if (j.is_number_integer()) {
      if (j.is_number_unsigned() && j.get<unsigned long long>() > (unsigned long long)LLONG_MAX)
        fail(where, "integer out of range");
      v = j.get<long long>();
    } else if (j.is_string()) {
      v = integerFromText(j.get_ref<const std::string&>(), where);
    } else {
      fail(where, "expected an integer, found " + describe(j));
    }
    out = narrowInteger<T>(v, where);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (j.is_null()) return;
    double v = 0;
    if (j.is_number()) {
      v = j.get<double>();
    } else if (j.is_string()) {
      v = numberFromText(j.get_ref<const std::string&>(), where);
    } else {
      fail(where, "expected a number, found " + describe(j));
    }
    out = narrowNumber<T>(v, where);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (j.is_null())
      out.clear();
    else if (j.is_string())
      out = j.get<std::string>();
    else if (j.is_number_integer())
      out = j.dump();
    else if (j.is_number_float())
      out = generalNumber(j.get<double>());
    else
      fail(where, "expected text, found " + describe(j));
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    if (j.is_null()) {
      out.reset();
    } else {
      std::string s;
      read(j, s, where);
      out = std::move(s);
    }
  } else if constexpr (std::is_same_v<T, DateTime>) {
    if (j.is_null()) return;
    if (!j.is_string()) fail(where, "expected a date text, found " + describe(j));
    auto d = DateTime::parseRecordText(j.get_ref<const std::string&>());
    if (!d) fail(where, "\"" + j.get<std::string>() + "\" is not a date of the form MM/dd/yyyy HH:mm:ss");
    out = *d;
  } else if constexpr (IsVector<T>::value) {
    if (j.is_null()) {
      out.clear();
      return;
    }
    if (!j.is_array()) fail(where, "expected an array, found " + describe(j));
    out.clear();
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      out.emplace_back();
      read(j[i], out.back(), Path(where, i));
    }
  } else if constexpr (IsMap<T>::value) {
    using K = typename T::key_type;
    if (j.is_null()) {
      out.clear();
      return;
    }
    if (!j.is_object()) fail(where, "expected an object, found " + describe(j));
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      const Path sub(where, it.key());
      if constexpr (std::is_same_v<K, std::string>) {
        read(it.value(), out[it.key()], sub);
      } else {
        static_assert(std::is_integral_v<K>, "map keys are text or integers");
        auto k = parseInteger(it.key());
        if (!k) fail(sub, "key is not an integer");
        read(it.value(), out[static_cast<K>(*k)], sub);
      }
    }
  } else if constexpr (Record<T>) {
    if (j.is_null()) return;
    readRecord(j, out, where);
  } else {
    static_assert(sizeof(T) == 0, "type has no JSON mapping");
  }
}

template <class T>
void write(std::string& out, const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    out += v ? "true" : "false";
  } else if constexpr (std::is_enum_v<T>) {
    out += std::to_string(static_cast<long long>(v));
  } else if constexpr (std::is_integral_v<T>) {
    out += std::to_string(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    // JSON has no NaN or infinity; null reads back as the field's default instead of making the text unreadable.
    if (std::isfinite(v))
      out += formatDouble(static_cast<double>(v));
    else
      out += "null";
  } else if constexpr (std::is_same_v<T, std::string>) {
    appendQuoted(out, v);
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    if (v)
      appendQuoted(out, *v);
    else
      out += "null";
  } else if constexpr (std::is_same_v<T, DateTime>) {
    appendQuoted(out, v.toRecordText());
  } else if constexpr (IsVector<T>::value) {
    out += '[';
    bool first = true;
    for (const auto& e : v) {
      if (!first) out += ',';
      first = false;
      write(out, e);
    }
    out += ']';
  } else if constexpr (IsMap<T>::value) {
    out += '{';
    bool first = true;
    for (const auto& [k, e] : v) {
      if (!first) out += ',';
      first = false;
      if constexpr (std::is_same_v<typename T::key_type, std::string>)
        appendQuoted(out, k);
      else
        appendQuoted(out, std::to_string(k));
      out += ':';
      write(out, e);
    }
    out += '}';
  } else if constexpr (Record<T>) {
    out += '{';
    bool first = true;
    v.visitFields([&](const char* name, const auto& field) {
      if (!first) out += ',';
      first = false;
      appendQuoted(out, name);
      out += ':';
      write(out, field);
    });
    out += '}';
  } else {
    static_assert(sizeof(T) == 0, "type has no JSON mapping");
  }
}

nlohmann::json parseText(std::string_view text, std::string_view source);

}  // namespace detail

// Reads `text` into a value of T. Throws json::Error naming `source` and the JSON path.
template <class T>
T parse(std::string_view text, std::string_view source) {
  T out{};
  detail::read(detail::parseText(text, source), out, std::string(source));
  return out;
}

// Reads an already parsed value into a value of T, as parse reads its text.
template <class T>
T read(const nlohmann::json& value, std::string_view source) {
  T out{};
  detail::read(value, out, std::string(source));
  return out;
}

// A configuration table: a JSON array of objects, one row record each, in file order.
template <class T>
std::vector<T> parseTable(std::string_view text, std::string_view source) {
  nlohmann::json j = detail::parseText(text, source);
  std::string where(source);
  if (!j.is_array()) detail::fail(where, "expected an array of objects, found " + detail::describe(j));
  std::vector<T> rows;
  rows.reserve(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    rows.emplace_back();
    detail::readRecord(j[i], rows.back(), detail::Path(where, i));
  }
  return rows;
}

// The compact stored form, fields in declaration order.
template <class T>
std::string write(const T& value) {
  std::string out;
  detail::write(out, value);
  return out;
}

}  // namespace engine::json

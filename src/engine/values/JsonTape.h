// A JSON text parsed into one flat array of nodes, for reading many records without building a tree of values.
// It reads into the types json::read knows, by the same rules and with the same errors as a parsed nlohmann::json.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/values/Json.h"

namespace engine::json {

class Tape {
 public:
  enum class Kind : std::uint8_t { Null, False, True, Integer, Unsigned, Real, String, Array, Object };

  struct Node {
    std::uint64_t kind : 4;
    std::uint64_t copied : 1;  // a string decoded into the tape's own characters, not a view of the text
    std::uint64_t size : 59;   // a string's length; the elements of an array, the members of an object
    union {
      long long integer;
      unsigned long long natural;
      double real;
      std::uint64_t offset;  // a string's first character
      std::uint64_t end;     // a container's first node after its last member
    };
  };

  class Value;

  // Parses `text`, which must outlive the reading: strings without escapes are read from it. Accepts and rejects
  // what nlohmann's parser does; false when the text is not JSON, error() then words why as that parser does.
  bool parse(std::string_view text);
  const std::string& error() const { return error_; }
  // The value the text holds; only after a parse that succeeded.
  Value root() const;

  const Node& node(std::size_t i) const { return nodes_[i]; }
  std::string_view string(std::size_t i) const {
    const Node& n = nodes_[i];
    return {(n.copied ? chars_.data() : text_.data()) + n.offset, std::size_t(n.size)};
  }
  // The node after the value at `i` and everything in it.
  std::size_t next(std::size_t i) const {
    const Node& n = nodes_[i];
    return Kind(n.kind) == Kind::Array || Kind(n.kind) == Kind::Object ? std::size_t(n.end) : i + 1;
  }

 private:
  class Builder;
  class Scanner;
  class Events;

  std::string_view text_;
  std::vector<Node> nodes_;
  std::string chars_;
  std::string error_;
};

// A value in a tape; the tape outlives it.
class Tape::Value {
 public:
  Value(const Tape& tape, std::size_t index) : tape_(&tape), index_(index) {}
  Kind kind() const { return Kind(tape_->node(index_).kind); }
  bool isArray() const { return kind() == Kind::Array; }
  // Elements of an array, members of an object.
  std::size_t size() const { return std::size_t(tape_->node(index_).size); }
  const Tape& tape() const { return *tape_; }
  std::size_t index() const { return index_; }

  // The elements of an array, in order.
  class Elements {
   public:
    class iterator {
     public:
      iterator(const Tape& tape, std::size_t i) : tape_(&tape), i_(i) {}
      Value operator*() const { return {*tape_, i_}; }
      iterator& operator++() {
        i_ = tape_->next(i_);
        return *this;
      }
      bool operator==(const iterator& o) const { return i_ == o.i_; }

     private:
      const Tape* tape_;
      std::size_t i_;
    };
    iterator begin() const { return {*tape_, begin_}; }
    iterator end() const { return {*tape_, end_}; }

   private:
    friend class Value;
    Elements(const Tape& tape, std::size_t begin, std::size_t end) : tape_(&tape), begin_(begin), end_(end) {}
    const Tape* tape_;
    std::size_t begin_, end_;
  };
  Elements elements() const { return {*tape_, index_ + 1, isArray() ? tape_->next(index_) : index_ + 1}; }

  // The value as nlohmann's parser would have made it (a repeated key keeps its last value).
  nlohmann::json toJson() const;

 private:
  const Tape* tape_;
  std::size_t index_;
};

inline Tape::Value Tape::root() const { return {*this, 0}; }

namespace detail {

std::string describe(Tape::Kind kind);

template <class T>
void read(Tape::Value j, T& out, const Path& where);

// The names a record's fields are stored under, in declaration order.
template <class T>
const std::vector<std::string_view>& fieldNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> v;
    const T probe{};
    probe.visitFields([&](const char* name, const auto&) { v.emplace_back(name); });
    return v;
  }();
  return names;
}

template <class T>
void readRecord(Tape::Value j, T& out, const Path& where) {
  using Kind = Tape::Kind;
  if (j.kind() != Kind::Object) fail(where, "expected an object, found " + describe(j.kind()));
  const Tape& tape = j.tape();
  const auto& names = fieldNames<T>();
  // Each field's value node, the last one when a key repeats; members mostly come in declaration order.
  constexpr std::size_t None = SIZE_MAX;
  std::size_t local[32];
  std::vector<std::size_t> heap;
  std::size_t* slots = local;
  if (names.size() > std::size(local)) {
    heap.resize(names.size());
    slots = heap.data();
  }
  std::fill(slots, slots + names.size(), None);
  std::size_t hint = 0;
  const std::size_t end = tape.next(j.index());
  for (std::size_t k = j.index() + 1; k < end; k = tape.next(k + 1)) {
    const std::string_view key = tape.string(k);
    std::size_t f = hint < names.size() && names[hint] == key ? hint : names.size();
    for (std::size_t n = 0; f == names.size() && n < names.size(); ++n)
      if (names[n] == key) f = n;
    if (f == names.size()) continue;  // an unknown key is ignored
    slots[f] = k + 1;
    hint = f + 1;
  }
  std::size_t f = 0;
  out.visitFields([&](const char* name, auto& field) {
    const std::size_t slot = slots[f++];
    if (slot != None) read(Tape::Value(tape, slot), field, Path(where, name));
  });
}

template <class T>
void read(Tape::Value j, T& out, const Path& where) {
  using Kind = Tape::Kind;
  const Tape& tape = j.tape();
  const Tape::Node& n = tape.node(j.index());
  const Kind kind = j.kind();
  if constexpr (std::is_same_v<T, bool>) {
    if (kind == Kind::Null) return;
    if (kind != Kind::True && kind != Kind::False) fail(where, "expected true or false, found " + describe(kind));
    out = kind == Kind::True;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    read(j, raw, where);
    out = static_cast<T>(raw);
  } else if constexpr (std::is_integral_v<T>) {
    if (kind == Kind::Null) return;
    long long v = 0;
    if (kind == Kind::Integer) {
      v = n.integer;
    } else if (kind == Kind::Unsigned) {
      if (n.natural > (unsigned long long)LLONG_MAX) fail(where, "integer out of range");
      v = (long long)n.natural;
    } else if (kind == Kind::String) {
      v = integerFromText(tape.string(j.index()), where);
    } else {
      fail(where, "expected an integer, found " + describe(kind));
    }
    out = narrowInteger<T>(v, where);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (kind == Kind::Null) return;
    double v = 0;
    if (kind == Kind::Real) {
      v = n.real;
    } else if (kind == Kind::Integer) {
      v = double(n.integer);
    } else if (kind == Kind::Unsigned) {
      v = double(n.natural);
    } else if (kind == Kind::String) {
      v = numberFromText(tape.string(j.index()), where);
    } else {
      fail(where, "expected a number, found " + describe(kind));
    }
    out = narrowNumber<T>(v, where);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (kind == Kind::Null)
      out.clear();
    else if (kind == Kind::String)
      out.assign(tape.string(j.index()));
    else if (kind == Kind::Integer)
      out = std::to_string(n.integer);
    else if (kind == Kind::Unsigned)
      out = std::to_string(n.natural);
    else if (kind == Kind::Real)
      out = generalNumber(n.real);
    else
      fail(where, "expected text, found " + describe(kind));
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    if (kind == Kind::Null) {
      out.reset();
    } else {
      std::string s;
      read(j, s, where);
      out = std::move(s);
    }
  } else if constexpr (std::is_same_v<T, DateTime>) {
    if (kind == Kind::Null) return;
    if (kind != Kind::String) fail(where, "expected a date text, found " + describe(kind));
    const std::string_view text = tape.string(j.index());
    auto d = DateTime::parseRecordText(text);
    if (!d) fail(where, "\"" + std::string(text) + "\" is not a date of the form MM/dd/yyyy HH:mm:ss");
    out = *d;
  } else if constexpr (IsVector<T>::value) {
    if (kind == Kind::Null) {
      out.clear();
      return;
    }
    if (kind != Kind::Array) fail(where, "expected an array, found " + describe(kind));
    out.clear();
    out.reserve(j.size());
    std::size_t i = 0;
    for (Tape::Value e : j.elements()) {
      out.emplace_back();
      read(e, out.back(), Path(where, i++));
    }
  } else if constexpr (IsMap<T>::value) {
    using K = typename T::key_type;
    if (kind == Kind::Null) {
      out.clear();
      return;
    }
    if (kind != Kind::Object) fail(where, "expected an object, found " + describe(kind));
    out.clear();
    // In key order, a repeated key with its last value: as a parsed object holds its members.
    std::vector<std::pair<std::string_view, std::size_t>> members;
    members.reserve(j.size());
    const std::size_t end = tape.next(j.index());
    for (std::size_t k = j.index() + 1; k < end; k = tape.next(k + 1)) members.emplace_back(tape.string(k), k + 1);
    std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t m = 0; m < members.size(); ++m) {
      if (m + 1 < members.size() && members[m + 1].first == members[m].first) continue;
      const std::string key(members[m].first);
      const Path sub(where, key);
      const Tape::Value value(tape, members[m].second);
      if constexpr (std::is_same_v<K, std::string>) {
        read(value, out[key], sub);
      } else {
        static_assert(std::is_integral_v<K>, "map keys are text or integers");
        auto k = parseInteger(key);
        if (!k) fail(sub, "key is not an integer");
        read(value, out[static_cast<K>(*k)], sub);
      }
    }
  } else if constexpr (Record<T>) {
    if (kind == Kind::Null) return;
    readRecord(j, out, where);
  } else {
    static_assert(sizeof(T) == 0, "type has no JSON mapping");
  }
}

}  // namespace detail

// Reads a value of a tape into a value of T, as read does a parsed nlohmann::json.
template <class T>
T read(Tape::Value value, std::string_view source) {
  T out{};
  detail::read(value, out, std::string(source));
  return out;
}

}  // namespace engine::json

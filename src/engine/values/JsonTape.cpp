/*
 * Parses JSON text into one flat vector of nodes in text order instead of a tree. Tape::parse runs
 * the Scanner first; when that gives up, the partial result is dropped and nlohmann's SAX parser
 * reads the same text again through Events. Both feed a Builder, so the nodes follow the same
 * layout whichever reader made them. A string node holds an offset and size, and its copied flag
 * tells whether they refer to the source text or to the tape's own decoded characters.
 * Value::toJson goes the other way and rebuilds an nlohmann tree from a range of nodes.
 */
#include "engine/values/JsonTape.h"

#include <charconv>

namespace engine::json {

// Appends nodes in text order; containers get their size and end when they close.
class Tape::Builder {
 public:
  explicit Builder(Tape& tape) : nodes_(tape.nodes_) {}

  void scalar(Kind kind) { value(kind); }
  void integer(long long v) { value(Kind::Integer).integer = v; }
  void natural(unsigned long long v) { value(Kind::Unsigned).natural = v; }
  void real(double v) { value(Kind::Real).real = v; }
  void text(std::size_t offset, std::size_t size, bool copied) { string(value(Kind::String), offset, size, copied); }
  // The object's size goes up here, once per key, so a repeated key is counted again. The key is a
  // node of its own, placed directly before its value: {"a":1} has size 1 but two nodes after the
  // object's.
  void key(std::size_t offset, std::size_t size, bool copied) {
    ++nodes_[open_.back()].size;
    string(append(Kind::String), offset, size, copied);
  }
  void open(Kind kind) {
    value(kind);
    open_.push_back(nodes_.size() - 1);
  }
  // The end is the index one past the last node inside. For {"a":[1,2]} the nodes are object 0,
  // key 1, array 2 and numbers 3 and 4, so both containers end at 5; an empty container ends at
  // its own index plus one.
  void close() {
    nodes_[open_.back()].end = nodes_.size();
    open_.pop_back();
  }
  bool done() const { return open_.empty(); }
  // Needs an open container; the scanner asks done() first.
  bool inObject() const { return Kind(nodes_[open_.back()].kind) == Kind::Object; }

 private:
  // The reference holds only until the next append, which may reallocate the vector, so callers
  // fill the node at once.
  Node& append(Kind kind) {
    Node& n = nodes_.emplace_back();
    n.kind = std::uint64_t(kind);
    return n;
  }
  // A value: an element when an array is open (an object counts its keys).
  Node& value(Kind kind) {
    if (!open_.empty() && Kind(nodes_[open_.back()].kind) == Kind::Array) ++nodes_[open_.back()].size;
    return append(kind);
  }
  static void string(Node& n, std::size_t offset, std::size_t size, bool copied) {
    n.copied = copied;
    n.size = size;
    n.offset = offset;
  }

  std::vector<Node>& nodes_;
  // Stack of the containers still open, innermost last. It keeps indexes because pointers would
  // dangle when nodes_ grows.
  std::vector<std::size_t> open_;
};

// Reads the common form of stored text quickly: it gives up on anything it does not read exactly as nlohmann's
// parser would (a \u escape, a byte order mark, malformed text), and that parser takes over.
class Tape::Scanner {
 public:
  explicit Scanner(Tape& tape)
      : tape_(tape), build_(tape), begin_(tape.text_.data()), p_(begin_), end_(begin_ + tape.text_.size()) {}

  // Works without recursion, so nesting depth costs entries in the builder's stack, not call
  // frames. Each turn of the outer loop starts where a value must begin. A false result may leave
  // half-built nodes behind, which parse clears.
  bool scan() {
    blanks();
    for (;;) {
      if (p_ == end_) return false;
      if (const char c = *p_; c == '{' || c == '[') {
        ++p_;
        build_.open(c == '{' ? Kind::Object : Kind::Array);
        blanks();
        // An empty container has to be caught here, since the paths below demand a first element
        // or member. Once closed, it counts as a finished value and goes on to the loop after it.
        if (p_ != end_ && *p_ == (c == '{' ? '}' : ']')) {
          ++p_;
          build_.close();
        } else if (c == '[') {
          continue;
        } else if (!member()) {
          return false;
        } else {
          continue;
        }
      } else if (!scalar()) {
        return false;
      }
      // After a value: close the containers that end here, then start the next element or member.
      for (;;) {
        blanks();
        // With nothing open the root value is complete, and only blanks may follow; "1 2" fails
        // here.
        if (build_.done()) return p_ == end_;
        if (p_ == end_) return false;
        if (*p_ == ',') {
          ++p_;
          blanks();
          // After a comma another item is required. "{"a":1,}" fails in member(), and "[1,]" fails
          // on the next turn, when "]" is tried as a number.
          if (build_.inObject() && !member()) return false;
          break;
        }
        if (*p_ != (build_.inObject() ? '}' : ']')) return false;
        ++p_;
        build_.close();
      }
    }
  }

 private:
  static bool digit(char c) { return c >= '0' && c <= '9'; }

  void blanks() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  // A key and its colon.
  bool member() {
    if (p_ == end_ || *p_ != '"' || !string(true)) return false;
    blanks();
    if (p_ == end_ || *p_ != ':') return false;
    ++p_;
    // Leaves p_ on the first character of the value, where scan() expects it.
    blanks();
    return true;
  }

  bool scalar() {
    switch (*p_) {
      case '"':
        return string(false);
      case 't':
        return literal("true", Kind::True);
      case 'f':
        return literal("false", Kind::False);
      case 'n':
        return literal("null", Kind::Null);
      default:
        return number();
    }
  }

  bool literal(std::string_view word, Kind kind) {
    // The length is compared first so that the view never reaches past end_. What follows the word
    // is left to scan(), which refuses "truex" at the "x".
    if (std::size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    build_.scalar(kind);
    return true;
  }

  // Integers as nlohmann reads them: negative ones signed, others unsigned, either as a real when out of range.
  bool number() {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || !digit(*p_)) return false;
    // A leading zero stands alone: for "01" the number ends after "0", and scan() then fails on
    // the "1".
    if (*p_ == '0')
      ++p_;
    else
      while (p_ != end_ && digit(*p_)) ++p_;
    bool real = false;
    if (p_ != end_ && *p_ == '.') {
      ++p_;
      if (p_ == end_ || !digit(*p_)) return false;
      while (p_ != end_ && digit(*p_)) ++p_;
      real = true;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !digit(*p_)) return false;
      while (p_ != end_ && digit(*p_)) ++p_;
      real = true;
    }
    // "-5" becomes Integer and "5" Unsigned. When from_chars reports overflow, control drops to
    // the real conversion below: 18446744073709551616, one above the unsigned 64-bit maximum, is
    // stored as a Real.
    if (!real && negative) {
      long long v = 0;
      if (std::from_chars(start, p_, v).ec == std::errc()) {
        build_.integer(v);
        return true;
      }
    } else if (!real) {
      unsigned long long v = 0;
      if (std::from_chars(start, p_, v).ec == std::errc()) {
        build_.natural(v);
        return true;
      }
    }
    // Both round to nearest; an overflow (an error there) or an underflow is left to nlohmann.
    double v = 0;
    const auto r = std::from_chars(start, p_, v);
    if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(v)) return false;
    build_.real(v);
    return true;
  }

  bool string(bool key) {
    // Steps over the opening quote. While no escape turns up, the characters stay in the source
    // text and the node just records where they lie.
    const char* start = ++p_;
    while (p_ != end_) {
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        add(key, std::size_t(start - begin_), std::size_t(p_ - start), false);
        ++p_;
        return true;
      }
      // The node needs one contiguous run of decoded characters, so from the first backslash on
      // the string is built in chars_ instead.
      if (c == '\\') return escaped(key, start);
      if (c < 0x20) return false;
      if (c >= 0x80) {
        if (!utf8()) return false;
      } else {
        ++p_;
      }
    }
    return false;
  }

  // The rest of a string that holds an escape, decoded into the tape's characters.
  bool escaped(bool key, const char* start) {
    std::string& chars = tape_.chars_;
    const std::size_t offset = chars.size();
    // Brings over what was already scanned before the backslash. For ab\ncd, chars_ gains "ab", a
    // line feed and "cd", and the node gets size 5.
    chars.append(start, p_);
    while (p_ != end_) {
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        add(key, offset, chars.size() - offset, true);
        ++p_;
        return true;
      }
      if (c == '\\') {
        if (++p_ == end_) return false;
        switch (*p_) {
          case '"':
          case '\\':
          case '/':
            chars += *p_;
            break;
          case 'b':
            chars += '\b';
            break;
          case 'f':
            chars += '\f';
            break;
          case 'n':
            chars += '\n';
            break;
          case 'r':
            chars += '\r';
            break;
          case 't':
            chars += '\t';
            break;
          default:
            return false;
        }
        ++p_;
      } else if (c < 0x20) {
        return false;
      } else if (c >= 0x80) {
        const char* from = p_;
        if (!utf8()) return false;
        chars.append(from, p_);
      } else {
        chars += char(c);
        ++p_;
      }
    }
    return false;
  }

  // One well-formed UTF-8 sequence, by the ranges nlohmann checks.
  bool utf8() {
    const auto lead = static_cast<unsigned char>(*p_);
    int follow = 0;
    // These bounds apply to the second byte; later ones use the plain 0x80 to 0xBF. The narrower
    // cases shut out overlong forms (after 0xE0 and 0xF0), surrogates (after 0xED) and code points
    // above U+10FFFF (after 0xF4).
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      follow = 1;
    } else if (lead == 0xE0) {
      follow = 2;
      low = 0xA0;
    } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
      follow = 2;
    } else if (lead == 0xED) {
      follow = 2;
      high = 0x9F;
    } else if (lead == 0xF0) {
      follow = 3;
      low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
      follow = 3;
    } else if (lead == 0xF4) {
      follow = 3;
      high = 0x8F;
    } else {
      return false;
    }
    // The sequence takes follow + 1 bytes. With 0xE2 0x82 at the end of the text, two bytes remain
    // and follow is 2, so it is refused before p_[2] is read.
    if (end_ - p_ <= follow) return false;
    for (int k = 1; k <= follow; ++k) {
      const auto b = static_cast<unsigned char>(p_[k]);
      if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return false;
    }
    p_ += follow + 1;
    return true;
  }

  void add(bool key, std::size_t offset, std::size_t size, bool copied) {
    if (key)
      build_.key(offset, size, copied);
    else
      build_.text(offset, size, copied);
  }

  Tape& tape_;
  Builder build_;
  // The constructor initialises p_ and end_ from begin_, so begin_ must stay declared before them.
  // String offsets in the source text are counted from it.
  const char* const begin_;
  const char* p_;
  const char* const end_;
};

// nlohmann's parser events, for the text the scanner leaves.
class Tape::Events {
 public:
  // Each handler returns true to let the parser go on and false to stop it.
  explicit Events(Tape& tape) : tape_(tape), build_(tape) {}

  bool null() {
    build_.scalar(Kind::Null);
    return true;
  }
  bool boolean(bool v) {
    build_.scalar(v ? Kind::True : Kind::False);
    return true;
  }
  bool number_integer(std::int64_t v) {
    build_.integer(v);
    return true;
  }
  bool number_unsigned(std::uint64_t v) {
    build_.natural(v);
    return true;
  }
  bool number_float(double v, const std::string&) {
    build_.real(v);
    return true;
  }
  // The parser hands over an already decoded string, so it is always copied into chars_ and marked
  // as such, even when it held no escape.
  bool string(std::string& s) {
    build_.text(copy(s), s.size(), true);
    return true;
  }
  bool binary(nlohmann::json::binary_t&) { return false; }  // JSON text has none
  // The size argument is ignored, because the builder counts members itself as keys arrive.
  bool start_object(std::size_t) {
    build_.open(Kind::Object);
    return true;
  }
  bool key(std::string& s) {
    build_.key(copy(s), s.size(), true);
    return true;
  }
  bool end_object() {
    build_.close();
    return true;
  }
  bool start_array(std::size_t) {
    build_.open(Kind::Array);
    return true;
  }
  bool end_array() {
    build_.close();
    return true;
  }
  // Keeps the parser's message in the tape; returning false makes sax_parse fail, and with it
  // Tape::parse.
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) {
    tape_.error_ = e.what();
    return false;
  }

 private:
  std::size_t copy(const std::string& s) {
    const std::size_t offset = tape_.chars_.size();
    tape_.chars_ += s;
    return offset;
  }

  Tape& tape_;
  Builder build_;
};

bool Tape::parse(std::string_view text) {
  // Must be set before the Scanner is constructed, as its constructor takes its pointers from
  // text_.
  text_ = text;
  nodes_.clear();
  chars_.clear();
  error_.clear();
  if (Scanner(*this).scan()) return true;
  // The scanner may have stopped midway; without this, Events would append a second copy after the
  // leftover nodes and characters.
  nodes_.clear();
  chars_.clear();
  Events events(*this);
  if (nlohmann::json::sax_parse(text, &events)) return true;
  // A failed parse leaves no nodes, while error_ keeps the reason.
  nodes_.clear();
  return false;
}

nlohmann::json Tape::Value::toJson() const {
  // Without recursion: a damaged value may nest deeper than the stack would allow.
  nlohmann::json root;
  // A container being filled and the node index at which it ends. The pointer stays valid because
  // its parent gains no further child until this entry is popped.
  struct Open {
    nlohmann::json* value;
    std::size_t end;
  };
  std::vector<Open> open;
  // Limits the walk to this value's own nodes, so a value inside a larger tape converts alone.
  const std::size_t last = tape_->next(index_);
  for (std::size_t i = index_; i < last;) {
    nlohmann::json* slot = &root;
    if (!open.empty()) {
      // In an object the node at i is the key, and i moves past it to the value. A repeated key
      // returns the same slot, so the last value wins.
      nlohmann::json& parent = *open.back().value;
      if (parent.is_object())
        slot = &parent[std::string(tape_->string(i++))];
      else
        slot = &parent.emplace_back();
    }
    const Node& n = tape_->node(i);
    switch (Kind(n.kind)) {
      case Kind::Null:
        *slot = nullptr;
        break;
      case Kind::False:
      case Kind::True:
        *slot = Kind(n.kind) == Kind::True;
        break;
      case Kind::Integer:
        *slot = std::int64_t(n.integer);
        break;
      case Kind::Unsigned:
        *slot = std::uint64_t(n.natural);
        break;
      case Kind::Real:
        *slot = n.real;
        break;
      case Kind::String:
        *slot = std::string(tape_->string(i));
        break;
      case Kind::Array:
        *slot = nlohmann::json::array();
        // Pushed after the slot has become an empty container, since the next turn asks the parent
        // whether it is an object.
        open.push_back({slot, std::size_t(n.end)});
        break;
      case Kind::Object:
        *slot = nlohmann::json::object();
        open.push_back({slot, std::size_t(n.end)});
        break;
    }
    // Several containers can end at one index: in [[1]] both end at 3, so both are popped once i
    // reaches 3. An empty one is popped right after it was pushed.
    ++i;
    while (!open.empty() && open.back().end == i) open.pop_back();
  }
  return root;
}

namespace detail {

// Uses the same words as the describe for nlohmann values, so a wrong type reads alike from either
// source.
std::string describe(Tape::Kind kind) {
  switch (kind) {
    case Tape::Kind::Null:
      return "null";
    case Tape::Kind::False:
    case Tape::Kind::True:
      return "a boolean";
    case Tape::Kind::String:
      return "text";
    case Tape::Kind::Integer:
    case Tape::Kind::Unsigned:
      return "an integer";
    case Tape::Kind::Real:
      return "a real number";
    case Tape::Kind::Array:
      return "an array";
    case Tape::Kind::Object:
      return "an object";
  }
  return "an unsupported value";
}

}  // namespace detail
}  // namespace engine::json

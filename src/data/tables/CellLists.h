// List cells of the configuration tables: ";" between entries, "," inside an entry, "." as decimal point.
// Parsing is strict: an empty entry or a text that is no number raises DataError naming the table and row.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Table content that breaks a rule the code relies on (a list too short, a zero divisor, a bad cell).
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a cell comes from, for error texts: table file, row key and column, e.g. {"Builder", 5, "LvUPCost"}.
struct CellSource {
  std::string_view table;
  long long row = 0;
  std::string_view column;
  std::string describe() const;
};

[[noreturn]] void ThrowDataError(const CellSource& where, std::string_view what);

namespace CellLists {

// "a;b;c" -> {"a","b","c"}; "" -> {""} (one empty entry, which the number parsers reject).
std::vector<std::string_view> Split(std::string_view cell, char sep = ';');

double ParseDouble(std::string_view text, const CellSource& where);
int ParseInt(std::string_view text, const CellSource& where);

std::vector<double> Doubles(std::string_view cell, const CellSource& where);
std::vector<int> Ints(std::string_view cell, const CellSource& where);
// "a,b;c,d" -> {{a,b},{c,d}}; every entry must have exactly `width` parts.
std::vector<std::vector<double>> DoubleTuples(std::string_view cell, std::size_t width, const CellSource& where);
std::vector<std::vector<int>> IntTuples(std::string_view cell, std::size_t width, const CellSource& where);

// Entry i of a list, or DataError when the list is too short.
template <class T>
const T& At(const std::vector<T>& list, long long i, const CellSource& where) {
  if (i < 0 || i >= (long long)list.size())
    ThrowDataError(where, "entry " + std::to_string(i) + " asked of a list of " + std::to_string(list.size()));
  return list[std::size_t(i)];
}

}  // namespace CellLists

// Group ids are rendered as text and parsed as 32-bit integers, so 3, 3.0 and "3" name the same row.
int GroupId(int id);
int GroupId(double id);
int GroupId(std::string_view id);  // throws std::invalid_argument (a format failure) for a text that is no number

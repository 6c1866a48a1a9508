/*
 * Turns the text of table cells into numbers and lists, and raises an error naming the cell when a
 * piece does not parse. Split cuts the text, ParseDouble and ParseInt convert single pieces, and
 * the list and tuple readers combine them, handing the same CellSource down so that an error deep
 * in a tuple still names its origin. The GroupId overloads take no CellSource, so a bad text
 * raises std::invalid_argument instead.
 */
#include "data/tables/CellLists.h"

#include <cmath>
#include <limits>

#include "engine/values/Json.h"

std::string CellSource::describe() const {
  std::string s(table);
  s += " row " + std::to_string(row);
  if (!column.empty()) s += " column " + std::string(column);
  return s;
}

void ThrowDataError(const CellSource& where, std::string_view what) {
  throw DataError(where.describe() + ": " + std::string(what));
}

namespace CellLists {

// The pieces are views into the cell, so its text must outlive them. Empty pieces are kept: "1;;3"
// gives three entries and "1;" gives two, the last one empty.
std::vector<std::string_view> Split(std::string_view cell, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    std::size_t at = cell.find(sep, start);
    if (at == std::string_view::npos) {
      out.push_back(cell.substr(start));
      return out;
    }
    out.push_back(cell.substr(start, at - start));
    start = at + 1;
  }
}

double ParseDouble(std::string_view text, const CellSource& where) {
  auto v = engine::json::parseDouble(text);
  if (!v) ThrowDataError(where, "\"" + std::string(text) + "\" is not a number");
  return *v;
}

int ParseInt(std::string_view text, const CellSource& where) {
  auto v = engine::json::parseInteger(text);
  // The range test comes before the narrowing cast, so "2147483648" is an error and not a wrapped
  // negative number.
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
    ThrowDataError(where, "\"" + std::string(text) + "\" is not a 32-bit integer");
  return int(*v);
}

std::vector<double> Doubles(std::string_view cell, const CellSource& where) {
  std::vector<double> out;
  for (auto e : Split(cell)) out.push_back(ParseDouble(e, where));
  return out;
}

std::vector<int> Ints(std::string_view cell, const CellSource& where) {
  std::vector<int> out;
  for (auto e : Split(cell)) out.push_back(ParseInt(e, where));
  return out;
}

// Two cuts: "1,2;3,4" with width 2 splits at ";" into "1,2" and "3,4", then each of these at ",".
// "1,2;3" fails on its second entry, and no partial list is returned.
std::vector<std::vector<double>> DoubleTuples(std::string_view cell, std::size_t width, const CellSource& where) {
  std::vector<std::vector<double>> out;
  for (auto e : Split(cell)) {
    auto parts = Split(e, ',');
    if (parts.size() != width)
      ThrowDataError(where, "entry \"" + std::string(e) + "\" needs " + std::to_string(width) + " parts");
    std::vector<double> t;
    for (auto p : parts) t.push_back(ParseDouble(p, where));
    out.push_back(std::move(t));
  }
  return out;
}

std::vector<std::vector<int>> IntTuples(std::string_view cell, std::size_t width, const CellSource& where) {
  std::vector<std::vector<int>> out;
  for (auto e : Split(cell)) {
    auto parts = Split(e, ',');
    if (parts.size() != width)
      ThrowDataError(where, "entry \"" + std::string(e) + "\" needs " + std::to_string(width) + " parts");
    std::vector<int> t;
    for (auto p : parts) t.push_back(ParseInt(p, where));
    out.push_back(std::move(t));
  }
  return out;
}

}  // namespace CellLists

int GroupId(int id) { return id; }

int GroupId(double id) {
  // Rendered as text first: 3.0 reads as "3"; 3.5 is not an integer text.
  return GroupId(std::string_view(engine::json::generalNumber(id)));
}

int GroupId(std::string_view id) {
  auto v = engine::json::parseInteger(id);
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
    throw std::invalid_argument("Input string was not in a correct format: \"" + std::string(id) + "\"");
  return int(*v);
}

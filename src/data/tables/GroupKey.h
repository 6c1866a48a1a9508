// The key that table lookups take: a group id given as an integer, a real or a text names the same row
// (3, 3.0 and "3"); a text that is no number raises a format failure (std::invalid_argument).
#pragma once

#include <string>
#include <string_view>

#include "data/tables/CellLists.h"

struct GroupKey {
  int value = 0;

  GroupKey(int id) : value(GroupId(id)) {}
  GroupKey(double id) : value(GroupId(id)) {}
  GroupKey(std::string_view id) : value(GroupId(id)) {}
  GroupKey(const char* id) : value(GroupId(std::string_view(id))) {}
  GroupKey(const std::string& id) : value(GroupId(std::string_view(id))) {}

  operator int() const { return value; }
};

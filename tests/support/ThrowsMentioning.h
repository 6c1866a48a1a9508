// A matcher for a call that must fail with an error of type E whose message contains a text:
//   EXPECT_THAT([&] { table.GetRunesAttrAdd(3, 4); }, ThrowsMentioning<DataError>("Runes row 3 column AttrAdd"));
// For a message that must match whole, gmock's ThrowsMessage<E>("...") serves as it is.
#pragma once

#include <string>
#include <utility>

#include <gmock/gmock.h>

template <class E>
auto ThrowsMentioning(std::string text) {
  return ::testing::ThrowsMessage<E>(::testing::HasSubstr(std::move(text)));
}

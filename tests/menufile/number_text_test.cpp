/*
 * Checks the two routines that write numbers into a caller's buffer against slower string
 * functions that serve as reference.
 */
#include "menufile/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "strtools/trim_format.h"

using namespace MenuFile;

namespace {

std::string Decimal(int32_t Value) {
  char buffer[kMaxDecimalLength];
  // The string's extent comes from what PutDecimal returns, so the buffer needs no closing NUL.
  return std::string(buffer, PutDecimal(buffer, Value));
}

std::string TwoDigits(int32_t Value) {
  char buffer[kMaxDecimalLength];
  return std::string(buffer, PutTwoDigitField(buffer, Value));
}

}  // namespace

TEST(NumberText, DecimalIsPlain) {
  // The values lie around changes in digit count, and INT32_MIN has no positive counterpart in
  // int32_t.
  for (const int32_t value :
       {0,      7,       9,        10,        99,        100, 101, 999,  1000,   9999,     10000,
        123456, 1000000, 99999999, 100000000, INT32_MAX, -1,  -10, -100, -12345, INT32_MIN}) {
    EXPECT_EQ(Decimal(value), std::to_string(value));
  }
}

TEST(NumberText, TwoDigitFieldIsTheNumericSuffixFormatter) {
  for (const int32_t value :
       {0, 1, 9, 10, 42, 99, 100, 123, 1000000, INT32_MAX, -1, -99, INT32_MIN}) {
    EXPECT_EQ(TwoDigits(value), StrTools::IncNumSuffix("00", value)) << value;
  }
}

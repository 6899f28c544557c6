/*
 * Checks number formatting with leading zeros, a lenient integer reading that skips what it cannot
 * use, and the raising of a number at the end of a text.
 */
#include "strtools/trim_format.h"

#include <gtest/gtest.h>

using namespace StrTools;

TEST(IntToZeroStr, Cases) {
  EXPECT_EQ(IntToZeroStr(7, 3), "007");
  EXPECT_EQ(IntToZeroStr(0, 0), "0");
  EXPECT_EQ(IntToZeroStr(-5, 2), "00");
  EXPECT_EQ(IntToZeroStr(-5, 0), "");
  EXPECT_EQ(IntToZeroStr(123, 2), "123");
  EXPECT_EQ(IntToZeroStr(INT32_MAX, 0), "2147483647");
}

// A minus counts only while the running value is 0: "0-5" gives -5, but "12-3" gives 123. Overflow
// wraps: 99999999999 less 23 times 2^32 is 1215752191.
TEST(LooseStrToInt, Cases) {
  struct Case {
    const char* text;
    int32_t expected;
  } cases[] = {
      {"-12", -12},
      {"12-3", 123},
      {"+7x9", 7},
      {"", 0},
      {"0-5", -5},
      {"5-5", 55},
      {"abc", 0},
      {"--3", -3},
      // 32-bit wrap-around, as the running value is never checked.
      {"4294967297", 1},
      {"2147483648", INT32_MIN},
      {"-2147483648", INT32_MIN},
      {"99999999999", 1215752191},
  };
  for (const Case& c : cases) EXPECT_EQ(LooseStrToInt(c.text), c.expected) << c.text;
}

// The digits keep their width and grow when needed: "00" plus 5 is "05", plus 123 is "123". A sum
// below zero shows as zeros.
TEST(IncNumSuffix, Cases) {
  struct Case {
    const char* text;
    int32_t delta;
    const char* expected;
  } cases[] = {
      {"00", 5, "05"},
      {"00", 12, "12"},
      {"00", 123, "123"},
      {"00", -1, "00"},
      {"00", 0, "00"},
      {"Item9", 1, "Item10"},
      {"Item09", 1, "Item10"},
      {"Item", 1, "Item1"},
      {"", 3, "3"},
      {"a001", 1, "a002"},
      {"00", INT32_MAX, "2147483647"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IncNumSuffix(c.text, c.delta), c.expected) << c.text << " + " << c.delta;
  }
}

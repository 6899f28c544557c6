/*
 * Checks the strict reading of a 32-bit integer from text, decimal or hexadecimal, through both
 * its forms. The throwing form is checked for its value and its exact message, the other for
 * returning false and leaving its result alone. A long refused text is quoted only in part.
 */
#include "strtools/strict_int.h"

#include <gtest/gtest.h>

using namespace StrTools;

// The sign counts before the range is checked: "-0x80000000" is INT32_MIN, while "0x80000000"
// without the sign is refused below.
TEST(StrToInt, Accepts) {
  struct Case {
    const char* text;
    int32_t expected;
  } cases[] = {
      {"0", 0},
      {"12", 12},
      {"  -7", -7},
      {"+5", 5},
      {"$1F", 31},
      {"x1f", 31},
      {"X10", 16},
      {"0x10", 16},
      {"0X7fffffff", INT32_MAX},
      {"$7FFFFFFF", INT32_MAX},
      {"-$1", -1},
      {"-0x80000000", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"007", 7},
      {"-0", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(StrToInt(c.text), c.expected) << c.text;
}

TEST(StrToInt, RefusesWithTheUsersMessage) {
  const char* bad[] = {"",    " ",   "q",   "abc",        "12 ",         "1 2",        "-",
                       "+",   "$",   "0x",  "2147483648", "-2147483649", "0x80000000", "$100000000",
                       "1.5", "--1", "\t1", "1e3",        "0x-1",        "$ 1"};
  for (const char* text : bad) {
    // 99 is the value of none of the texts, so any write on refusal shows.
    int32_t value = 99;
    EXPECT_FALSE(TryStrToInt(text, value)) << text;
    EXPECT_EQ(value, 99) << text;
    try {
      StrToInt(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' is not a valid integer value");
    }
  }
}

// The limit is 64 bytes: 65 are cut and given dots, while exactly 64 are quoted whole.
TEST(StrToInt, QuotesOnlyTheStartOfALongText) {
  const std::string sixtyFour(64, '7');
  const std::string huge = "x" + std::string(100000, '9');
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {sixtyFour + "q", "'" + sixtyFour + "...' is not a valid integer value"},
      {huge, "'" + huge.substr(0, 64) + "...' is not a valid integer value"},
      {"q" + sixtyFour.substr(1), "'q" + sixtyFour.substr(1) + "' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    try {
      StrToInt(c.text);
      ADD_FAILURE() << "accepted " << c.text.substr(0, 80);
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

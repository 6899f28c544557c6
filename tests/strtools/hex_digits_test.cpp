/*
 * Checks hex digits in both directions: a character read as its value, and a byte written as text.
 */
#include "strtools/hex_digits.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

using namespace StrTools;

TEST(HexDigits, ReadInEitherCase) {
  const std::string digits = "0123456789abcdef";
  for (int value = 0; value < 16; ++value) {
    EXPECT_EQ(HexDigitValue(digits[static_cast<size_t>(value)]), value);
    EXPECT_EQ(HexDigitValue(static_cast<char>(std::toupper(digits[static_cast<size_t>(value)]))),
              value);
  }
  // Most of these sit right beside a valid range: '/' and ':' around the digits, '@' and 'G'
  // around the capitals.
  for (const char other : {'g', 'G', 'x', ' ', '/', ':', '@', '`', '\0', '\xff'}) {
    EXPECT_EQ(HexDigitValue(other), -1) << static_cast<int>(other);
  }
}

TEST(HexDigits, ByteWrittenWithTwoCapitalDigits) {
  EXPECT_EQ(HexByte(0x00), "0x00");
  EXPECT_EQ(HexByte(0x0A), "0x0A");
  EXPECT_EQ(HexByte(0xE9), "0xE9");
  EXPECT_EQ(HexByte(0xFF), "0xFF");
  // Text already in the string stays in front.
  std::string out = "byte ";
  AppendHexByte(out, 0x7F);
  EXPECT_EQ(out, "byte 0x7F");
}

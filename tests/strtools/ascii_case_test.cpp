/*
 * Checks that the case routines change and equate only the 26 ASCII letters, and leave bytes above
 * 127 alone.
 */
#include "strtools/ascii_case.h"

#include <gtest/gtest.h>

#include <string>

using namespace StrTools;

TEST(AsciiCase, OnlyTheLettersAToZHaveCapitals) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const char expected = b >= 'a' && b <= 'z' ? static_cast<char>(b - 32) : c;
    EXPECT_EQ(ToUpperAscii(c), expected) << b;
  }
  EXPECT_EQ(ToUpperAscii(std::string("mn_\xe9t\xc9 9z")), "MN_\xe9T\xc9 9Z");
}

// The refused pairs "[" and "{", "@" and "`", and \xe9 and \xc9 each differ by 32, as letters do,
// so masking that bit alone would fail.
TEST(AsciiCase, EqualIgnoringCaseComparesLettersOnlyWithoutRegardToCase) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"flash", "FLASH", true}, {"Flash", "fLASH", true}, {"", "", true},
      {"c", "C ", false},       {"\xe9", "\xc9", false},  {"a_1", "A_1", true},
      {"a", "b", false},        {"[", "{", false},        {"@", "`", false},
  };
  for (const auto& c : cases) EXPECT_EQ(EqualIgnoringCase(c.a, c.b), c.equal) << c.a << "|" << c.b;
}

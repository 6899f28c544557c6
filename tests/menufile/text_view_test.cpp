// The reader's view-based extraction gives exactly what the StrTools routines give.

#include "menufile/text_view.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "strtools/text_search.h"
#include "strtools/trim_format.h"

using namespace MenuFile;

// The expected values are written out here, so a slip shared by TextView and StrTools still shows.
TEST(TextView, AgreesWithStrToolsOnTheSpecimenCases) {
  EXPECT_EQ(TextView::BetweenNth(" ST:2, PD:00, ID:01", ":", ",", 2), "00");
  EXPECT_EQ(TextView::BetweenNth(" ST:2, PD:00, ID:01", ":", ",", 1), "2");
  // Without the opening delimiter the whole text comes back, not an empty one.
  EXPECT_EQ(TextView::BetweenNth("abc", "[", "]", 1), "abc");
  // Only two "[" exist, so asking for the fifth falls back to the last; no "]" follows it, and the
  // result runs to the end.
  EXPECT_EQ(TextView::BetweenNth("a[b]c[d", "[", "]", 5), "d");
  EXPECT_EQ(TextView::BetweenNth("/*menu  ST:1*/ x", "/*MENU ", "*/", 1), " ST:1");
  EXPECT_EQ(TextView::BeforeFirst(":", "CPL:16"), "CPL");
  EXPECT_EQ(TextView::AfterFirst(":", "CPL:16"), "16");
  EXPECT_EQ(TextView::AfterFirst(":", "CPL"), "CPL");
  EXPECT_EQ(TextView::TrimBlanks("   "), "");
  EXPECT_EQ(TextView::TrimTrailingBlanks("  Sub  "), "  Sub");
}

TEST(TextView, AgreesWithStrToolsOnRandomTexts) {
  // Texts made of whole delimiters (in either case) and their single bytes, so that
  // partial, repeated, adjacent and overlapping delimiters all occur.
  const std::string alphabet = "/*MmEeNnUu :,\"DdFfOoPpTtIi x1";
  const std::string delimiters[] = {"/*MENU", "/*MENU ", "*/", "/*DEF", "/*OPTION ", ":",
                                    ",",      "\"",      "**", "nn",    "a"};
  std::mt19937 random(2024);
  // Gives 0 to n - 1; n must be at least 1, since n - 1 would wrap around for 0.
  auto below = [&random](size_t n) {
    return std::uniform_int_distribution<size_t>(0, n - 1)(random);
  };
  for (int round = 0; round < 20000; ++round) {
    std::string s;
    for (size_t pieces = below(12); pieces > 0; --pieces) {
      if (below(3) == 0) {
        std::string piece = delimiters[below(std::size(delimiters))];
        for (char& c : piece) {
          // Only the copy put into the text changes case, so a match often depends on ignoring
          // letter case.
          if (below(2) == 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        s += piece;
      } else {
        s += alphabet[below(alphabet.size())];
      }
    }
    const std::string& a = delimiters[below(std::size(delimiters))];
    const std::string& b = delimiters[below(std::size(delimiters))];
    const int n = static_cast<int>(below(3)) + 1;
    ASSERT_EQ(TextView::BetweenNth(s, a, b, n), StrTools::BetweenNth(s, a, b, n))
        << "'" << s << "' '" << a << "' '" << b << "' " << n;
    // NthPos counts from 1, so a result below 1 means the delimiter is absent.
    ASSERT_EQ(TextView::Contains(s, a), StrTools::NthPos(a, s, 1) >= 1) << s << " " << a;
    // BetweenNth answers a missing opening delimiter with the whole text, so the expected value
    // has to put "" in its place.
    ASSERT_EQ(TextView::BetweenFirstOrEmpty(s, a, b),
              StrTools::NthPos(a, s, 1) < 1 ? "" : StrTools::BetweenNth(s, a, b, 1))
        << s << " " << a << " " << b;
    ASSERT_EQ(TextView::BeforeFirst(a, s), StrTools::BeforeNth(a, s, 1)) << s << " " << a;
    ASSERT_EQ(TextView::AfterFirst(a, s), StrTools::AfterNth(a, s, 1)) << s << " " << a;
    ASSERT_EQ(TextView::TrimBlanks(s), StrTools::TrimSpaces(s, 0)) << s;
    // Mode 2 must keep leading blanks, as "  Sub" does above.
    ASSERT_EQ(TextView::TrimTrailingBlanks(s), StrTools::TrimSpaces(s, 2)) << s;
  }
}

/*
 * Checks the reference text routines against small inputs with results worked out by hand, so that
 * they can serve as a yardstick for other code. ScanSkip is not called directly here; it is
 * exercised through PosFrom, NthPos, CountOf and the extraction routines. The tests share no state
 * and can run in any order.
 */
#include "tests/support/text_reference.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace TextReference;

TEST(UpperMap, FoldsOnlyAsciiLetters) {
  // The counter is an int because an unsigned char would wrap at 255 and the loop would never end.
  for (int b = 0; b < 256; ++b) {
    const int expected = (b >= 'a' && b <= 'z') ? b - 32 : b;
    EXPECT_EQ(UpperMap[b], expected) << b;
  }
}

TEST(SkipTable, DistancesFromLastPlace) {
  const TSkipTable t = MakeSkipTable("abcab", 5, false);
  EXPECT_EQ(t['a'], 1);  // last 'a' before the final byte is at k = 3
  EXPECT_EQ(t['b'], 3);  // the final 'b' is excluded; the earlier one is at k = 1
  EXPECT_EQ(t['c'], 2);
  // A byte missing from the pattern gets the full pattern length.
  EXPECT_EQ(t['z'], 5);
  EXPECT_EQ(t['A'], 5);  // case-sensitive table
  // A folded table is filled under upper-case keys only, so the entry for the pattern's 'a' is
  // found at 'A'.
  const TSkipTable folded = MakeSkipTable("ab", 2, true);
  EXPECT_EQ(folded['A'], 1);
  EXPECT_EQ(MakeSkipTable("x", 1, false)['x'], 0);
  EXPECT_THROW(MakeSkipTable("", 0, false), std::invalid_argument);
}

TEST(PosFrom, Cases) {
  // Start 3 skips the match at 2, and the result still counts from the start of the text, not from
  // Start.
  EXPECT_EQ(PosFrom("abcabc", "bc", 3, true), 5);
  EXPECT_EQ(PosFrom("abcabc", "bc", 1, true), 2);
  EXPECT_EQ(PosFrom("abc", "abcd", 1, true), 0);
  EXPECT_EQ(PosFrom("abc", "abcd", 1, false), 0);
  // Start lies one past the end, which is "not found" rather than an error.
  EXPECT_EQ(PosFrom("abc", "c", 4, true), 0);
  EXPECT_EQ(PosFrom("abc", "c", 4, false), 0);
  EXPECT_EQ(PosFrom("abc", "", 1, false), 0);
  EXPECT_EQ(PosFrom("xABx", "ab", 1, false), 0);
  EXPECT_EQ(PosFrom("xABx", "ab", 1, true), 2);
  // A mismatch that is not at the window's end still shifts by the window's last byte.
  EXPECT_EQ(PosFrom("aXbaab", "aab", 1, false), 4);
}

TEST(NthPosAndCountOf, NonOverlappingAndCaseFree) {
  EXPECT_EQ(NthPos("ab", "xxABxxab", 1), 3);
  EXPECT_EQ(NthPos("ab", "xxABxxab", 2), 7);
  // The search resumes after the whole match, so the second "aa" starts at 3, not at 2.
  EXPECT_EQ(NthPos("aa", "aaaa", 2), 3);
  EXPECT_EQ(NthPos(":", "a:b:c", 2), 4);
  EXPECT_EQ(NthPos("a", "", 1), 0);
  EXPECT_EQ(NthPos("", "abc", 1), 0);
  EXPECT_EQ(NthPos("z", "abc", 1), 0);
  // Fewer than asked: 0 when a later scan finds nothing, the last one when the text runs out.
  EXPECT_EQ(NthPos(":", "a:b", 3), 0);
  // After the match at 2 no byte is left, so the loop ends and keeps that position. In "a:b" the
  // 'b' is still long enough to scan, and that scan fails.
  EXPECT_EQ(NthPos(":", "a:", 3), 2);
  // Matches start at offsets 0 and 2; the single 'a' left over is shorter than the pattern.
  EXPECT_EQ(CountOf("aa", "aaaaa", true), 2);
  EXPECT_EQ(CountOf("", "abc", true), 0);
  EXPECT_EQ(CountOf("", "abc", false), 0);
  EXPECT_EQ(CountOf("a", "", true), 0);
  EXPECT_EQ(CountOf("Ab", "abAB", false), 0);
  EXPECT_EQ(CountOf("Ab", "abAB", true), 2);
  EXPECT_EQ(CountOf("\xE9", "\xC9\xE9", true), 1);  // bytes above 0x7F are not folded
}

TEST(BeforeAfterNth, Cases) {
  EXPECT_EQ(BeforeNth(":", "CPL:16", 1), "CPL");
  EXPECT_EQ(AfterNth(":", "CPL:16", 1), "16");
  EXPECT_EQ(BeforeNth(":", "CPL16", 1), "CPL16");
  EXPECT_EQ(AfterNth(":", "CPL16", 1), "CPL16");
  EXPECT_EQ(AfterNth("::", "a::b::c", 2), "c");
  EXPECT_EQ(BeforeNth("::", "a::b::c", 2), "a::b");
  // The separator ends the text, so 4 - 4 - 1 + 1 = 0 characters are asked of StrRight.
  EXPECT_EQ(AfterNth(":", "abc:", 1), "");
}

TEST(BetweenNth, Cases) {
  struct Case {
    const char* text;
    const char* a;
    const char* b;
    int n;
    const char* expected;
  } cases[] = {
      {" ST:2, PD:00, ID:01", ":", ",", 2, "00"},
      {" ST:2, PD:00, ID:01", ":", ",", 1, "2"},
      {"abc", "[", "]", 1, "abc"},
      {"a[b]c[d", "[", "]", 5, "d"},
      {"/*menu  ST:1*/ x", "/*MENU ", "*/", 1, " ST:1"},
      // Empty or unterminated spans give the empty text.
      {"x\"\"y", "\"", "\"", 1, ""},
      {"/*MENU  ST:1", "/*MENU ", "*/", 1, ""},
      {"a[]", "[", "]", 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BetweenNth(c.text, c.a, c.b, c.n), c.expected)
        << c.text << " between " << c.a << " and " << c.b << " #" << c.n;
  }
}

// Only the blank 0x20 is trimmed: a tab stays, and blanks behind an outer tab stay with it.
TEST(TrimSpaces, ModesAndBlanksOnly) {
  struct Case {
    const char* text;
    int mode;
    const char* expected;
  } cases[] = {
      {"  ab  ", 0, "ab"},   {"  ab  ", 1, "ab  "},
      {"  ab  ", 2, "  ab"}, {"  ab  ", -1, "  ab  "},
      {"   ", 0, ""},        {"   ", 1, " "},
      {"   ", 2, ""},        {"", 0, ""},
      {" a\tb ", 0, "a\tb"}, {"\t a \t", 0, "\t a \t"},
      {"x", 0, "x"},         {" ", 1, " "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrimSpaces(c.text, c.mode), c.expected) << '"' << c.text << "\" mode " << c.mode;
  }
}

TEST(Cutting, LeftRightMid) {
  EXPECT_EQ(StrLeft("abc", 5), "abc");
  EXPECT_EQ(StrLeft("abc", 0), "");
  EXPECT_EQ(StrLeft("abc", 2), "ab");
  EXPECT_EQ(StrRight("abcdef", 2), "ef");
  EXPECT_EQ(StrRight("ab", 5), "ab");
  EXPECT_EQ(StrRight("ab", -1), "");

  // The rows with start 6 and 7 sit on either side of the end: the last character, then nothing.
  struct Case {
    const char* text;
    int start, count;
    const char* expected;
  } cases[] = {
      {"abcdef", 3, 2, "cd"}, {"abcdef", 5, 10, "ef"},    {"abcdef", 9, 2, ""},
      {"", 1, 1, ""},         {"abcdef", 0, 2, ""},       {"abcdef", 2, 0, ""},
      {"abcdef", 2, -3, ""},  {"abcdef", 1, 6, "abcdef"}, {"abcdef", 6, 1, "f"},
      {"abcdef", 7, 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrMid(c.text, c.start, c.count), c.expected)
        << c.text << ' ' << c.start << ' ' << c.count;
  }
}

// The view-based extraction gives exactly what the reference routines give.

#include "strtools/text_view.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/text_reference.h"

namespace View = StrTools::View;

TEST(TextView, AgreesWithTheReferenceOnTheSpecimenCases) {
  EXPECT_EQ(View::BetweenNth(" ST:2, PD:00, ID:01", ":", ",", 2), "00");
  EXPECT_EQ(View::BetweenNth(" ST:2, PD:00, ID:01", ":", ",", 1), "2");
  EXPECT_EQ(View::BetweenNth("abc", "[", "]", 1), "abc");
  EXPECT_EQ(View::BetweenNth("a[b]c[d", "[", "]", 5), "d");
  EXPECT_EQ(View::BetweenNth("/*menu  ST:1*/ x", "/*MENU ", "*/", 1), " ST:1");
  // A count below 1 means the first delimiter in both.
  EXPECT_EQ(View::BetweenNth("x[b]c[d]", "[", "]", 0), "b");
  EXPECT_EQ(View::BetweenNth("x[b]c[d]", "[", "]", -1), "b");
  EXPECT_EQ(TextReference::BetweenNth("x[b]c[d]", "[", "]", 0), "b");
  EXPECT_EQ(View::BeforeFirst(":", "CPL:16"), "CPL");
  EXPECT_EQ(View::AfterFirst(":", "CPL:16"), "16");
  EXPECT_EQ(View::AfterFirst(":", "CPL"), "CPL");
  EXPECT_EQ(View::TrimBlanks("   "), "");
  EXPECT_EQ(View::TrimTrailingBlanks("  Sub  "), "  Sub");
}

TEST(TextView, AgreesWithTheReferenceOnRandomTexts) {
  // Texts made of whole delimiters (in either case) and their single bytes, so that
  // partial, repeated, adjacent and overlapping delimiters all occur.
  const std::string alphabet = "/*MmEeNnUu :,\"DdFfOoPpTtIi x1";
  const std::string delimiters[] = {"/*MENU", "/*MENU ", "*/", "/*DEF", "/*OPTION ", ":",
                                    ",",      "\"",      "**", "nn",    "a"};
  std::mt19937 random(2024);
  auto below = [&random](size_t n) {
    return std::uniform_int_distribution<size_t>(0, n - 1)(random);
  };
  for (int round = 0; round < 20000; ++round) {
    std::string s;
    for (size_t pieces = below(12); pieces > 0; --pieces) {
      if (below(3) == 0) {
        std::string piece = delimiters[below(std::size(delimiters))];
        for (char& c : piece) {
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
    ASSERT_EQ(View::BetweenNth(s, a, b, n), TextReference::BetweenNth(s, a, b, n))
        << "'" << s << "' '" << a << "' '" << b << "' " << n;
    ASSERT_EQ(View::Contains(s, a), TextReference::NthPos(a, s, 1) >= 1) << s << " " << a;
    ASSERT_EQ(View::BetweenFirstOrEmpty(s, a, b),
              TextReference::NthPos(a, s, 1) < 1 ? "" : TextReference::BetweenNth(s, a, b, 1))
        << s << " " << a << " " << b;
    ASSERT_EQ(View::BeforeFirst(a, s), TextReference::BeforeNth(a, s, 1)) << s << " " << a;
    ASSERT_EQ(View::AfterFirst(a, s), TextReference::AfterNth(a, s, 1)) << s << " " << a;
    ASSERT_EQ(View::TrimBlanks(s), TextReference::TrimSpaces(s, 0)) << s;
    ASSERT_EQ(View::TrimTrailingBlanks(s), TextReference::TrimSpaces(s, 2)) << s;
  }
}

TEST(TextView, FindAnyOfFindsTheFirstOfItsBytesAtEveryPlaceAndLength) {
  // Every length up to past two chunks of the wide search, every start, the byte found at
  // every place, with decoys just before the start.
  for (size_t length = 0; length <= 40; ++length) {
    for (size_t from = 0; from <= length; ++from) {
      for (size_t at = 0; at <= length; ++at) {  // at == length: none there
        std::string text(length, 'a');
        if (from > 0) text[from - 1] = '\r';
        if (at < length) text[at] = at % 2 == 0 ? '\n' : '\0';
        const size_t expected = at >= from && at < length ? at : View::npos;
        ASSERT_EQ(View::FindAnyOf(text, from, '\r', '\n', '\0'), expected)
            << length << " " << from << " " << at;
      }
    }
  }
}

TEST(TextView, TrimsAgreeWithTheReferenceOnLongTexts) {
  // Long runs of blanks, so the trims pass whole chunks of them.
  std::mt19937 random(7);
  for (int round = 0; round < 5000; ++round) {
    std::string s;
    for (size_t pieces = random() % 5; pieces > 0; --pieces) {
      s += random() % 2 == 0 ? std::string(random() % 40, ' ') : std::string(random() % 20, 'x');
    }
    ASSERT_EQ(View::TrimBlanks(s), TextReference::TrimSpaces(s, 0)) << '"' << s << '"';
    ASSERT_EQ(View::TrimTrailingBlanks(s), TextReference::TrimSpaces(s, 2)) << '"' << s << '"';
  }
}

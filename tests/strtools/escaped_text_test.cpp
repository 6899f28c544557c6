// Text from outside shown in a message: no control character reaches the terminal as it is.

#include "strtools/escaped_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EscapedText, WritesOutEveryControlCharacterAndLeavesTheRest) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"plain text, a \\ and \"quotes\"", "plain text, a \\ and \"quotes\""},
      {"\x1B[31mred\x1B[0m", "\\x1B[31mred\\x1B[0m"},
      {"title\x1B]0;pwned\x07", "title\\x1B]0;pwned\\x07"},
      {"tab\tcr\rnul" + std::string(1, '\0') + "del\x7F", "tab\\x09cr\\x0Dnul\\x00del\\x7F"},
      {"two\nlines", "two\nlines"},
      {"Grüße 20°C → ﾟ", "Grüße 20°C → ﾟ"},
      {"CSI \xC2\x9B"
       "31m and NEL \xC2\x85",
       "CSI \\u009B31m and NEL \\u0085"},
      {"no-break\xC2\xA0space", "no-break\xC2\xA0space"},
      // Not UTF-8: each such byte as it is, a lone C1 byte among them.
      {"Gr\x81\xE0"
       "e \x9B"
       "1m",
       "Gr\\x81\\xE0e \\x9B1m"},
      {"cut \xE2\x86", "cut \\xE2\\x86"},
      {"overlong \xC0\xAF, surrogate \xED\xA0\x80",
       "overlong \\xC0\\xAF, surrogate \\xED\\xA0\\x80"},
      {"emoji \xF0\x9F\x98\x80", "emoji \xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(StrTools::EscapeControlCharacters(c.text), c.shown);
}

TEST(EscapedText, AByteEscapeHasTwoCapitalDigits) {
  std::string out;
  for (const unsigned char byte : {0x00, 0x0A, 0xE9, 0xFF}) StrTools::AppendByteEscape(out, byte);
  EXPECT_EQ(out, "\\x00\\x0A\\xE9\\xFF");
}

}  // namespace

/*
 * Compares whole rewritten headers with the exact text expected, so a lost blank or comment fails
 * as surely as a wrong byte. A table of cases feeds one parameterised test, and most cases wrap
 * both input and result with InMenu, which also shows that the lines around the initialiser come
 * back unchanged. Separate tests cover input that must be refused and the constants written for
 * single bytes, read back through DecodeStringLiteralBody.
 */
#include "tests/firmware/literal_rewrite.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace FirmwareTest;

namespace {

struct RewriteCase {
  // Also becomes part of the GoogleTest name, so it must be unique in the table and hold just
  // letters, digits and underscores.
  const char* name;
  std::string header;
  std::string rewritten;
};

// Shows the case by its name in test listings.
void PrintTo(const RewriteCase& Case, std::ostream* Out) { *Out << Case.name; }

class RewriteMenuLiteralsTest : public ::testing::TestWithParam<RewriteCase> {};

// Wraps Body in a Menu initialiser with a line before and after it.
std::string InMenu(const std::string& Body) {
  // The closing brace is on a line of its own, so a literal left open in Body fails at the line's
  // end before the scan gets there.
  return "#define X 1\nflash unsigned char  Menu[]={\n" + Body + "\nMENU_END\n};\nint y;\n";
}

}  // namespace

TEST_P(RewriteMenuLiteralsTest, GivesTheBytesTheLiteralsStandFor) {
  EXPECT_EQ(RewriteMenuLiterals(GetParam().header), GetParam().rewritten);
}

// The texts are escaped twice: "\\0017" here is \0017 in the header, which must give '\001' and
// then '7'.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewriteMenuLiteralsTest,
    ::testing::Values(
        RewriteCase{"PlainRowKeepsCommentAndKind",
                    InMenu("/*MENU  ST:2, PD:00, ID:01*/ \"Ab \", MENU_TEXT,/*DEF file*/"),
                    InMenu("/*MENU  ST:2, PD:00, ID:01*/ 'A','b',' ', MENU_TEXT,/*DEF file*/")},
        RewriteCase{"EscapedQuoteAndBackslash", InMenu("\"a\\\"b\\\\\", 1,"),
                    InMenu("'a','\"','b','\\\\', 1,")},
        RewriteCase{"OctalEscapesTakeAtMostThreeDigits", InMenu("\"\\001\\0017\\377\\7\\0\", 1,"),
                    InMenu("'\\001','\\001','7','\\377','\\007','\\000', 1,")},
        RewriteCase{"SimpleAndHexEscapes", InMenu("\"\\n\\t\\'\\?\\x41g\\x7f\", 1,"),
                    InMenu("'\\012','\\011','\\'','?','A','g','\\177', 1,")},
        RewriteCase{
            "CommentsHoldingQuotesStayAsTheyAre",
            InMenu("/*MENU \"x*/ \"q\", 1,/*DEF say \"hi\" \\ */ // it's \"odd\"\n\"r\", 2,"),
            InMenu("/*MENU \"x*/ 'q', 1,/*DEF say \"hi\" \\ */ // it's \"odd\"\n'r', 2,")},
        RewriteCase{"CharacterConstantsStay", InMenu("'\"', \"a\", '\\'',"),
                    InMenu("'\"', 'a', '\\'',")},
        RewriteCase{"AdjacentLiteralsJoinIntoOneRun", InMenu("\"ab\" /*x*/ \"c\", 1,"),
                    InMenu("'a','b' /*x*/ ,'c', 1,")},
        RewriteCase{"EmptyLiteralLeavesWithItsComma", InMenu("/*c*/ \"\" , MENU_TEXT,"),
                    InMenu("/*c*/   MENU_TEXT,")},
        RewriteCase{"EmptyLiteralBeforeAnotherAddsNothing", InMenu("\"\" \"z\", 1,"),
                    InMenu(" 'z', 1,")},
        RewriteCase{"LiteralsOutsideTheInitialiserStay",
                    "#define S \"keep\"\n/* Menu[]={ \"c\" */\n"
                    "flash unsigned char SubMenuDefine[]={\"q\"};\nMenu [ ] = { \"t\" } ;\n"
                    "char* s = \"also\";\n",
                    "#define S \"keep\"\n/* Menu[]={ \"c\" */\n"
                    "flash unsigned char SubMenuDefine[]={\"q\"};\nMenu [ ] = { 't' } ;\n"
                    "char* s = \"also\";\n"},
        RewriteCase{"NestedBracesEndAtTheMatchingOne", "Menu[]={ {\"a\"}, \"b\" };\"c\"",
                    "Menu[]={ {'a'}, 'b' };\"c\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RewriteMenuLiterals, RefusesWhatItCannotRead) {
  // In order: no array named exactly Menu, a literal open at its line's end, an unknown escape,
  // octal 400 and hex 100 (both 256, one more than a byte holds), \x without digits, a missing
  // semicolon, another token in its place, and an unclosed comment.
  for (const std::string& header :
       {std::string("flash unsigned char SubMenuDefine[]={ 0 };"), InMenu("\"open, 1,"),
        InMenu("\"\\q\", 1,"), InMenu("\"\\400\", 1,"), InMenu("\"\\x100\", 1,"),
        InMenu("\"\\x\", 1,"), std::string("Menu[]={ \"a\", 1 }"),
        std::string("Menu[]={ \"a\", 1 } x;"), std::string("Menu[]={ /* open")}) {
    EXPECT_THROW(RewriteMenuLiterals(header), ERewriteError) << header;
  }
}

TEST(CharConstant, DecodesBackToItsByteForEveryByte) {
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would not
  // end.
  for (int byte = 0; byte < 256; ++byte) {
    const std::string constant = CharConstant(static_cast<unsigned char>(byte));
    // Must stop the test on failure: with fewer than two characters the size() - 2 below would
    // wrap around.
    ASSERT_GE(constant.size(), 3u);
    EXPECT_EQ(constant.front(), '\'');
    EXPECT_EQ(constant.back(), '\'');
    EXPECT_EQ(DecodeStringLiteralBody(constant.substr(1, constant.size() - 2)),
              std::string(1, static_cast<char>(byte)))
        << constant;
  }
}

TEST(CharConstant, WritesPrintableBytesAsThemselvesAndTheRestInOctal) {
  EXPECT_EQ(CharConstant('F'), "'F'");
  EXPECT_EQ(CharConstant(' '), "' '");
  EXPECT_EQ(CharConstant('"'), "'\"'");
  EXPECT_EQ(CharConstant('\''), "'\\''");
  EXPECT_EQ(CharConstant('\\'), "'\\\\'");
  EXPECT_EQ(CharConstant(0x00), "'\\000'");
  // 0x1F and 0x7F lie just outside the printable range at either end. 0xE9 is 233, or 3*64 + 5*8 +
  // 1, hence 351.
  EXPECT_EQ(CharConstant(0x1F), "'\\037'");
  EXPECT_EQ(CharConstant(0x7F), "'\\177'");
  EXPECT_EQ(CharConstant(0xE9), "'\\351'");
}

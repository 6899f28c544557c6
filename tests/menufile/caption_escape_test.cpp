/*
 * Checks how captions are escaped and turned back, first function by function and then through a
 * whole menu. Written forms are compared with literal ones, and random captions must come back
 * byte for byte. The search for the closing quote is tested on hand-made rows before its trimming
 * variant is held to a simple reference built from it. The last test sends captions through writer
 * and reader, where cutting and padding to the width join in.
 */
#include "menufile/caption_escape.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "menufile/menu_reader.h"
#include "menufile/menu_writer.h"
#include "model/menu_styles.h"
#include "tests/support/menu_shortcuts.h"
#include "tests/support/text_reference.h"

using namespace MenuFile;

namespace {

std::string Escaped(const std::string& Caption) {
  std::string out;
  AppendEscapedCaption(out, Caption);
  return out;
}

// Takes ints because a value such as 0xE9 would be a narrowing error in a braced list of signed
// chars. A zero byte is appended like the others, whereas a string literal would end there.
std::string Bytes(std::initializer_list<int> Values) {
  std::string bytes;
  for (const int v : Values) bytes += static_cast<char>(v);
  return bytes;
}

}  // namespace

// Control bytes are written with three octal digits, since C reads at most three: byte 1 before
// '7' becomes \0017, and the 7 stays a character of its own. Bytes from 0x80 up go out unchanged.
TEST(AppendEscapedCaption, EscapesOnlyWhatCWouldNotTakeAsItself) {
  const struct {
    std::string caption, written;
  } cases[] = {
      {"Plain  1?", "Plain  1?"},
      {"say \"hi\"", "say \\\"hi\\\""},
      {"a\\b\\", "a\\\\b\\\\"},
      {Bytes({0x01, '7'}), "\\0017"},
      {Bytes({0x00, 0x1F, 0x7F, '\t', '\r', '\n'}), "\\000\\037\\177\\011\\015\\012"},
      {Bytes({0x80, 0xE9, 0xFF, ' ', '~'}), Bytes({0x80, 0xE9, 0xFF, ' ', '~'})},
      {"/*x*/'", "/*x*/'"},
  };
  for (const auto& c : cases) EXPECT_EQ(Escaped(c.caption), c.written) << c.caption;
}

TEST(UnescapeCaption, TurnsEveryByteBackWhateverFollowsIt) {
  for (int byte = 0; byte < 256; ++byte) {
    // The digits would be swallowed by an octal escape shorter than three digits; the backslash
    // and the quote need an escape themselves.
    for (const std::string after : {"", "7", "0", "x", "\\", "\""}) {
      const std::string caption = std::string(1, static_cast<char>(byte)) + after;
      EXPECT_EQ(UnescapeCaption(Escaped(caption)), caption) << byte << " then " << after;
    }
  }
}

TEST(UnescapeCaption, ReadsHandWrittenEscapesAndKeepsUnknownOnes) {
  // Octal 101 is 'A' and hex 42 is 'B'. A hex escape takes two digits here, so \x4a3 gives 'J' and
  // then a plain '3'.
  EXPECT_EQ(UnescapeCaption("\\101\\x42\\x4a3\\7\\n\\t\\'\\?"), "ABJ3\a\n\t'?");
  EXPECT_EQ(UnescapeCaption("\\q\\xg"), "\\q\\xg");
  EXPECT_EQ(UnescapeCaption("end\\"), "end\\");
}

TEST(CaptionBetweenQuotes, FindsTheClosingQuoteThatIsNotEscaped) {
  const struct {
    std::string line, caption;
  } cases[] = {
      {"/*MENU  ST:2, PD:00, ID:01*/ \"File    \", MENU_TEXT,", "File    "},
      {"/*MENU  ST:2*/ \"say \\\"hi\\\" \", MENU_TEXT,/*DEF x*/", "say \"hi\" "},
      {"/*MENU  ST:2*/ \"back\\\\\", MENU_TEXT,", "back\\"},
      {"/*MENU  ST:2*/ \"\\001\\0017\", MENU_TEXT,", Bytes({1, 1, '7'})},
      {"/*MENU  ST:2*/ \"\", MENU_TEXT,", ""},
      {"/*MENU  ST:2*/ \"open, MENU_TEXT,", ""},
      {"/*MENU  ST:2*/ \"open\\\", MENU_TEXT,", ""},
      {"/*MENU  ST:2*/ no quotes", "/*MENU  ST:2*/ no quotes"},
  };
  for (const auto& c : cases) EXPECT_EQ(CaptionBetweenQuotes(c.line), c.caption) << c.line;
}

TEST(CaptionBetweenQuotes, ReadsBackAnyWrittenCaption) {
  std::mt19937 engine(7);
  for (int round = 0; round < 2000; ++round) {
    std::string caption(engine() % 12, ' ');
    for (char& c : caption) c = static_cast<char>(engine() % 256);
    // The define holds a quote too, so a search for the last quote of the line would run past the
    // caption.
    const std::string line =
        "/*MENU  ST:2, PD:00, ID:01*/ \"" + Escaped(caption) + "\", MENU_TEXT,/*DEF a\"b*/";
    ASSERT_EQ(CaptionBetweenQuotes(line), caption) << line;
  }
}

TEST(TrimmedCaptionBetweenQuotes, IsTheCaptionWithoutItsTrailingBlanks) {
  // Lines from a small alphabet, so quotes, backslashes and blanks meet often.
  const std::string alphabet = "ab \"\\x07";
  std::mt19937 engine(11);
  for (int round = 0; round < 20000; ++round) {
    std::string line(engine() % 14, ' ');
    for (char& c : line) c = alphabet[engine() % alphabet.size()];
    // Both start at 99, beyond a line of at most 13 bytes, so an end set by one function and left
    // alone by the other shows up.
    size_t end = 99, expectedEnd = 99;
    const std::string expected =
        TextReference::TrimSpaces(CaptionBetweenQuotes(line, &expectedEnd), 2);
    ASSERT_EQ(TrimmedCaptionBetweenQuotes(line, &end), expected) << line;
    ASSERT_EQ(end, expectedEnd) << line;
  }
}

TEST(CaptionEscapes, WriterEscapesAfterCuttingAndReaderTurnsThemBack) {
  const int32_t width = 6;
  const struct {
    std::string caption, literal, readBack;
  } cases[] = {
      {"say \"hi\"", "\"say \\\"h\"", "say \"h"},  // cut to 6 bytes, then escaped
      {"C:\\", "\"C:\\\\   \"", "C:\\"},
      {Bytes({'a', 0x01, '2', 0x7F}), "\"a\\0012\\177  \"", Bytes({'a', 0x01, '2', 0x7F})},
      {Bytes({'\t', ' ', 0xE9}), "\"\\011 " + Bytes({0xE9}) + "   \"", Bytes({'\t', ' ', 0xE9})},
      {"Plain", "\"Plain \"", "Plain"},
  };
  for (const auto& c : cases) {
    Model::TMenuTree tree;
    Model::TMenuTreeNode* node = tree.AddChild(tree.AddRootNode(), c.caption);
    tree.SetStyle(node, Model::MENU_TEXT);
    const std::string text = MenuFileTest::MenuText(tree, width);
    EXPECT_THAT(text, ::testing::HasSubstr("/*MENU  ST:2, PD:00, ID:01*/ " + c.literal +
                                           ", MENU_TEXT,\r\n"));

    const TParsedMenu parsed = ParseMenuText(text, 16);
    ASSERT_EQ(parsed.Tree->Count(), 2) << c.caption;
    EXPECT_EQ(parsed.Tree->Root()->FirstChild()->Caption(), c.readBack);
    // Writes with the width the reader found, which must be 6 again and not the 16 passed to it.
    EXPECT_EQ(MenuFileTest::MenuText(*parsed.Tree, parsed.CaptionWidth), text);
  }
}

/*
 * Checks that ParseMenuText turns the text of a menu file into a tree, a caption width and a list
 * of skipped rows. Most tests build lines with Row and Join, parse them and compare the tree with
 * the text DescribeTree gives for it. They separate three outcomes for a line: it is read, it is
 * skipped and reported while reading goes on, or it stops the whole read with an EMenuFileError.
 * The worked example is also written out again and compared byte for byte.
 */
#include "menufile/menu_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menufile/menu_file_error.h"
#include "menufile/menu_writer.h"
#include "tests/support/menu_shortcuts.h"
#include "tests/support/test_support.h"

using namespace MenuFile;
using namespace MenuFileTest;

namespace {

// Header follows the marker and one blank directly, so callers begin it with a blank of their own
// to get the two blanks seen in written rows.
std::string Row(const std::string& Header, const std::string& Rest = "\"Item\", MENU_TEXT,") {
  return "/*MENU " + Header + "*/ " + Rest;
}

// The break also follows the last line, so texts made here never end in an unfinished line.
std::string Join(const std::vector<std::string>& Lines, const std::string& Break = "\r\n") {
  std::string text;
  for (const std::string& line : Lines) text += line + Break;
  return text;
}

// One line for each node in pre-order: depth, caption, style and define. "2|Exit|2|exit" is thus a
// grandchild of the root with style 2 and define "exit".
const char* const kWorkedExampleTree =
    "0|Main Menu|1|\n"
    "1|File|7|file\n"
    "2|Open|2|\n"
    "2|Exit|2|exit\n"
    "1|Sound|4|\n"
    "1|Mode|6|\n"
    "2|Fast|3|\n"
    "2|Slow|3|\n";

}  // namespace

TEST(MenuReader, ReadsTheWorkedExampleBackAndWritesTheSameBytes) {
  const std::string fixture = Fixture("worked_example.h");
  // The 16 is the width to fall back on. The file's own option must win over it, which is why 8 is
  // expected below.
  TParsedMenu parsed = ParseMenuText(fixture, 16);
  EXPECT_EQ(DescribeTree(*parsed.Tree), kWorkedExampleTree);
  EXPECT_EQ(parsed.CaptionWidth, 8);
  EXPECT_TRUE(parsed.Skipped.empty());
  EXPECT_EQ(MenuFileTest::MenuText(*parsed.Tree, parsed.CaptionWidth), fixture);
}

TEST(MenuReader, LinesBreakAtCrLfOrEitherAloneAndEndAtNul) {
  const std::vector<std::string> lines = SplitCrLf(Fixture("worked_example.h"));
  for (const char* lineBreak : {"\n", "\r", "\r\n"}) {
    TParsedMenu parsed = ParseMenuText(Join(lines, lineBreak), 16);
    EXPECT_EQ(DescribeTree(*parsed.Tree), kWorkedExampleTree);
    EXPECT_EQ(parsed.CaptionWidth, 8);
  }
  // The last line needs no break; nothing after a NUL is read.
  const std::string text = Row(" ST:2, PD:00, ID:01") + "\n" + Row(" ST:2, PD:00, ID:02") +
                           std::string(1, '\0') + "\n" + Row(" ST:2, PD:00, ID:03");
  // The root and the two rows before the NUL make 3; the row after it would have made 4.
  EXPECT_EQ(ParseMenuText(text, 16).Tree->Count(), 3);
}

TEST(MenuReader, FileWithoutRowsOrOptionGivesTheRootAndKeepsTheWidth) {
  // The SUBMENU line is no menu row, so it adds no item. With no width option in the text, the 21
  // passed in comes back unchanged.
  TParsedMenu parsed = ParseMenuText("#define X 1\r\n/*SUBMENU of ID:00 */ 1, 3,\r\n\r\n", 21);
  EXPECT_EQ(DescribeTree(*parsed.Tree), "0|Main Menu|1|\n");
  EXPECT_EQ(parsed.CaptionWidth, 21);
  EXPECT_EQ(ParseMenuText("", 5).Tree->Count(), 1);
}

TEST(MenuReader, RowFieldsAreTakenApartAsWritten) {
  // PD is a pre-order position among the nodes read so far: root 0, "lower" 1, "  Sub" 2. The
  // third row's 0x2 therefore puts "Hex" under "  Sub", at depth 2. Captions keep their leading
  // blanks and lose the trailing ones.
  const std::string text = Join({
      "/*menu  st:2, pd:00, id:01*/ \"lower\", MENU_TEXT,",  // marker in any case
      Row(" ST:7, PD:00, ID:02", "\"  Sub  \", MENU_SUBITEM+1,/*DEF   exit  */"),
      Row(" ST:$3, PD: 0x2, ID:03",
          "\"Hex\", MENU_RADIO,"),                       // numbers as the strict reader takes them
      Row(" ST:0, PD:00,", "\"\", MENU_END,/*def x*/"),  // no ID field; define marker in any case
  });
  TParsedMenu parsed = ParseMenuText(text, 16);
  EXPECT_EQ(DescribeTree(*parsed.Tree),
            "0|Main Menu|1|\n"
            "1|lower|2|\n"
            "1|  Sub|7|exit\n"
            "2|Hex|3|\n"
            "1||0|x\n");
}

// Rows that begin as the writer writes them and then part from it are read by their markers
// as any row is: what comes after the fields decides the header's end, the caption's quote and
// the define, not where the writer would have put them.
TEST(MenuReader, RowsThatOnlyBeginAsWrittenAreReadByTheirMarkers) {
  struct Case {
    std::string line;
    const char* item;  // the item read, as DescribeTree shows it; empty: the row is skipped
  };
  // The caption is the first quoted text on the line, even inside the header, hence "Early". An
  // escaped quote does not close it, and a define marker within it counts as caption text. A CR or
  // NUL before the closing quote ends the line there, which leaves the caption unclosed and so
  // empty, though the row itself is still read.
  const Case cases[] = {
      {"/*MENU  ST:2, PD:00, ID:01*/ \"Plain\", MENU_TEXT,", "1|Plain|2|\n"},
      {"/*MENU  ST:2, PD:00,\"Early\"*/ \"Item\", MENU_TEXT,", "1|Early|2|\n"},
      {"/*MENU  ST:2, PD:00, ID:01 \"Open\", MENU_TEXT,", ""},  // no "*/": no header
      {"/*MENU  ST:2, PD:00, ID:1*2*/ \"Star\", MENU_TEXT,", "1|Star|2|\n"},
      {"/*MENU  ST:0000000002, PD:00, ID:01*/ \"Ten\", MENU_TEXT,", "1|Ten|2|\n"},
      {"/*MENU  ST:4, PD:0, ID:x*/ \"Id\", MENU_CHECK,", "1|Id|4|\n"},
      {"/*MENU  ST:2, PD:00, ID:01*/ \"A\\\"B  \", MENU_TEXT,", "1|A\"B|2|\n"},
      {"/*MENU  ST:2, PD:00, ID:01*/ \"Def\", MENU_TEXT,/*dEf  low */", "1|Def|2|low\n"},
      {"/*MENU  ST:2, PD:00, ID:01*/ \"Def\", MENU_TEXT,/*DEF*/", "1|Def|2|\n"},
      {"/*MENU  ST:2, PD:00, ID:01*/ \"/*DEF in*/\", MENU_TEXT,", "1|/*DEF in*/|2|\n"},
      {"/*MENU  ST:2, PD:00, ID:01*/ \"Cut\rhere\", MENU_TEXT,", "1||2|\n"},  // CR ends it
      {"/*MENU  ST:2, PD:00, ID:01*/ \"Nul" + std::string(1, '\0') + "\", MENU_TEXT,", "1||2|\n"},
      {"/*MENU  ST:2, PD:00, ID:01*/ \"" + std::string(40, 'x') + std::string(20, ' ') +
           "\", MENU_TEXT,",
       "1|xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx|2|\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const TParsedMenu parsed = ParseMenuText(c.line + "\r\n", 16);
    EXPECT_EQ(DescribeTree(*parsed.Tree), std::string("0|Main Menu|1|\n") + c.item);
    // A row is either in the tree or in Skipped, so a case that expects no item expects exactly
    // one report.
    EXPECT_EQ(parsed.Skipped.size(), std::string(c.item).empty() ? 1u : 0u);
  }
}

TEST(MenuReader, EmptyOrUnclosedSpansAreEmptyNotThePreviousRowsText) {
  // The first row has both a caption and a define, so text carried over from it would show up in
  // the two rows that follow.
  const std::string text = Join({
      Row(" ST:2, PD:00, ID:01", "\"First\", MENU_TEXT,/*DEF first*/"),
      Row(" ST:2, PD:00, ID:02", "\"\", MENU_TEXT,/*DEF"),      // empty caption, open define
      Row(" ST:2, PD:00, ID:03", "\"Open, MENU_TEXT,/*DEF*/"),  // no closing quote, empty define
  });
  TParsedMenu parsed = ParseMenuText(text, 16);
  EXPECT_EQ(DescribeTree(*parsed.Tree),
            "0|Main Menu|1|\n"
            "1|First|2|first\n"
            "1||2|\n"
            "1||2|\n");
}

TEST(MenuReader, CaptionWidthComesFromTheCplOptionOnly) {
  struct Case {
    const char* line;
    int32_t width;
  };
  // 99 is the width passed in, so it marks the lines whose option is not taken. The OPTION marker
  // matches in any case and anywhere on the line, but CPL must be in capitals with the colon right
  // after it.
  const Case cases[] = {
      {"/*OPTION CPL:12*/", 12}, {"/*option CPL:-4*/", -4}, {"/*OPTION CPL:$10*/", 16},
      {"/*OPTION cpl:12*/", 99}, {"/*OPTION MAX:12*/", 99}, {"/*OPTION CPL :12*/", 99},
      {"/*OPTION */", 99},       {"/*OPTION", 99},          {"x /*OPTION CPL:7*/ y", 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseMenuText(std::string(c.line) + "\r\n", 99).CaptionWidth, c.width) << c.line;
  }
}

TEST(MenuReader, RowsWithAnEmptyHeaderOrAParentNotYetReadAreSkippedAndReported) {
  // A skipped row adds no node, so the tree still holds the root and "Item" when the last row
  // comes. Its PD:01 names "Item", which puts it at depth 2.
  const std::string text = Join({
      "/*OPTION CPL:4*/", Row(" ST:2, PD:00, ID:01"),
      Row(" ST:2, PD:05, ID:02"),  // the tree holds 2 nodes here
      "/*MENU */ \"Empty\", MENU_TEXT,", "/*MENU  ST:2, PD:00 \"Unclosed\", MENU_TEXT,",
      Row(" ST:2, PD:02, ID:03"),  // the tree holds 2 nodes: index 2 is one past the end
      Row(" ST:3, PD:01, ID:04"),  // later rows still read
  });
  TParsedMenu parsed = ParseMenuText(text, 16);
  EXPECT_EQ(DescribeTree(*parsed.Tree), "0|Main Menu|1|\n1|Item|2|\n2|Item|3|\n");
  ASSERT_EQ(parsed.Skipped.size(), 4u);
  EXPECT_EQ(parsed.Skipped[0].Line, 3);
  EXPECT_EQ(parsed.Skipped[0].Reason, "Its parent 5 is not among the 2 items read before it.");
  EXPECT_EQ(parsed.Skipped[1].Line, 4);
  EXPECT_EQ(parsed.Skipped[1].Reason, "The row's comment holds no style and parent.");
  EXPECT_EQ(parsed.Skipped[2].Line, 5);
  EXPECT_EQ(parsed.Skipped[3].Line, 6);
  EXPECT_EQ(parsed.Skipped[3].Reason, "Its parent 2 is not among the 2 items read before it.");
}

TEST(MenuReader, BadLinesStopTheReadWithTheMessageAndTheLine) {
  struct Case {
    std::string line;
    std::string message;
  };
  // The parent is converted before the style, so with both bad the message names "zz". A negative
  // parent stops the read, whereas one past the end, as in the test above, only skips its row.
  // 99999999999 consists of digits alone but does not fit 32 bits.
  const Case cases[] = {
      {Row(" ST:q, PD:00, ID:01"), "'q' is not a valid integer value"},
      {Row(" ST:q, PD:zz, ID:01"), "'zz' is not a valid integer value"},  // parent first
      {Row(" ST:2, PD:-1, ID:01"), "Invalid index"},
      {Row(" ST:2, PD:, ID:01"), "'' is not a valid integer value"},
      {Row(" ST:2, PD:99999999999, ID:01"), "'99999999999' is not a valid integer value"},
      {Row(" ST:2, PD:1x, ID:01"), "'1x' is not a valid integer value"},
      {Row(" ST:2, PD:00 , ID:01"), "'00 ' is not a valid integer value"},
      {Row(" ST:2"), "'' is not a valid integer value"},  // parent runs to the end: "2"
      {"/*MENU*/", "'/*MENU*/' is not a valid integer value"},
      {"/*OPTION CPL:abc*/", "'abc' is not a valid integer value"},
      {"/*OPTION CPL:*/", "'' is not a valid integer value"},
      {Row(" ST:8, PD:00, ID:01"), "Style 8 is not a menu style; styles are 0 to 7."},
      {Row(" ST:-1, PD:00, ID:01"), "Style -1 is not a menu style; styles are 0 to 7."},
  };
  for (const Case& c : cases) {
    // Two good lines first, so the line number is that of the bad line.
    const std::string text =
        Join({"/*OPTION CPL:8*/", Row(" ST:2, PD:00, ID:01"), c.line, Row(" ST:2, PD:00, ID:02")});
    try {
      ParseMenuText(text, 16);
      // Reached only if the parse returns. An exception of another type is not caught here and
      // fails the test by escaping it.
      ADD_FAILURE() << "no error for " << c.line;
    } catch (const EMenuFileError& error) {
      // The line number is appended to the message after a line feed, so what() carries both.
      EXPECT_EQ(std::string(error.what()), c.message + "\nLine 3 of the file.") << c.line;
    }
  }
}

// Small hostile menu files: each one reads into the tree it stands for, or is refused with a
// message that says what and where while the document stays exactly as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostile_text.h"
#include "import_probe.h"
#include "tests/support/test_support.h"

namespace {

using HostileImport::AfterFirstLine;
using HostileImport::FirstLine;
using HostileImport::ImportBytes;
using HostileImport::TImportOutcome;
using HostileText::Row;

// The document each import starts from: the worked example with a caption width of 13.
class HostileFile : public ::testing::Test {
 protected:
  // The snapshot is taken last, once the tree is complete, since a refusal is judged by comparing
  // the tree's text with it. That text is made from the tree alone, so the caption width has to be
  // checked separately.
  HostileFile() {
    MenuFileTest::BuildWorkedExample(document_.Tree);
    document_.Options.CaptionWidth = kWidthBefore;
    before_ = MenuFileTest::DescribeTree(document_.Tree);
  }

  TImportOutcome Import(const std::string& Text) {
    return ImportBytes(document_, folder_.Path(), Text);
  }

  // Refused with What on the first line and the file's line Line on the second, and the
  // document, its caption width and its listeners untouched.
  void ExpectRefused(const TImportOutcome& Outcome, const std::string& What, int Line) {
    // A failed ASSERT returns from this helper only, so a loop over cases still goes on to the
    // next one.
    ASSERT_FALSE(Outcome.Succeeded);
    EXPECT_EQ(FirstLine(Outcome.Error), What);
    EXPECT_NE(AfterFirstLine(Outcome.Error).find("Line " + std::to_string(Line) + " "),
              std::string::npos)
        << Outcome.Error;
    EXPECT_EQ(MenuFileTest::DescribeTree(document_.Tree), before_);
    EXPECT_EQ(document_.Options.CaptionWidth, kWidthBefore);
    // The tree can look the same and still have announced a change, which a view would react to,
    // so the calls are counted as well.
    EXPECT_EQ(Outcome.TreeEvents, 0);
  }

  static constexpr int32_t kWidthBefore = 13;
  MenuFileTest::TTempFolder folder_;
  Model::TMenuDocument document_;
  std::string before_;
};

// The tree that a successful import leaves when the file yields no rows: the root alone, with none
// of the worked example's items.
const std::string kRootOnly = "0|Main Menu|1|\n";

// A(2) with child B(3), then C(4), in the writer's row order; lines joined by Breaks[i].
std::string ThreeRows(const std::vector<std::string>& Breaks) {
  // Parents are given as pre-order indexes into the tree as read so far. When B is read, the root
  // is 0, A is 1 and C is 2, so "01" puts B under A.
  const std::string rows[] = {Row("00", "2", "A"), Row("00", "4", "C"), Row("01", "3", "B")};
  return rows[0] + Breaks[0] + rows[1] + Breaks[1] + rows[2] + Breaks[2];
}
// B stands before C here although its row comes last, because the text follows the tree in
// pre-order: the depth first, then the caption and the style.
const std::string kThreeRowsTree = "0|Main Menu|1|\n1|A|2|\n2|B|3|\n1|C|4|\n";

struct TReadCase {
  const char* Name;
  std::string Text;
  std::string Tree;  // as DescribeTree writes it
  int32_t Width;
};

TEST_F(HostileFile, ReadsWhatTheBytesSay) {
  const std::string a = Row("00", "2", "A") + "\r\n";
  const std::string b = Row("00", "2", "B") + "\r\n";
  // The NULs are added as std::string(1, '\0') because one inside a plain literal would cut the
  // text short on its conversion to std::string. In the last case the parents "0x00", " +1" and
  // "-0" read as 0, 1 and 0, so B goes under A while C becomes A's sibling.
  const TReadCase cases[] = {
      {"NUL at the start of a line ends the text",
       "/*OPTION CPL:5*/\r\n" + std::string(1, '\0') + a, kRootOnly, 5},
      {"NUL between rows", a + std::string(1, '\0') + b, kRootOnly + "1|A|2|\n", kWidthBefore},
      // The line ends inside the caption's quotes: an unterminated caption is empty.
      {"NUL inside a caption",
       "/*MENU  ST:2, PD:00, ID:01*/ \"Ab" + std::string(1, '\0') + "cd\", MENU_TEXT,\r\n" + b,
       kRootOnly + "1||2|\n", kWidthBefore},
      {"CR only", ThreeRows({"\r", "\r", "\r"}), kThreeRowsTree, kWidthBefore},
      {"LF only, no break at the end", ThreeRows({"\n", "\n", ""}), kThreeRowsTree, kWidthBefore},
      {"mixed breaks, LF CR is two", ThreeRows({"\r\n", "\n\r", "\r"}), kThreeRowsTree,
       kWidthBefore},
      {"width $7FFFFFFF", "/*OPTION CPL:$7FFFFFFF*/\r\n", kRootOnly, 2147483647},
      {"width -$1", "/*OPTION CPL:-$1*/\r\n", kRootOnly, -1},
      {"width 0x7fffffff then a row", "/*OPTION CPL:0x7fffffff*/\r\n" + a, kRootOnly + "1|A|2|\n",
       2147483647},
      {"hexadecimal and signed fields",
       Row("0x00", "$3", "A") + "\r\n" + Row(" +1", "x4", "B") + "\r\n" + Row("-0", "X02", "C"),
       kRootOnly + "1|A|3|\n2|B|4|\n1|C|2|\n", kWidthBefore},
  };
  for (const TReadCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A file without a CPL option leaves the width alone, and the cases share one document.
    // Without this reset the 5 set by the first case would still be there in the second, which
    // expects 13.
    document_.Options.CaptionWidth = kWidthBefore;
    const TImportOutcome outcome = Import(c.Text);
    ASSERT_TRUE(outcome.Succeeded) << outcome.Error;
    EXPECT_EQ(MenuFileTest::DescribeTree(document_.Tree), c.Tree);
    EXPECT_EQ(document_.Options.CaptionWidth, c.Width);
    EXPECT_TRUE(outcome.Skipped.empty());
  }
}

// $7FFFFFFF is 2147483647, which still reads as a 32-bit number but names no node. Such a row is
// dropped and listed, and the row after it is still read, whereas a negative parent or a number
// beyond 32 bits refuses the whole file.
TEST_F(HostileFile, ParentAtTheTopOfTheRangeIsSkippedAndReported) {
  const TImportOutcome outcome =
      Import(Row("$7FFFFFFF", "2", "X") + "\r\n" + Row("00", "2", "A") + "\r\n");
  ASSERT_TRUE(outcome.Succeeded) << outcome.Error;
  EXPECT_EQ(MenuFileTest::DescribeTree(document_.Tree), kRootOnly + "1|A|2|\n");
  ASSERT_EQ(outcome.Skipped.size(), 1u);
  EXPECT_EQ(outcome.Skipped[0].Line, 1);
}

// What must equal the message's whole first line, and Line counts from 1.
struct TRefusedCase {
  const char* Name;
  std::string Text;
  std::string What;
  int Line;
};

TEST_F(HostileFile, RefusesAndLeavesTheDocumentAsItWas) {
  const std::string a = Row("00", "2", "A") + "\r\n";
  const TRefusedCase cases[] = {
      {"parent beyond 32 bits", Row("4294967296", "2", "X"),
       "'4294967296' is not a valid integer value", 1},
      {"style beyond 32 bits", a + Row("00", "99999999999", "X"),
       "'99999999999' is not a valid integer value", 2},
      {"parent 0x80000000", Row("0x80000000", "2", "X"),
       "'0x80000000' is not a valid integer value", 1},
      {"width 0x80000000", "/*OPTION CPL:0x80000000*/", "'0x80000000' is not a valid integer value",
       1},
      {"parent -$1", a + Row("-$1", "2", "X"), "Invalid index", 2},
      {"parent -2147483648", Row("-2147483648", "2", "X"), "Invalid index", 1},
      {"negative parent after good rows",
       a + a + Row("01", "2", "B") + "\r\n" + Row("-1", "2", "X"), "Invalid index", 4},
      {"line count after CR only breaks", a + "\r\r" + Row("q", "2", "X"),
       "'q' is not a valid integer value", 4},
      {"line count after LF CR", Row("00", "2", "A") + "\n\r" + Row("00", "q", "X"),
       "'q' is not a valid integer value", 3},
      {"caption one byte over the bound", a + Row("00", "2", std::string(65537, 'c')),
       "A caption may be at most 65536 bytes long; this one holds 65537.", 2},
      {"caption of 2 MB", Row("00", "2", std::string(2u << 20, 'c')),
       "A caption may be at most 65536 bytes long; this one holds 2097152.", 1},
      {"define over the bound", a + a + Row("00", "2", "X", std::string(70000, 'D')),
       "A define may be at most 65536 bytes long; this one holds 70000.", 3},
  };
  // Nothing is reset between cases, because a refusal has to leave the document ready for the next
  // one.
  for (const TRefusedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectRefused(Import(c.Text), c.What, c.Line);
  }
}

TEST_F(HostileFile, MarkerRepeatedOnOneLineIsRefusedWithAShortMessage) {
  std::string line;
  // This makes one line of 600000 bytes, far more than a message should ever repeat.
  for (int i = 0; i < 100000; ++i) line += "/*MENU";
  const TImportOutcome outcome = Import(line + "\r\n");
  ASSERT_FALSE(outcome.Succeeded);
  // The whole line is the header, so its parent field is not a number; the message quotes
  // the start of the offending text only.
  const std::string what = FirstLine(outcome.Error);
  // Searching backwards from position 0 can match only at the very start, so this tests how the
  // message begins.
  EXPECT_EQ(what.rfind("'/*MENU/*MENU", 0), 0u) << what.substr(0, 200);
  EXPECT_NE(what.find("' is not a valid integer value"), std::string::npos);
  EXPECT_LT(outcome.Error.size(), 200u);
  EXPECT_EQ(MenuFileTest::DescribeTree(document_.Tree), before_);
  EXPECT_EQ(outcome.TreeEvents, 0);
}

TEST_F(HostileFile, RandomBytesReadOrAreRefusedCleanly) {
  // Each seed gives one raw and one salted text of 65536 bytes, 32 imports in all into the same
  // document. Either outcome passes; what is checked is that the document fits the outcome.
  for (unsigned seed = 1; seed <= 16; ++seed) {
    for (const bool salted : {false, true}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + (salted ? " salted" : " raw"));
      const TImportOutcome outcome = Import(HostileText::RandomBytes(seed, 64 * 1024, salted));
      if (outcome.Succeeded) {
        // The walk follows the links between nodes, so a node that is lost or linked twice shows
        // up as a difference from the tree's own count.
        EXPECT_EQ(HostileImport::WalkedCount(document_.Tree), document_.Tree.Count());
        // A success replaces the tree, so the snapshot must move on with it, or the next refusal
        // would be compared with a tree that is already gone.
        before_ = MenuFileTest::DescribeTree(document_.Tree);
      } else {
        EXPECT_FALSE(FirstLine(outcome.Error).empty());
        // Refused either as no menu at all or at the line that is wrong.
        if (FirstLine(outcome.Error).find("holds no menu") == std::string::npos) {
          EXPECT_EQ(AfterFirstLine(outcome.Error).rfind("Line ", 0), 0u) << outcome.Error;
        }
        EXPECT_EQ(MenuFileTest::DescribeTree(document_.Tree), before_);
        EXPECT_EQ(outcome.TreeEvents, 0);
      }
      // A text that was read may have set the width through an option, so each round starts again
      // from 13.
      document_.Options.CaptionWidth = kWidthBefore;
    }
  }
}

}  // namespace

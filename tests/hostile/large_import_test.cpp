// Very large hostile files: a chain a million deep, a million siblings, a million rows whose
// parents lie far apart, a 50 MB line. Each reads correctly, or is refused with a short
// message, and a million-item import stays within its memory bound.

#include <gtest/gtest.h>

#include <string>

#include "heap_peak.h"
#include "hostile_text.h"
#include "import_probe.h"
#include "model/read_bounds.h"
#include "model/tree_depth.h"
#include "tests/support/test_support.h"

namespace {

using HostileImport::FirstLine;
using HostileImport::ImportFile;
using HostileImport::TImportOutcome;

constexpr int kMillion = 1000000;
constexpr size_t kFiftyMegabytes = 50u << 20;
// Heap an import may use over the file's own size, per item read.
constexpr size_t kBytesPerItem = 300;

class LargeFile : public ::testing::Test {
 protected:
  // Writes Text to the file, frees it, imports the file, and notes the import's peak heap
  // above what was in use before it.
  TImportOutcome ImportGenerated(std::string Text) {
    const std::string fileName = folder_ / "large.h";
    HostileImport::WriteFile(fileName, Text);
    fileBytes_ = Text.size();
    std::string().swap(Text);
    const size_t before = HeapPeak::LiveBytes();
    HeapPeak::ResetPeak();
    TImportOutcome outcome = ImportFile(document_, fileName);
    extraHeap_ = HeapPeak::PeakBytes() - before;
    return outcome;
  }

  void ExpectWithinMemoryBound(int Items) const {
    ::testing::Test::RecordProperty("file_bytes", std::to_string(fileBytes_));
    ::testing::Test::RecordProperty("peak_heap_bytes", std::to_string(extraHeap_));
    EXPECT_LE(extraHeap_, fileBytes_ + kBytesPerItem * static_cast<size_t>(Items))
        << "peak heap " << extraHeap_ << " bytes for a file of " << fileBytes_ << " bytes";
  }

  MenuFileTest::TTempFolder folder_;
  Model::TMenuDocument document_;
  size_t fileBytes_ = 0;
  size_t extraHeap_ = 0;
};

TEST_F(LargeFile, AChainOfAMillionNestedRowsIsRefusedAtTheDeepestLevel) {
  // Read no further than the first row too deep: the heap holds the file and the rows above.
  MenuFileTest::BuildWorkedExample(document_.Tree);
  const std::string before = MenuFileTest::DescribeTree(document_.Tree);
  const TImportOutcome outcome = ImportGenerated(HostileText::NestedChain(kMillion));
  ASSERT_FALSE(outcome.Succeeded);
  EXPECT_EQ(outcome.Error, "A menu may be at most 1000 levels deep.\nLine 1001 of the file.");
  EXPECT_EQ(MenuFileTest::DescribeTree(document_.Tree), before);
  EXPECT_EQ(outcome.TreeEvents, 0);
  ExpectWithinMemoryBound(Model::kDeepestLevel);
}

TEST_F(LargeFile, AMillionRowsUnderTheRoot) {
  const TImportOutcome outcome = ImportGenerated(HostileText::FlatRows(kMillion));
  ASSERT_TRUE(outcome.Succeeded) << outcome.Error;
  const Model::TMenuTreeNode* root = document_.Tree.Root();
  ASSERT_EQ(root->ChildCount(), kMillion);
  ASSERT_EQ(document_.Tree.Count(), kMillion + 1);
  for (int k = 1; k <= kMillion; ++k) {
    ASSERT_EQ(root->Child(k - 1)->Caption(), HostileText::RowCaption(k));
    ASSERT_FALSE(root->Child(k - 1)->HasChildren());
  }
  ExpectWithinMemoryBound(kMillion);
}

TEST_F(LargeFile, AMillionRowsWhoseParentsTakeTurns) {
  // Each parent lies at the other end of the tree from the one before: looked up by
  // walking from the last one, a million rows would take half an hour.
  const TImportOutcome outcome = ImportGenerated(HostileText::AlternatingParents(kMillion));
  ASSERT_TRUE(outcome.Succeeded) << outcome.Error;
  ASSERT_EQ(document_.Tree.Count(), kMillion + 1);
  const Model::TMenuTreeNode* root = document_.Tree.Root();
  ASSERT_EQ(root->ChildCount(), kMillion / 2);
  for (int k = 1; k <= kMillion; k += 2) {
    const Model::TMenuTreeNode* odd = root->Child(k / 2);
    ASSERT_EQ(odd->Caption(), HostileText::RowCaption(k));
    ASSERT_EQ(odd->ChildCount(), 1) << "row " << k;
    ASSERT_EQ(odd->FirstChild()->Caption(), HostileText::RowCaption(k + 1));
    ASSERT_FALSE(odd->FirstChild()->HasChildren());
  }
  ExpectWithinMemoryBound(kMillion);
}

TEST_F(LargeFile, RowsUnderRandomParents) {
  // Smaller than the others: the rows land all over the tree, which costs cache misses
  // rather than steps, and the sanitizers make those slow.
  constexpr int kRandomRows = 200000;
  const TImportOutcome outcome = ImportGenerated(HostileText::RandomParents(kRandomRows, 11));
  ASSERT_TRUE(outcome.Succeeded) << outcome.Error;
  ASSERT_EQ(document_.Tree.Count(), kRandomRows + 1);
  EXPECT_EQ(HostileImport::WalkedCount(document_.Tree), kRandomRows + 1);
  EXPECT_TRUE(outcome.Skipped.empty());
  ExpectWithinMemoryBound(kRandomRows);
}

TEST_F(LargeFile, FiftyMegabyteCaptionIsRefusedNamingItsLine) {
  MenuFileTest::BuildWorkedExample(document_.Tree);
  const std::string before = MenuFileTest::DescribeTree(document_.Tree);
  const TImportOutcome outcome = ImportGenerated(
      HostileText::Row("00", "2", "A") + "\r\n" +
      HostileText::Row("00", "2", std::string(kFiftyMegabytes, 'c'), "big") + "\r\n");
  ASSERT_FALSE(outcome.Succeeded);
  EXPECT_EQ(outcome.Error,
            "A caption may be at most 65536 bytes long; this one holds 52428800.\nLine 2 of the "
            "file.");
  EXPECT_EQ(MenuFileTest::DescribeTree(document_.Tree), before);
  EXPECT_EQ(outcome.TreeEvents, 0);
}

TEST_F(LargeFile, CaptionsAtTheBoundAreRead) {
  const TImportOutcome outcome = ImportGenerated(
      HostileText::Row("00", "2", std::string(Model::kLongestReadText, 'c'), "big") + "\r\n");
  ASSERT_TRUE(outcome.Succeeded) << outcome.Error;
  ASSERT_EQ(document_.Tree.Count(), 2);
  EXPECT_EQ(document_.Tree.Root()->FirstChild()->Caption().size(), Model::kLongestReadText);
}

TEST_F(LargeFile, OneRowMoreThanTheItemBoundIsRefusedAtItsLine) {
  const TImportOutcome outcome =
      ImportGenerated(HostileText::FlatRows(static_cast<int>(Model::kMostReadItems) + 1));
  ASSERT_FALSE(outcome.Succeeded);
  EXPECT_EQ(outcome.Error, "A menu may hold at most 1000000 items.\nLine 1000001 of the file.");
  EXPECT_EQ(outcome.TreeEvents, 0);
}

TEST_F(LargeFile, FiftyMegabyteLineOfNearMissesIsIgnored) {
  // "/*MEN" again and again: the search must pass over it without finding a row.
  std::string line;
  line.reserve(kFiftyMegabytes);
  while (line.size() < kFiftyMegabytes) line += "/*MEN*/ ";
  document_.Options.CaptionWidth = 21;
  const TImportOutcome outcome = ImportGenerated(line + "\r\n" + HostileText::Row("00", "2", "A"));
  ASSERT_TRUE(outcome.Succeeded) << outcome.Error;
  EXPECT_EQ(MenuFileTest::DescribeTree(document_.Tree), "0|Main Menu|1|\n1|A|2|\n");
  EXPECT_EQ(document_.Options.CaptionWidth, 21);
}

TEST_F(LargeFile, FiftyMegabyteRowWithoutHeaderIsRefusedWithAShortMessage) {
  MenuFileTest::BuildWorkedExample(document_.Tree);
  const std::string before = MenuFileTest::DescribeTree(document_.Tree);
  // No "/*MENU " anywhere, so the whole line is the header and its parent field is no number.
  const TImportOutcome outcome =
      ImportGenerated("/*MENU" + std::string(kFiftyMegabytes, 'x') + "\r\n");
  ASSERT_FALSE(outcome.Succeeded);
  EXPECT_EQ(FirstLine(outcome.Error).rfind("'/*MENUxxxx", 0), 0u);
  EXPECT_LT(outcome.Error.size(), 200u);
  EXPECT_EQ(MenuFileTest::DescribeTree(document_.Tree), before);
  EXPECT_EQ(outcome.TreeEvents, 0);
}

}  // namespace

/*
 * Checks that a document written by WriteSnapshot comes back from ReadSnapshot unchanged, and that
 * damaged, truncated or oversized copies are refused with ESnapshotError. The round trips compare
 * trees through RecordSubtree, since the copy has node objects of its own, and then write the copy
 * again to compare bytes. The refusal tests start from good bytes and change one thing, or build a
 * tree that the writer accepts and the reader must not.
 */
#include "model/document_snapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/read_bounds.h"
#include "model/subtree_records.h"
#include "model/tree_depth.h"

using namespace Model;

namespace {

// A menu whose captions and defines hold every byte a line-based copy could trip over, with
// styles no menu file would write.
std::unique_ptr<TMenuTree> AwkwardMenu() {
  // The tree has five items, counting the root and the one with an empty caption. The damage tests
  // below search for "items\t5" and for the line of File, so a change here must be carried over to
  // them.
  auto tree = std::make_unique<TMenuTree>();
  TMenuTreeNode* root = tree->AddRootNode();
  tree->SetCaption(root, "Root\twith tab");
  TMenuTreeNode* file = tree->AddChild(root, "File");
  tree->SetDefine(file, "MN_FILE");
  // The explicit length keeps the zero byte in the middle from ending the string. The literal
  // spells ten bytes, so the eleventh is its terminating zero, and the caption ends in a zero byte
  // as well.
  TMenuTreeNode* odd = tree->AddChild(file, std::string("a\\b\nc\rd\0e\xff", 11));
  tree->SetStyle(odd, -7);
  tree->SetDefine(odd, " spaced \\t ");
  tree->AddChild(odd, "");
  TMenuTreeNode* back = tree->AddChild(root, "\\");
  tree->SetStyle(back, 99);
  tree->SetDefine(back, "\t\n");
  // Values, kept or not, with texts a line-based copy could trip over, and values no device
  // takes: the copy keeps what the user had.
  tree->SetValue(file, NumberValue(-200, 500, 5, 200, 1, "\xB0\tC\\"));
  tree->SetKept(file, true);
  // The 7 lies beyond the three texts given, and the last text begins with a zero byte, hence its
  // explicit length of 2.
  tree->SetValue(odd, ChoiceValue({"", "a\tb", std::string("\0\n", 2)}, 7));
  // This item is marked as kept without ever being given a value, so the mark has to survive on
  // its own.
  tree->SetKept(back, true);
  return tree;
}

// Values chosen to stand out from the defaults: a new document has width 16 and the flash dialect.
// An option the copy dropped would come back as its default and fail the comparison.
TMenuOptions UnusualOptions() {
  TMenuOptions options;
  options.CaptionWidth = 40;
  options.Dialect = TMenuDialect::StandardC;
  options.Charset = TCharset::HD44780A00;
  options.Display = {20, 4};
  options.Target = TTarget::ArduinoAvr;
  options.Keys = TKeys::AnalogLadder;
  return options;
}

}  // namespace

TEST(DocumentSnapshot, BringsBackEveryByteAndOption) {
  const std::unique_ptr<TMenuTree> tree = AwkwardMenu();
  // The tab matters here because tabs also separate the fields of the copy; the name has to be
  // escaped to stay one field.
  const std::string fileName = "/tmp/a\tb/m\xc3\xa9nu.h";
  const std::string bytes =
      WriteSnapshot(*tree, UnusualOptions(), fileName, 1797000000, "12 34\t56\\");

  const TDocumentSnapshot copy = ReadSnapshot(bytes);
  EXPECT_EQ(RecordSubtree(*copy.Tree->Root()), RecordSubtree(*tree->Root()));
  EXPECT_EQ(copy.Tree->Count(), tree->Count());
  EXPECT_EQ(copy.Options, UnusualOptions());
  EXPECT_EQ(copy.FileName, fileName);
  EXPECT_EQ(copy.TakenAt, 1797000000);
  EXPECT_EQ(copy.FileStamp, "12 34\t56\\");
  // Nothing is lost or added on the way: written again, the copy is the same bytes.
  EXPECT_EQ(WriteSnapshot(*copy.Tree, copy.Options, copy.FileName, copy.TakenAt, copy.FileStamp),
            bytes);
}

TEST(DocumentSnapshot, RefusesADamagedTargetOrKeysLine) {
  const std::string bytes = WriteSnapshot(*AwkwardMenu(), UnusualOptions(), "", 0);
  // The newlines around each searched text tie it to a whole line, so the same words inside a
  // caption could not match. One case puts in an unknown target, the other leaves the keys name
  // empty.
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"\ntarget\tarduino\n", "\ntarget\tpic\n"}, {"\nkeys\tanalog-ladder\n", "\nkeys\t\n"}}) {
    std::string damaged = bytes;
    // Must be fatal: replacing at npos would throw std::out_of_range and hide the reason.
    ASSERT_NE(damaged.find(from), std::string::npos) << from;
    damaged.replace(damaged.find(from), from.size(), to);
    EXPECT_THROW(ReadSnapshot(damaged), ESnapshotError) << to;
  }
}

TEST(DocumentSnapshot, KeepsTheDefaultOptionsAndAChainAtTheDeepestLevel) {
  TMenuTree chain;
  TMenuTreeNode* node = chain.AddRootNode();
  // The root is level 0, so this loop ends on the deepest level still accepted, and the tree holds
  // kDeepestLevel + 1 items. The next test shows the refusal beyond it.
  for (int i = 0; i < kDeepestLevel; ++i) node = chain.AddChild(node, "Level");
  const std::string bytes = WriteSnapshot(chain, TMenuOptions{}, "", 0);

  const TDocumentSnapshot copy = ReadSnapshot(bytes);
  EXPECT_EQ(copy.Tree->Count(), kDeepestLevel + 1);
  EXPECT_EQ(copy.Options, TMenuOptions{});
  EXPECT_TRUE(copy.FileName.empty());
  EXPECT_TRUE(copy.FileStamp.empty());
  // The file stamp is left out, as in the first call; that gives equal bytes because the copy's
  // stamp is empty.
  EXPECT_EQ(WriteSnapshot(*copy.Tree, copy.Options, copy.FileName, copy.TakenAt), bytes);
}

// A copy takes what Import takes and no more, with Import's messages; the line is the copy's
// (the items start on line 10).
TEST(DocumentSnapshot, RefusesWhatImportRefuses) {
  struct TCase {
    const char* Name;
    std::function<void(TMenuTree&)> Build;
    std::string What;
  };
  const TCase cases[] = {
      {"a chain of 50,000 levels, which the writer walks without recursion",
       [](TMenuTree& Tree) {
         TMenuTreeNode* node = Tree.Root();
         for (int i = 0; i < 50000; ++i) node = Tree.AddChild(node, "Level");
       },
       "A menu may be at most 1000 levels deep.\nLine 1011 of the copy."},
      {"a caption of 2 MB",
       [](TMenuTree& Tree) {
         Tree.AddChild(Tree.Root(), "A");
         Tree.AddChild(Tree.Root(), std::string(2u << 20, 'c'));
       },
       "A caption may be at most 65536 bytes long; this one holds 2097152.\nLine 12 of the "
       "copy."},
      {"a define one byte over the bound",
       [](TMenuTree& Tree) {
         Tree.SetDefine(Tree.AddChild(Tree.Root(), "A"), std::string(65537, 'D'));
       },
       "A define may be at most 65536 bytes long; this one holds 65537.\nLine 11 of the copy."},
      {"one item more than the bound",
       [](TMenuTree& Tree) {
         // The loop runs to kMostReadItems inclusive, so there is one child more than the bound
         // even without counting the root. The message names no line, unlike the other three.
         for (size_t i = 0; i <= kMostReadItems; ++i) Tree.AddChild(Tree.Root(), "");
       },
       "A menu may hold at most 1000000 items."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMenuTree tree;
    tree.AddRootNode();
    c.Build(tree);
    const std::string bytes = WriteSnapshot(tree, TMenuOptions{}, "", 0);
    try {
      ReadSnapshot(bytes);
      ADD_FAILURE() << "read";
    } catch (const ESnapshotError& error) {
      EXPECT_EQ(error.what(), c.What);
    }
  }
}

TEST(DocumentSnapshot, RefusesTooManyItemsBeforeMakingAny) {
  // The count says two million; the bytes are there for the count's plausibility check only.
  std::string bytes = WriteSnapshot(TMenuTree(), TMenuOptions{}, "", 0);
  const size_t at = bytes.find("items\t0");
  ASSERT_NE(at, std::string::npos);
  // Seven is the length of "items\t0", the count line of an empty tree without its newline.
  bytes.replace(at, 7, "items\t2000000");
  // Eight million bytes give four for each of the two million items claimed. They are bare
  // newlines and no item lines, so a reader that began on the items before checking the count
  // would fail with a different message.
  bytes.resize(bytes.size() + 8000000, '\n');
  try {
    ReadSnapshot(bytes);
    ADD_FAILURE() << "read";
  } catch (const ESnapshotError& error) {
    EXPECT_STREQ(error.what(), "A menu may hold at most 1000000 items.");
  }
}

TEST(DocumentSnapshot, RefusesACopyCutShortAnywhere) {
  const std::string bytes = WriteSnapshot(*AwkwardMenu(), UnusualOptions(), "m.h", 5);
  // Covers every proper prefix, from no bytes at all to all but the last one. A copy whose writing
  // was interrupted must not pass for a smaller menu.
  for (size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_THROW(ReadSnapshot(std::string_view(bytes).substr(0, length)), ESnapshotError)
        << "cut at " << length;
  }
}

TEST(DocumentSnapshot, RefusesDamage) {
  const std::string whole = WriteSnapshot(*AwkwardMenu(), UnusualOptions(), "m.h", 5);
  // Changes the first match in a fresh copy of the good bytes. The check cannot be an ASSERT,
  // which needs a function returning void; if the text is missing, the replace at npos throws and
  // ends the test. The result is returned by value, so it outlives the local string.
  const auto replaced = [&whole](const std::string& From, const std::string& To) {
    std::string damaged = whole;
    const size_t at = damaged.find(From);
    EXPECT_NE(at, std::string::npos) << From;
    return damaged.replace(at, From.size(), To);
  };
  const std::string cases[] = {
      replaced("Quintrel recovery copy 1", "Quintrel recovery copy 2"),
      replaced("width\t40", "width\tforty"),
      replaced("dialect\t", "dialect\tx"),
      replaced("display\t20x4", "display\t0x4"),
      replaced("items\t5", "items\t6"),
      replaced("items\t5", "items\t4"),
      replaced("items\t5", "items\t-1"),
      replaced("items\t5", "items\t0"),
      replaced("items\t5", "items\t99999999"),
      replaced("1\t0\tFile", "2\t0\tFile"),    // deeper than the item before allows
      replaced("1\t0\tFile", "0\t0\tFile"),    // a second root
      replaced("1\t0\tFile", "1\t0\tFi\\le"),  // an unknown escape
      replaced("1\t0\tFile\tMN_FILE", "1\t0\tFile\tMN_FILE\tx"),  // a field too many
      replaced("1\t0\tFile\tMN_FILE", "1\t0\tFile"),              // a field too few
      replaced("value\t1\t1\t-200", "value\t3\t1\t-200"),         // no such kind
      replaced("value\t1\t1\t-200", "value\t1\t2\t-200"),         // kept is 0 or 1
      replaced("value\t1\t1\t-200", "value\t1\t1\t-2x0"),         // a number
      replaced("value\t1\t1\t-200\t500\t5\t200\t1\t0\t",
               "value\t1\t1\t-200\t500\t5\t200\t1\t0"),  // fields too few
      replaced("\\tC\\\\", "\\q"),                       // an unknown escape
      whole + "x",
  };
  for (const std::string& damaged : cases) {
    EXPECT_THROW(ReadSnapshot(damaged), ESnapshotError) << damaged;
  }
}

/*
 * Checks the tables that TTableImage derives from a menu tree: the rows in MenuID order, the
 * submenu pairs, the define names and the bytes of both tables. Small helpers flatten these lists
 * into strings, so that a whole table is compared at once. Hand-made trees cover caption widths,
 * the lone root and the choice of kinds, while random trees are compared with a plain recursive
 * numbering. The last test covers DefineName, which normalises the names.
 */
#include "menufile/table_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/menu_document.h"
#include "model/menu_styles.h"
#include "tests/support/test_support.h"

using namespace MenuFile;
using namespace MenuFileTest;
using Model::TMenuTree;
using Model::TMenuTreeNode;

namespace {

// The rows as "caption:kind", the caption with its padding.
std::string RowsOf(const TTableImage& Image) {
  std::string text;
  for (const TTableRow& row : Image.Rows()) {
    text += std::string(row.Caption) + std::string(row.Padding, ' ') + ":" +
            std::to_string(row.Kind) + " ";
  }
  return text;
}

// Shows a pair as caption@MenuID:FirstRow+ChildCount. "File@1:4+2" means that File is row 1 and
// its two children are rows 4 and 5, counted from 1.
std::string PairsOf(const TTableImage& Image) {
  std::string text;
  for (const TSubMenuPair& pair : Image.Pairs()) {
    text += pair.Node->Caption() + "@" + std::to_string(pair.MenuID) + ":" +
            std::to_string(pair.FirstRow) + "+" + std::to_string(pair.ChildCount) + " ";
  }
  return text;
}

std::string NamesOf(const TTableImage& Image) {
  std::string text;
  for (const TTableName& name : Image.Names()) {
    text += name.Name + "=" + std::to_string(name.Value) + " ";
  }
  return text;
}

// Builds the string byte by byte, so zeros are kept where a literal would end.
std::string Bytes(std::initializer_list<int> Values) {
  std::string bytes;
  for (const int v : Values) bytes += static_cast<char>(v);
  return bytes;
}

}  // namespace

TEST(TableImage, WorkedExampleGivesTheFirmwaresTables) {
  Model::TMenuDocument document;
  BuildWorkedExample(document.Tree);
  document.Options.CaptionWidth = 8;
  const TTableImage image(document);

  // The root's three children come first, then the children of File, then those of Mode, so each
  // group of siblings is contiguous.
  EXPECT_EQ(RowsOf(image),
            "File    :7 Sound   :3 Mode    :5 Open    :1 Exit    :1 Fast    :2 Slow    :2 ");
  EXPECT_EQ(PairsOf(image), "Main Menu@0:1+3 File@1:4+2 Mode@3:6+2 ");
  // An MN_ value is the item's MenuID and an SD_ value the index of its pair. File has both
  // because it has children; Exit has only its row, 5.
  EXPECT_EQ(NamesOf(image), "MN_FILE=1 SD_FILE=1 MN_EXIT=5 ");
  // Seven rows of 8 caption bytes and 1 kind byte, plus the closing zero: 7 * 9 + 1 = 64.
  EXPECT_EQ(image.MenuTableSize(), 64);
  // Three pairs of two bytes and the closing zero: 3 * 2 + 1 = 7.
  EXPECT_EQ(image.SubMenuTableSize(), 7);
  // The literal is split before "Exit" and "Fast" because E and F are hex digits and would be
  // drawn into the \x01 before them.
  EXPECT_EQ(image.MenuTable(),
            "File    \x07Sound   \x03Mode    \x05Open    \x01"
            "Exit    \x01"
            "Fast    \x02Slow    \x02" +
                std::string(1, '\0'));
  EXPECT_EQ(image.SubMenuTable(), Bytes({1, 3, 4, 2, 6, 2, 0}));

  // Rows by the items' places in pre-order: root 0, File 1, Open 2, Exit 3, Sound 4, Mode 5.
  EXPECT_EQ(image.RowOfItem(0), nullptr);
  // The tree has 8 nodes, at places 0 to 7, so 8 is the first place past the end.
  EXPECT_EQ(image.RowOfItem(8), nullptr);
  EXPECT_EQ(image.RowOfItem(2)->Node->Caption(), "Open");
  EXPECT_EQ(image.RowOfItem(2)->ParentIndex, 1);
  EXPECT_EQ(image.RowOfItem(5)->Pair, 2);
  EXPECT_FALSE(image.RowOfItem(5)->SubItem);  // a radio menu keeps its kind
  EXPECT_EQ(image.RowOfItem(5)->KindName, "MENU_RADIOMENU");
  EXPECT_EQ(image.RowOfItem(1)->KindName, "MENU_SUBITEM");
}

TEST(TableImage, CaptionsAreCutOrPaddedAndAWidthOfZeroOrBelowHoldsNone) {
  TMenuTree tree;
  tree.AddRootNode();
  for (const char* caption : {"Exactly8", "Longer than eight", "", "  lead"}) {
    tree.SetStyle(tree.AddChild(tree.Root(), caption), Model::MENU_CHECK);
  }
  EXPECT_EQ(RowsOf(TTableImage(tree, 8)), "Exactly8:3 Longer t:3         :3   lead  :3 ");
  for (const int32_t width : {0, -5}) {
    const TTableImage image(tree, width);
    EXPECT_EQ(image.CaptionWidth(), width);
    EXPECT_EQ(image.CaptionBytes(), 0u);
    EXPECT_EQ(RowsOf(image), ":3 :3 :3 :3 ");
    // With no caption bytes, a row shrinks to its kind byte; the closing zero remains.
    EXPECT_EQ(image.MenuTable(), Bytes({3, 3, 3, 3, 0}));
  }
  // A width no table could hold is only a figure: nothing is padded out in memory.
  const TTableImage huge(tree, 2000000000);
  // The size, 8000000005, does not fit 32 bits, so the expected value is computed as long long.
  EXPECT_EQ(huge.MenuTableSize(), 4LL * 2000000001 + 1);
  EXPECT_EQ(huge.Rows()[0].Padding, 2000000000u - 8);
}

TEST(TableImage, RootAloneHasEmptyTables) {
  TMenuTree tree;
  tree.AddRootNode();
  const TTableImage image(tree, 16);
  EXPECT_TRUE(image.Rows().empty());
  EXPECT_TRUE(image.Pairs().empty());
  EXPECT_EQ(image.MenuTable(), Bytes({0}));
  EXPECT_EQ(image.SubMenuTable(), Bytes({0}));
}

TEST(TableImage, KindsFollowChildrenAndStyle) {
  TMenuTree tree;
  TMenuTreeNode* root = tree.AddRootNode();
  // Returns the new node so that calls can nest: the inner call makes the parent before the outer
  // one adds its child.
  auto add = [&tree](TMenuTreeNode* Parent, int32_t Style) {
    TMenuTreeNode* node = tree.AddChild(Parent, "x");
    tree.SetStyle(node, Style);
    return node;
  };
  add(add(root, Model::MENU_CHECK), Model::MENU_TEXT);  // a check item with children: a submenu
  add(root, Model::MENU_SUMITEM);                       // a former submenu: a text item
  add(root, Model::MENU_END);
  add(root, Model::MENU_ROOT);  // no kind of the header
  add(root, 9);                 // a style without a name: a text item
  add(root, Model::MENU_SPACE);
  const TTableImage image(tree, 1);
  // The text item under the check item comes last, since the root's six children fill the first
  // rows.
  EXPECT_EQ(RowsOf(image), "x:7 x:1 x:0 x:-1 x:1 x:4 x:1 ");
  std::string styles;
  for (const TTableRow& row : image.Rows()) styles += std::to_string(row.RowStyle);
  // RowStyle is the style, not the kind: the space item has style 5 but kind 4. The former submenu
  // and the unnamed style 9 both become 2, the text style.
  EXPECT_EQ(styles, "7201252");
}

namespace {

// The numbering as its recursive description gives it, for comparison on small trees.
struct TRecursiveNumbering {
  std::vector<const TMenuTreeNode*> rows;     // in MenuID order
  std::vector<const TMenuTreeNode*> parents;  // by pair

  // Pushes all children of a node before going down into any of them. Merging the two loops would
  // mix grandchildren into the group and break the run of consecutive IDs.
  void NumberMenuIDs(const TMenuTreeNode* Node) {
    for (int i = 0; i < Node->ChildCount(); ++i) rows.push_back(Node->Child(i));
    for (int i = 0; i < Node->ChildCount(); ++i) {
      if (Node->Child(i)->HasChildren()) NumberMenuIDs(Node->Child(i));
    }
  }
  // Lists the nodes that have children in pre-order, root first, which is the order of the pairs.
  void NumberSubMenus(const TMenuTreeNode* Node) {
    if (!Node->HasChildren()) return;
    parents.push_back(Node);
    for (int i = 0; i < Node->ChildCount(); ++i) NumberSubMenus(Node->Child(i));
  }
};

}  // namespace

TEST(TableImage, NumberingAgreesWithTheRecursiveDescriptionOnRandomTrees) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    TMenuTree tree;
    tree.AddRootNode();
    BuildRandomTree(tree, seed, static_cast<int>(seed * 5));
    TRecursiveNumbering reference;
    reference.NumberMenuIDs(tree.Root());
    reference.NumberSubMenus(tree.Root());
    const TTableImage image(tree, 3);

    // Must be an ASSERT, as the loop below indexes reference.rows by the image's row count.
    ASSERT_EQ(image.Rows().size(), reference.rows.size()) << "seed " << seed;
    for (size_t r = 0; r < image.Rows().size(); ++r) {
      const TTableRow& row = image.Rows()[r];
      const TMenuTreeNode* node = reference.rows[r];
      EXPECT_EQ(row.Node, node) << "seed " << seed << " row " << r;
      EXPECT_EQ(row.AbsoluteIndex, tree.AbsoluteIndex(node));
      EXPECT_EQ(row.ParentIndex, tree.AbsoluteIndex(node->Parent()));
      // Compares addresses: the lookup must give the element of Rows() itself, not an equal copy.
      EXPECT_EQ(image.RowOfItem(row.AbsoluteIndex), &row);
    }
    ASSERT_EQ(image.Pairs().size(), reference.parents.size()) << "seed " << seed;
    for (size_t n = 0; n < image.Pairs().size(); ++n) {
      const TSubMenuPair& pair = image.Pairs()[n];
      EXPECT_EQ(pair.Node, reference.parents[n]);
      EXPECT_EQ(pair.ChildCount, pair.Node->ChildCount());
      EXPECT_EQ(image.Rows()[static_cast<size_t>(pair.FirstRow - 1)].Node, pair.Node->FirstChild());
      // The root has a pair but no row. Its MenuID is 0, so MenuID - 1 would fall outside the
      // rows.
      if (pair.Node->Parent() != nullptr) {
        const TTableRow& own = image.Rows()[static_cast<size_t>(pair.MenuID - 1)];
        EXPECT_EQ(own.Node, pair.Node);
        EXPECT_EQ(own.Pair, static_cast<int>(n));
      }
    }
  }
}

TEST(DefineName, TrimsBlanksAndCapitalisesLettersAToZOnly) {
  EXPECT_EQ(DefineName(" exit "), "EXIT");
  EXPECT_EQ(DefineName("   "), "");
  // The byte 0xE4 lies outside A to Z and passes through unchanged.
  EXPECT_EQ(DefineName("mixed_Case9\xe4"), "MIXED_CASE9\xe4");
  EXPECT_EQ(DefineName("a b"), "A B");
}

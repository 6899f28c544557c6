// Number and choice items in the tree: their values and kept marks change through the tree,
// which tells its listeners, travel with a copied subtree, and show as the device shows them.

#include <gtest/gtest.h>

#include "model/item_value.h"
#include "model/menu_tree.h"
#include "model/subtree_records.h"

using namespace Model;

namespace {

// Counts the announcement and the report separately, so a change that sent just one of the two
// would be noticed.
struct TChangeCounter : TTreeListener {
  int aboutToChange = 0;
  int changed = 0;
  void NodeAboutToChange(TMenuTreeNode*) override { ++aboutToChange; }
  void NodeChanged(TMenuTreeNode*) override { ++changed; }
};

}  // namespace

TEST(ItemValue, ChangesGoThroughTheTreeAndAreHeardOnceEach) {
  TMenuTree tree;
  TMenuTreeNode* item = tree.AddChild(tree.AddRootNode(), "Temp");
  TChangeCounter counter;
  tree.AddListener(&counter);
  // A new item starts with no value and no kept mark.
  EXPECT_EQ(item->Value().Kind, TValueKind::None);
  EXPECT_FALSE(item->Kept());
  tree.SetValue(item, NumberValue(-200, 500, 5, 200, 1, "C"));
  tree.SetValue(item, NumberValue(-200, 500, 5, 200, 1, "C"));  // the same: no change
  tree.SetKept(item, true);
  tree.SetKept(item, true);
  // Four calls were made, but two of them set what was already there, which leaves two
  // announcements and two reports.
  EXPECT_EQ(counter.aboutToChange, 2);
  EXPECT_EQ(counter.changed, 2);
  EXPECT_EQ(item->Value(), NumberValue(-200, 500, 5, 200, 1, "C"));
  EXPECT_TRUE(item->Kept());
  // The counter is destroyed before the tree, being declared after it, so it is taken off first.
  tree.RemoveListener(&counter);
}

TEST(ItemValue, ACopiedSubtreeKeepsValuesAndKeptMarks) {
  TMenuTree tree;
  TMenuTreeNode* top = tree.AddChild(tree.AddRootNode(), "Settings");
  TMenuTreeNode* language = tree.AddChild(top, "Language");
  tree.SetValue(language, ChoiceValue({"English", "Deutsch"}, 1));
  tree.SetKept(language, true);
  // The records are a flat list from which BuildSubtree makes a free-standing subtree, owned by
  // the caller and part of no tree.
  const std::vector<TNodeRecord> records = RecordSubtree(*top);
  const std::unique_ptr<TMenuTreeNode> copy = BuildSubtree(records);
  // Fatal, because the lines below reach for the first child.
  ASSERT_EQ(copy->ChildCount(), 1);
  EXPECT_EQ(copy->Child(0)->Value(), ChoiceValue({"English", "Deutsch"}, 1));
  EXPECT_TRUE(copy->Child(0)->Kept());
  EXPECT_EQ(RecordSubtree(*copy), records);
}

// The raw number is shown with its point moved left by the given decimals: 7 with 3 is "0.007",
// and -200 with 1 keeps its last zero as "-20.0". For -5 with 1 the whole part is 0, which carries
// no sign, so the minus has to be written separately.
TEST(ItemValue, NumbersShowTheirDecimals) {
  struct TCase {
    int32_t raw, decimals;
    const char* text;
  } cases[] = {{0, 0, "0"},           {7, 0, "7"},          {-20, 0, "-20"},       {5, 1, "0.5"},
               {-5, 1, "-0.5"},       {-200, 1, "-20.0"},   {500, 1, "50.0"},      {7, 3, "0.007"},
               {-32768, 0, "-32768"}, {32767, 4, "3.2767"}, {-32768, 4, "-3.2768"}};
  for (const TCase& c : cases) {
    EXPECT_EQ(NumberText(c.raw, c.decimals), c.text) << c.raw << " with " << c.decimals;
  }
}

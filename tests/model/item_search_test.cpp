// Finding items by a piece of their caption or define, forward and back, wrapping round.

#include "model/item_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Model::FindItem;
using Model::TMenuTreeNode;
using Model::TSearchDirection;

// Main Menu: Temp (define TEMP_SET) with Target and Offset under it, Fan, Temperature alarm.
struct TSearchTree : ::testing::Test {
  Model::TMenuTree tree;
  TMenuTreeNode *temp, *target, *offset, *fan, *alarm;
  void SetUp() override {
    TMenuTreeNode* root = tree.AddRootNode();
    temp = tree.AddChild(root, "Temp");
    tree.SetDefine(temp, "TEMP_SET");
    target = tree.AddChild(temp, "Target");
    offset = tree.AddChild(temp, "Offset");
    fan = tree.AddChild(root, "Fan");
    tree.SetDefine(fan, "FAN_speed");
    alarm = tree.AddChild(root, "Temperature alarm");
  }
  // Every item Text finds, following F3 from the start until it comes round again.
  std::vector<std::string> Walk(const char* Text, TSearchDirection Direction) {
    std::vector<std::string> found;
    TMenuTreeNode* first = FindItem(tree, nullptr, Text, Direction);
    for (TMenuTreeNode* n = first; n;) {
      found.push_back(n->Caption());
      n = FindItem(tree, n, Text, Direction);
      if (n == first) break;
    }
    return found;
  }
};

TEST_F(TSearchTree, MatchesCaptionsAndDefinesInAnyLetterCaseInTreeOrder) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Walk("temp", TSearchDirection::Forward), V({"Temp", "Temperature alarm"}));
  EXPECT_EQ(Walk("SPEED", TSearchDirection::Forward), V({"Fan"}));  // by its define
  EXPECT_EQ(Walk("t", TSearchDirection::Forward),
            V({"Temp", "Target", "Offset", "Temperature alarm"}));
  EXPECT_EQ(Walk("t", TSearchDirection::Backward),
            V({"Temperature alarm", "Offset", "Target", "Temp"}));
  EXPECT_EQ(Walk("Main", TSearchDirection::Forward), V());  // the root is no item
  EXPECT_EQ(Walk("", TSearchDirection::Forward), V());
}

TEST_F(TSearchTree, NextAndPreviousWrapRoundFromAnyItem) {
  EXPECT_EQ(FindItem(tree, alarm, "temp", TSearchDirection::Forward), temp);
  EXPECT_EQ(FindItem(tree, temp, "temp", TSearchDirection::Backward), alarm);
  EXPECT_EQ(FindItem(tree, offset, "temp", TSearchDirection::Forward), alarm);
  // The only match is found again from itself.
  EXPECT_EQ(FindItem(tree, fan, "fan", TSearchDirection::Forward), fan);
  EXPECT_EQ(FindItem(tree, fan, "nothing", TSearchDirection::Backward), nullptr);
}

}  // namespace

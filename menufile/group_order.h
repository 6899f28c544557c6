#pragma once
// The order in which the menu file lists the tree: group by group.

#include <vector>

#include "model/menu_tree_node.h"

namespace MenuFile {

// A node whose children form one group of Menu rows, with its own absolute index (the
// parent number its children's rows carry).
struct TMenuGroup {
  Model::TMenuTreeNode* Node;
  int AbsoluteIndex;
};

// The groups in the order the file writes them: the root first (even without children),
// then a node's children's groups in turn, recursively. That is the pre-order of the nodes
// that have children, so one walk without recursion finds them all, with their absolute
// indices, however deep the tree.
std::vector<TMenuGroup> CollectGroups(Model::TMenuTreeNode* Root);

}  // namespace MenuFile

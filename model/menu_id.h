#pragma once
// The number the firmware knows an item by: its row in the Menu table, the value of its MN_
// name and the argument ExecuteMenu gets. It differs from the item's place in the tree,
// because rows are numbered group by group (see TTableImage).

#include "model/menu_tree.h"

namespace Model {

// Node's MenuID as the exported tables number it, without numbering the tree: the cost is Node's
// depth and its place among its siblings' rows, not the size of the menu. 0 for the root,
// which has no row, and for a node outside Tree.
int MenuIdOf(const TMenuTree& Tree, const TMenuTreeNode& Node);

}  // namespace Model

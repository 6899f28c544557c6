#pragma once
// Tree edits the tests make in one call, written with the tree's own Detach and MoveTo, which
// the editor's commands use.

#include "model/menu_tree.h"

namespace MenuFileTest {

// Removes Node and its subtree and frees them; the root clears the tree.
inline void DeleteNode(Model::TMenuTree& Tree, Model::TMenuTreeNode* Node) {
  if (Node == Tree.Root()) {
    Tree.Clear();
  } else {
    Tree.Detach(Node);
  }
}

// Makes Node, with its subtree, the last child of Target; false, changing nothing, where
// MoveTo refuses (Target is Node or lies below it, Node is the root or is there already).
inline bool MoveAsLastChild(Model::TMenuTree& Tree, Model::TMenuTreeNode* Node,
                            Model::TMenuTreeNode* Target) {
  const bool child = Node->Parent() == Target;
  return Tree.MoveTo(Node, Target, Target->ChildCount() - (child ? 1 : 0));
}

}  // namespace MenuFileTest

#pragma once
// A walk over one subtree in pre-order without recursion, so a chain of any depth is safe.

#include "model/menu_tree_node.h"

namespace Model {

// Calls Visit(node, depth) for Top (depth 0) and every node below it, a node before its
// children, children in order.
template <typename TVisit>
void ForEachInSubtree(const TMenuTreeNode& Top, TVisit Visit) {
  int depth = 0;
  for (const TMenuTreeNode* n = &Top; n;) {
    Visit(*n, depth);
    if (n->HasChildren()) {
      n = n->FirstChild();
      ++depth;
      continue;
    }
    // Climb until a next sibling exists, but never above Top.
    while (n != &Top && !n->NextSibling()) {
      n = n->Parent();
      --depth;
    }
    n = n == &Top ? nullptr : n->NextSibling();
  }
}

}  // namespace Model

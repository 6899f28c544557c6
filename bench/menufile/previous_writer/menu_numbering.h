#pragma once
// The writer's numbering: every node's MenuID and SubMenuIndex, and the order in which the
// file lists the tree, found in one walk. The numbers were kept in the nodes then; the nodes
// no longer hold them, so they are kept here, by MenuID.

#include <cstdint>
#include <vector>

#include "model/menu_tree.h"

namespace PreviousWriter {

// A node whose children form one group of Menu rows, with its own absolute index (the
// parent number its children's rows carry), its own MenuID and its first child's.
struct TMenuGroup {
  const Model::TMenuTreeNode* Node;
  int AbsoluteIndex;
  int32_t MenuID;
  int32_t FirstRow;
};

// A node that carries a define, with its MenuID.
struct TNamedNode {
  const Model::TMenuTreeNode* Node;
  int32_t MenuID;
};

struct TMenuNumbering {
  // In the order the file writes the groups: the root first (even without children), then
  // a node's children's groups in turn, recursively; that is the pre-order of the nodes
  // that have children.
  std::vector<TMenuGroup> Groups;
  // The nodes that carry a define, in row order.
  std::vector<TNamedNode> NamedNodes;
  // By MenuID: the SubMenuIndex of a node with children.
  std::vector<int32_t> SubMenuOfRow;
  // The number of nodes with children: the SubMenuDefine rows.
  int SubMenuCount = 0;
};

// Both numbering passes in a single walk over the tree, without recursion however deep the
// tree is:
// - NumberMenuIDs: every non-root node's MenuID is its row number, 1, 2, 3 ... group by
//   group in the order above; the root keeps MenuID 0.
// - NumberSubMenus: every node with children gets SubMenuIndex 0, 1, 2 ... in pre-order.
// Both orders visit the nodes with children in pre-order, so a walk in that order can
// number a node's children as soon as it reaches the node.
TMenuNumbering NumberMenuTree(const Model::TMenuTree& Tree);

// How far ahead of its use a child is fetched.
constexpr int kPrefetchAhead = 8;

// Asks the processor to fetch the Index-th child of Parent, when it exists, ahead of its
// use. The nodes of a large menu are spread over far more memory than the caches hold, and
// loops over a node's children would otherwise wait for each child in turn.
inline void PrefetchChild(const Model::TMenuTreeNode& Parent, int Index) {
  if (Index < Parent.ChildCount()) __builtin_prefetch(Parent.Child(Index));
}

}  // namespace PreviousWriter

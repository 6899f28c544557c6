#pragma once
// Pre-order positions at a cost that does not grow with the tree. Every node caches how many
// nodes its subtree holds, and every child how many nodes the subtrees of its earlier siblings
// hold (its offset within the parent). An edit only marks what it made stale: the sizes on the
// way up from the changed parent, stopping at the first one already stale, and the offsets of
// the parent's children from the changed row on. A look-up brings up to date only what it
// needs, so a step up or down or an append touches a few entries, and a long list is summed
// again once after an edit near its top, not on every look-up.
//
// What stays true between edits: a node with a stale size has only stale ancestors, and a
// parent knows no offset past a child whose size is stale.

namespace Model {

class TMenuTreeNode;

class TSubtreeSizes {
 public:
  // Parent's children from child number FromRow on changed place; when CountChanged, Parent's
  // subtree also gained or lost nodes.
  static void ChildrenChanged(TMenuTreeNode* Parent, int FromRow, bool CountChanged);

  // The number of nodes in Node's subtree, Node included.
  static int SizeOf(const TMenuTreeNode* Node);
  // The position of Node in a pre-order walk that starts at its top-most ancestor (0).
  static int PositionOf(const TMenuTreeNode* Node);
  // The node at Position in a pre-order walk of Top's subtree (Top is 0); nullptr outside it.
  static TMenuTreeNode* NodeAt(TMenuTreeNode* Top, int Position);

 private:
  // The number of nodes in the subtrees of Child's earlier siblings.
  static int OffsetOf(const TMenuTreeNode* Child);
  // Makes the offsets of Parent's first Count children known; returns a stale child that is
  // in the way, or nullptr once they are known.
  static TMenuTreeNode* KnowOffsets(const TMenuTreeNode* Parent, int Count);
  // Brings the stale sizes in Top's subtree up to date, with a work list instead of recursion.
  static void Settle(const TMenuTreeNode* Top);
};

}  // namespace Model

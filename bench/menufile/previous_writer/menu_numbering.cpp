#include "previous_writer/menu_numbering.h"

#include <cstdint>

namespace PreviousWriter {

namespace {

// Walks the tree in pre-order over its nodes with children only. Reaching such a node,
// it numbers the node's children in one sweep over them and notes which of them have
// children in turn; those are reached next, in order, each after the subtree of the one
// before. Every node is thus looked at once, in its parent's sweep, and the absolute
// indices follow from the counts: a child without children takes one place in pre-order.
class TNumberingWalk {
 public:
  explicit TNumberingWalk(TMenuNumbering& Result) : result_(Result) {}

  void Run(const Model::TMenuTreeNode* Root, int Count) {
    result_.SubMenuOfRow.assign(static_cast<size_t>(Count), 0);
    result_.Groups.push_back({Root, 0, 0, nextMenuID_});
    if (!Root->HasChildren()) return;
    Reach(Root, 0, 0);
    while (!path_.empty()) {
      TOpenNode& top = path_.back();
      if (top.NextPending == pending_.size()) {
        // None of its children has children: one place each.
        last_ += top.Node->ChildCount() - 1 - top.LastDone + top.PlacesAfter;
        pending_.resize(top.FirstPending);
        path_.pop_back();
        continue;
      }
      const int sibling = pending_[top.NextPending++];
      last_ += sibling - top.LastDone;  // the childless ones before it, then itself
      top.LastDone = sibling;
      const Model::TMenuTreeNode* next = top.Node->Child(sibling);
      const int32_t menuID = top.FirstRow + sibling;
      int placesAfter = 0;
      if (top.NextPending == pending_.size()) {
        // Its last child with children: all that remains of this node are the childless
        // children after it, whose places come after that child's subtree. Closing the
        // node now keeps the path short: a chain of any length needs one entry.
        placesAfter = top.Node->ChildCount() - 1 - sibling + top.PlacesAfter;
        pending_.resize(top.FirstPending);
        path_.pop_back();
      }
      result_.Groups.push_back({next, last_, menuID, nextMenuID_});
      Reach(next, placesAfter, menuID);  // may move path_: `top` is not used after this
    }
  }

 private:
  // A node with children whose subtree is being walked.
  struct TOpenNode {
    const Model::TMenuTreeNode* Node;
    int32_t FirstRow;       // its first child's MenuID
    uint32_t FirstPending;  // its children with children: pending_[FirstPending ..]
    uint32_t NextPending;
    int LastDone;     // the sibling index of the child whose subtree was walked last, or -1
    int PlacesAfter;  // places of closed ancestors' childless children, due after this subtree
  };

  void Reach(const Model::TMenuTreeNode* Node, int PlacesAfter, int32_t MenuID) {
    result_.SubMenuOfRow[static_cast<size_t>(MenuID)] = result_.SubMenuCount++;
    const auto first = static_cast<uint32_t>(pending_.size());
    const int32_t firstRow = nextMenuID_;
    const int count = Node->ChildCount();
    for (int i = 0; i < count; ++i) {
      PrefetchChild(*Node, i + kPrefetchAhead);
      const Model::TMenuTreeNode* child = Node->Child(i);
      const int32_t menuID = nextMenuID_++;
      if (!child->Define().empty()) result_.NamedNodes.push_back({child, menuID});
      if (child->HasChildren()) pending_.push_back(i);
    }
    path_.push_back({Node, firstRow, first, first, -1, PlacesAfter});
  }

  TMenuNumbering& result_;
  int32_t nextMenuID_ = 1;
  int last_ = 0;  // the absolute index of the last node placed in pre-order
  std::vector<int> pending_;
  std::vector<TOpenNode> path_;
};

}  // namespace

TMenuNumbering NumberMenuTree(const Model::TMenuTree& Tree) {
  TMenuNumbering result;
  if (Tree.Root()) TNumberingWalk(result).Run(Tree.Root(), Tree.Count());
  return result;
}

}  // namespace PreviousWriter

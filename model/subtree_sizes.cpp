/*
 * Finds a subtree's size, a node's pre-order position and the node at a position from sizes and
 * offsets cached in the nodes. Edits report to ChildrenChanged, which marks entries stale, and the
 * look-ups renew what they need through Settle and KnowOffsets. The look-ups take const nodes but
 * still write these caches.
 */
#include "model/subtree_sizes.h"

#include <algorithm>
#include <vector>

#include "model/menu_tree_node.h"

namespace Model {

namespace {

constexpr int kStale = 0;  // no subtree is empty, so a size of 0 marks it as not known

}  // namespace

void TSubtreeSizes::ChildrenChanged(TMenuTreeNode* Parent, int FromRow, bool CountChanged) {
  // offsetsKnown_ counts the leading children whose offset_ holds, so it may only go down here.
  Parent->offsetsKnown_ = std::min(Parent->offsetsKnown_, FromRow);
  if (!CountChanged) return;
  // Above the first node that is stale already, everything is stale already.
  for (TMenuTreeNode* n = Parent; n && n->subtreeSize_ != kStale; n = n->parent_) {
    n->subtreeSize_ = kStale;
    if (TMenuTreeNode* up = n->parent_) {
      // n's own offset counts earlier siblings only and still holds; the siblings after it count
      // n's size. If n is child 2, the offsets of children 0 to 2 stay known.
      up->offsetsKnown_ = std::min(up->offsetsKnown_, n->siblingIndex_ + 1);
    }
  }
}

int TSubtreeSizes::SizeOf(const TMenuTreeNode* Node) {
  if (Node->subtreeSize_ == kStale) Settle(Node);
  return Node->subtreeSize_;
}

int TSubtreeSizes::PositionOf(const TMenuTreeNode* Node) {
  int position = 0;
  // The 1 stands for the parent, which comes before its children: a second child after a sibling
  // of 3 nodes lies 1 + 3 = 4 past its parent.
  for (const TMenuTreeNode* n = Node; n->parent_; n = n->parent_) position += 1 + OffsetOf(n);
  return position;
}

TMenuTreeNode* TSubtreeSizes::NodeAt(TMenuTreeNode* Top, int Position) {
  if (Position < 0 || Position >= SizeOf(Top)) return nullptr;
  TMenuTreeNode* node = Top;
  int rest = Position;  // within node's subtree
  while (rest > 0) {
    const int inChildren = rest - 1;
    // The child whose range holds inChildren: among the known offsets by bisection, beyond
    // them by making more known.
    const auto& children = node->children_;
    int row = 0;
    const int known = node->offsetsKnown_;
    if (known > 0 && children[static_cast<size_t>(known - 1)]->offset_ > inChildren) {
      const auto first = children.begin();
      const auto after =
          std::upper_bound(first, first + known, inChildren,
                           [](int Value, const auto& Child) { return Value < Child->offset_; });
      // upper_bound gives the first child that starts past inChildren, so the one before it holds
      // the position: offsets 0, 3, 4 and inChildren 3 give row 1.
      row = static_cast<int>(after - first) - 1;
    } else {
      // The last known child starts at or before inChildren, so the search goes on from there. It
      // ends within the list because rest is below the size of node's subtree.
      row = std::max(known - 1, 0);
      while (OffsetOf(children[static_cast<size_t>(row)].get()) +
                 SizeOf(children[static_cast<size_t>(row)].get()) <=
             inChildren) {
        ++row;
      }
    }
    node = children[static_cast<size_t>(row)].get();
    rest = inChildren - node->offset_;
  }
  return node;
}

int TSubtreeSizes::OffsetOf(const TMenuTreeNode* Child) {
  const TMenuTreeNode* parent = Child->parent_;
  while (TMenuTreeNode* stale = KnowOffsets(parent, Child->siblingIndex_ + 1)) Settle(stale);
  return Child->offset_;
}

TMenuTreeNode* TSubtreeSizes::KnowOffsets(const TMenuTreeNode* Parent, int Count) {
  int& known = Parent->offsetsKnown_;
  const auto& children = Parent->children_;
  for (; known < Count; ++known) {
    TMenuTreeNode* child = children[static_cast<size_t>(known)].get();
    if (known == 0) {
      child->offset_ = 0;
      continue;
    }
    TMenuTreeNode* before = children[static_cast<size_t>(known - 1)].get();
    // Handed back instead of settled here, so that Settle can put it on its work list and needs no
    // recursion.
    if (before->subtreeSize_ == kStale) return before;
    child->offset_ = before->offset_ + before->subtreeSize_;
  }
  return nullptr;
}

void TSubtreeSizes::Settle(const TMenuTreeNode* Top) {
  std::vector<const TMenuTreeNode*> pending{Top};
  while (!pending.empty()) {
    const TMenuTreeNode* node = pending.back();
    if (node->subtreeSize_ != kStale) {
      pending.pop_back();
      continue;
    }
    if (const TMenuTreeNode* stale = KnowOffsets(node, node->ChildCount())) {
      pending.push_back(stale);
      continue;
    }
    // KnowOffsets needs the sizes of the children before the last one only, so the last child's
    // own size is checked separately.
    const TMenuTreeNode* last = node->LastChild();
    if (last && last->subtreeSize_ == kStale) {
      pending.push_back(last);
      continue;
    }
    node->subtreeSize_ = 1 + (last ? last->offset_ + last->subtreeSize_ : 0);
    pending.pop_back();
  }
}

}  // namespace Model

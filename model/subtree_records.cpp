/*
 * Turns a subtree into a flat pre-order list and builds a detached subtree back from such a list.
 * The depth in each record is enough to restore the shape, because in pre-order an item's parent
 * is the last item seen one level higher. BuildSubtree sets the nodes' links itself and reports
 * each appended child to the size cache.
 */
#include "model/subtree_records.h"

#include <stdexcept>

#include "model/subtree_sizes.h"
#include "model/subtree_walk.h"

namespace Model {

std::vector<TNodeRecord> RecordSubtree(const TMenuTreeNode& Node) {
  std::vector<TNodeRecord> records;
  ForEachInSubtree(Node, [&records](const TMenuTreeNode& N, int Depth) {
    records.push_back({Depth, N.Caption(), N.Style(), N.Define(), N.Value(), N.Kept()});
  });
  return records;
}

std::unique_ptr<TMenuTreeNode> BuildSubtree(const std::vector<TNodeRecord>& Records) {
  if (Records.empty() || Records.front().Depth != 0) {
    throw std::invalid_argument("A subtree starts with its top item");
  }
  auto top = std::make_unique<TMenuTreeNode>(Records.front().Caption);
  // The last item made at each depth: the parent of the next item one level below it.
  std::vector<TMenuTreeNode*> path;
  for (const TNodeRecord& record : Records) {
    TMenuTreeNode* node = nullptr;
    if (path.empty()) {
      node = top.get();
    } else {
      if (record.Depth < 1 || record.Depth > static_cast<int>(path.size())) {
        throw std::invalid_argument("An item of a subtree lies deeper than its parent's children");
      }
      // Drops the items that cannot be the parent: with depths 0, 1 and 2 on path, a record of
      // depth 1 cuts it back to the top item alone, which then takes the new child.
      path.resize(static_cast<size_t>(record.Depth));
      TMenuTreeNode* parent = path.back();
      auto child = std::make_unique<TMenuTreeNode>(record.Caption);
      child->parent_ = parent;
      child->siblingIndex_ = parent->ChildCount();
      node = child.get();
      parent->children_.push_back(std::move(child));
      TSubtreeSizes::ChildrenChanged(parent, node->siblingIndex_, true);
    }
    node->style_ = record.Style;
    node->define_ = record.Define;
    node->value_ = OwnedValue(record.Value);
    node->kept_ = record.Kept;
    path.push_back(node);
  }
  return top;
}

}  // namespace Model

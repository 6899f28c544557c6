#pragma once
// A subtree as a flat list of items, each with its depth below the subtree's top: the form in
// which items are copied, duplicated and carried on the clipboard.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/menu_tree_node.h"

namespace Model {

struct TNodeRecord {
  int Depth = 0;  // 0 for the subtree's top item, 1 for its children, ...
  std::string Caption;
  int32_t Style = 0;
  std::string Define;
  TItemValue Value{};
  bool Kept = false;

  bool operator==(const TNodeRecord& Other) const {
    return Depth == Other.Depth && Caption == Other.Caption && Style == Other.Style &&
           Define == Other.Define && Value == Other.Value && Kept == Other.Kept;
  }
};

// Node and its subtree in pre-order, Node first at depth 0.
std::vector<TNodeRecord> RecordSubtree(const TMenuTreeNode& Node);

// A new detached subtree from Records, which must start at depth 0, hold no other item at
// depth 0, and go down at most one level from one item to the next; throws
// std::invalid_argument otherwise.
std::unique_ptr<TMenuTreeNode> BuildSubtree(const std::vector<TNodeRecord>& Records);

}  // namespace Model

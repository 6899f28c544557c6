#pragma once
// What a subtree takes in memory, estimated: how much an undo step that keeps one holds.

#include <cstddef>
#include <string>

#include "model/menu_tree.h"

namespace Model {

// The heap a string of this capacity holds beyond the string itself; 0 while its text fits
// inside it.
size_t StringHeapBytes(const std::string& Text);

// The bytes Top's subtree takes: each node, its place in its parent's list of children, the
// allocator's bookkeeping, and the text of its caption and define where they do not fit in
// the node. One walk, nothing allocated.
size_t EstimatedBytes(const TMenuTreeNode& Top);
// The same for a whole tree; 0 for an empty one.
size_t EstimatedBytes(const TMenuTree& Tree);

}  // namespace Model

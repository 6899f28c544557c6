#pragma once
// How deep a menu may be. Every way a menu gets deeper (a file read, a paste, a move) is
// measured against the one bound here and refused past it with the one message.

#include <stdexcept>
#include <vector>

#include "model/menu_tree_node.h"
#include "model/subtree_records.h"

namespace Model {

// The deepest level an item may lie at; the root is at level 0, its children at 1. A
// firmware menu needs far fewer (a header holds at most 249 submenus); past a few tens of
// thousands the views that lay a tree out recurse beyond their stack.
constexpr int kDeepestLevel = 1000;

// An item would lie deeper than kDeepestLevel. what() is the text the user sees.
class ETooDeep : public std::runtime_error {
 public:
  ETooDeep();
};

// Node's level: 0 for a node without a parent. Costs the level.
int LevelOf(const TMenuTreeNode& Node);

// Whether Subtree, with its top at level TopLevel, lies within kDeepestLevel. Costs the
// subtree's size; nothing outside it is looked at.
bool FitsAt(const TMenuTreeNode& Subtree, int TopLevel);
// The same for a subtree as records (Depth 0 for its top); costs the number of records.
bool FitsAt(const std::vector<TNodeRecord>& Records, int TopLevel);

}  // namespace Model

#pragma once
// Finding items by what the user remembers of them: a piece of the caption or of the define.

#include <string_view>

#include "model/menu_tree.h"

namespace Model {

enum class TSearchDirection { Forward, Backward };

// True when Text occurs in Node's caption or define, letters a to z in either case.
bool ItemMatches(const TMenuTreeNode& Node, std::string_view Text);

// The next item in pre-order after From (the previous one, Backward) that matches Text,
// wrapping round past the end; From itself last of all. The root is no item and never found;
// From nullptr starts before the first item. nullptr when no item matches or Text is empty.
TMenuTreeNode* FindItem(TMenuTree& Tree, TMenuTreeNode* From, std::string_view Text,
                        TSearchDirection Direction);

}  // namespace Model

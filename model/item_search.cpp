/*
 * Searches a menu tree for text by walking its items in a ring: FindItem picks a start, Step moves
 * one place in pre-order and leaves out the root at either end, and ItemMatches tests the item
 * reached. Nothing is kept between calls, so a repeated search passes the last hit as From.
 */
#include "model/item_search.h"

#include <algorithm>

namespace Model {

namespace {

char FoldAscii(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C; }

bool Contains(const std::string& Haystack, std::string_view Needle) {
  return std::search(Haystack.begin(), Haystack.end(), Needle.begin(), Needle.end(),
                     [](char A, char B) { return FoldAscii(A) == FoldAscii(B); }) != Haystack.end();
}

TMenuTreeNode* LastItem(TMenuTreeNode& Root) {
  TMenuTreeNode* last = Root.LastChild();
  while (last && last->HasChildren()) last = last->LastChild();
  return last;
}

// The item after Node in pre-order (before it, Backward), wrapping round past either end.
TMenuTreeNode* Step(TMenuTreeNode& Root, TMenuTreeNode& Node, TSearchDirection Direction) {
  if (Direction == TSearchDirection::Forward) {
    TMenuTreeNode* next = Node.NextInPreOrder();
    return next ? next : Root.FirstChild();
  }
  // The root comes before the first item, so reaching it wraps to the last item.
  TMenuTreeNode* prev = Node.PrevInPreOrder();
  return prev && prev != &Root ? prev : LastItem(Root);
}

}  // namespace

bool ItemMatches(const TMenuTreeNode& Node, std::string_view Text) {
  return Contains(Node.Caption(), Text) || Contains(Node.Define(), Text);
}

TMenuTreeNode* FindItem(TMenuTree& Tree, TMenuTreeNode* From, std::string_view Text,
                        TSearchDirection Direction) {
  TMenuTreeNode* root = Tree.Root();
  if (Text.empty() || !root || !root->HasChildren()) return nullptr;
  // Without an item to start from, the search starts just before the first item.
  TMenuTreeNode* start = From && From != root                     ? From
                         : Direction == TSearchDirection::Forward ? LastItem(*root)
                                                                  : root->FirstChild();
  // The start is tested last: with items A, B, C and From B, Forward tests C, A, B; without From
  // it starts at C and tests A, B, C.
  TMenuTreeNode* node = Step(*root, *start, Direction);
  for (;;) {
    if (ItemMatches(*node, Text)) return node;
    // From must be in Tree, as only coming back to it ends a search without a match.
    if (node == start) return nullptr;
    node = Step(*root, *node, Direction);
  }
}

}  // namespace Model

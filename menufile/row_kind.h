#pragma once
// What a Menu row says about its node: the style number in its comment and its kind.

#include <cstdint>
#include <string_view>

#include "model/menu_tree_node.h"

namespace MenuFile {

struct TRowKind {
  int32_t RowStyle;           // the ST field of the row comment
  bool SubItem;               // true: the kind is MENU_SUBITEM plus the node's pair
  std::string_view KindName;  // the kind constant's name; kSubItemKindName for a submenu
  int Kind;  // the kind constant's value (MENU_SUBITEM's for a submenu); -1 when the header
             // defines no such constant
};

// A node with children is a submenu, unless it is a radio menu, which keeps its kind. A
// former submenu without children (style 7) is a plain text item, and so is a node whose
// style has no name: its number would be a meaningless kind byte to the firmware, and the
// reader refuses it, so it is written as the plain item the firmware can show.
TRowKind RowKindOf(const Model::TMenuTreeNode& Node);

// The kind byte's value for a row of Kind whose children are pair Pair: a submenu adds its
// pair to MENU_SUBITEM.
inline int RowKindValue(const TRowKind& Kind, int Pair) {
  return Kind.SubItem ? Kind.Kind + Pair : Kind.Kind;
}

}  // namespace MenuFile

#pragma once
// What a Menu row says about its node: the style number in its comment and its kind.

#include <array>
#include <cstdint>
#include <string_view>

#include "model/menu_styles.h"
#include "model/menu_tree_node.h"

namespace PreviousWriter {

struct TRowKind {
  int32_t RowStyle;           // the ST field of the row comment
  bool SubItem;               // true: the kind is "MENU_SUBITEM+" and the SubMenuIndex
  std::string_view KindName;  // otherwise: the kind constant's name
};

// MenuStyleNames as views, so writing a kind needs no length count.
extern const std::array<std::string_view, Model::kStyleCount> kStyleNameViews;

// A node with children is a submenu, unless it is a radio menu, which keeps its kind. A
// former submenu without children (style 7) is a plain text item, and so is a node whose
// style has no name: its number would be a meaningless kind byte to the firmware, and the
// reader refuses it, so it is written as the plain item the firmware can show.
inline TRowKind RowKindOf(const Model::TMenuTreeNode& Node) {
  const int32_t style = Node.Style();
  if (Node.HasChildren() && style != Model::MENU_RADIOMENU) {
    return {Model::MENU_SUMITEM, true, {}};
  }
  if (style == Model::MENU_SUMITEM || style < 0 || style >= Model::kStyleCount) {
    return {Model::MENU_TEXT, false, kStyleNameViews[Model::MENU_TEXT]};
  }
  return {style, false, kStyleNameViews[static_cast<size_t>(style)]};
}

}  // namespace PreviousWriter

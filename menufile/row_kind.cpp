#include "menufile/row_kind.h"

#include "menufile/menu_format.h"
#include "model/menu_styles.h"

namespace MenuFile {

TRowKind RowKindOf(const Model::TMenuTreeNode& Node) {
  const int32_t style = Node.Style();
  if (Node.HasChildren() && style != Model::MENU_RADIOMENU) {
    return {Model::MENU_SUMITEM, true, kSubItemKindName};
  }
  if (style == Model::MENU_SUMITEM || !Model::IsKnownStyle(style)) {
    return {Model::MENU_TEXT, false, Model::MenuStyleNames[Model::MENU_TEXT]};
  }
  return {style, false, Model::MenuStyleNames[static_cast<size_t>(style)]};
}

}  // namespace MenuFile

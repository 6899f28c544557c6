/*
 * Decides how a node's row is written, taking the name and value of its kind from a table that is
 * filled once, before RowKindOf first uses it.
 */
#include "menufile/row_kind.h"

#include <array>

#include "menufile/menu_format.h"
#include "model/menu_styles.h"

namespace MenuFile {

static_assert(kSubItemKindName == Model::kSubItemSpelling,
              "typing a submenu's written kind as its style picks the submenu style");

namespace {

// Every style's name with the kind constant's value it writes, looked up once.
struct TStyleKind {
  std::string_view Name;
  int Kind;
};
const std::array<TStyleKind, Model::kStyleCount> kStyleKinds = [] {
  std::array<TStyleKind, Model::kStyleCount> kinds;
  for (size_t style = 0; style < kinds.size(); ++style) {
    kinds[style].Name = Model::MenuStyleNames[style];
    kinds[style].Kind = KindValue(kinds[style].Name);
  }
  return kinds;
}();

}  // namespace

TRowKind RowKindOf(const Model::TMenuTreeNode& Node) {
  const int32_t style = Node.Style();
  if (Node.HasChildren() && style != Model::MENU_RADIOMENU) {
    // This value is only the base: the caller adds the node's pair through RowKindValue once it is
    // known.
    return {Model::MENU_SUMITEM, true, kSubItemKindName, kSubItemKind};
  }
  // The replacement comes before the look-up because the style itself is the index into
  // kStyleKinds.
  const int32_t written =
      style == Model::MENU_SUMITEM || !Model::IsKnownStyle(style) ? Model::MENU_TEXT : style;
  const TStyleKind& kind = kStyleKinds[static_cast<size_t>(written)];
  return {written, false, kind.Name, kind.Kind};
}

}  // namespace MenuFile

/*
 * Builds the name table that RowKindOf indexes by style number.
 */
#include "previous_writer/row_kind.h"

namespace PreviousWriter {

const std::array<std::string_view, Model::kStyleCount> kStyleNameViews = [] {
  std::array<std::string_view, Model::kStyleCount> names;
  // Views only borrow the text, so the names must outlive them.
  for (size_t style = 0; style < names.size(); ++style) names[style] = Model::MenuStyleNames[style];
  return names;
}();

}  // namespace PreviousWriter

#pragma once
// The document options: the fixed caption width of the exported tables and the C dialect
// the menu file is written in.

#include <cstdint>

#include "model/menu_dialect.h"

namespace Model {

struct TOptionTreeNode {
  int32_t MaxCaptionLength = 16;
  // Change it through TMenuDocument, so that views hear of it.
  TMenuDialect Dialect = TMenuDialect::Flash;

  bool operator==(const TOptionTreeNode& Other) const {
    return MaxCaptionLength == Other.MaxCaptionLength && Dialect == Other.Dialect;
  }
  bool operator!=(const TOptionTreeNode& Other) const { return !(*this == Other); }
};

}  // namespace Model

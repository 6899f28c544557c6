#pragma once
// The document options: the fixed caption width of the exported tables, the C dialect the
// menu file is written in, and the display the menu is made for: its character set and size.

#include <cstdint>

#include "model/display_size.h"
#include "model/lcd_charset.h"
#include "model/menu_dialect.h"

namespace Model {

struct TOptionTreeNode {
  int32_t MaxCaptionLength = 16;
  // Change it through TMenuDocument, so that views hear of it.
  TMenuDialect Dialect = TMenuDialect::Flash;
  // What the caption bytes show. Changing it alone keeps the bytes: to keep the text, re-encode
  // the captions with it (see charset_change.h).
  TCharset Charset = TCharset::Latin1;
  // Unset: the preview's size is derived from the caption width.
  TDisplaySize Display{};

  bool operator==(const TOptionTreeNode& Other) const {
    return MaxCaptionLength == Other.MaxCaptionLength && Dialect == Other.Dialect &&
           Charset == Other.Charset && Display == Other.Display;
  }
  bool operator!=(const TOptionTreeNode& Other) const { return !(*this == Other); }
};

}  // namespace Model

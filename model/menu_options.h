#pragma once
// The document options: the fixed caption width of the exported tables, the C dialect the
// menu file is written in, the display the menu is made for (its character set and size),
// and what its firmware is built with and for.

#include <cstdint>

#include "model/display_size.h"
#include "model/firmware_target.h"
#include "model/lcd_charset.h"
#include "model/menu_dialect.h"
#include "model/menu_keys.h"

namespace Model {

struct TMenuOptions {
  // The caption width: every row of the exported tables holds this many caption bytes.
  int32_t CaptionWidth = 16;
  // Change it through TMenuDocument, so that views hear of it.
  TMenuDialect Dialect = TMenuDialect::Flash;
  // What the caption bytes show. Changing it alone keeps the bytes: to keep the text, re-encode
  // the captions with it (see charset_change.h).
  TCharset Charset = TCharset::Latin1;
  // Unset: the preview's size is derived from the caption width.
  TDisplaySize Display{};
  // The firmware project's compiler and keys. Choose the target with WithTarget, which sets
  // the dialect it needs too.
  TTarget Target = TTarget::FlashKeyword;
  TKeys Keys = TKeys::FourButtons;

  bool operator==(const TMenuOptions& Other) const {
    return CaptionWidth == Other.CaptionWidth && Dialect == Other.Dialect &&
           Charset == Other.Charset && Display == Other.Display && Target == Other.Target &&
           Keys == Other.Keys;
  }
  bool operator!=(const TMenuOptions& Other) const { return !(*this == Other); }
};

// Options with Target and the dialect it needs.
inline TMenuOptions WithTarget(TMenuOptions Options, TTarget Target) {
  Options.Target = Target;
  Options.Dialect = TargetDialect(Target);
  return Options;
}

}  // namespace Model

#pragma once
// The menu file reader: rebuilds a tree from a menu file's text, touching neither the disk
// nor any document.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/display_size.h"
#include "model/firmware_target.h"
#include "model/lcd_charset.h"
#include "model/menu_dialect.h"
#include "model/menu_keys.h"
#include "model/menu_tree.h"

namespace MenuFile {

// A row that was read but not added, with the reason in words.
struct TSkippedRow {
  int Line;  // 1-based line of the file
  std::string Reason;
};

// Where one row of the file stands and what its bytes say, for a check that names items by
// their lines. Recorded only when asked for.
struct TRowSource {
  const Model::TMenuTreeNode* Node;  // the item the row became
  int Line;                          // 1-based line of the file
  size_t CaptionBytes;  // the caption literal's bytes, trailing blanks and escapes included
  std::string Kind;     // the kind constant the row writes ("MENU_CHECK"; "MENU_SUBITEM" without
                        // its "+n"); empty when the line names none
};

// Something a row says that Import does not keep, with the row's line.
struct TRowNote {
  enum TKind {
    KindDisagrees,  // the kind byte is not the one the ST field's style writes; Import keeps
                    // the style
    CaptionWidth,   // the caption literal is not CAPTION_LENGTH bytes long, so the firmware
                    // misreads the rows from there on; Export writes it cut or padded
  };
  TKind Kind;
  const Model::TMenuTreeNode* Node;
  int Line;
  std::string Text;  // one sentence
};

struct TParsedMenu {
  std::unique_ptr<Model::TMenuTree> Tree;  // a complete new tree with its root
  int32_t CaptionWidth;  // the file's caption width option, or the width passed in
  Model::TMenuDialect Dialect = Model::TMenuDialect::Flash;  // flash unless the file names one
  Model::TCharset Charset = Model::TCharset::Latin1;         // Latin-1 unless the file names one
  Model::TDisplaySize Display;                               // unset unless the file gives one
  Model::TTarget Target = Model::TTarget::FlashKeyword;      // unless the file names one
  Model::TKeys Keys = Model::TKeys::FourButtons;             // unless the file names one
  std::vector<TSkippedRow> Skipped;  // rows skipped: parent beyond the count, empty header
  // False when the text holds nothing of a menu file: no Menu table, no option, no row.
  bool HoldsMenu = false;
  // Only when the rows were asked for: every row added, in file order, and what they say
  // that the tree does not keep, in file order.
  std::vector<TRowSource> Rows;
  std::vector<TRowNote> Notes;
};

// Reads every Menu row (under the parent it names), in either dialect, and the caption width,
// dialect, character set, display, target and keys lines; everything else is ignored. Captions are
// taken as the bytes the file holds, which the character set decodes. A caption is read up to the
// first double quote that no backslash escapes, and its C escapes are turned back. Failure:
// EMenuFileError whose first line says what is wrong ("'q' is not a valid integer value",
// "Invalid index", a style outside 0 to 7, a row deeper than Model::kDeepestLevel, more rows
// than Model::kMostReadItems, a caption or define longer than Model::kLongestReadText) and
// whose second line names the line of the file.
// A dialect, character set, display, target or keys line that names none fails the same way. With
// RecordRows, the result also holds each row's line and bytes and the notes on them (Rows,
// Notes).
TParsedMenu ParseMenuText(std::string_view Text, int32_t CurrentCaptionWidth,
                          bool RecordRows = false);

}  // namespace MenuFile

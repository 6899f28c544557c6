#pragma once
// The characters the simulated display draws besides the captions, as the engine draws them
// (engine/qmenu.h). A line is the cursor column, the caption's CAPTION_LENGTH columns, then
// the mark column; all of them are plain ASCII, so a line reads the same in a terminal, a
// snapshot file and the window.

#include "engine/qmenu.h"

namespace MenuSim {

constexpr char kCursorGlyph = QMENU_CURSOR_GLYPH;           // first column: the selected row
constexpr char kSubmenuGlyph = QMENU_SUBMENU_GLYPH;         // last column: Enter opens a level
constexpr char kUnlinkedMenuGlyph = QMENU_UNLINKED_GLYPH;   // a level the bytes do not link
constexpr char kCheckedGlyph = QMENU_CHECKED_GLYPH;         // a check item that is on
constexpr char kUncheckedGlyph = QMENU_UNCHECKED_GLYPH;     // a check item that is off
constexpr char kPickedGlyph = QMENU_PICKED_GLYPH;           // the picked radio item of its group
constexpr char kUnpickedGlyph = QMENU_UNPICKED_GLYPH;       // a radio item not picked
constexpr char kBlankGlyph = QMENU_BLANK_GLYPH;             // text items, spacers, rows below
// A caption byte the display has no character for: a control code (below 0x20, 0x7F, and
// 0x80 to 0x9F).
constexpr char kUnshownByteGlyph = QMENU_UNSHOWN_GLYPH;

}  // namespace MenuSim

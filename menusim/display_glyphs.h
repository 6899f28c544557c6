#pragma once
// The characters the simulated display draws besides the captions. A line is the cursor
// column, the caption's CAPTION_LENGTH columns, then the mark column; all of them are plain
// ASCII, so a line reads the same in a terminal, a snapshot file and the window.

namespace MenuSim {

constexpr char kCursorGlyph = '>';        // first column: the selected row
constexpr char kSubmenuGlyph = '>';       // last column: Enter opens a level
constexpr char kUnlinkedMenuGlyph = '?';  // a radio menu whose items the bytes do not link
constexpr char kCheckedGlyph = 'X';       // a check item that is on
constexpr char kUncheckedGlyph = '.';     // a check item that is off
constexpr char kPickedGlyph = '*';        // the picked radio item of its group
constexpr char kUnpickedGlyph = 'o';      // a radio item not picked
constexpr char kBlankGlyph = ' ';         // text items, spacers and rows below the level
// A caption byte the display has no character for: a control code (below 0x20, 0x7F, and
// 0x80 to 0x9F).
constexpr char kUnshownByteGlyph = '?';

}  // namespace MenuSim

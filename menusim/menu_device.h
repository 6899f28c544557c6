#pragma once
// The simulated device: a character display of a few rows showing one level of the menu at a
// time, driven by four keys, reading nothing but the two byte tables. It is the firmware's own
// engine (engine/qmenu.c) compiled into the program, so what it shows is what the device shows;
// this class adds what the editor needs around it: the tables' faults, moving to a row, rows
// rewritten while the user types, and the messages under the display. Drawing a display costs
// the rows shown, whatever the size of the menu.

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/qmenu.h"
#include "menusim/device_key.h"
#include "menusim/device_tables.h"
#include "menusim/menu_layout.h"

namespace MenuSim {

// A setting the device cannot take; the message says which.
class EDeviceError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class TMenuDevice {
 public:
  // The display sizes the device comes in, in rows, smallest first.
  static constexpr std::array<int, 3> kDisplaySizes = {2, 4, 8};
  static constexpr int kDefaultRows = 4;
  static constexpr int kMostRows = 64;
  static constexpr int kMostColumns = 255;
  // The most levels open at once, the main menu among them: a table whose rows open their own
  // ancestors stops here.
  static constexpr size_t kDeepestPath = QMENU_DEPTH;

  // Starts on the main menu with the cursor on its first row that is not a spacer. Every
  // check item is off and no radio item is picked, as in a device's RAM after reset. A
  // caption wider than kWidestCaption throws EDeviceError, before any display line is made.
  explicit TMenuDevice(TDeviceTables Tables, int Rows = kDefaultRows);
  // The engine keeps pointers to the tables: a copy points at its own.
  TMenuDevice(const TMenuDevice& Other);
  TMenuDevice& operator=(const TMenuDevice& Other);

  // Rows from 1 to kMostRows; anything else throws EDeviceError.
  void SetRows(int Rows);
  int Rows() const { return engine_.rows; }
  // Columns from 1 to kMostColumns, or 0 for as many as a row needs; anything else throws
  // EDeviceError. A row is laid out the same on any display: the cursor column, the caption,
  // the mark column, then blanks; a narrower display cuts it.
  void SetColumns(int Columns);
  // As set, or CAPTION_LENGTH + 2: the cursor column, the caption, the mark column.
  int Columns() const {
    return columns_ > 0 ? columns_ : static_cast<int>(tables_.CaptionBytes()) + 2;
  }

  void Press(TDeviceKey Key);

  // The display, one string of Columns() characters per row, in plain ASCII where a caption
  // byte is a control code (kUnshownByteGlyph).
  std::vector<std::string> Lines() const;
  std::string Line(int DisplayRow) const;
  // The same rows as the bytes the display receives, caption bytes untouched, for a view that
  // draws them through the display's character set.
  std::vector<std::string> ByteLines() const;
  std::string ByteLine(int DisplayRow) const;

  // The Menu row (MenuID - 1) under the cursor; -1 when the level has nothing to select.
  int CursorRow() const;
  // The pair whose level is shown.
  int LevelPair() const { return engine_.pair; }
  // How many levels deep the display is: 0 on the main menu.
  int Depth() const { return engine_.depth; }

  // Opens the levels down to Row's and puts the cursor on it; false, changing nothing, when
  // no level the main menu leads to shows Row.
  bool ShowRow(int Row);

  // What the tables' bytes keep the firmware from relying on; empty for a sound table.
  const std::vector<std::string>& Faults() const { return layout_.Faults(); }
  const TMenuLayout& Layout() const { return layout_; }
  const TDeviceTables& Tables() const { return tables_; }
  // What the last key did that the display cannot show (ExecuteMenu called, a level that
  // cannot open); empty when there is nothing to say.
  const std::string& Message() const { return message_; }
  // The MenuID the last key called ExecuteMenu with; 0 when it called nothing.
  int Executed() const { return executed_; }
  // Whether the last key had the device save its kept image (SaveMenuValues).
  bool Saved() const { return saved_; }
  // The kept image as the device last saved it, what its EEPROM holds; empty before the first
  // save, which a restart loads as erased memory.
  const std::vector<unsigned char>& KeptImage() const { return keptImage_; }
  // Whether the value under the cursor is being edited.
  bool Editing() const;

  // New tables for the same device: the levels are read again, the marks are cleared, and
  // the display returns to the main menu. A caption wider than kWidestCaption throws
  // EDeviceError and leaves the device as it was.
  void ReplaceTables(TDeviceTables Tables);
  // New bytes for one row, its caption and kind, without reading the other rows again
  // unless the kind changes how levels open. Caption holds CaptionBytes() bytes.
  void PatchRow(int Row, std::string_view Caption, unsigned char Kind);

 private:
  // Points the engine at tables_.
  void Bind();
  // Display row DisplayRow as Draw, one of the engine's line functions, writes it, cut or
  // padded with blanks to Columns().
  std::string DrawnLine(int DisplayRow, void (*Draw)(const qmenu*, unsigned char, char*)) const;
  // Clears the marks and shows the main menu.
  void Reset();
  // The pairs the open levels show, from the main menu down.
  std::vector<int> OpenPairs() const;

  // The engine's calls to the firmware's callbacks, for the device they are made on.
  static void LoadKept(unsigned char* Image);
  static void SaveKept(const unsigned char* Image);
  // Runs Call on the engine with this device taking its callbacks.
  template <typename TCall>
  auto OnEngine(TCall Call);

  TDeviceTables tables_;
  TMenuLayout layout_;
  qmenu_tables engineTables_{};
  qmenu engine_{};
  int columns_ = 0;  // 0: as many as a row needs
  std::string message_;
  int executed_ = 0;
  bool saved_ = false;
  // The values' RAM (MenuValueRam) and what survives a restart.
  std::vector<unsigned char> valueRam_;
  std::vector<unsigned char> keptImage_;
};

}  // namespace MenuSim

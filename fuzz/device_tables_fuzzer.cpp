// Fuzzer for the simulated device: random bytes as the Menu and SubMenuDefine tables, with a
// random caption width, driven by random keys, moves to rows, row patches and display sizes.
// Nothing may crash or hang, and after every step the display must hold its shape: the rows
// and columns it was given, the cursor on a row of the level shown, and that row's caption
// bytes on the cursor's line, as a plain reading of the table gives them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "menusim/display_glyphs.h"
#include "menusim/menu_device.h"

namespace {

// Hands out the input's bytes one by one, then zeros.
class TBytes {
 public:
  TBytes(const uint8_t* Data, size_t Size) : data_(Data), size_(Size) {}
  bool Empty() const { return at_ >= size_; }
  uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  std::string Take(size_t Count) {
    const size_t n = std::min(Count, size_ - std::min(at_, size_));
    std::string bytes(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return bytes;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// The caption byte as a plain reading of the glyph rules shows it.
char ShownByte(unsigned char Byte) {
  if (Byte < 0x20 || Byte == 0x7F || (Byte >= 0x80 && Byte < 0xA0)) {
    return MenuSim::kUnshownByteGlyph;
  }
  return static_cast<char>(Byte);
}

void CheckDisplay(const MenuSim::TMenuDevice& Device) {
  using FuzzCheck::ExpectEqual;
  using FuzzCheck::Fail;
  const std::vector<std::string> lines = Device.Lines();
  ExpectEqual<int>(static_cast<int>(lines.size()), Device.Rows(), "display rows");
  int cursorLines = 0;
  std::string cursorLine;
  for (const std::string& line : lines) {
    ExpectEqual<int>(static_cast<int>(line.size()), Device.Columns(), "display columns");
    if (line[0] == MenuSim::kCursorGlyph) {
      ++cursorLines;
      cursorLine = line;
    }
  }
  if (Device.Depth() < 0 || static_cast<size_t>(Device.Depth()) >= Device.kDeepestPath) {
    Fail("depth " + std::to_string(Device.Depth()));
  }
  const MenuSim::TMenuLayout& layout = Device.Layout();
  const int row = Device.CursorRow();
  if (row < 0) {
    ExpectEqual<int>(cursorLines, 0, "cursor lines without a cursor row");
    return;
  }
  ExpectEqual<int>(cursorLines, 1, "cursor lines");
  const MenuSim::TLevel& level = layout.Level(Device.LevelPair());
  if (row < level.FirstRow || row >= level.FirstRow + level.Count) {
    Fail("cursor row " + std::to_string(row) + " outside its level");
  }
  const MenuSim::TDeviceTables& tables = Device.Tables();
  const size_t width = tables.CaptionBytes();
  const size_t rowBytes = width + 1;
  const unsigned char kind =
      static_cast<unsigned char>(tables.Menu[static_cast<size_t>(row) * rowBytes + width]);
  if (kind == MenuSim::kSpaceKind) return;  // a spacer shows blank under the cursor
  std::string caption;
  for (size_t i = 0; i < width; ++i) {
    caption +=
        ShownByte(static_cast<unsigned char>(tables.Menu[static_cast<size_t>(row) * rowBytes + i]));
  }
  ExpectEqual<std::string>(cursorLine.substr(1, width), caption, "the cursor row's caption");
}

void CheckLayout(const MenuSim::TMenuDevice& Device) {
  const MenuSim::TMenuLayout& layout = Device.Layout();
  for (int n = 0; n < layout.PairCount(); ++n) {
    const MenuSim::TLevel& level = layout.Level(n);
    if (level.Count < 0 || level.FirstRow < 0 || level.FirstRow + level.Count > layout.RowCount()) {
      FuzzCheck::Fail("pair " + std::to_string(n) + " outside the rows");
    }
  }
  for (int row = 0; row < layout.RowCount(); ++row) {
    const int kind = MenuSim::KindOf(Device.Tables(), row);
    if (kind >= MenuSim::kSubItemKind && kind - MenuSim::kSubItemKind < layout.PairCount()) {
      FuzzCheck::ExpectEqual<int>(layout.Opens(row), kind - MenuSim::kSubItemKind,
                                  "the pair a submenu row opens");
    }
  }
  if (layout.Faults().size() > MenuSim::TMenuLayout::kListedFaults + 1) {
    FuzzCheck::Fail("more faults listed than the list holds");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TBytes bytes(Data, Size);
  MenuSim::TDeviceTables tables;
  tables.CaptionWidth = static_cast<int8_t>(bytes.Next()) / 4;  // -32 to 31
  const int rows = 1 + bytes.Next() % 8;
  const size_t menuBytes = bytes.Next() | (static_cast<size_t>(bytes.Next()) << 8);
  const size_t pairBytes = bytes.Next();
  tables.Menu = bytes.Take(menuBytes);
  tables.SubMenuDefine = bytes.Take(pairBytes);

  MenuSim::TMenuDevice device(tables, rows);
  CheckLayout(device);
  CheckDisplay(device);
  while (!bytes.Empty()) {
    const uint8_t step = bytes.Next();
    switch (step % 7) {
      case 0:
        device.Press(MenuSim::TDeviceKey::Up);
        break;
      case 1:
        device.Press(MenuSim::TDeviceKey::Down);
        break;
      case 2:
        device.Press(MenuSim::TDeviceKey::Enter);
        break;
      case 3:
        device.Press(MenuSim::TDeviceKey::Back);
        break;
      case 4:
        device.ShowRow(bytes.Next());
        break;
      case 5: {
        const int row = bytes.Next();
        const unsigned char kind = bytes.Next();
        device.PatchRow(row, std::string(tables.CaptionBytes(), static_cast<char>(step)), kind);
        CheckLayout(device);
        break;
      }
      case 6:
        device.SetRows(1 + bytes.Next() % 8);
        break;
    }
    CheckDisplay(device);
  }
  return 0;
}

/*
 * Builds two strings for a test to compare: what a simulated device shows while its keys walk
 * through the levels it opens, and what the designed tree says that walk should show. TourLevel
 * makes the first by pressing keys and reading the cursor's line; ExpectLevel makes the second
 * from the tree's rows, captions and marks, without a device. Both write the same line format, so
 * a change to one must be matched in the other.
 */
#include "tests/firmware/device_tour.h"

#include "menusim/display_glyphs.h"
#include "menusim/menu_device.h"
#include "model/menu_styles.h"

namespace FirmwareTest {

namespace {

using MenuSim::TDeviceKey;
using MenuSim::TMenuDevice;

std::string CursorLine(const TMenuDevice& Device) {
  for (const std::string& line : Device.Lines()) {
    if (line.front() == MenuSim::kCursorGlyph) return line;
  }
  return "(no cursor line)";
}

// Tours the level that is open now and leaves it open, so that the caller gets back with a single
// Back. A level without a cursor row adds nothing.
void TourLevel(TMenuDevice& Device, std::string& Out) {
  if (Device.CursorRow() < 0) return;
  // Presses Up until a press no longer moves the cursor. The start value -1 differs from any row
  // that passed the test above, so Up is tried at least once.
  for (int row = -1; row != Device.CursorRow();) {
    row = Device.CursorRow();
    Device.Press(TDeviceKey::Up);
  }
  for (;;) {
    const int row = Device.CursorRow();
    const std::string line = CursorLine(Device);
    Out += std::to_string(Device.Depth()) + " " + std::to_string(row + 1) + " |" + line + "|\n";
    if (line.back() == MenuSim::kSubmenuGlyph) {
      const int depth = Device.Depth();
      Device.Press(TDeviceKey::Enter);
      // Back is pressed only if Enter went one level deeper; otherwise it would leave the level
      // being toured.
      if (Device.Depth() == depth + 1) {
        TourLevel(Device, Out);
        Device.Press(TDeviceKey::Back);
      }
    }
    Device.Press(TDeviceKey::Down);
    // A Down that leaves the row unchanged marks the last item. This relies on Back having
    // returned the cursor to the row where Enter was pressed.
    if (Device.CursorRow() == row) return;
  }
}

char Shown(unsigned char Byte) {
  // Byte 0x85 is shown as '?', while 0xE9 stays as it is.
  const bool control = Byte < 0x20 || (Byte >= 0x7F && Byte < 0xA0);
  return control ? '?' : static_cast<char>(Byte);
}

struct TRadioMenus {
  int All = 0;
  int WithChildren = 0;
};

TRadioMenus CountRadioMenus(const Model::TMenuTree& Tree) {
  TRadioMenus count;
  for (const Model::TMenuTreeNode* node = Tree.Root()->NextInPreOrder(); node;
       node = node->NextInPreOrder()) {
    if (node->Style() != Model::MENU_RADIOMENU) continue;
    ++count.All;
    if (node->HasChildren()) ++count.WithChildren;
  }
  return count;
}

// The mark column for Node as the glyph legend gives it.
char MarkOf(const Model::TMenuTreeNode& Node, bool RadioLinked) {
  if (Node.Style() == Model::MENU_RADIOMENU) return Node.HasChildren() && RadioLinked ? '>' : ' ';
  if (Node.HasChildren()) return '>';
  switch (Node.Style()) {
    case Model::MENU_RADIO:
      return 'o';
    case Model::MENU_CHECK:
      return '.';
    default:
      return ' ';
  }
}

// NextID is shared by the whole recursion. With three root items, the first with two children and
// the third with one, the rows are 1 to 3, then 4 and 5, then 6.
void ExpectLevel(const Model::TMenuTreeNode& Parent, int Depth, size_t Width, bool RadioLinked,
                 int& NextID, std::string& Out) {
  // Rows are numbered group by group: this level's rows first, then each child's levels.
  const int firstID = NextID;
  NextID += Parent.ChildCount();
  for (int i = 0; i < Parent.ChildCount(); ++i) {
    const Model::TMenuTreeNode& child = *Parent.Child(i);
    // A spacer gets no line but still uses up a row number.
    const bool spacer = child.Style() == Model::MENU_SPACE && !child.HasChildren();
    std::string caption = child.Caption().substr(0, Width);
    caption.resize(Width, ' ');
    for (char& c : caption) c = Shown(static_cast<unsigned char>(c));
    const char mark = MarkOf(child, RadioLinked);
    if (!spacer) {
      Out += std::to_string(Depth) + " " + std::to_string(firstID + i) + " |>" + caption + mark +
             "|\n";
    }
    if (!child.HasChildren()) continue;
    // A child's rows are numbered even when the device cannot open it.
    std::string inner;
    ExpectLevel(child, Depth + 1, Width, RadioLinked, NextID, inner);
    if (mark == '>' && !spacer) Out += inner;
  }
}

}  // namespace

std::string DeviceTour(const MenuSim::TDeviceTables& Tables) {
  // One row is enough: the tour reads the cursor's line alone.
  TMenuDevice device(Tables, 1);
  std::string out;
  TourLevel(device, out);
  return out;
}

bool RadioMenusAmbiguous(const Model::TMenuTree& Tree) {
  const TRadioMenus radio = CountRadioMenus(Tree);
  return radio.WithChildren > 0 && radio.WithChildren < radio.All;
}

std::string ExpectedTour(const Model::TMenuTree& Tree, int32_t W) {
  const TRadioMenus radio = CountRadioMenus(Tree);
  const bool linked = radio.WithChildren > 0 && radio.WithChildren == radio.All;
  std::string out;
  int nextID = 1;
  // A negative width becomes 0 before the cast, which would otherwise make it a huge size.
  ExpectLevel(*Tree.Root(), 0, W > 0 ? static_cast<size_t>(W) : 0, linked, nextID, out);
  return out;
}

}  // namespace FirmwareTest

#pragma once
// What the device tests share: the worked example's tables, read from its header fixture,
// tables written row by row, and key sequences written as the command line takes them.

#include <string>
#include <vector>

#include "menufile/menu_reader.h"
#include "menufile/table_image.h"
#include "menusim/device_key.h"
#include "menusim/menu_device.h"
#include "tests/support/test_support.h"

namespace DeviceTest {

// The tables of tests/support/fixtures/worked_example.h as Import reads them: File (submenu
// of Open and Exit), Sound (check), Mode (radio menu of Fast and Slow); caption width 8.
inline MenuSim::TDeviceTables WorkedExampleTables() {
  const MenuFile::TParsedMenu parsed =
      MenuFile::ParseMenuText(MenuFileTest::Fixture("worked_example.h"), 16);
  const MenuFile::TTableImage image(*parsed.Tree, parsed.CaptionWidth);
  return {image.MenuTable(), image.SubMenuTable(), image.CaptionWidth()};
}

// One Menu row: Caption padded with blanks to Width, then Kind.
inline std::string Row(const std::string& Caption, unsigned char Kind, size_t Width = 4) {
  std::string row = Caption;
  row.resize(Width, ' ');
  return row + static_cast<char>(Kind);
}

// Menu bytes from rows, with the closing MENU_END.
inline std::string Menu(const std::vector<std::string>& Rows) {
  std::string bytes;
  for (const std::string& row : Rows) bytes += row;
  return bytes + '\0';
}

// SubMenuDefine bytes from (first row, count) pairs, with the closing 0.
inline std::string Pairs(const std::vector<std::pair<int, int>>& Pairs) {
  std::string bytes;
  for (const auto& [first, count] : Pairs) {
    bytes += static_cast<char>(first);
    bytes += static_cast<char>(count);
  }
  return bytes + '\0';
}

// "down,enter" as keys; a name that is no key fails the test.
inline std::vector<MenuSim::TDeviceKey> Keys(const std::string& Names) {
  std::vector<MenuSim::TDeviceKey> keys;
  size_t start = 0;
  while (start < Names.size()) {
    size_t end = Names.find(',', start);
    if (end == std::string::npos) end = Names.size();
    const auto key = MenuSim::DeviceKeyFromName(Names.substr(start, end - start));
    if (!key) ADD_FAILURE() << "no key named " << Names.substr(start, end - start);
    if (key) keys.push_back(*key);
    start = end + 1;
  }
  return keys;
}

inline void Press(MenuSim::TMenuDevice& Device, const std::string& Names) {
  for (const MenuSim::TDeviceKey key : Keys(Names)) Device.Press(key);
}

}  // namespace DeviceTest

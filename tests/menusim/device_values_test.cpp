// The simulated device with numbers, choices and kept items: the same engine edits them, a
// restart loses its RAM and loads the image it saved, and moving to a row leaves an edit.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "document/document_tables.h"
#include "menufile/table_image.h"
#include "menusim/menu_device.h"
#include "tests/support/settings_example.h"

using MenuSim::TDeviceKey;
using ::testing::ElementsAre;

namespace {

MenuSim::TMenuDevice SettingsDevice() {
  Model::TMenuDocument document;
  MenuFileTest::BuildSettingsExample(document);
  return MenuSim::TMenuDevice(Document::TablesOf(MenuFile::TTableImage(document)), 2);
}

void Press(MenuSim::TMenuDevice& Device, std::initializer_list<TDeviceKey> Keys) {
  for (const TDeviceKey key : Keys) Device.Press(key);
}

}  // namespace

TEST(DeviceValues, ARestartLoadsWhatWasSavedAndNothingElse) {
  MenuSim::TMenuDevice device = SettingsDevice();
  EXPECT_TRUE(device.KeptImage().empty());
  Press(device, {TDeviceKey::Enter, TDeviceKey::Enter, TDeviceKey::Up});
  EXPECT_TRUE(device.Editing());
  EXPECT_FALSE(device.Saved());
  device.Press(TDeviceKey::Enter);
  EXPECT_TRUE(device.Saved());
  EXPECT_EQ(device.Executed(), 6);
  EXPECT_FALSE(device.Editing());
  EXPECT_EQ(device.KeptImage().size(), 12u);
  Press(device, {TDeviceKey::Down, TDeviceKey::Enter, TDeviceKey::Up});  // Temp 20.5, not kept
  device.Press(TDeviceKey::Restart);
  EXPECT_EQ(device.Depth(), 0);
  EXPECT_FALSE(device.Editing());
  device.Press(TDeviceKey::Enter);
  EXPECT_THAT(device.Lines(), ElementsAre(">Backlight      6 ",
                                          " Temp      20.0\xB0"
                                          "C "));
  // A copy is another device with the same EEPROM.
  MenuSim::TMenuDevice copy(device);
  EXPECT_EQ(copy.KeptImage(), device.KeptImage());
  EXPECT_EQ(copy.Lines(), device.Lines());
}

TEST(DeviceValues, MovingToARowLeavesTheEditAsItWasKept) {
  MenuSim::TMenuDevice device = SettingsDevice();
  Press(device, {TDeviceKey::Enter, TDeviceKey::Enter, TDeviceKey::Up, TDeviceKey::Up});
  EXPECT_THAT(device.Lines(), ElementsAre(">Backlight      7<",
                                          " Temp      20.0\xB0"
                                          "C "));
  ASSERT_TRUE(device.ShowRow(6));  // Temp
  EXPECT_FALSE(device.Editing());
  EXPECT_THAT(device.Lines(), ElementsAre(" Backlight      5 ",
                                          ">Temp      20.0\xB0"
                                          "C "));
  device.Press(TDeviceKey::Down);  // the cursor moves: no edit in progress
  EXPECT_EQ(device.CursorRow(), 7);
}

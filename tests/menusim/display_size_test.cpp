// The simulated display at the size it is given, and the bytes it receives, which a view draws
// through the display's character set.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "menusim/menu_device.h"
#include "model/caption_text.h"
#include "tests/menusim/device_test_support.h"

using namespace DeviceTest;
using MenuSim::TMenuDevice;
using ::testing::ElementsAre;

TEST(DeviceDisplaySize, ColumnsCutOrPadTheRowsLaidOutAsEver) {
  TMenuDevice device(WorkedExampleTables(), 2);
  EXPECT_EQ(device.Columns(), 10);
  device.SetColumns(16);
  EXPECT_THAT(device.Lines(), ElementsAre(">File    >      ", " Sound   .      "));
  device.SetColumns(6);
  EXPECT_THAT(device.Lines(), ElementsAre(">File ", " Sound"));
  device.SetColumns(0);
  EXPECT_THAT(device.Lines(), ElementsAre(">File    >", " Sound   ."));
  for (const int wrong : {-1, 256}) EXPECT_THROW(device.SetColumns(wrong), MenuSim::EDeviceError);
  EXPECT_EQ(device.Columns(), 10);
}

TEST(DeviceDisplaySize, ByteLinesKeepTheCaptionBytesThatLinesShowAsAQuestionMark) {
  // A02 shows Cyrillic at 0x80 to 0x9F, which Latin-1 takes for control codes.
  const std::string caption =
      "\x80\x94"
      "b\xFC";
  TMenuDevice device({Menu({Row(caption, MenuSim::kCheckKind)}), Pairs({{1, 1}}), 4}, 1);
  EXPECT_THAT(device.Lines(), ElementsAre(">??b\xFC."));
  EXPECT_THAT(device.ByteLines(), ElementsAre(">" + caption + "."));
  EXPECT_EQ(Model::DisplayText(device.ByteLine(0), Model::TCharset::HD44780A02), ">БΣbü.");
  device.SetColumns(3);
  EXPECT_THAT(device.ByteLines(), ElementsAre(">\x80\x94"));
}

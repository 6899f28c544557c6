// simulate on a menu with numbers, choices and kept items: the displays edit and show the
// values as the engine does, restart brings back what the device kept, and the golden file
// of the settings example compares as any recorded display does.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/cli/cli_fixture.h"
#include "tests/support/settings_example_keys.h"

using ::testing::HasSubstr;

namespace {

class QuintrelCliSimulateValues : public CliTest::TCliTest {};

TEST_F(QuintrelCliSimulateValues, RecordsTheGoldenScreensOfTheSettingsExample) {
  const std::string menu = Copy("settings_example.h");
  const std::string screens = folder / "screens.txt";
  const auto recorded = Run({"simulate", menu, "--rows", "2", "--keys",
                             MenuFileTest::kSettingsExampleKeys, "--record", screens});
  ASSERT_EQ(recorded.ExitCode, 0) << recorded.Stderr;
  EXPECT_EQ(MenuFileTest::ReadBytes(screens), MenuFileTest::Fixture("settings_example.screens"));
  // The display after the last key: the kept radio item, picked before the restart.
  EXPECT_EQ(recorded.Stdout, ">Slow            o\n Fast            *\n");
  const std::string golden = Copy("settings_example.screens");
  const auto expected = Run({"simulate", menu, "--rows", "2", "--keys",
                             MenuFileTest::kSettingsExampleKeys, "--expect", golden});
  EXPECT_EQ(expected.ExitCode, 0) << expected.Stderr;
}

TEST_F(QuintrelCliSimulateValues, ADifferentValueIsReportedWhereItDiffers) {
  const std::string menu = Copy("settings_example.h");
  std::string screens = MenuFileTest::Fixture("settings_example.screens");
  const size_t at = screens.find("Backlight      7<");
  ASSERT_NE(at, std::string::npos);
  screens.replace(at, 17, "Backlight      8<");
  MenuFileTest::WriteBytes(folder / "wrong.screens", screens);
  const auto result =
      Run({"simulate", menu, "--rows", "2", "--keys", MenuFileTest::kSettingsExampleKeys,
           "--expect", folder / "wrong.screens"});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_THAT(result.Stderr, HasSubstr("wrong.screens:"));
}

TEST_F(QuintrelCliSimulateValues, RestartIsAKeyLikeTheOthers) {
  const std::string menu = Copy("settings_example.h");
  const auto result = Run({"simulate", menu, "--rows", "2", "--keys", "enter,enter,up,Restart"});
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  // The edit was not kept: the restarted device shows the main menu, Backlight at 5 below it.
  EXPECT_EQ(result.Stdout, ">Settings        >\n Sound           .\n");
  const auto wrong = Run({"simulate", menu, "--keys", "reboot"});
  EXPECT_EQ(wrong.ExitCode, 2);
  EXPECT_THAT(wrong.Stderr, HasSubstr("use up|down|enter|back|restart"));
}

}  // namespace

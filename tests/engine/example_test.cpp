// The examples installed with the engine build with the worked example's header: the plain-C
// firmware runs on the host with a board of keys and printed lines and ends on the display
// quintrel-cli simulate shows; the Arduino sketch compiles with avr-g++ against the
// declarations of the Arduino core and LiquidCrystal.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/support/tool_run.h"

namespace {

const std::string kEngine = QUINTREL_ENGINE_DIR;
const std::string kTests = QUINTREL_ENGINE_TESTS_DIR;

// The last Rows lines the board printed, as "|text|" each.
std::string LastDisplay(const std::string& Printed, size_t Rows) {
  std::vector<std::string> lines;
  std::istringstream in(Printed);
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find('|')));
  std::string display;
  for (size_t i = lines.size() >= Rows ? lines.size() - Rows : 0; i < lines.size(); ++i) {
    display += lines[i].substr(1, lines[i].size() - 2) + "\n";
  }
  return display;
}

}  // namespace

TEST(EngineExamples, PlainCFirmwareEndsOnTheDisplaySimulateShows) {
  const MenuFileTest::TTempFolder scratch;
  MenuFileTest::WriteBytes(scratch / "menu.h", MenuFileTest::Fixture("worked_example_c.h"));
  const std::string program = scratch / "menu_main";
  const FirmwareTest::TToolResult built = FirmwareTest::RunTool(
      {"gcc", "-std=c89", "-pedantic", "-Wall", "-Wextra", "-Werror", "-DDISPLAY_ROWS=2",
       "-DHOST_KEYS=\"ddeed\"", "-I" + scratch.Path(), "-I" + kEngine,
       "-I" + kEngine + "/examples/plain_c", kEngine + "/examples/plain_c/menu_main.c",
       kTests + "/host_board.c", kEngine + "/qmenu.c", "-o", program},
      scratch.Path());
  ASSERT_EQ(built.ExitCode, 0) << built.Stderr;
  const FirmwareTest::TToolResult ran = FirmwareTest::RunTool({program}, scratch.Path());
  ASSERT_EQ(ran.ExitCode, 0);
  const FirmwareTest::TToolResult simulated = FirmwareTest::RunTool(
      {QUINTREL_CLI, "simulate", scratch / "menu.h", "--rows", "2", "--keys",
       "down,down,enter,enter,down"},
      scratch.Path());
  EXPECT_EQ(LastDisplay(ran.Stdout, 2), simulated.Stdout);
  EXPECT_EQ(simulated.Stdout, " Fast    *\n>Slow    o\n");
}

TEST(EngineExamples, ArduinoSketchCompiles) {
  if (!FirmwareTest::ToolOnPath("avr-g++")) FAIL() << "avr-g++ not found; ./test.sh installs it";
  const MenuFileTest::TTempFolder scratch;
  MenuFileTest::WriteBytes(scratch / "menu.h", MenuFileTest::Fixture("worked_example_c.h"));
  const FirmwareTest::TToolResult built = FirmwareTest::RunTool(
      {"avr-g++", "-mmcu=atmega328p", "-Os", "-std=gnu++11", "-Wall", "-Wextra", "-Werror",
       "-x", "c++", "-include", kTests + "/arduino_stub/Arduino.h", "-I" + kTests + "/arduino_stub",
       "-I" + scratch.Path(), "-I" + kEngine, "-c",
       kEngine + "/examples/liquid_crystal/liquid_crystal.ino", "-o", scratch / "sketch.o"},
      scratch.Path());
  EXPECT_EQ(built.ExitCode, 0) << built.Stderr;
}

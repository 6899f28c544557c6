#include "tests/firmware/lcd_board.h"

#include <sstream>

namespace FirmwareTest {

namespace {

const std::string kSource = QUINTREL_SOURCE_DIR;
const std::string kBoard = QUINTREL_HD44780_BOARD;

std::string KeysSource(TKeysInput Input) {
  switch (Input) {
    case TKeysInput::FourButtons:
      return "keys_four_buttons.c";
    case TKeysInput::ThreeButtons:
      return "keys_three_buttons.c";
    case TKeysInput::Encoder:
      return "keys_encoder.c";
    case TKeysInput::AnalogLadder:
      return "keys_analog_ladder.c";
  }
  return "";
}

std::string Unhex(const std::string& Hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < Hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(Hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

}  // namespace

std::string KeysInputName(TKeysInput Input) {
  switch (Input) {
    case TKeysInput::FourButtons:
      return "four-buttons";
    case TKeysInput::ThreeButtons:
      return "three-buttons";
    case TKeysInput::Encoder:
      return "encoder";
    case TKeysInput::AnalogLadder:
      return "analog-ladder";
  }
  return "";
}

std::string MissingLcdBoardTools() {
  std::string missing;
  if (!ToolOnPath("avr-gcc")) missing = "avr-gcc";
  if (kBoard.empty()) missing += std::string(missing.empty() ? "" : ", ") + "libsimavr-dev";
  return missing;
}

std::string BuildLcdFirmware(const std::string& Header, const TLcdFirmware& Firmware,
                             const TTempFolder& Scratch) {
  MenuFileTest::WriteBytes(Scratch / "menu.h", Header);
  const std::string example = kSource + "/engine/examples/plain_c";
  const std::string board = kSource + "/engine/board";
  const std::string elf = Scratch / "menu.elf";
  std::vector<std::string> command = {
      "avr-gcc", "-mmcu=atmega328p", "-Os", "-std=gnu99", "-Wall", "-Wextra", "-Wshadow",
      "-Wconversion", "-Werror", "-ffunction-sections", "-fdata-sections", "-Wl,--gc-sections",
      "-DDISPLAY_ROWS=" + std::to_string(Firmware.Rows),
      "-DHD44780_COLUMNS=" + std::to_string(Firmware.Columns),
      "-DHD44780_ROWS=" + std::to_string(Firmware.Rows),
      "-DQMENU_DEPTH=" + std::to_string(Firmware.Depth)};
  if (Firmware.RomCaptions) command.push_back("-DQMENU_ROM_CAPTIONS=1");
  if (Firmware.FlashSpace) {
    command.insert(command.end(), {"-DQMENU_ROM=__flash", "-DMENU_FLASH=const __flash"});
  }
  command.insert(command.end(),
                 {"-I" + Scratch.Path(), "-I" + example, "-I" + kSource + "/engine", "-I" + board,
                  "-I" + board + "/avr", example + "/menu_main.c", example + "/board_avr.c",
                  kSource + "/engine/qmenu.c", board + "/hd44780.c",
                  board + "/avr/" + KeysSource(Firmware.Input), "-o", elf});
  RunStep(command, Scratch);
  return elf;
}

std::vector<TLcdDisplay> PlayOnLcdBoard(const std::string& Elf, const TLcdFirmware& Firmware,
                                        const std::string& Keys, const TTempFolder& Scratch) {
  const TToolResult run = RunStep({kBoard, Elf, KeysInputName(Firmware.Input), Keys,
                                   std::to_string(Firmware.Columns), std::to_string(Firmware.Rows)},
                                  Scratch);
  std::vector<TLcdDisplay> displays;
  std::istringstream lines(run.Stdout);
  for (std::string line; std::getline(lines, line);) {
    if (line == "display") {
      displays.emplace_back();
    } else if (!displays.empty() && !line.empty() &&
               line.find_first_not_of("0123456789abcdef") == std::string::npos) {
      displays.back().push_back(Unhex(line));
    }
  }
  return displays;
}

}  // namespace FirmwareTest

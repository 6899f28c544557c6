/*
 * Builds menu firmware for a character display, plays keys on it in a simulator and returns what
 * the display showed, one TLcdDisplay of row strings for each moment the run reports. The AVR path
 * takes two calls: BuildLcdFirmware makes the ELF, then PlayOnLcdBoard hands it with the keys to a
 * board program and parses the output. The Cortex-M0 paths write the keys to a header before
 * building and end in PlayInQemu, which replays a pin log through the HD44780 model. Headers and
 * logs made on the way go to the caller's Scratch folder.
 */
#include "tests/firmware/lcd_board.h"

#include <filesystem>
#include <sstream>

#include "tests/firmware/hd44780_model.h"

namespace FirmwareTest {

namespace {

const std::string kSource = QUINTREL_SOURCE_DIR;
const std::string kBoard = QUINTREL_HD44780_BOARD;

// The source under engine/board/avr that reads this kind of input. It must agree with
// KeysInputName, which tells the board program what to simulate: a new kind of input needs a case
// in both.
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

// Turns pairs of hex digits into bytes, so "4869" gives "Hi"; an odd digit at the end is dropped.
// std::stoi throws on a pair that does not start with a hex digit, so callers check the text
// first.
std::string Unhex(const std::string& Hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < Hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(Hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

// Runs Elf in qemu's micro:bit machine, its log of pin writes, waits and "K" through the
// HD44780 model: the display at each "K".
std::vector<TLcdDisplay> PlayInQemu(const std::string& Elf, int Columns, int Rows,
                                    const TTempFolder& Scratch) {
  const std::string log = Scratch / "pins.txt";
  MenuFileTest::WriteBytes(log, "");
  // The firmware's semihosting output goes to the log file through the chardev, apart from qemu's
  // own output. The timeout ends a firmware that never exits after 120 seconds.
  RunStep({"timeout", "120", "qemu-system-arm", "-M", "microbit", "-nographic", "-monitor", "none",
           "-serial", "none", "-chardev", "file,id=semihosting,path=" + log, "-semihosting-config",
           "enable=on,target=native,chardev=semihosting", "-kernel", Elf},
          Scratch);

  // The log through the model: a pin write takes a cycle at 16 MHz, a wait its time.
  constexpr uint64_t kPinWriteNs = 63;
  // A new model for each run, with the clock at 0: its 15 ms power-up wait counts from the start
  // of the log, so the firmware's own first waits must cover it.
  THd44780Model lcd;
  uint64_t now = 0, rise = 0;
  bool pins[6] = {};  // RS, E, D4-D7
  std::vector<TLcdDisplay> displays;
  std::istringstream events(MenuFileTest::ReadBytes(log));
  for (std::string event; events >> event;) {
    // "K" and "X" carry no number, so they are handled before the std::stoul below, which would
    // throw on the empty rest. The rows are copied at once, because later events change the model.
    if (event == "K") {
      TLcdDisplay display;
      for (int row = 0; row < Rows; ++row) display.push_back(lcd.Row(row, Columns));
      displays.push_back(display);
      continue;
    }
    if (event == "X") {
      throw EFirmwareStepFailed(
          "the firmware drives the display's pins before making them outputs");
    }
    // The other events are a letter or digit and a decimal value: "w50" advances the clock by 50
    // us, "E1" raises E, "71" raises D7.
    const unsigned long value = std::stoul(event.substr(1));
    if (event[0] == 'w') {
      now += value * 1000;
      continue;
    }
    now += kPinWriteNs;
    // Data pins are named by their digit, so '4' to '7' become indexes 2 to 5, after RS and E.
    const size_t pin = event[0] == 'R'   ? 0
                       : event[0] == 'E' ? 1
                                         : static_cast<size_t>(event[0] - '4') + 2;
    const bool was = pins[pin];
    pins[pin] = value != 0;
    // Only a change of E matters to the model: a rise is remembered, and a fall latches RS and the
    // nibble with D4 as bit 0.
    if (pin != 1 || was == pins[pin]) continue;
    if (pins[pin]) {
      rise = now;
    } else {
      lcd.Latch(pins[0], static_cast<uint8_t>(pins[2] | pins[3] << 1 | pins[4] << 2 | pins[5] << 3),
                rise, now);
    }
  }
  // Checked after the whole log, so that one message lists the faults of the entire run; a run
  // with a fault returns no displays.
  if (!lcd.Faults().empty()) {
    std::string faults;
    for (const std::string& fault : lcd.Faults()) faults += fault + "\n";
    throw EFirmwareStepFailed("the HD44780 model saw faults:\n" + faults);
  }
  return displays;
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

// Names what is absent, joined by commas; an empty result means the AVR tests can run. An empty
// kBoard is reported as the library the board program needs.
std::string MissingLcdBoardTools() {
  std::string missing;
  if (!ToolOnPath("avr-gcc")) missing = "avr-gcc";
  if (kBoard.empty()) missing += std::string(missing.empty() ? "" : ", ") + "libsimavr-dev";
  return missing;
}

// Compiles the plain C example with Header as its menu.h and returns the path of the ELF. Display
// size and menu depth are fixed at compile time, so each combination needs its own build, and a
// second build in the same Scratch replaces the first.
std::string BuildLcdFirmware(const std::string& Header, const TLcdFirmware& Firmware,
                             const TTempFolder& Scratch) {
  MenuFileTest::WriteBytes(Scratch / "menu.h", Header);
  const std::string example = kSource + "/engine/examples/plain_c";
  const std::string board = kSource + "/engine/board";
  const std::string elf = Scratch / "menu.elf";
  std::vector<std::string> command = {"avr-gcc",
                                      "-mmcu=atmega328p",
                                      "-Os",
                                      "-std=gnu99",
                                      "-Wall",
                                      "-Wextra",
                                      "-Wshadow",
                                      "-Wconversion",
                                      "-Werror",
                                      "-ffunction-sections",
                                      "-fdata-sections",
                                      "-Wl,--gc-sections",
                                      "-DDISPLAY_ROWS=" + std::to_string(Firmware.Rows),
                                      "-DHD44780_COLUMNS=" + std::to_string(Firmware.Columns),
                                      "-DHD44780_ROWS=" + std::to_string(Firmware.Rows),
                                      "-DQMENU_DEPTH=" + std::to_string(Firmware.Depth)};
  if (Firmware.RomCaptions) command.push_back("-DQMENU_ROM_CAPTIONS=1");
  // __flash is a GNU C extension of avr-gcc, which is why the command asks for gnu99 and not c99.
  // The definition with a space in it stays one argument, as one element of the vector.
  if (Firmware.FlashSpace) {
    command.insert(command.end(), {"-DQMENU_ROM=__flash", "-DMENU_FLASH=const __flash"});
  }
  // Scratch comes first among the include folders, so the menu.h written there is found before one
  // in a later folder.
  command.insert(command.end(),
                 {"-I" + Scratch.Path(), "-I" + example, "-I" + kSource + "/engine", "-I" + board,
                  "-I" + board + "/avr", example + "/menu_main.c", example + "/board_avr.c",
                  kSource + "/engine/qmenu.c", board + "/hd44780.c",
                  board + "/avr/" + KeysSource(Firmware.Input), "-o", elf});
  RunStep(command, Scratch);
  return elf;
}

// Firmware must be the one Elf was built with: its size and input are passed to the board program,
// which cannot match the firmware's display and keys otherwise.
std::vector<TLcdDisplay> PlayOnLcdBoard(const std::string& Elf, const TLcdFirmware& Firmware,
                                        const std::string& Keys, const TTempFolder& Scratch) {
  const TToolResult run = RunStep({kBoard, Elf, KeysInputName(Firmware.Input), Keys,
                                   std::to_string(Firmware.Columns), std::to_string(Firmware.Rows)},
                                  Scratch);
  std::vector<TLcdDisplay> displays;
  std::istringstream lines(run.Stdout);
  for (std::string line; std::getline(lines, line);) {
    // A "display" line opens a new display and each line of lowercase hex after it adds a row.
    // Other lines, and rows before the first "display", are skipped, so further messages on stdout
    // do no harm.
    if (line == "display") {
      displays.emplace_back();
    } else if (!displays.empty() && !line.empty() &&
               line.find_first_not_of("0123456789abcdef") == std::string::npos) {
      displays.back().push_back(Unhex(line));
    }
  }
  return displays;
}

std::string MissingM0LcdTools() {
  std::string missing;
  for (const char* tool : {"arm-none-eabi-gcc", "qemu-system-arm"}) {
    if (!ToolOnPath(tool)) missing += (missing.empty() ? "" : ", ") + std::string(tool);
  }
  return missing;
}

// Builds and plays in one call, since the keys are compiled in and a new sequence needs a new
// build. Keys lands inside a C string literal, so it must hold only characters that stand for
// themselves there. Firmware's Input and FlashSpace have no effect here.
std::vector<TLcdDisplay> PlayOnM0LcdBoard(const std::string& Header, const TLcdFirmware& Firmware,
                                          const std::string& Keys, const TTempFolder& Scratch) {
  MenuFileTest::WriteBytes(Scratch / "menu.h", Header);
  MenuFileTest::WriteBytes(Scratch / "played_keys.h",
                           "static const char kKeys[] = \"" + Keys + "\";\n");
  const std::string example = kSource + "/engine/examples/plain_c";
  const std::string board = kSource + "/engine/board";
  const std::string device = kSource + "/tests/firmware/device";
  const std::string elf = Scratch / "menu.elf";
  std::vector<std::string> command = {"arm-none-eabi-gcc",
                                      "-mcpu=cortex-m0",
                                      "-mthumb",
                                      "-Os",
                                      "-std=c99",
                                      "-ffreestanding",
                                      "-nostdlib",
                                      "-Wall",
                                      "-Wextra",
                                      "-Wshadow",
                                      "-Wconversion",
                                      "-Werror",
                                      "-DHD44780_TRACE",
                                      "-DDISPLAY_ROWS=" + std::to_string(Firmware.Rows),
                                      "-DHD44780_COLUMNS=" + std::to_string(Firmware.Columns),
                                      "-DHD44780_ROWS=" + std::to_string(Firmware.Rows),
                                      "-DQMENU_DEPTH=" + std::to_string(Firmware.Depth)};
  if (Firmware.RomCaptions) command.push_back("-DQMENU_ROM_CAPTIONS=1");
  // With -nostdlib the linker adds no startup code or libraries, so the device sources and m0.ld
  // must supply what the firmware needs. -lgcc brings back the compiler's helpers, such as
  // division, which the Cortex-M0 has no instruction for; it follows the sources because the
  // linker searches a library for symbols still unresolved at that point.
  command.insert(command.end(),
                 {"-I" + Scratch.Path(), "-I" + device, "-I" + example, "-I" + kSource + "/engine",
                  "-I" + board, "-I" + board + "/m0", "-T", device + "/m0.ld",
                  example + "/menu_main.c", device + "/m0_lcd_board.c", device + "/m0_port.c",
                  kSource + "/engine/qmenu.c", board + "/hd44780.c", "-lgcc", "-o", elf});
  RunStep(command, Scratch);
  return PlayInQemu(elf, Firmware.Columns, Firmware.Rows, Scratch);
}

std::vector<TLcdDisplay> PlayM0Project(const std::string& Folder, int Columns, int Rows,
                                       const std::string& Keys, const TTempFolder& Scratch) {
  // The board's files apart from the project, so that make writes nothing else in it.
  const std::filesystem::path board = Scratch / "simulated_board";
  std::filesystem::create_directories(board);
  // Overwriting lets several plays share one Scratch; without it copy_file would fail on the
  // second.
  std::filesystem::copy_file(kSource + "/tests/firmware/device/m0_project_board.c",
                             board / "m0_project_board.c",
                             std::filesystem::copy_options::overwrite_existing);
  // Written beside the copied board source, where a quoted include from that source looks first.
  MenuFileTest::WriteBytes((board / "played_keys.h").string(),
                           "static const char kKeys[] = \"" + Keys + "\";\n");
  // A variable given on make's command line overrides an ordinary assignment in the makefile, so
  // the project itself needs no edit. The build must leave menu.elf in Folder, where the next step
  // looks for it.
  RunStep({"make", "-C", Folder, "SIMULATED_BOARD=" + (board / "m0_project_board.c").string()},
          Scratch);
  return PlayInQemu(Folder + "/menu.elf", Columns, Rows, Scratch);
}

}  // namespace FirmwareTest

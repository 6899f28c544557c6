#pragma once
// Firmware for an ATmega328P with an HD44780 display, built as a project would build it: the
// plain C example (engine/examples/plain_c) unmodified, its ATmega board, the engine, the
// display driver and one input routine of engine/board; and its run on the simulated board
// (hd44780_board: simavr with the HD44780 model on the pins), keys pressed through that input.

#include <string>
#include <vector>

#include "tests/firmware/firmware_build.h"

namespace FirmwareTest {

enum class TKeysInput { FourButtons, ThreeButtons, Encoder, AnalogLadder };

// "four-buttons", "three-buttons", "encoder", "analog-ladder": the board's name for it.
std::string KeysInputName(TKeysInput Input);

struct TLcdFirmware {
  TKeysInput Input = TKeysInput::FourButtons;
  int Columns = 16;  // the module's size
  int Rows = 2;
  int Depth = 8;             // QMENU_DEPTH
  bool RomCaptions = false;  // QMENU_ROM_CAPTIONS: the header's captions are in a ROM's codes
  bool FlashSpace = false;   // tables const __flash, read as a named address space; else PROGMEM
};

// What lacks for the board: avr-gcc, or the simulated board (libsimavr-dev); empty for none.
std::string MissingLcdBoardTools();

// Builds the firmware with Header (C dialect) as menu.h, with every warning as an error;
// returns the ELF file's path. Throws EFirmwareStepFailed when a step fails.
std::string BuildLcdFirmware(const std::string& Header, const TLcdFirmware& Firmware,
                             const TTempFolder& Scratch);

// One display: each row's bytes, as its DDRAM addresses hold them.
using TLcdDisplay = std::vector<std::string>;

// Runs Elf on the simulated board and presses Keys (u, d, e, b) through Firmware's input: the
// display after start-up, then after each key. Throws EFirmwareStepFailed when the board
// stops or the HD44780 model names a fault of the firmware's protocol or timing.
std::vector<TLcdDisplay> PlayOnLcdBoard(const std::string& Elf, const TLcdFirmware& Firmware,
                                        const std::string& Keys, const TTempFolder& Scratch);

// The same menu on a Cortex-M0 in qemu (the micro:bit machine), where no pins are modelled: the
// plain C example with a board that plays Keys, the driver built with its Cortex-M0 pins
// (engine/board/m0) logging every pin write and wait through semihosting, and the log fed to
// the HD44780 model; time is what the waits and pin writes add up to. Firmware's Columns, Rows,
// Depth and RomCaptions count; its input does not. What lacks: arm-none-eabi-gcc or qemu.
std::string MissingM0LcdTools();
std::vector<TLcdDisplay> PlayOnM0LcdBoard(const std::string& Header, const TLcdFirmware& Firmware,
                                          const std::string& Keys, const TTempFolder& Scratch);

// A Cortex-M0 project as quintrel-cli project writes it, in Folder, built by its own Makefile
// with the one variable it offers for a simulated board (tests/firmware/device/
// m0_project_board.c): the driver's pin writes and waits logged as above, and Keys pressed on
// the pins of the project's four-button input. The display of Columns x Rows after start-up,
// then after each key. What lacks: MissingM0LcdTools().
std::vector<TLcdDisplay> PlayM0Project(const std::string& Folder, int Columns, int Rows,
                                       const std::string& Keys, const TTempFolder& Scratch);

}  // namespace FirmwareTest

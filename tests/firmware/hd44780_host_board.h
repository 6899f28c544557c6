#pragma once
// The display driver (engine/board/hd44780.c) run on the host against the HD44780 model: its
// pin writes, each taking the 125 ns of an ATmega's port write at 16 MHz, and its waits keep a
// clock, and every falling edge of E hands the model RS and D4-D7.

#include <cstdint>

#include "tests/firmware/hd44780_model.h"

namespace FirmwareTest {

// The board the driver's pins lead to while it lives; one at a time.
class THostLcdBoard {
 public:
  THostLcdBoard();
  ~THostLcdBoard();
  THostLcdBoard(const THostLcdBoard&) = delete;
  THostLcdBoard& operator=(const THostLcdBoard&) = delete;

  THd44780Model Lcd;
  uint64_t NowNs = 0;
  // The driver's pin levels: RS, E, D4 to D7.
  bool Pins[6] = {};
  uint64_t RiseNs = 0;
};

}  // namespace FirmwareTest

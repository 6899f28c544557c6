/*
 * Connects the driver's C pin hooks to the one live THostLcdBoard: writes and waits advance its
 * clock, a rising E stores its time, and a falling E packs D4-D7 into a nibble for Latch. A board
 * must exist before the driver touches a pin or waits.
 */
#include "tests/firmware/hd44780_host_board.h"

#include <stdexcept>

#include "tests/firmware/host_lcd/hd44780_pins.h"

namespace FirmwareTest {

namespace {

THostLcdBoard* board = nullptr;
constexpr uint64_t kPinWriteNs = 125;

}  // namespace

THostLcdBoard::THostLcdBoard() {
  if (board != nullptr) throw std::logic_error("one host LCD board at a time");
  board = this;
}

THostLcdBoard::~THostLcdBoard() { board = nullptr; }

}  // namespace FirmwareTest

using FirmwareTest::board;

extern "C" void host_lcd_set(int pin, int on) {
  board->NowNs += FirmwareTest::kPinWriteNs;
  const bool was = board->Pins[pin];
  board->Pins[pin] = on != 0;
  // Writing the level a pin already has costs time but makes no edge, so nothing is latched twice.
  if (pin != HOST_LCD_E || was == board->Pins[pin]) return;
  if (on) {
    board->RiseNs = board->NowNs;
    return;
  }
  uint8_t data = 0;
  for (int bit = 0; bit < 4; ++bit)
    data |= static_cast<uint8_t>(board->Pins[HOST_LCD_D4 + bit] << bit);
  board->Lcd.Latch(board->Pins[HOST_LCD_RS], data, board->RiseNs, board->NowNs);
}

extern "C" void host_lcd_wait_ns(unsigned long ns) { board->NowNs += ns; }

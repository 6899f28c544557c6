/*
 * board.h of the plain C example on a Cortex-M0 in qemu, for the tests: the HD44780 driver
 * with its micro:bit pins, every pin write and wait logged through semihosting (m0_port.c),
 * and the keys of played_keys.h (u, d, e, b) played one by one. The log is a list of events,
 * each ended by a blank: a pin and its level ("E1"), a wait in microseconds ("w50"), and "K"
 * each time the firmware asks for a key, its display drawn; after the last key the run ends.
 */
#include "board.h"
#include "hd44780.h"
#include "played_keys.h"
#include "port.h"
#include "qmenu.h"

static const char* next_key = kKeys;

void hd44780_trace(char what, unsigned long value) {
  char digits[12];
  int i = 0;
  port_put(what);
  do {
    digits[i++] = (char)('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (i > 0) port_put(digits[--i]);
  port_put(' ');
}

void board_start(void) {
  port_start();
  hd44780_start();
}

unsigned char board_key(void) {
  port_put('K');
  port_put(' ');
  switch (*next_key++) {
    case 'u':
      return QMENU_UP;
    case 'd':
      return QMENU_DOWN;
    case 'e':
      return QMENU_ENTER;
    case 'b':
      return QMENU_BACK;
    default:
      port_end();
      return BOARD_NO_KEY;
  }
}

void board_show(unsigned char row, const char* text) { hd44780_line(row, text); }

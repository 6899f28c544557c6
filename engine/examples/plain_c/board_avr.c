/*
 * board.h on an ATmega328P (an Arduino Uno): an HD44780 display in 4-bit mode and the menu's
 * keys, from the engine's board folder. The display's pins and size are named in
 * board/avr/hd44780_pins.h; the keys are those of the input routine linked in. From this
 * folder, with the menu exported in the C dialect as menu.h:
 *
 *   avr-gcc -mmcu=atmega328p -Os -I. -I../.. -I../../board -I../../board/avr \
 *     menu_main.c board_avr.c ../../qmenu.c ../../board/hd44780.c \
 *     ../../board/avr/keys_four_buttons.c -o menu.elf
 *
 * (keys_three_buttons.c, keys_encoder.c or keys_analog_ladder.c for the other inputs).
 */
#include "board.h"

#include "hd44780.h" /* before util/delay.h: it names the clock */
#include "keys.h"

#include <util/delay.h>

void board_start(void) {
  hd44780_start();
  keys_start();
}

unsigned char board_key(void) {
  _delay_ms(KEYS_POLL_MS);
  return keys_poll(); /* KEYS_NONE is BOARD_NO_KEY */
}

void board_show(unsigned char row, const char *text) { hd44780_line(row, text); }

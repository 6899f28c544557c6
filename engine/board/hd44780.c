/*
 * The HD44780's 4-bit protocol. The controller latches D4-D7 (and RS) on the falling edge of
 * E; in 4-bit mode each byte goes as two such transfers, the high nibble first. After power-up
 * its interface may be in any state (8-bit after its own reset, or half-way through a 4-bit
 * byte after a reset of the microcontroller alone), so it is set by instruction: three
 * "function set, 8-bit" transfers, which every state reads as such, then "function set,
 * 4-bit" as a single transfer. Timings are the datasheet's, with a margin for a slow clock
 * (the controller runs at 190 to 350 kHz across modules).
 */
#include "hd44780.h"

/* Instructions. */
#define CLEAR 0x01
#define ENTRY_INCREMENT 0x06 /* entry mode: the address counts up, the display stands still */
#define DISPLAY_OFF 0x08
#define DISPLAY_ON 0x0C      /* display on, cursor and blink off */
#define FUNCTION_8BIT 0x03   /* function set, 8-bit interface, as one high nibble */
#define FUNCTION_4BIT 0x02   /* function set, 4-bit interface, as one high nibble */
#define FUNCTION_2LINES 0x28 /* function set: 4-bit interface, two lines, 5x8 dots */
#define SET_DDRAM 0x80

/* Execution times, in microseconds. */
#define INSTRUCTION_US 50 /* 37 us at 270 kHz; most instructions and every data write */
#define CLEAR_US 2000     /* clear and home: 1.52 ms */

static void send_nibble(unsigned char nibble) {
  HD44780_SET_D4(nibble & 1);
  HD44780_SET_D5(nibble & 2);
  HD44780_SET_D6(nibble & 4);
  HD44780_SET_D7(nibble & 8);
  HD44780_SET_E(1);
  HD44780_WAIT_US(1); /* E high for at least 450 ns, a cycle of at least 1000 ns */
  HD44780_SET_E(0);
}

static void send(unsigned char rs, unsigned char byte) {
  HD44780_SET_RS(rs);
  send_nibble((unsigned char)(byte >> 4));
  send_nibble(byte);
  HD44780_WAIT_US(INSTRUCTION_US);
}

void hd44780_command(unsigned char instruction) {
  send(0, instruction);
  if (instruction <= 0x03) HD44780_WAIT_US(CLEAR_US); /* clear or return home */
}

void hd44780_data(unsigned char byte) { send(1, byte); }

void hd44780_start(void) {
  unsigned char i;
  HD44780_PINS_START();
  HD44780_SET_RS(0);
  HD44780_SET_E(0);
  HD44780_WAIT_MS(50); /* more than 15 ms after Vcc reaches 4.5 V, 40 ms after 2.7 V */
  /* Three times, each followed by more than the 4.1 ms the first one needs: a controller
     that was half-way through a 4-bit byte takes the second as its first. */
  for (i = 0; i < 3; ++i) {
    send_nibble(FUNCTION_8BIT);
    HD44780_WAIT_MS(5);
  }
  send_nibble(FUNCTION_4BIT);
  HD44780_WAIT_US(INSTRUCTION_US);
  hd44780_command(FUNCTION_2LINES);
  hd44780_command(DISPLAY_OFF);
  hd44780_command(CLEAR);
  hd44780_command(ENTRY_INCREMENT);
  hd44780_command(DISPLAY_ON);
}

void hd44780_line(unsigned char row, const char *text) {
  /* In two-line mode line 1 starts at 0x00 and line 2 at 0x40, 40 addresses each; a 4-row
     module shows rows 3 and 4 as the continuations of lines 1 and 2. */
  unsigned char column = 0;
  hd44780_command(
      (unsigned char)(SET_DDRAM | (row & 1 ? 0x40 : 0) | (row & 2 ? HD44780_COLUMNS : 0)));
  while (*text && column++ < HD44780_COLUMNS) hd44780_data((unsigned char)*text++);
}

/*
 * hd44780: a character display with an HD44780 controller (or a compatible one such as the
 * ST7066), wired in 4-bit mode: RS, E and D4 to D7; R/W tied to ground, so the driver never
 * reads the busy flag and waits out each instruction's execution time instead.
 *
 * The pins and the module's size are named in hd44780_pins.h, one for each target (avr/ for
 * an ATmega); put the one for your board beside this file.
 */
#ifndef QUINTREL_HD44780_H
#define QUINTREL_HD44780_H

#include "hd44780_pins.h"

#ifndef HD44780_COLUMNS
#define HD44780_COLUMNS 16
#endif
#ifndef HD44780_ROWS
#define HD44780_ROWS 2
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Initialises the controller by instruction, whatever state it was left in: 4-bit interface,
   two display lines, 5x8 dots, cleared, cursor off, display on. Call once at start-up; it
   waits the 40 ms the controller needs after power-up. */
void hd44780_start(void);

/* Writes text (NUL-ended) on display row `row` from its first column, at most HD44780_COLUMNS
   characters: each byte goes to the controller as it is and shows as its character ROM says. */
void hd44780_line(unsigned char row, const char *text);

/* One instruction or one data byte, for what the two above do not cover (custom characters
   in CGRAM, a visible cursor). */
void hd44780_command(unsigned char instruction);
void hd44780_data(unsigned char byte);

#ifdef __cplusplus
}
#endif

#endif

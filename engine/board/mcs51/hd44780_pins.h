/*
 * The display's pins on an 8051 (SDCC), and its size: RS on P1.0, E on P1.1, D4 to D7 on P1.4
 * to P1.7; R/W to ground. The waits are loops that take more than a microsecond a turn on a
 * classic 8051 at 12 MHz (a machine cycle a microsecond) and on the faster cores up to about
 * 40 MHz in one-cycle derivatives at the least: for a faster one, make a turn longer.
 */
#ifndef QUINTREL_HD44780_PINS_H
#define QUINTREL_HD44780_PINS_H

#include <8051.h>

#ifndef HD44780_COLUMNS
#define HD44780_COLUMNS 16
#endif
#ifndef HD44780_ROWS
#define HD44780_ROWS 2
#endif

#define HD44780_RS P1_0
#define HD44780_E P1_1
#define HD44780_D4 P1_4
#define HD44780_D5 P1_5
#define HD44780_D6 P1_6
#define HD44780_D7 P1_7

/* At least us microseconds: each turn of the loop takes several machine cycles. */
static void hd44780_wait_us(unsigned int us) {
  while (us--) {
    __asm nop __endasm;
  }
}

#define HD44780_PINS_START() ((void)0) /* the port pins are outputs whenever written */
#define HD44780_SET_RS(on) (HD44780_RS = (on) ? 1 : 0)
#define HD44780_SET_E(on) (HD44780_E = (on) ? 1 : 0)
#define HD44780_SET_D4(on) (HD44780_D4 = (on) ? 1 : 0)
#define HD44780_SET_D5(on) (HD44780_D5 = (on) ? 1 : 0)
#define HD44780_SET_D6(on) (HD44780_D6 = (on) ? 1 : 0)
#define HD44780_SET_D7(on) (HD44780_D7 = (on) ? 1 : 0)
#define HD44780_WAIT_US(us) hd44780_wait_us(us)
#define HD44780_WAIT_MS(ms)                      \
  do {                                           \
    unsigned int hd44780_ms_ = (ms);             \
    while (hd44780_ms_--) hd44780_wait_us(1000); \
  } while (0)

#endif

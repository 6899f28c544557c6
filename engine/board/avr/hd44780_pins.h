/*
 * The display's pins on an ATmega, and its size. As wired on the LCD keypad shields for the
 * Arduino Uno: RS on digital pin 8 (PB0), E on 9 (PB1), D4 to D7 on 4 to 7 (PD4 to PD7);
 * R/W to ground. Change the port letters and bit numbers for another wiring.
 */
#ifndef QUINTREL_HD44780_PINS_H
#define QUINTREL_HD44780_PINS_H

#define HD44780_RS_PORT B
#define HD44780_RS_BIT 0
#define HD44780_E_PORT B
#define HD44780_E_BIT 1
#define HD44780_D4_PORT D
#define HD44780_D4_BIT 4
#define HD44780_D5_PORT D
#define HD44780_D5_BIT 5
#define HD44780_D6_PORT D
#define HD44780_D6_BIT 6
#define HD44780_D7_PORT D
#define HD44780_D7_BIT 7

#ifndef HD44780_COLUMNS
#define HD44780_COLUMNS 16
#endif
#ifndef HD44780_ROWS
#define HD44780_ROWS 2
#endif

#ifndef F_CPU
#define F_CPU 16000000UL /* the Uno's clock: the delays count in its cycles */
#endif

#include <avr/io.h>
#include <util/delay.h>

#define HD44780_CAT_(a, b) a##b
#define HD44780_CAT(a, b) HD44780_CAT_(a, b)
#define HD44780_PORT(name) HD44780_CAT(PORT, HD44780_##name##_PORT)
#define HD44780_DDR(name) HD44780_CAT(DDR, HD44780_##name##_PORT)
#define HD44780_MASK(name) (1 << HD44780_##name##_BIT)
#define HD44780_SET(name, on)                                   \
  do {                                                          \
    if (on)                                                     \
      HD44780_PORT(name) |= HD44780_MASK(name);                 \
    else                                                        \
      HD44780_PORT(name) &= (unsigned char)~HD44780_MASK(name); \
  } while (0)

#define HD44780_PINS_START()             \
  do {                                   \
    HD44780_DDR(RS) |= HD44780_MASK(RS); \
    HD44780_DDR(E) |= HD44780_MASK(E);   \
    HD44780_DDR(D4) |= HD44780_MASK(D4); \
    HD44780_DDR(D5) |= HD44780_MASK(D5); \
    HD44780_DDR(D6) |= HD44780_MASK(D6); \
    HD44780_DDR(D7) |= HD44780_MASK(D7); \
  } while (0)
#define HD44780_SET_RS(on) HD44780_SET(RS, on)
#define HD44780_SET_E(on) HD44780_SET(E, on)
#define HD44780_SET_D4(on) HD44780_SET(D4, on)
#define HD44780_SET_D5(on) HD44780_SET(D5, on)
#define HD44780_SET_D6(on) HD44780_SET(D6, on)
#define HD44780_SET_D7(on) HD44780_SET(D7, on)
#define HD44780_WAIT_US(us) _delay_us(us)
#define HD44780_WAIT_MS(ms) _delay_ms(ms)

#endif

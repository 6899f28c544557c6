/*
 * The display's pins on a Cortex-M0, the nRF51822 of the BBC micro:bit (GPIO port 0, pin
 * numbers P0.n), and its size. Change the numbers for another wiring; for another Cortex-M0,
 * the three registers and the delay's clock.
 *
 * With HD44780_TRACE defined, every pin write and every wait is also handed to
 * hd44780_trace(), which a test board supplies: qemu models no pins, so a test logs them
 * (through semihosting) and feeds them to a model of the controller.
 */
#ifndef QUINTREL_HD44780_PINS_H
#define QUINTREL_HD44780_PINS_H

#define HD44780_RS_PIN 0
#define HD44780_E_PIN 1
#define HD44780_D4_PIN 2
#define HD44780_D5_PIN 3
#define HD44780_D6_PIN 4
#define HD44780_D7_PIN 16

#ifndef HD44780_COLUMNS
#define HD44780_COLUMNS 16
#endif
#ifndef HD44780_ROWS
#define HD44780_ROWS 2
#endif

#define HD44780_CPU_MHZ 16 /* the nRF51's clock */

#define HD44780_GPIO(offset) (*(volatile unsigned long *)(0x50000000UL + (offset)))
#define HD44780_OUTSET HD44780_GPIO(0x508)
#define HD44780_OUTCLR HD44780_GPIO(0x50C)
#define HD44780_DIRSET HD44780_GPIO(0x518)

#ifdef HD44780_TRACE
/* what: 'R', 'E', '4' to '7' for a pin (value its level), 'w' for a wait of value us. */
void hd44780_trace(char what, unsigned long value);
#else
#define hd44780_trace(what, value) ((void)0)
#endif

/* At least us microseconds: a loop of four cycles or more a turn. */
static inline void hd44780_wait_us(unsigned long us) {
  unsigned long turns = us * (HD44780_CPU_MHZ / 4);
  hd44780_trace('w', us);
  while (turns--) __asm__ volatile("");
}

#define HD44780_SET(name, letter, on)               \
  do {                                              \
    if (on)                                         \
      HD44780_OUTSET = 1UL << HD44780_##name##_PIN; \
    else                                            \
      HD44780_OUTCLR = 1UL << HD44780_##name##_PIN; \
    hd44780_trace(letter, (on) != 0);               \
  } while (0)

#define HD44780_PINS_START()                                                               \
  (HD44780_DIRSET = 1UL << HD44780_RS_PIN | 1UL << HD44780_E_PIN | 1UL << HD44780_D4_PIN | \
                    1UL << HD44780_D5_PIN | 1UL << HD44780_D6_PIN | 1UL << HD44780_D7_PIN)
#define HD44780_SET_RS(on) HD44780_SET(RS, 'R', on)
#define HD44780_SET_E(on) HD44780_SET(E, 'E', on)
#define HD44780_SET_D4(on) HD44780_SET(D4, '4', on)
#define HD44780_SET_D5(on) HD44780_SET(D5, '5', on)
#define HD44780_SET_D6(on) HD44780_SET(D6, '6', on)
#define HD44780_SET_D7(on) HD44780_SET(D7, '7', on)
#define HD44780_WAIT_US(us) hd44780_wait_us(us)
#define HD44780_WAIT_MS(ms) hd44780_wait_us((ms)*1000UL)

#endif

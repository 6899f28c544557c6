/*
 * The simulated board of a generated Cortex-M0 project in qemu (the micro:bit machine), linked
 * in with make SIMULATED_BOARD=...: the project is built by its own Makefile, unmodified.
 * The display driver hands every pin write and wait to hd44780_trace() (HD44780_TRACE). The
 * board does not trust the driver's word for the pins: at each write it reads the GPIO's OUT and
 * DIR registers (qemu models those) and logs the levels of the pins the display is wired to, as
 * the project's README names them. The log, through semihosting as m0_lcd_board.c writes it: a
 * pin and its level ("E1"), a wait in microseconds ("w50"), "K" for a display to read, and "X"
 * when a display pin is not an output. Time is what the waits add up to.
 *
 * The keys of played_keys.h (u, d, e, b) are pressed on the pins of the project's four-button
 * input, which reads them from the GPIO's IN register as on the board. qemu drives no pin from
 * outside, so a pressed button to ground is a pull-down on its pin, a released one the input's
 * own pull-up. Each key is held long enough for the debouncing and followed by a rest; the
 * display is read before each key and after the last, then the run ends.
 */
#include "played_keys.h"

/* The four-button input's pins (P0.n) as the project's keys_four_buttons.c names them. */
static const unsigned char kKeyPins[4] = {17, 18, 19, 26}; /* up, down, enter, back */

/* The display's wiring: RS, E, D4 to D7 (P0.n), and the letters the log names them by. */
static const unsigned char kLcdPins[6] = {0, 1, 2, 3, 4, 16};
static const char kLcdLetters[6] = {'R', 'E', '4', '5', '6', '7'};

#define GPIO_OUT (*(volatile unsigned long*)0x50000504UL)
#define GPIO_DIR (*(volatile unsigned long*)0x50000514UL)
#define GPIO_PIN_CNF(pin) (*(volatile unsigned long*)(0x50000700UL + 4UL * (pin)))
#define PIN_INPUT_PULL_DOWN 0x04UL
#define PIN_INPUT_PULL_UP 0x0CUL

#define START_US 300000UL /* the display started and the menu drawn */
#define HOLD_US 60000UL   /* a key held: many times the debouncing's polls */
#define REST_US 60000UL   /* after a release, before the display is read */

#define SYS_WRITE0 0x04
#define SYS_EXIT 0x18
#define APPLICATION_EXIT 0x20026

void hd44780_trace(char what, unsigned long value);

static void semihost(int operation, const void* argument) {
  register int r0 __asm__("r0") = operation;
  register const void* r1 __asm__("r1") = argument;
  __asm__ volatile("bkpt 0xab" : "+r"(r0) : "r"(r1) : "memory");
}

static char text[256];
static unsigned int length;

static void flush(void) {
  text[length] = '\0';
  semihost(SYS_WRITE0, text);
  length = 0;
}

static void put(char c) {
  text[length++] = c;
  if (length + 1 == sizeof text) flush();
}

static void put_event(char what, unsigned long value) {
  char digits[12];
  int i = 0;
  put(what);
  do {
    digits[i++] = (char)('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (i > 0) put(digits[--i]);
  put(' ');
}

static int key_pin(char key) {
  switch (key) {
    case 'u':
      return kKeyPins[0];
    case 'd':
      return kKeyPins[1];
    case 'e':
      return kKeyPins[2];
    case 'b':
      return kKeyPins[3];
    default:
      return -1;
  }
}

static unsigned long now_us, next_us = START_US;
static const char* next_key = kKeys;
static int held_pin = -1;

/* At each wait: the key played next is pressed or released when its time has come. */
static void play(void) {
  if (now_us < next_us) return;
  if (held_pin >= 0) {
    GPIO_PIN_CNF(held_pin) = PIN_INPUT_PULL_UP;
    held_pin = -1;
    next_us = now_us + REST_US;
    return;
  }
  put('K');
  put(' ');
  held_pin = key_pin(*next_key);
  if (held_pin < 0) {
    flush();
    semihost(SYS_EXIT, (const void*)APPLICATION_EXIT);
    for (;;) {
    } /* qemu ends the run there */
  }
  ++next_key;
  GPIO_PIN_CNF(held_pin) = PIN_INPUT_PULL_DOWN;
  next_us = now_us + HOLD_US;
}

static unsigned char logged_levels;

/* The display pins whose level changed since the last write, RS and the data before E. */
static void log_pins(void) {
  const unsigned long out = GPIO_OUT, dir = GPIO_DIR;
  static const unsigned char order[6] = {0, 2, 3, 4, 5, 1};
  for (unsigned int i = 0; i < 6; ++i) {
    const unsigned int line = order[i];
    const unsigned char bit = (unsigned char)(1U << line);
    if (!(dir & (1UL << kLcdPins[line]))) {
      put('X');
      put(' ');
      return;
    }
    const unsigned char level = (out >> kLcdPins[line]) & 1UL ? bit : 0;
    if ((logged_levels & bit) == level) continue;
    logged_levels = (unsigned char)((logged_levels & ~bit) | level);
    put_event(kLcdLetters[line], level != 0);
  }
}

void hd44780_trace(char what, unsigned long value) {
  if (what != 'w') {
    log_pins();
    return;
  }
  put_event(what, value);
  now_us += value;
  play();
}

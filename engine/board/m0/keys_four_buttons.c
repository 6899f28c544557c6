/*
 * Four buttons to ground on a Cortex-M0, the nRF51822 (GPIO port 0), read with the internal
 * pull-ups: a pressed button reads low. Change the pin numbers (P0.n) for another wiring.
 */
#include "keys.h"
#include "qmenu.h"

#define UP_PIN 17
#define DOWN_PIN 18
#define ENTER_PIN 19
#define BACK_PIN 26

#define KEYS_GPIO(offset) (*(volatile unsigned long *)(0x50000000UL + (offset)))
#define KEYS_IN KEYS_GPIO(0x510)
#define KEYS_PIN_CNF(pin) KEYS_GPIO(0x700 + 4 * (pin))
#define KEYS_INPUT_PULL_UP 0x0CUL /* input, buffer connected, pull-up */

/* The key read at the last polls (key + 1, 0 for none) and for how many polls in a row. */
static unsigned char held, steady;

void keys_start(void) {
  KEYS_PIN_CNF(UP_PIN) = KEYS_INPUT_PULL_UP;
  KEYS_PIN_CNF(DOWN_PIN) = KEYS_INPUT_PULL_UP;
  KEYS_PIN_CNF(ENTER_PIN) = KEYS_INPUT_PULL_UP;
  KEYS_PIN_CNF(BACK_PIN) = KEYS_INPUT_PULL_UP;
}

unsigned char keys_poll(void) {
  unsigned long low = ~KEYS_IN;
  unsigned char read = 0;
  if (low & (1UL << UP_PIN))
    read = QMENU_UP + 1;
  else if (low & (1UL << DOWN_PIN))
    read = QMENU_DOWN + 1;
  else if (low & (1UL << ENTER_PIN))
    read = QMENU_ENTER + 1;
  else if (low & (1UL << BACK_PIN))
    read = QMENU_BACK + 1;
  if (read != held) {
    held = read;
    steady = 0;
  } else if (steady < KEYS_STEADY_POLLS && ++steady == KEYS_STEADY_POLLS && read) {
    return (unsigned char)(read - 1);
  }
  return KEYS_NONE;
}

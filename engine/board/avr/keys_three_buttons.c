/*
 * Three buttons to ground on an ATmega, read with the internal pull-ups: up, down and enter;
 * enter held for KEYS_LONG_POLLS is back. Enter counts when it is let go, so that a long press
 * is back alone. Arduino Uno pins A0 to A2 (PC0 to PC2).
 */
#include <avr/io.h>

#include "keys.h"
#include "qmenu.h"

#define KEYS_PIN PINC
#define KEYS_PULL_UP PORTC
#define UP_BIT 0
#define DOWN_BIT 1
#define ENTER_BIT 2

/* The key read at the last polls (key + 1, 0 for none) and for how many polls in a row. */
static unsigned char held, steady;

void keys_start(void) { KEYS_PULL_UP |= (1 << UP_BIT) | (1 << DOWN_BIT) | (1 << ENTER_BIT); }

unsigned char keys_poll(void) {
  unsigned char low = (unsigned char)~KEYS_PIN, read = 0, key = KEYS_NONE;
  if (low & (1 << UP_BIT))
    read = QMENU_UP + 1;
  else if (low & (1 << DOWN_BIT))
    read = QMENU_DOWN + 1;
  else if (low & (1 << ENTER_BIT))
    read = QMENU_ENTER + 1;
  if (read != held) {
    /* Enter let go after a steady press that was not long. */
    if (held == QMENU_ENTER + 1 && steady >= KEYS_STEADY_POLLS && steady < KEYS_LONG_POLLS)
      key = QMENU_ENTER;
    held = read;
    steady = 0;
  } else if (steady < KEYS_LONG_POLLS) {
    ++steady;
    if (read == QMENU_ENTER + 1) {
      if (steady == KEYS_LONG_POLLS) key = QMENU_BACK;
    } else if (steady == KEYS_STEADY_POLLS && read) {
      key = (unsigned char)(read - 1);
    }
  }
  return key;
}

/*
 * Four buttons to ground on an ATmega, read with the internal pull-ups: a pressed button reads
 * low. Arduino Uno pins A0 to A3 (PC0 to PC3).
 */
#include <avr/io.h>

#include "keys.h"
#include "qmenu.h"

#define KEYS_PIN PINC
#define KEYS_PULL_UP PORTC
#define UP_BIT 0
#define DOWN_BIT 1
#define ENTER_BIT 2
#define BACK_BIT 3

/* The key read at the last polls (key + 1, 0 for none) and for how many polls in a row. */
static unsigned char held, steady;

void keys_start(void) {
  KEYS_PULL_UP |= (1 << UP_BIT) | (1 << DOWN_BIT) | (1 << ENTER_BIT) | (1 << BACK_BIT);
}

unsigned char keys_poll(void) {
  unsigned char low = (unsigned char)~KEYS_PIN, read = 0;
  if (low & (1 << UP_BIT))
    read = QMENU_UP + 1;
  else if (low & (1 << DOWN_BIT))
    read = QMENU_DOWN + 1;
  else if (low & (1 << ENTER_BIT))
    read = QMENU_ENTER + 1;
  else if (low & (1 << BACK_BIT))
    read = QMENU_BACK + 1;
  if (read != held) {
    held = read;
    steady = 0;
  } else if (steady < KEYS_STEADY_POLLS && ++steady == KEYS_STEADY_POLLS && read) {
    return (unsigned char)(read - 1);
  }
  return KEYS_NONE;
}

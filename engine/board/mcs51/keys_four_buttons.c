/*
 * Four buttons to ground on an 8051, read through the port's weak pull-ups: a pressed button
 * reads low. P3.2 to P3.5; change the bits for another wiring.
 */
#include <8051.h>

#include "keys.h"
#include "qmenu.h"

#define UP_BIT P3_2
#define DOWN_BIT P3_3
#define ENTER_BIT P3_4
#define BACK_BIT P3_5

/* The key read at the last polls (key + 1, 0 for none) and for how many polls in a row. */
static unsigned char held, steady;

void keys_start(void) {
  UP_BIT = 1; /* a 1 written lets the pin be read */
  DOWN_BIT = 1;
  ENTER_BIT = 1;
  BACK_BIT = 1;
}

unsigned char keys_poll(void) {
  unsigned char read = 0;
  if (!UP_BIT)
    read = QMENU_UP + 1;
  else if (!DOWN_BIT)
    read = QMENU_DOWN + 1;
  else if (!ENTER_BIT)
    read = QMENU_ENTER + 1;
  else if (!BACK_BIT)
    read = QMENU_BACK + 1;
  if (read != held) {
    held = read;
    steady = 0;
  } else if (steady < KEYS_STEADY_POLLS && ++steady == KEYS_STEADY_POLLS && read) {
    return (unsigned char)(read - 1);
  }
  return KEYS_NONE;
}

/*
 * A rotary encoder with a push button on an ATmega, its contacts to ground, read with the
 * internal pull-ups. Phases A and B on Arduino Uno pins A0 and A1 (PC0, PC1), the push button
 * on A2 (PC2). Between detents the phases go through the Gray code; each change of one phase
 * is a quarter step, one way or the other, and a change of both (a missed poll) is ignored.
 * At the detent (both phases high) the quarter steps since the last one make a key: down when
 * they went clockwise (B before A), up when counter-clockwise. A contact that bounces steps
 * there and back, which cancels out. The push button is enter; held for KEYS_LONG_POLLS,
 * back.
 */
#include <avr/io.h>

#include "keys.h"
#include "qmenu.h"

#define KEYS_PIN PINC
#define KEYS_PULL_UP PORTC
#define A_BIT 0
#define B_BIT 1
#define PUSH_BIT 2

static unsigned char phases; /* A and B at the last poll: A in bit 1, B in bit 0 */
static signed char quarters; /* quarter steps since the last detent, clockwise positive */
static unsigned char pushed; /* the push button read down for that many polls in a row */

void keys_start(void) { KEYS_PULL_UP |= (1 << A_BIT) | (1 << B_BIT) | (1 << PUSH_BIT); }

unsigned char keys_poll(void) {
  unsigned char pins = KEYS_PIN, now, key = KEYS_NONE;
  now = (unsigned char)(((pins >> A_BIT) & 1) << 1 | ((pins >> B_BIT) & 1));
  if (now != phases) {
    if ((now ^ phases) != 3)
      quarters = (signed char)(quarters + ((((phases >> 1) ^ now) & 1) ? 1 : -1));
    phases = now;
    if (now == 3) {
      if (quarters >= 2) key = QMENU_DOWN;
      if (quarters <= -2) key = QMENU_UP;
      quarters = 0;
    }
  }
  if (!(pins & (1 << PUSH_BIT))) {
    if (pushed < KEYS_LONG_POLLS && ++pushed == KEYS_LONG_POLLS) key = QMENU_BACK;
  } else {
    /* Let go after a steady push that was not long; a bounce is shorter than steady. */
    if (pushed >= KEYS_STEADY_POLLS && pushed < KEYS_LONG_POLLS) key = QMENU_ENTER;
    pushed = 0;
  }
  return key;
}

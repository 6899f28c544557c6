/*
 * The five buttons of the common LCD keypad shields for the Arduino Uno: a resistor ladder on
 * one ADC pin, A0 (ADC0), which each button pulls to its own voltage, read against AVCC with
 * the ADC's upper 8 bits. Each poll reads the conversion the last one started (it takes about
 * 0.1 ms), so no poll waits. Up and down are the menu's; right and select enter; left is back.
 */
#include <avr/io.h>

#include "keys.h"
#include "qmenu.h"

#define LADDER_CHANNEL 0
/* Upper limits of each button's reading, 0 to 255 over 0 V to AVCC, between the shields'
   nominal levels: right 0 V, up 0.7 V, down 1.6 V, left 2.5 V, select 3.6 V, none 5 V. */
#define RIGHT_BELOW 12
#define UP_BELOW 50
#define DOWN_BELOW 92
#define LEFT_BELOW 140
#define SELECT_BELOW 210

/* The key read at the last polls (key + 1, 0 for none) and for how many polls in a row. */
static unsigned char held, steady;

void keys_start(void) {
  ADMUX = (1 << REFS0) | (1 << ADLAR) | LADDER_CHANNEL; /* AVCC, 8 bits in ADCH */
  ADCSRA = (1 << ADEN) | (1 << ADSC) | (1 << ADPS2) | (1 << ADPS1) | (1 << ADPS0); /* /128 */
}

unsigned char keys_poll(void) {
  unsigned char level = ADCH, read;
  ADCSRA |= 1 << ADSC;
  if (level < RIGHT_BELOW)
    read = QMENU_ENTER + 1;
  else if (level < UP_BELOW)
    read = QMENU_UP + 1;
  else if (level < DOWN_BELOW)
    read = QMENU_DOWN + 1;
  else if (level < LEFT_BELOW)
    read = QMENU_BACK + 1;
  else if (level < SELECT_BELOW)
    read = QMENU_ENTER + 1;
  else
    read = 0;
  if (read != held) {
    held = read;
    steady = 0;
  } else if (steady < KEYS_STEADY_POLLS && ++steady == KEYS_STEADY_POLLS && read) {
    return (unsigned char)(read - 1);
  }
  return KEYS_NONE;
}

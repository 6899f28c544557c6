/*
 * The keys of the menu: an input routine reads the board's buttons (or encoder, or resistor
 * ladder), debounces them, and hands the engine QMENU_UP, QMENU_DOWN, QMENU_ENTER or
 * QMENU_BACK once per press. One routine per kind of input, each a file of its own that names
 * its pins at the top (avr/keys_*.c):
 *
 *   keys_four_buttons.c   up, down, enter, back: buttons to ground
 *   keys_three_buttons.c  up, down, enter: a long enter means back
 *   keys_encoder.c        a rotary encoder: a step clockwise is down, counter-clockwise up;
 *                         its push button is enter, a long push back
 *   keys_analog_ladder.c  the five buttons of the LCD keypad shields on one ADC pin: up,
 *                         down, right and select for enter, left for back
 *
 * Call keys_poll() every KEYS_POLL_MS milliseconds, for example from the main loop:
 *
 *   for (;;) {
 *     unsigned char key = keys_poll();
 *     if (key != KEYS_NONE) { qmenu_press(&menu, key); qmenu_draw(&menu, line, show); }
 *     _delay_ms(KEYS_POLL_MS);
 *   }
 */
#ifndef QUINTREL_KEYS_H
#define QUINTREL_KEYS_H

#define KEYS_NONE 255
#define KEYS_POLL_MS 4
/* A key counts once it reads the same for this many polls (20 ms): contacts bounce for less. */
#define KEYS_STEADY_POLLS 5
/* Enter held this many polls (0.8 s) is Back, for the inputs that have no Back key. */
#define KEYS_LONG_POLLS 200

#ifdef __cplusplus
extern "C" {
#endif

/* Sets the pins up (inputs with pull-ups, or the ADC). */
void keys_start(void);

/* The key pressed since the last poll, once, or KEYS_NONE. */
unsigned char keys_poll(void);

#ifdef __cplusplus
}
#endif

#endif

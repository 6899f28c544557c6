/*
 * The menu in a firmware written in plain C: board.h gives the keys and a character display
 * of DISPLAY_ROWS rows; the engine does the rest. Export the menu in the C dialect as menu.h.
 * board_avr.c is the board of an ATmega328P with an HD44780 display (its comment says how to
 * build it); on a host, a board of your own.
 */
#include "board.h"

#if defined(__AVR__) && !defined(MENU_FLASH)
/* The tables stay in flash, where the engine reads them with pgm_read_byte. */
#include <avr/pgmspace.h>
#define MENU_FLASH const PROGMEM
#endif
#define MENU_DEFINE_TABLES /* this file holds the tables; other files include menu.h alone */
#include "menu.h"
#include "qmenu.h"

#ifndef DISPLAY_ROWS
#define DISPLAY_ROWS 2
#endif

static const struct qmenu_tables tables = QMENU_HEADER_TABLES;
static struct qmenu menu;
static char line[(CAPTION_LENGTH > 0 ? CAPTION_LENGTH : 0) + 3];

static void show_line(unsigned char row) { board_show(row, line); }

/* Called by the engine on Enter over a text, check or radio item. */
void ExecuteMenu(unsigned char MenuID) { (void)MenuID; }

int main(void) {
  unsigned char key;
  board_start();
  qmenu_reset(&menu, &tables, DISPLAY_ROWS);
  qmenu_draw(&menu, line, show_line);
  for (;;) {
    key = board_key();
    if (key == BOARD_NO_KEY) continue;
    qmenu_press(&menu, key);
    qmenu_draw(&menu, line, show_line);
  }
}

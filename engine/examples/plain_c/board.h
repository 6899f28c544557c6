/* What the menu needs from the board: its keys and a character display. */
#ifndef BOARD_H
#define BOARD_H

#define BOARD_NO_KEY 255

void board_start(void);
/* QMENU_UP, QMENU_DOWN, QMENU_ENTER or QMENU_BACK once per press; BOARD_NO_KEY otherwise. */
unsigned char board_key(void);
/* Writes text, a NUL-ended line, on display row `row` from its first column. */
void board_show(unsigned char row, const char *text);

#endif

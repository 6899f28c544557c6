/* The plain-C example's board on a host: the keys of HOST_KEYS (u, d, e, b), then the end;
   each display line printed as "row|text|". */
#include <stdio.h>
#include <stdlib.h>

#include "board.h"
#include "qmenu.h"

static const char *keys = HOST_KEYS;

void board_start(void) {}

unsigned char board_key(void) {
  switch (*keys++) {
    case 'u':
      return QMENU_UP;
    case 'd':
      return QMENU_DOWN;
    case 'e':
      return QMENU_ENTER;
    case 'b':
      return QMENU_BACK;
    default:
      exit(0);
  }
}

void board_show(unsigned char row, const char *text) { printf("%u|%s|\n", (unsigned)row, text); }

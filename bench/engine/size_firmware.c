/*
 * The smallest firmware that uses the engine as a device does, for measuring what the engine
 * costs: the tables of the worked example, keys read from a port, the display drawn line by
 * line, and, with SETTINGS, the marks saved and restored. With NO_ENGINE the same firmware
 * without the engine's calls, the baseline that the difference is taken from.
 */
#include "engine/qmenu.h"

static const unsigned char Menu[] QMENU_TABLE_ATTRIBUTE = {
    'F', 'i', 'l', 'e', ' ', ' ', ' ', ' ', 7, 'S', 'o', 'u', 'n', 'd', ' ', ' ', ' ', 3,
    'M', 'o', 'd', 'e', ' ', ' ', ' ', ' ', 5, 'O', 'p', 'e', 'n', ' ', ' ', ' ', ' ', 1,
    'E', 'x', 'i', 't', ' ', ' ', ' ', ' ', 1, 'F', 'a', 's', 't', ' ', ' ', ' ', ' ', 2,
    'S', 'l', 'o', 'w', ' ', ' ', ' ', ' ', 2, 0};
static const unsigned char SubMenuDefine[] QMENU_TABLE_ATTRIBUTE = {1, 3, 4, 2, 6, 2, 0};

volatile unsigned char port;
static char line[8 + 3];

void ExecuteMenu(unsigned char MenuID);
void ExecuteMenu(unsigned char MenuID) { port = MenuID; }

#ifndef NO_ENGINE
static const struct qmenu_tables tables = {Menu, SubMenuDefine, 8, 7, 3};
static struct qmenu menu;

static void show(unsigned char row) {
  port = row;
  port = (unsigned char)line[0];
}
#endif

int main(void) {
#ifdef NO_ENGINE
  port = Menu[port];
  port = SubMenuDefine[port];
  port = (unsigned char)line[port];
  for (;;) port = port;
#else
  qmenu_reset(&menu, &tables, 2);
#ifdef SETTINGS
  qmenu_set_on(&menu, 2, port);
  qmenu_set_on(&menu, 6, 1);
  port = (unsigned char)qmenu_is_on(&menu, 2);
  port = qmenu_picked(&menu, 7);
#endif
  for (;;) {
    qmenu_press(&menu, port);
    qmenu_draw(&menu, line, show);
  }
#endif
}

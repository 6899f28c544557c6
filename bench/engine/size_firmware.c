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

#ifdef VALUES
/* The worked example with values: Open a number -20.0 to 50.0 in steps of 0.5 with a unit,
   Exit a choice of two, both kept with Sound's mark, as a header writes them. */
static const unsigned char MenuValue[] QMENU_TABLE_ATTRIBUTE = {
    0x13, 0x1E, 9,                                         /* layout number, image bytes */
    2, 48, 5, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0,                /* Sound: kept mark */
    4, 33, 6, 56, 255, 188, 2, 5, 0, 144, 1, 42, 0,        /* Open: -20.0 .. 50.0 step 0.5 */
    5, 40, 8, 0, 0, 1, 0, 1, 0, 0, 0, 45, 0,               /* Exit: one of two captions */
    0xB0, 'C', 0, 'N', 'o', 0, 'Y', 'e', 's', 0};
static unsigned char MenuValueRam[14];
#endif

volatile unsigned char port;
static char line[8 + 3];

void ExecuteMenu(unsigned char MenuID);
void ExecuteMenu(unsigned char MenuID) { port = MenuID; }

#ifndef NO_ENGINE
#ifdef VALUES
static void load(unsigned char *image) {
  unsigned char i;
  for (i = 0; i < 9; ++i) image[i] = port;
}
static void save(const unsigned char *image) {
  unsigned char i;
  for (i = 0; i < 9; ++i) port = image[i];
}
static const struct qmenu_tables tables = {Menu, SubMenuDefine, 8, 7, 3, MenuValue,
                                           MenuValueRam, load, save, 3, sizeof MenuValueRam};
#else
static const struct qmenu_tables tables = {Menu, SubMenuDefine, 8, 7, 3, 0, 0, 0, 0, 0, 0};
#endif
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
#if defined(SETTINGS) && defined(VALUES)
  qmenu_set_value(&menu, 4, port);
  port = (unsigned char)qmenu_value(&menu, 5);
#endif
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

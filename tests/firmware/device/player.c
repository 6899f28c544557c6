/*
 * The key player: a firmware built from the menu engine and an exported header. It plays the
 * keys of keys.h (u, d, e and b for up, down, enter and back, r for a restart, which loses the
 * RAM and loads the kept values the firmware saved) on a display of DISPLAY_ROWS rows
 * and prints the display after each key in the form of quintrel-cli simulate's screens file:
 * a heading (start, or the key's name and the ExecuteMenu call it made), then each line
 * between bars. With DRAW_WHOLE_DISPLAY the display is rendered into one buffer at once, else
 * line by line through the engine's callback.
 */
#include "engine/qmenu.h"

#define MENU_DEFINE_TABLES
#include "menu.h"

#include "keys.h"
#include "port.h"

#define COLUMNS ((CAPTION_LENGTH > 0 ? CAPTION_LENGTH : 0) + 2)

static const struct qmenu_tables tables = QMENU_HEADER_TABLES;
static struct qmenu menu;
static unsigned char executed;

void ExecuteMenu(unsigned char MenuID) { executed = MenuID; }

#if defined(MENU_KEPT_BYTES) && MENU_KEPT_BYTES > 0
/* The kept image: in the ATmega's EEPROM, and on the Cortex-M0 in memory that a restart below
   does not touch, standing in for its flash. Both start erased. */
static unsigned char saved;
#ifdef __AVR__
#include <avr/eeprom.h>
void LoadMenuValues(unsigned char *Image) {
  eeprom_read_block(Image, (const void *)0, MENU_KEPT_BYTES);
}
void SaveMenuValues(const unsigned char *Image) {
  eeprom_update_block(Image, (void *)0, MENU_KEPT_BYTES);
  saved = 1;
}
#else
static unsigned char kept[MENU_KEPT_BYTES];
static unsigned char kept_written;
void LoadMenuValues(unsigned char *Image) {
  unsigned int i;
  for (i = 0; i < MENU_KEPT_BYTES; ++i) Image[i] = kept_written ? kept[i] : 0xFF;
}
void SaveMenuValues(const unsigned char *Image) {
  unsigned int i;
  for (i = 0; i < MENU_KEPT_BYTES; ++i) kept[i] = Image[i];
  kept_written = 1;
  saved = 1;
}
#endif
#endif

/* Switched off and on: the engine's state and the values' RAM are lost (filled with a pattern
   no reset leaves), then the device starts as at power-up. */
static void restart(void) {
  unsigned int i;
  unsigned char *state = (unsigned char *)&menu;
  for (i = 0; i < sizeof menu; ++i) state[i] = 0xA5;
#ifdef MENU_VALUE_RAM
  for (i = 0; i < MENU_VALUE_RAM; ++i) MenuValueRam[i] = 0xA5;
#endif
  qmenu_reset(&menu, &tables, DISPLAY_ROWS);
}

static void put_text(const char *text) {
  while (*text) port_put(*text++);
}

static void put_line(const char *text, unsigned int length) {
  unsigned int i;
  port_put('|');
  for (i = 0; i < length; ++i) port_put(text[i]);
  port_put('|');
  port_put('\n');
}

#ifdef DRAW_WHOLE_DISPLAY
static char display[DISPLAY_ROWS * COLUMNS];

static void show_display(void) {
  unsigned int row;
  qmenu_render(&menu, display);
  for (row = 0; row < DISPLAY_ROWS; ++row) put_line(display + row * COLUMNS, COLUMNS);
}
#else
static char line[COLUMNS + 1];

static void show_line(unsigned char row) {
  (void)row;
  put_line(line, COLUMNS);
}

static void show_display(void) { qmenu_draw(&menu, line, show_line); }
#endif

static void put_number(unsigned char n) {
  char digits[4];
  int i = 0;
  do {
    digits[i++] = (char)('0' + n % 10);
    n = (unsigned char)(n / 10);
  } while (n > 0);
  while (i > 0) port_put(digits[--i]);
}

int main(void) {
  const char *key;
  port_start();
  qmenu_reset(&menu, &tables, DISPLAY_ROWS);
  put_text("start\n");
  show_display();
  for (key = kKeys; *key; ++key) {
    executed = 0;
#if defined(MENU_KEPT_BYTES) && MENU_KEPT_BYTES > 0
    saved = 0;
#endif
    switch (*key) {
      case 'u':
        qmenu_press(&menu, QMENU_UP);
        put_text("up");
        break;
      case 'd':
        qmenu_press(&menu, QMENU_DOWN);
        put_text("down");
        break;
      case 'e':
        qmenu_press(&menu, QMENU_ENTER);
        put_text("enter");
        break;
      case 'r':
        restart();
        put_text("restart");
        break;
      default:
        qmenu_press(&menu, QMENU_BACK);
        put_text("back");
        break;
    }
    if (executed) {
      put_text(" ExecuteMenu(");
      put_number(executed);
      port_put(')');
    }
#if defined(MENU_KEPT_BYTES) && MENU_KEPT_BYTES > 0
    if (saved) put_text(" SaveMenuValues");
#endif
    port_put('\n');
    show_display();
  }
  port_end();
  return 0;
}

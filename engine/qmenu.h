/*
 * qmenu: runs the Menu and SubMenuDefine tables of a Quintrel header on a character display.
 *
 * The same code runs in the editor's Device Preview and in `quintrel-cli simulate`, so the
 * firmware shows what the preview showed. C89, C99 and C++; no allocation; nothing from the
 * standard library but <stddef.h>, which even a bare cross compiler has. All state lives in a
 * struct qmenu that the caller owns: a few bytes for the open levels, one bit per row for the
 * marks.
 *
 * Wiring, with the header's tables and names:
 *
 *   static const struct qmenu_tables tables = QMENU_HEADER_TABLES;
 *   static struct qmenu menu;
 *   qmenu_reset(&menu, &tables, 2);            at start-up: a display of 2 rows
 *   qmenu_press(&menu, QMENU_DOWN);            for each key
 *   qmenu_draw(&menu, line, show_line);        then each line goes to the display
 *
 * Enter over a text, check or radio item calls the header's ExecuteMenu(MenuID), which the
 * firmware implements, after the check item was toggled or the radio item picked.
 *
 * Settings, each a macro the firmware may define for every file that includes this one:
 *   QMENU_DEPTH     levels open at once, the main menu included (default 8, at most 255)
 *   QMENU_MAX_ROWS  rows whose check or radio mark is kept (default 255): MENU_COUNT is enough
 *   QMENU_ROM       the address space of the tables, such as __flash (avr-gcc) or __code (SDCC);
 *                   on AVR without it the tables are read with pgm_read_byte (PROGMEM)
 *   QMENU_READ(p)   how one table byte is read at p, when none of the above fits
 *   QMENU_ROM_CAPTIONS  1 when the header's captions are written in the codes of a display's
 *                   character ROM (its OPTION CHARSET line names one): every caption byte then
 *                   goes to the display as it is, since a control code of Latin-1 is a letter
 *                   there (ü is 0x81 on ST7066-0B). Default 0: a control code is drawn as
 *                   QMENU_UNSHOWN_GLYPH.
 *   QMENU_VALUES    1: numbers and choices the user sets, and the image of what is kept across
 *                   power cycles (a header with values defines it, so that an engine compiled
 *                   after including it has them). Default 0: value rows show as text items.
 *
 * Values. A header with numbers, choices or kept marks has a third table, MenuValue, the RAM
 * the values live in, MenuValueRam, and declares the two callbacks that keep them when
 * something is kept, which the firmware implements: each reads or writes the MENU_KEPT_BYTES
 * bytes of the image at Image, in EEPROM or wherever the device keeps them (one argument, so
 * that an 8051's compiler can call them through a pointer without a stack):
 *   void LoadMenuValues(unsigned char *Image);        at reset
 *   void SaveMenuValues(const unsigned char *Image);  after a kept change
 * Enter on a value starts editing it; Up and Down change it by its step, within its range;
 * Enter keeps it, saves the image when the value is kept, and calls ExecuteMenu; Back puts the
 * old value back. A loaded image whose layout number or checksum is not the header's is
 * ignored: every value starts at its default.
 */
#ifndef QUINTREL_QMENU_H
#define QUINTREL_QMENU_H

#include <stddef.h>

#ifndef QMENU_DEPTH
#define QMENU_DEPTH 8
#endif
#ifndef QMENU_MAX_ROWS
#define QMENU_MAX_ROWS 255
#endif
#ifndef QMENU_ROM_CAPTIONS
#define QMENU_ROM_CAPTIONS 0
#endif
#ifndef QMENU_VALUES
#define QMENU_VALUES 0
#endif

/* The one way the engine reads a table byte. */
#ifndef QMENU_ROM
#if defined(__AVR__) && !defined(QMENU_READ)
#include <avr/pgmspace.h>
#define QMENU_READ(p) pgm_read_byte(p)
#define QMENU_READS_PROGMEM
#elif defined(__SDCC_mcs51)
#define QMENU_ROM __code
#endif
#endif

/* On AVR the engine reads the tables from flash with pgm_read_byte, so they must be PROGMEM.
   A header in the C dialect declares them MENU_FLASH, plain `const` unless the firmware said
   otherwise first, and avr-gcc puts plain constants in RAM, where pgm_read_byte reads other
   bytes: the display would stay blank. Included before such a header, this one makes them
   PROGMEM; included after it, it refuses tables that are plain `const` (or the flash dialect's
   `flash` defined so). The test looks at the macro's words: C99 or C++11 preprocessors only. */
#ifdef QMENU_READS_PROGMEM
#ifndef MENU_FLASH
#define MENU_FLASH const PROGMEM
#elif (defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L) || \
    (defined(__cplusplus) && __cplusplus >= 201103L)
/* QMENU_PLAIN_CONST(x): 1 when x is `const` or nothing, 0 when anything else follows. */
#define QMENU_DROP_PASTE(x) QMENU_DROP_##x
#define QMENU_DROP(x) QMENU_DROP_PASTE(x) /* x's macros expanded first */
#define QMENU_DROP_const
#define QMENU_DROP_
#define QMENU_SECOND_(a, b, ...) b
#define QMENU_SECOND(...) QMENU_SECOND_(__VA_ARGS__)
#define QMENU_EMPTY_PROBE() ~, 1
#define QMENU_EMPTY(x) QMENU_SECOND(QMENU_EMPTY_PROBE x(), 0, ~)
#define QMENU_PLAIN_CONST(x) QMENU_EMPTY(QMENU_DROP(x))
#if QMENU_PLAIN_CONST(MENU_FLASH)
#error \
    "menu.h's tables are plain const, which avr-gcc keeps in RAM, while the engine reads them from flash (PROGMEM): #include <avr/pgmspace.h> and #define MENU_FLASH const PROGMEM before #include \"menu.h\", or include qmenu.h first"
#endif
#if defined(flash) && QMENU_PLAIN_CONST(flash)
#error \
    "flash is defined as plain const, which avr-gcc keeps in RAM, while the engine reads the tables from flash (PROGMEM): define flash as const PROGMEM (after #include <avr/pgmspace.h>)"
#endif
#endif
#endif
#ifndef QMENU_ROM
#define QMENU_ROM
#endif
#ifndef QMENU_READ
#define QMENU_READ(p) (*(p))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A byte of the tables where they are kept. */
typedef const QMENU_ROM unsigned char qmenu_byte;

/* The tables and their figures as the header gives them. The engine reads no byte of Menu
   beyond rows * (caption + 1), nor of SubMenuDefine beyond 2 * pairs, whatever they hold. */
struct qmenu_tables {
  qmenu_byte *menu;         /* Menu: rows of `caption` caption bytes and one kind byte */
  qmenu_byte *pairs;        /* SubMenuDefine: (first row's MenuID, row count) pairs */
  size_t caption;           /* CAPTION_LENGTH, or 0 when the header's is below 1 */
  unsigned char rows;       /* MENU_COUNT */
  unsigned char pair_count; /* SUBMENUDEFINE_COUNT */
  /* The values, all 0 for a header without them: MenuValue, MenuValueRam, the callbacks that
     load and save the kept image (0 when nothing is kept), MENU_VALUE_COUNT, MENU_VALUE_RAM.
     The engine writes no byte of the RAM beyond ram_size. */
  qmenu_byte *values;
  unsigned char *ram;
  void (*load)(unsigned char *image);
  void (*save)(const unsigned char *image);
  unsigned char value_count;
  unsigned char ram_size;
};

/* A header without values leaves them out; one with them defines MENU_VALUES again. */
#ifndef MENU_VALUES
#define MENU_VALUES 0, 0, 0, 0, 0, 0
#endif

/* The tables of the header included before this line. */
#define QMENU_HEADER_TABLES                                                     \
  {                                                                             \
    Menu, SubMenuDefine, (CAPTION_LENGTH > 0 ? CAPTION_LENGTH : 0), MENU_COUNT, \
        SUBMENUDEFINE_COUNT, MENU_VALUES                                        \
  }

/* No row, no pair: a level with nothing to select has this cursor. */
#define QMENU_NONE 255

/* The state of one device. Read its fields freely; change them only through the functions. */
struct qmenu {
  const struct qmenu_tables *tables;
  unsigned char rows;  /* display rows */
  unsigned char depth; /* levels open below the main menu */
  unsigned char pair;  /* the pair whose level is shown */
  unsigned char first; /* its rows, counted from 0: first to end - 1 */
  unsigned char end;
  /* The shown level's row under the cursor (QMENU_NONE when the level has nothing to select)
     and row on the first display line, counted from 0; a level without a cursor shows from
     its first row. */
  unsigned char cursor;
  unsigned char top;
  /* The same for each level above it, from the main menu down: depth of them. */
  unsigned char path_cursor[QMENU_DEPTH > 1 ? QMENU_DEPTH - 1 : 1];
  unsigned char path_top[QMENU_DEPTH > 1 ? QMENU_DEPTH - 1 : 1];
  /* One bit per row: a check item on, a radio item picked. */
  unsigned char marks[(QMENU_MAX_ROWS + 7) / 8];
};

/* Keys. */
#define QMENU_UP 0
#define QMENU_DOWN 1
#define QMENU_ENTER 2
#define QMENU_BACK 3

/* What a key did, besides what the display shows. */
#define QMENU_DONE 0     /* moved, opened, went back, or nothing to do */
#define QMENU_EXECUTED 1 /* ExecuteMenu(the cursor's MenuID) was called */
#define QMENU_TOO_DEEP 2 /* the row opens a level, but QMENU_DEPTH levels are open */
#define QMENU_UNLINKED 3 /* the row opens a level the tables do not give it */

/* How radio menu rows, which carry no pair number, reach their items. A radio menu opens the
   pair its place in pre-order leaves it, counting every radio menu before it as one that has
   items, unless that pair is a submenu row's or beyond the table; that is right when every
   radio menu has items, or none. */
#define QMENU_RADIO_NONE 0     /* no pair is left over: no radio menu has items, none opens */
#define QMENU_RADIO_IN_ORDER 1 /* every radio menu has items: the pairs in pre-order */
/* Some have items, some not: the bytes cannot say which, so a radio menu may open another's
   items. */
#define QMENU_RADIO_AMBIGUOUS 2

/* What the display shows beside the captions; every glyph is plain ASCII. */
#define QMENU_CURSOR_GLYPH '>'    /* first column: the selected row */
#define QMENU_SUBMENU_GLYPH '>'   /* last column: Enter opens a level */
#define QMENU_UNLINKED_GLYPH '?'  /* last column: a level the tables do not give the row */
#define QMENU_CHECKED_GLYPH 'X'   /* a check item that is on */
#define QMENU_UNCHECKED_GLYPH '.' /* a check item that is off */
#define QMENU_PICKED_GLYPH '*'    /* the picked radio item of its group */
#define QMENU_UNPICKED_GLYPH 'o'  /* a radio item not picked */
#define QMENU_BLANK_GLYPH ' '     /* text items, spacers, rows below the level */
#define QMENU_UNSHOWN_GLYPH '?'   /* a caption's control code; see QMENU_ROM_CAPTIONS */
#define QMENU_EDIT_GLYPH '<'      /* last column: the value Up and Down change */

/* Starts on the main menu with the cursor on its first row that is not a spacer; every mark
   is cleared. Rows: the display's rows, 1 or more. */
void qmenu_reset(struct qmenu *m, const struct qmenu_tables *t, unsigned char rows);

/* One of QMENU_UP, QMENU_DOWN, QMENU_ENTER, QMENU_BACK; returns QMENU_DONE, ... Any other
   key, like Back on the main menu, only reads the shown level again, which changes nothing. */
unsigned char qmenu_press(struct qmenu *m, unsigned char key);

/* A display of another size; every open level scrolls its cursor into view. The shown level
   is read again from the tables, so a simulator that rewrote the state calls this. */
void qmenu_set_rows(struct qmenu *m, unsigned char rows);

/* The MenuID under the cursor; 0 when the level has nothing to select. */
unsigned char qmenu_cursor(const struct qmenu *m);

/* Characters per display line: the cursor column, the caption, the mark column. */
size_t qmenu_columns(const struct qmenu *m);

/* Display row `row` as qmenu_columns() characters, without a closing NUL. */
void qmenu_line(const struct qmenu *m, unsigned char row, char *out);

/* The same row with the caption bytes as the tables hold them, control codes too: what a
   display with a character ROM receives, for a simulator that draws each byte as that ROM
   shows it. */
void qmenu_line_bytes(const struct qmenu *m, unsigned char row, char *out);

/* The whole display: rows * qmenu_columns() characters, line after line, no NUL. */
void qmenu_render(const struct qmenu *m, char *display);

/* Each display row in turn: the line is put into `line` (qmenu_columns() + 1 bytes, ended by
   a NUL), then show(row) sends it to the display. One argument, so that an 8051's compiler can
   call show through a pointer without a stack. */
void qmenu_draw(const struct qmenu *m, char *line, void (*show)(unsigned char row));

/* The mark of MenuID id: a check item on, a radio item picked; 0 for any id without one. */
int qmenu_is_on(const struct qmenu *m, unsigned char id);

/* Sets the mark of MenuID id: a check item on or off; a radio item picked (the others of its
   group cleared) or cleared. For restoring settings, for example from EEPROM. */
void qmenu_set_on(struct qmenu *m, unsigned char id, int on);

/* The MenuID of the picked radio item in the group of radio item id; 0 when none is. */
unsigned char qmenu_picked(const struct qmenu *m, unsigned char id);

/* The value of MenuID id as it is kept (not the one being edited): a number in units of its
   last decimal (-205 for -20.5), a choice as the index of its caption; 0 for any id without
   one, and with QMENU_VALUES 0. */
int qmenu_value(const struct qmenu *m, unsigned char id);

/* Sets the value of MenuID id, cut to its range, and saves the image when it is kept. */
void qmenu_set_value(struct qmenu *m, unsigned char id, int value);

/* How the tables' radio menus reach their items: QMENU_RADIO_NONE, ... */
unsigned char qmenu_radio_links(const struct qmenu_tables *t);

/* The pair that row `row` (0-based) opens when shown in the level of pair `pair`; QMENU_NONE
   when it opens none. A simulator that analyses the tables asks here too. */
unsigned char qmenu_opens(const struct qmenu_tables *t, unsigned char pair, unsigned char row);

#ifdef __cplusplus
}
#endif

#endif

/*
 * qmenu: the menu engine. See qmenu.h for what it does and how firmware wires it.
 *
 * Every kind byte is read through kind_of() and every pair through level_of(), which cut what
 * the bytes say to the rows and pairs the tables declare: whatever the bytes hold, no read
 * leaves Menu or SubMenuDefine. Rows and pairs are counted in single bytes, as MenuID and the
 * kind bytes are, and a level never ends beyond the last row, so 8-bit arithmetic holds them.
 * A level travels as one unsigned int (first row, then end row in the high byte), which 8-bit
 * parts return in registers and SDCC can pass.
 *
 * The code is written for the smallest image on 8-bit parts: byte-sized counters and
 * comparisons (a promotion to int doubles each on an AVR), values kept in locals rather than
 * read again through a pointer, and each decision taken in one place.
 */
#include "qmenu.h"

#ifndef QMENU_NO_EXECUTE
/* The firmware's entry point, declared by the menu header. */
void ExecuteMenu(unsigned char MenuID);
#endif

#if QMENU_DEPTH < 1 || QMENU_DEPTH > 255
#error "QMENU_DEPTH counts the levels open at once: 1 to 255"
#endif

/* The kind bytes of the header. */
#define KIND_RADIO 2
#define KIND_CHECK 3
#define KIND_SPACE 4
#define KIND_RADIOMENU 5
#define KIND_SUBITEM 6 /* MENU_SUBITEM + n opens pair n */

/* On an ATmega (measured by bench/engine/engine_size.sh): INLINE folds a helper into its
   callers where one copy in each costs less flash than the calls and the registers they make
   the callers keep; OUTLINE keeps one copy for callers a firmware seldom links together. On a
   Cortex-M0 the copies cost more than the calls. */
#if defined(__GNUC__) && defined(__AVR__)
#define INLINE __attribute__((always_inline)) __inline__
#define OUTLINE __attribute__((noinline))
#else
#define INLINE
#define OUTLINE
#endif

#define FIRST(level) ((unsigned char)(level))
#define END(level) ((unsigned char)((level) >> 8))

/* Row's kind byte, the last of row + 1 rows; rows beyond the table read as spacers. */
static unsigned char kind_of(const struct qmenu_tables *t, unsigned char row) {
  if (row >= t->rows) return KIND_SPACE;
  /* The offset first: a pointer before the table is no pointer C defines. */
  return QMENU_READ(t->menu + ((unsigned char)(row + 1) * (t->caption + 1) - 1));
}

/* The pair that a submenu row of this kind opens; QMENU_NONE for other kinds and for pairs the
   tables lack. */
static unsigned char named_pair(const struct qmenu_tables *t, unsigned char kind) {
  if (kind < KIND_SUBITEM) return QMENU_NONE;
  kind = (unsigned char)(kind - KIND_SUBITEM);
  return kind < t->pair_count ? kind : QMENU_NONE;
}

/* The rows pair shows, 0-based from FIRST to END - 1, cut to the rows of the Menu table. A
   pair the tables lack, or one that starts at row 0, which no table has, shows none. */
static unsigned int level_of(const struct qmenu_tables *t, unsigned char pair) {
  unsigned char first = 0, count = 0, rows = t->rows;
  qmenu_byte *p;
  if (pair < t->pair_count) {
    p = t->pairs + 2 * pair;
    first = QMENU_READ(p);
    count = QMENU_READ(p + 1);
  }
  /* The pair names `count` rows from row `first`, counted from 1: row 0, like the first row
     of a pair the tables lack, wraps beyond every row. */
  --first;
  if (first > rows) first = rows;
  rows = (unsigned char)(rows - first);
  if (count > rows) count = rows;
  return (unsigned int)(unsigned char)(first + count) << 8 | first;
}

/* How the radio menus reach their items, for a reader that names the tables' faults: the pairs
   no submenu row names, the main menu's aside, are left for the radio menus; the count stops at
   none left. */
unsigned char qmenu_radio_links(const struct qmenu_tables *t) {
  unsigned char row = 0, kind, radio_menus = 0, spare = t->pair_count;
  if (spare > 0) --spare;
  for (; row < t->rows; ++row) {
    kind = kind_of(t, row);
    if (kind == KIND_RADIOMENU) {
      ++radio_menus;
    } else if (kind > KIND_SUBITEM && named_pair(t, kind) != QMENU_NONE && spare > 0) {
      /* A row that names pair 0 opens the main menu, which is no radio menu's either way. */
      --spare;
    }
  }
  if (spare == 0) return QMENU_RADIO_NONE;
  return spare == radio_menus ? QMENU_RADIO_IN_ORDER : QMENU_RADIO_AMBIGUOUS;
}

/* What row opens from the level of pair, as the pair (QMENU_NONE for none) in the low byte and
   the row's kind in the high byte. */
static unsigned int link_of(const struct qmenu_tables *t, unsigned char pair, unsigned char row) {
  unsigned char kind = kind_of(t, row), next = (unsigned char)(pair + 1), s, end, last;
  unsigned int level;
  if (kind != KIND_RADIOMENU) {
    pair = named_pair(t, kind);
  } else {
    /* A radio menu row names no pair, but the pairs are numbered in pre-order and their rows
       follow in the same order: a radio menu's pair follows its level's pair and those of the
       rows before it in the level and of their subtrees. Those subtrees are the rows after the
       level up to the end of the last of those pairs: each row there, or before `row` in the
       level, that opens a level takes the next pair, whose rows join the scan. */
    level = level_of(t, pair);
    last = END(level);
    end = last;
    if (row >= last) row = QMENU_NONE;
    for (s = FIRST(level); s < end; ++s) {
      if (s == row) {
        s = (unsigned char)(last - 1);
        continue;
      }
      if (kind_of(t, s) >= KIND_RADIOMENU) {
        end = END(level_of(t, next));
        ++next;
      }
    }
    /* Radio menus without items have no pairs: when no radio menu has items, the pair found
       is a submenu row's, or none. */
    for (s = t->rows; s-- > 0;) {
      if (kind_of(t, s) == (unsigned char)(next + KIND_SUBITEM)) next = t->pair_count;
    }
    pair = next < t->pair_count ? next : QMENU_NONE;
  }
  return (unsigned int)kind << 8 | pair;
}

unsigned char qmenu_opens(const struct qmenu_tables *t, unsigned char pair, unsigned char row) {
  return (unsigned char)link_of(t, pair, row);
}

/* How set_mark() changes a row's mark. */
#define MARK_CLEAR 0
#define MARK_SET 1
#define MARK_FLIP 2

INLINE static unsigned char is_marked(const struct qmenu *m, unsigned char row) {
  unsigned char b;
  if (row >= QMENU_MAX_ROWS) return 0;
  b = m->marks[row >> 3];
  for (row &= 7; row > 0; --row) b >>= 1;
  return b & 1;
}

/* Rows from QMENU_MAX_ROWS on keep no mark. */
static void set_mark(struct qmenu *m, unsigned char row, unsigned char how) {
  unsigned char bit = (unsigned char)(1u << (row & 7)), *b, v;
  if (row >= QMENU_MAX_ROWS) return;
  b = m->marks + (row >> 3);
  v = *b;
  /* Set is cleared, then flipped. */
  if (how != MARK_FLIP) v &= (unsigned char)~bit;
  if (how != MARK_CLEAR) v ^= bit;
  *b = v;
}

#if QMENU_VALUES
/* MenuValue: a head of three bytes (the layout number, low byte first, and the size of the kept
   image), then RECORD bytes for each value and kept mark in MenuID order: the MenuID, the
   flags, the value's offset in MenuValueRam, then 16 bits each, low byte first, the minimum,
   the range (maximum less minimum), the step and the default less the minimum (a choice: 0,
   count - 1, 1, its index) and the offset in MenuValue of its text (a number's unit; a
   choice's captions one after another), each ended by a 0 byte. A record is addressed HEAD
   bytes before its first, so that the walk starts at MenuValue itself: its fields lie at: */
#define HEAD 3
#define RECORD 13
#define R_ID (HEAD + 0)
#define R_FLAGS (HEAD + 1)
#define R_AT (HEAD + 2)
#define R_LEAST (HEAD + 3)
#define R_RANGE (HEAD + 5)
#define R_STEP (HEAD + 7)
#define R_START (HEAD + 9)
#define R_TEXT (HEAD + 11)
#define F_DECIMALS 7
#define F_CHOICE 8
#define F_MARK 16
#define F_KEPT 32
/* MenuValueRam: the value being edited (16 bits), 1 while editing, then the kept image: the
   layout number, the kept values and marks, a checksum of two bytes. A number is kept as its
   offset from its minimum, so that only its digits need a sign. */
#define EDITING 2
#define IMAGE 3

/* The 16 bits at p, low byte first. One copy on AVR: avr-gcc 5 merges the two byte reads of a
   copy folded into its caller into one 16-bit read, which for __flash tables it takes from RAM. */
OUTLINE static unsigned int word_at(qmenu_byte *p) {
  return (unsigned int)QMENU_READ(p) | (unsigned int)QMENU_READ(p + 1) << 8;
}

/* The records there are to walk: none when the RAM cannot hold the edit. */
INLINE static unsigned char records(const struct qmenu_tables *t) {
  return t->ram_size > IMAGE ? t->value_count : 0;
}

/* The record of MenuID id, a mark's too; 0 when it has none. */
static qmenu_byte *record_of(const struct qmenu_tables *t, unsigned char id) {
  qmenu_byte *p = t->values;
  unsigned char n = records(t);
  for (; n > 0; --n, p += RECORD) {
    if (QMENU_READ(p + R_ID) == id) return p;
  }
  return 0;
}

/* The value record of row (0-based); 0 for a row without one or with a mark's. */
static qmenu_byte *value_of(const struct qmenu_tables *t, unsigned char row) {
  qmenu_byte *p = record_of(t, (unsigned char)(row + 1));
  return p && !(QMENU_READ(p + R_FLAGS) & F_MARK) ? p : 0;
}

/* The value record p keeps in RAM, x written there first when write: a number's offset from
   its minimum in two bytes, a choice's index or a mark in one. Nothing beyond ram_size. */
static unsigned int slot(const struct qmenu_tables *t, qmenu_byte *p, unsigned int x,
                         unsigned char write) {
  unsigned char wide = !(QMENU_READ(p + R_FLAGS) & (F_CHOICE | F_MARK)), at = QMENU_READ(p + R_AT),
                *r;
  /* ram_size is above IMAGE wherever a record is read. */
  if (at >= (unsigned char)(t->ram_size - wide)) return 0;
  r = t->ram + at;
  if (write) {
    r[0] = (unsigned char)x;
    if (wide) r[1] = (unsigned char)(x >> 8);
  }
  x = r[0];
  if (wide) x |= (unsigned int)r[1] << 8;
  return x;
}

/* Writes the header's layout number and the checksum into the image of size bytes, and tells
   whether both were there: two running sums of the bytes, seeded so that zeros have none. */
static unsigned char seal(const struct qmenu_tables *t, unsigned char size) {
  unsigned char *p = t->ram + IMAGE, a = 1, b = 0, held = 1, k = 0, byte;
  qmenu_byte *layout = t->values;
  for (; k < size; ++k, ++p) {
    byte = *p;
    if (k < 2) byte = QMENU_READ(layout + k);
    if (k == (unsigned char)(size - 2)) byte = a;
    if (k == (unsigned char)(size - 1)) byte = b;
    if (*p != byte) held = 0;
    *p = byte;
    a = (unsigned char)(a + byte);
    b = (unsigned char)(b + a);
  }
  return held;
}

/* With row QMENU_NONE, at reset: the image the firmware loads gives the kept values and marks
   when it holds the header's layout number and checksum; every other value takes its default.
   With a row whose value or mark is kept, after it changed: the marks go into the image, which
   is sealed and handed to the firmware's save callback; any other row saves nothing. */
OUTLINE static void keep(struct qmenu *m, unsigned char row) {
  const struct qmenu_tables *t = m->tables;
  unsigned char n = records(t), size, held = 0, flags, id, loading = row == QMENU_NONE;
  qmenu_byte *p;
  if (n == 0) return;
  size = QMENU_READ(t->values + 2);
  /* ram_size is above IMAGE: records() said so. */
  if (size < 4 || size > (unsigned char)(t->ram_size - IMAGE) || !t->load || !t->save) size = 0;
  if (loading) {
    t->ram[EDITING] = 0;
    if (size) {
      t->load(t->ram + IMAGE);
      held = seal(t, size);
    }
  } else {
    p = record_of(t, (unsigned char)(row + 1));
    if (!size || !p || !(QMENU_READ(p + R_FLAGS) & F_KEPT)) return;
  }
  for (p = t->values; n > 0; --n, p += RECORD) {
    flags = QMENU_READ(p + R_FLAGS);
    id = (unsigned char)(QMENU_READ(p + R_ID) - 1);
    if (!loading) {
      if ((flags & (F_MARK | F_KEPT)) == (F_MARK | F_KEPT)) slot(t, p, is_marked(m, id), 1);
    } else if (held && (flags & F_KEPT)) {
      if (flags & F_MARK) set_mark(m, id, slot(t, p, 0, 0) != 0);
    } else if (!(flags & F_MARK)) {
      slot(t, p, word_at(p + R_START), 1);
    }
  }
  if (!loading) {
    seal(t, size);
    t->save(t->ram + IMAGE);
  }
}

/* The keys on a value row: Enter starts editing; while editing, Up and Down change the value
   by its step within its range, Enter keeps it (saving the image when it is kept) and calls
   ExecuteMenu, Back leaves it as it was. QMENU_NONE when the key is not the value's. */
INLINE static unsigned char press_value(struct qmenu *m, unsigned char key) {
  const struct qmenu_tables *t = m->tables;
  unsigned char row = m->cursor, *ram = t->ram;
  unsigned int x, by;
  qmenu_byte *p = value_of(t, row);
  if (key > QMENU_BACK || !p) return QMENU_NONE;
  x = (unsigned int)ram[0] | (unsigned int)ram[1] << 8;
  by = word_at(p + R_STEP);
  if (!ram[EDITING]) {
    if (key != QMENU_ENTER) return QMENU_NONE;
    x = slot(t, p, 0, 0);
    ram[EDITING] = 1;
  } else if (key == QMENU_UP) {
    /* Held at the maximum, whatever the sum: one beyond 16 bits is beyond every range. */
    x += by;
    if (x < by) x = 0xFFFFu;
    by = word_at(p + R_RANGE);
    if (x > by) x = by;
  } else if (key == QMENU_DOWN) {
    x = x < by ? 0 : x - by;
  } else {
    ram[EDITING] = 0;
    if (key == QMENU_BACK) return QMENU_DONE;
    slot(t, p, x, 1);
    keep(m, row);
#ifndef QMENU_NO_EXECUTE
    ExecuteMenu((unsigned char)(row + 1));
#endif
    return QMENU_EXECUTED;
  }
  ram[0] = (unsigned char)x;
  ram[1] = (unsigned char)(x >> 8);
  return QMENU_DONE;
}

/* Row r's value, when it has one, right-aligned into the caption's columns, which end at end:
   a choice's caption, or a number's digits and unit; a text wider than the columns loses its
   start. 1 when it is the value being edited. */
OUTLINE static unsigned char put_value(const struct qmenu *m, unsigned char r, char *end,
                                       unsigned char rom) {
  const struct qmenu_tables *t = m->tables;
  char *stop = end - t->caption;
  unsigned char n = 0, decimals, byte, editing;
  unsigned int x;
  qmenu_byte *text, *q, *p = value_of(t, r);
  if (!p) return 0;
  editing = t->ram[EDITING] && r == m->cursor;
  x = editing ? (unsigned int)t->ram[0] | (unsigned int)t->ram[1] << 8 : slot(t, p, 0, 0);
  byte = QMENU_READ(p + R_FLAGS);
  decimals = byte & F_DECIMALS;
  text = t->values + word_at(p + R_TEXT);
  if (byte & F_CHOICE) {
    for (; x > 0; --x) {
      while (QMENU_READ(text++) != 0) {
      }
    }
    decimals = QMENU_NONE;
  }
  /* The text (a unit or a caption) from its end, then a number's digits from the last, a
     negative one as its magnitude after a sign. */
  for (q = text; QMENU_READ(q) != 0; ++q) {
  }
  while (end > stop && q > text) {
    byte = QMENU_READ(--q);
    if (!rom && ((byte & 0x7F) < 0x20 || byte == 0x7F)) byte = QMENU_UNSHOWN_GLYPH;
    *--end = (char)byte;
  }
  if (decimals != QMENU_NONE) {
    x = (unsigned short)(word_at(p + R_LEAST) + x);
    byte = x >= 0x8000u;
    if (byte) x = (unsigned short)(0u - x);
    do {
      if (end > stop) *--end = (char)('0' + x % 10);
      x /= 10;
      if (++n == decimals && end > stop) *--end = '.';
    } while (x > 0 || n <= decimals);
    if (byte && end > stop) *--end = '-';
  }
  return editing;
}
#endif

/* Keeps the cursor of the shown level on the display; a level without one keeps its top. */
static void scroll(struct qmenu *m) {
  unsigned char c = m->cursor, top = m->top, rows = m->rows, end = m->end,
                last_top = (unsigned char)(end - rows);
  if (c == QMENU_NONE) return;
  /* A display grown taller shows the level's last rows rather than blank lines below them. */
  if (last_top > end || last_top < m->first) last_top = m->first;
  if (top > last_top) top = last_top;
  if (top > c) top = c;
  if ((unsigned char)(c - top) >= rows) top = (unsigned char)(c - rows + 1);
  m->top = top;
}

/* Reads the rows of the shown pair from the tables, moves the cursor by step (1, or 255 for
   -1; 0 leaves it) to the next row that is not a spacer, and scrolls it into view. At either
   end of the level the cursor stays; row arithmetic wraps at 256, beyond any level's end. A
   level without a cursor shows from its first row, and Down from there finds its first row
   that is not a spacer. */
static void go(struct qmenu *m, unsigned char step) {
  unsigned int level = level_of(m->tables, m->pair);
  unsigned char *c = &m->cursor, r = *c;
  m->first = FIRST(level);
  m->end = END(level);
  if (r == QMENU_NONE) {
    m->top = m->first;
    r = (unsigned char)(m->first - 1);
  }
  if (step != 0) {
    for (;;) {
      r = (unsigned char)(r + step);
      if (r < m->first || r >= m->end) break;
      if (kind_of(m->tables, r) != KIND_SPACE) {
        *c = r;
        break;
      }
    }
  }
  scroll(m);
}

void qmenu_reset(struct qmenu *m, const struct qmenu_tables *t, unsigned char rows) {
  unsigned char i;
  for (i = 0; i < sizeof m->marks; ++i) m->marks[i] = 0;
  m->tables = t;
  m->depth = 0;
  m->pair = 0;
  m->cursor = QMENU_NONE;
  m->rows = rows > 0 ? rows : 1;
#if QMENU_VALUES
  keep(m, QMENU_NONE);
#endif
  /* From no cursor, Down finds the main menu's first row that is not a spacer. */
  qmenu_press(m, QMENU_DOWN);
}

void qmenu_set_rows(struct qmenu *m, unsigned char rows) {
  m->rows = rows > 0 ? rows : 1;
  /* A key that is none of the four reads the shown level again and scrolls it. */
  qmenu_press(m, QMENU_BACK + 1);
}

unsigned char qmenu_cursor(const struct qmenu *m) { return (unsigned char)(m->cursor + 1); }

/* The first row of the radio group around row: the run of radio rows that holds it, from no
   further up than first. */
static unsigned char group_start(const struct qmenu_tables *t, unsigned char row,
                                 unsigned char first) {
  while (row > first && kind_of(t, (unsigned char)(row - 1)) == KIND_RADIO) --row;
  return row;
}

/* Picks radio row and clears the other rows of its group, the run of radio rows around it
   from no further up than first to no further down than end: outward from row, down, then up. */
INLINE static void pick(struct qmenu *m, unsigned char row, unsigned char first,
                        unsigned char end) {
  unsigned char r = row, step = 1;
  for (;;) {
    set_mark(m, r, r == row ? MARK_SET : MARK_CLEAR);
    r = (unsigned char)(r + step);
    if (r < first || r >= end || kind_of(m->tables, r) != KIND_RADIO) {
      if (step != 1) return;
      step = 255;
      r = row;
    }
  }
}

unsigned char qmenu_press(struct qmenu *m, unsigned char key) {
  unsigned char d = m->depth, row = m->cursor, kind, pair = m->pair, step = 0, i;
  unsigned int link;
#if QMENU_VALUES
  i = press_value(m, key);
  if (i != QMENU_NONE) return i;
#endif
  if (key == QMENU_ENTER) {
    link = link_of(m->tables, pair, row);
    kind = (unsigned char)(link >> 8);
    pair = (unsigned char)link;
    if (pair == QMENU_NONE) {
      /* No cursor reads as a spacer. */
      if (kind >= KIND_SPACE) return kind > KIND_RADIOMENU ? QMENU_UNLINKED : QMENU_DONE;
      if (kind == KIND_CHECK) {
        set_mark(m, row, MARK_FLIP);
      } else if (kind == KIND_RADIO) {
        pick(m, row, m->first, m->end);
      }
#if QMENU_VALUES
      keep(m, row);
#endif
#ifndef QMENU_NO_EXECUTE
      ExecuteMenu((unsigned char)(row + 1));
#endif
      return QMENU_EXECUTED;
    }
    if (d >= QMENU_DEPTH - 1) return QMENU_TOO_DEEP;
    m->path_cursor[d] = row;
    m->path_top[d] = m->top;
    m->depth = (unsigned char)(d + 1);
    m->cursor = QMENU_NONE;
    step = 1;
  } else if (key == QMENU_BACK) {
    if (d > 0) {
      m->depth = --d;
      m->cursor = m->path_cursor[d];
      m->top = m->path_top[d];
      /* The level above shows the pair its parent's cursor row opens, and so on up. Should
         a row open none, in a state the tables no longer bear out, the level is empty. */
      for (pair = 0, i = 0; i < d; ++i) {
        pair = (unsigned char)link_of(m->tables, pair, m->path_cursor[i]);
      }
    }
  } else if (key <= QMENU_DOWN) {
    step = (unsigned char)(key + key - 1); /* up: -1, down: +1 */
  }
  /* Any other key, or Back on the main menu, only reads the shown level again, which changes
     nothing once it was read: the display may have changed its rows since a level was left. */
  m->pair = pair;
  go(m, step);
  return QMENU_DONE;
}

size_t qmenu_columns(const struct qmenu *m) { return m->tables->caption + 2; }

/* Display row `row` (QMENU_NONE for one below the display) into out: qmenu_columns()
   characters, the caption bytes as the tables hold them when rom, else shown as Latin-1 with
   its control codes (below 0x20, 0x7F, and 0x80 to 0x9F) as QMENU_UNSHOWN_GLYPH. A line below
   the shown level's rows shows blank, as does a spacer: it shows row QMENU_NONE, beyond every
   table, where kind_of() reads spacers. Returns the end of the line. */
INLINE static char *line_of(const struct qmenu *m, unsigned char row, char *out,
                            unsigned char rom) {
  const struct qmenu_tables *t;
  size_t w;
  unsigned char kind, pair, on, byte, at;
  unsigned int link, marks;
  qmenu_byte *caption;
  char mark = QMENU_BLANK_GLYPH;
  unsigned char r = QMENU_NONE;
  if (row < (unsigned char)(m->end - m->top)) r = (unsigned char)(m->top + row);
  link = link_of(m->tables, m->pair, r);
  kind = (unsigned char)(link >> 8);
  pair = (unsigned char)link;
  on = is_marked(m, r);
  /* A radio item's mark in the high byte, a check item's in the low. */
  marks = on ? QMENU_PICKED_GLYPH << 8 | QMENU_CHECKED_GLYPH
             : QMENU_UNPICKED_GLYPH << 8 | QMENU_UNCHECKED_GLYPH;
  if (kind == KIND_CHECK) mark = (char)marks;
  if (kind == KIND_RADIO) mark = (char)(marks >> 8);
  if (kind > KIND_RADIOMENU) mark = QMENU_UNLINKED_GLYPH;
  if (pair != QMENU_NONE) mark = QMENU_SUBMENU_GLYPH;
  /* A spacer shows the cursor too when a simulator put it there. */
  *out++ = r != QMENU_NONE && r == m->cursor ? QMENU_CURSOR_GLYPH : QMENU_BLANK_GLYPH;
  t = m->tables;
  w = t->caption;
  /* A blank row reads no caption: row 0's stands in for its address. */
  at = kind != KIND_SPACE ? r : 0;
  caption = t->menu + at * (w + 1);
  for (; w > 0; --w) {
    byte = QMENU_BLANK_GLYPH;
    if (kind != KIND_SPACE) {
      byte = QMENU_READ(caption++);
      if (!rom && ((byte & 0x7F) < 0x20 || byte == 0x7F)) byte = QMENU_UNSHOWN_GLYPH;
    }
    *out++ = (char)byte;
  }
#if QMENU_VALUES
  if (put_value(m, r, out, rom)) mark = QMENU_EDIT_GLYPH;
#endif
  *out++ = mark;
  return out;
}

/* Display row row into out, as line_of() draws it; below the display it is blank. One copy
   serves both readings of the caption bytes. */
OUTLINE static void line_on(const struct qmenu *m, unsigned char row, char *out,
                            unsigned char rom) {
  line_of(m, row < m->rows ? row : QMENU_NONE, out, rom);
}

void qmenu_line_bytes(const struct qmenu *m, unsigned char row, char *out) {
  line_on(m, row, out, 1);
}

void qmenu_line(const struct qmenu *m, unsigned char row, char *out) {
  line_on(m, row, out, QMENU_ROM_CAPTIONS);
}

void qmenu_render(const struct qmenu *m, char *display) {
  unsigned char row = 0;
  for (; row < m->rows; ++row) qmenu_line(m, row, display + row * qmenu_columns(m));
}

void qmenu_draw(const struct qmenu *m, char *line, void (*show)(unsigned char row)) {
  unsigned char row = 0;
  for (; row < m->rows; ++row) {
    *line_of(m, row, line, QMENU_ROM_CAPTIONS) = '\0';
    show(row);
  }
}

/* The level that holds row for the settings: the first pair's that does; the row alone when
   none does. */
static unsigned int level_holding(const struct qmenu_tables *t, unsigned char row) {
  unsigned char pair = 0;
  unsigned int level;
  for (; pair < t->pair_count; ++pair) {
    level = level_of(t, pair);
    if (row >= FIRST(level) && row < END(level)) return level;
  }
  return row | (unsigned int)(unsigned char)(row + 1) << 8;
}

int qmenu_is_on(const struct qmenu *m, unsigned char id) {
  return id > 0 && id <= m->tables->rows && is_marked(m, (unsigned char)(id - 1));
}

void qmenu_set_on(struct qmenu *m, unsigned char id, int on) {
  unsigned char row = (unsigned char)(id - 1);
  unsigned int level;
  if (id == 0 || id > m->tables->rows) return;
  if (on && kind_of(m->tables, row) == KIND_RADIO) {
    level = level_holding(m->tables, row);
    pick(m, row, FIRST(level), END(level));
  } else {
    set_mark(m, row, on ? MARK_SET : MARK_CLEAR);
  }
}

unsigned char qmenu_picked(const struct qmenu *m, unsigned char id) {
  const struct qmenu_tables *t = m->tables;
  unsigned char r = (unsigned char)(id - 1);
  unsigned int level;
  if (id == 0 || kind_of(t, r) != KIND_RADIO) return 0;
  level = level_holding(t, r);
  for (r = group_start(t, r, FIRST(level)); r < END(level) && kind_of(t, r) == KIND_RADIO; ++r) {
    if (is_marked(m, r)) return (unsigned char)(r + 1);
  }
  return 0;
}

int qmenu_value(const struct qmenu *m, unsigned char id) {
#if QMENU_VALUES
  qmenu_byte *p = value_of(m->tables, (unsigned char)(id - 1));
  if (p) return (short)(unsigned short)(word_at(p + R_LEAST) + slot(m->tables, p, 0, 0));
#else
  (void)m;
  (void)id;
#endif
  return 0;
}

void qmenu_set_value(struct qmenu *m, unsigned char id, int value) {
#if QMENU_VALUES
  const struct qmenu_tables *t = m->tables;
  qmenu_byte *p = value_of(t, (unsigned char)(id - 1));
  unsigned int x, least;
  if (!p) return;
  least = word_at(p + R_LEAST);
  /* The offset from the minimum, in 16 bits as the device keeps it; below the minimum, 0. */
  x = (unsigned short)((unsigned int)value - least);
  if (value < (short)(unsigned short)least) x = 0;
  if (x > word_at(p + R_RANGE)) x = word_at(p + R_RANGE);
  slot(t, p, x, 1);
  keep(m, (unsigned char)(id - 1));
#else
  (void)m;
  (void)id;
  (void)value;
#endif
}

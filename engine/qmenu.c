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
 * comparisons (a promotion to int doubles each on an AVR), one helper for each thing read from
 * the tables, and each decision taken in one place.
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

/* Where gcc's own choice costs flash on an ATmega (measured by bench/engine/engine_size.sh):
   OUTLINE keeps a helper out of line where inlining would make its callers hold more registers
   than the call costs; INLINE folds one into its callers where the call costs more there (on a
   Cortex-M0 the copies cost more than the calls). */
#if defined(__GNUC__)
#define OUTLINE __attribute__((noinline))
#else
#define OUTLINE
#endif
#if defined(__GNUC__) && defined(__AVR__)
#define INLINE __attribute__((always_inline)) __inline__
#else
#define INLINE
#endif

#define FIRST(level) ((unsigned char)(level))
#define END(level) ((unsigned char)((level) >> 8))

/* Row's caption; its kind byte follows it. */
OUTLINE static qmenu_byte *row_at(const struct qmenu_tables *t, unsigned char row) {
  return t->menu + row * (t->caption + 1);
}

static unsigned char kind_of(const struct qmenu_tables *t, unsigned char row) {
  return row < t->rows ? QMENU_READ(row_at(t, row) + t->caption) : KIND_SPACE;
}

/* The pair that a submenu row of this kind opens; QMENU_NONE for other kinds and for pairs the
   tables lack. */
INLINE static unsigned char named_pair(const struct qmenu_tables *t, unsigned char kind) {
  kind = (unsigned char)(kind - KIND_SUBITEM);
  return kind < t->pair_count && kind < 256 - KIND_SUBITEM ? kind : QMENU_NONE;
}

/* The rows pair shows, 0-based from FIRST to END - 1, cut to the rows of the Menu table; a
   pair the tables lack shows none. */
static unsigned int level_of(const struct qmenu_tables *t, unsigned char pair) {
  unsigned char first = 0, count = 0, room;
  qmenu_byte *p;
  if (pair < t->pair_count) {
    p = t->pairs + 2 * pair;
    first = QMENU_READ(p);
    count = QMENU_READ(p + 1);
  }
  /* The pair names `count` rows from row `first`, counted from 1; there is no row 0. */
  if (first > 0) {
    --first;
  } else if (count > 0) {
    --count;
  }
  if (first > t->rows) first = t->rows;
  room = (unsigned char)(t->rows - first);
  if (count > room) count = room;
  return first | (unsigned int)(first + count) << 8;
}

unsigned char qmenu_radio_links(const struct qmenu_tables *t) {
  /* The pairs no submenu row names, the main menu's aside, are left for the radio menus; the
     count stops at none left. */
  unsigned char row = 0, kind, radio_menus = 0, spare = t->pair_count;
  if (spare > 0) --spare;
  for (; row < t->rows; ++row) {
    kind = kind_of(t, row);
    if (kind == KIND_RADIOMENU) ++radio_menus;
    /* A row that names pair 0 opens the main menu, which is no radio menu's either way. */
    if (kind > KIND_SUBITEM && named_pair(t, kind) != QMENU_NONE && spare > 0) --spare;
  }
  if (spare == 0) return QMENU_RADIO_NONE;
  return spare == radio_menus ? QMENU_RADIO_IN_ORDER : QMENU_RADIO_AMBIGUOUS;
}

unsigned char qmenu_opens(const struct qmenu_tables *t, unsigned char pair, unsigned char row) {
  unsigned char kind = kind_of(t, row), next = (unsigned char)(pair + 1), s, end, last, s_end;
  unsigned int level;
  if (kind != KIND_RADIOMENU) return named_pair(t, kind);
  if (qmenu_radio_links(t) != QMENU_RADIO_IN_ORDER) return QMENU_NONE;
  /* The pairs are numbered in pre-order: a radio menu's follows its level's pair and those of
     the rows before it in the level and of their subtrees. Those subtrees are the rows after
     the level up to where the last of those pairs ends: each row there, or before `row` in
     the level, that opens a level takes the next pair, whose rows join the scan. */
  level = level_of(t, pair);
  last = END(level);
  end = last;
  for (s = FIRST(level); s < end; ++s) {
    if (s == row && s < last) {
      s = (unsigned char)(last - 1);
      continue;
    }
    kind = kind_of(t, s);
    if (kind == KIND_RADIOMENU || named_pair(t, kind) != QMENU_NONE) {
      /* Once the pairs run out, the radio menu has none: next stays at the count. */
      s_end = END(level_of(t, next));
      if (next < t->pair_count) ++next;
      if (s_end > end) end = s_end;
    }
  }
  return next < t->pair_count ? next : QMENU_NONE;
}

/* What Enter over a row of this kind that opens no level says: a submenu row whose pair is
   missing, or a radio menu whose pair cannot be told, is unlinked. */
static unsigned char unlinked(const struct qmenu_tables *t, unsigned char kind) {
  return kind > KIND_RADIOMENU || qmenu_radio_links(t) == QMENU_RADIO_AMBIGUOUS ? QMENU_UNLINKED
                                                                                 : QMENU_DONE;
}

/* How set_mark() changes a row's mark. */
#define MARK_CLEAR 0
#define MARK_SET 1
#define MARK_FLIP 2

static unsigned char is_marked(const struct qmenu *m, unsigned char row) {
  if (row >= QMENU_MAX_ROWS) return 0;
  return (unsigned char)(m->marks[row >> 3] >> (row & 7) & 1);
}

/* Rows from QMENU_MAX_ROWS on keep no mark. */
static void set_mark(struct qmenu *m, unsigned char row, unsigned char how) {
  unsigned char bit = (unsigned char)(1u << (row & 7)), *b;
  if (row >= QMENU_MAX_ROWS) return;
  b = m->marks + (row >> 3);
  if (how == MARK_FLIP) {
    *b ^= bit;
  } else {
    *b &= (unsigned char)~bit;
    if (how == MARK_SET) *b |= bit;
  }
}

/* Keeps the cursor of the shown level on the display; a level without one keeps its top. */
static void scroll(struct qmenu *m) {
  unsigned char c = m->cursor[m->depth], *top = &m->top[m->depth];
  if (c == QMENU_NONE) return;
  if (c < *top) *top = c;
  if ((unsigned char)(c - *top) >= m->rows) *top = (unsigned char)(c - m->rows + 1);
  /* A display grown taller shows the level's last rows rather than blank lines below them;
     the cursor stays in view, as it is below end. */
  if ((unsigned char)(m->end - *top) < m->rows) {
    *top = (unsigned char)(m->end - m->first) > m->rows ? (unsigned char)(m->end - m->rows)
                                                        : m->first;
  }
}

/* Moves the cursor by step (1 or 255 for -1) over the rows that are not spacers; at either
   end of the level it stays. Row arithmetic wraps at 256, beyond any level's end. */
static void move(struct qmenu *m, unsigned char step) {
  unsigned char *c = &m->cursor[m->depth], r = *c;
  if (r == QMENU_NONE) r = (unsigned char)(m->first - 1);
  for (r = (unsigned char)(r + step); r >= m->first && r < m->end; r = (unsigned char)(r + step)) {
    if (kind_of(m->tables, r) != KIND_SPACE) {
      *c = r;
      break;
    }
  }
  scroll(m);
}

static void show_pair(struct qmenu *m, unsigned char pair) {
  unsigned int level = level_of(m->tables, pair);
  m->pair = pair;
  m->first = FIRST(level);
  m->end = END(level);
}

static void open_level(struct qmenu *m, unsigned char pair) {
  show_pair(m, pair);
  m->cursor[m->depth] = QMENU_NONE;
  m->top[m->depth] = m->first;
  move(m, 1);
}

void qmenu_reset(struct qmenu *m, const struct qmenu_tables *t, unsigned char rows) {
  unsigned char i;
  for (i = 0; i < sizeof m->marks; ++i) m->marks[i] = 0;
  m->tables = t;
  m->depth = 0;
  m->rows = rows > 0 ? rows : 1;
  open_level(m, 0);
}

void qmenu_set_rows(struct qmenu *m, unsigned char rows) {
  m->rows = rows > 0 ? rows : 1;
  show_pair(m, m->pair);
  scroll(m);
}

unsigned char qmenu_cursor(const struct qmenu *m) {
  return (unsigned char)(m->cursor[m->depth] + 1);
}

/* The first row of the radio group around row: the run of radio rows that holds it, from no
   further up than first. */
static unsigned char group_start(const struct qmenu_tables *t, unsigned char row,
                                 unsigned char first) {
  while (row > first && kind_of(t, (unsigned char)(row - 1)) == KIND_RADIO) --row;
  return row;
}

/* Picks radio row and clears the other rows of its group, the run of radio rows around it
   from no further up than first to no further down than end: outward from row, down, then up. */
INLINE static void pick(struct qmenu *m, unsigned char row, unsigned char first, unsigned char end) {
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

static unsigned char enter(struct qmenu *m) {
  const struct qmenu_tables *t = m->tables;
  unsigned char row = m->cursor[m->depth], kind, pair;
  if (row == QMENU_NONE) return QMENU_DONE;
  pair = qmenu_opens(t, m->pair, row);
  if (pair != QMENU_NONE) {
    if (m->depth >= QMENU_DEPTH - 1) return QMENU_TOO_DEEP;
    ++m->depth;
    open_level(m, pair);
    return QMENU_DONE;
  }
  kind = kind_of(t, row);
  if (kind >= KIND_RADIOMENU) return unlinked(t, kind);
  if (kind == KIND_CHECK) {
    set_mark(m, row, MARK_FLIP);
  } else if (kind == KIND_RADIO) {
    pick(m, row, m->first, m->end);
  }
#ifndef QMENU_NO_EXECUTE
  ExecuteMenu((unsigned char)(row + 1));
#endif
  return QMENU_EXECUTED;
}

unsigned char qmenu_press(struct qmenu *m, unsigned char key) {
  unsigned char d = 0, pair = 0;
  if (key == QMENU_ENTER) return enter(m);
  if (key == QMENU_BACK) {
    if (m->depth == 0) return QMENU_DONE;
    /* The level above shows the pair its parent's cursor row opens, and so on up. */
    for (--m->depth; d < m->depth; ++d) {
      pair = qmenu_opens(m->tables, pair, m->cursor[d]);
      if (pair == QMENU_NONE) pair = 0;
    }
    show_pair(m, pair);
    /* The display may have changed its rows since this level was left. */
    scroll(m);
  } else if (key <= QMENU_DOWN) {
    move(m, (unsigned char)(key + key - 1)); /* up: -1, down: +1 */
  }
  return QMENU_DONE;
}

size_t qmenu_columns(const struct qmenu *m) { return m->tables->caption + 2; }

/* The mark column of visible row r of the shown level, whose kind is kind. */
static char mark_glyph(const struct qmenu *m, unsigned char r, unsigned char kind) {
  unsigned char on = is_marked(m, r);
  if (kind >= KIND_RADIOMENU) {
    if (qmenu_opens(m->tables, m->pair, r) != QMENU_NONE) return QMENU_SUBMENU_GLYPH;
    if (unlinked(m->tables, kind)) return QMENU_UNLINKED_GLYPH;
  } else if (kind == KIND_CHECK) {
    return on ? QMENU_CHECKED_GLYPH : QMENU_UNCHECKED_GLYPH;
  } else if (kind == KIND_RADIO) {
    return on ? QMENU_PICKED_GLYPH : QMENU_UNPICKED_GLYPH;
  }
  return QMENU_BLANK_GLYPH;
}

/* w caption bytes from caption: as the tables hold them when rom, else shown as Latin-1 with
   its control codes (below 0x20, 0x7F, and 0x80 to 0x9F) as QMENU_UNSHOWN_GLYPH; all blank
   without a caption. */
OUTLINE static void put_caption(char *out, qmenu_byte *caption, size_t w, unsigned char rom) {
  unsigned char byte;
  for (; w > 0; --w) {
    byte = QMENU_BLANK_GLYPH;
    if (caption) {
      byte = QMENU_READ(caption++);
      if (!rom && ((byte & 0x7F) < 0x20 || byte == 0x7F)) byte = QMENU_UNSHOWN_GLYPH;
    }
    *out++ = (char)byte;
  }
}

/* Line row of the display into out; the caption bytes as the tables hold them when rom. */
static void line_of(const struct qmenu *m, unsigned char row, char *out, unsigned char rom) {
  const struct qmenu_tables *t = m->tables;
  unsigned char top = m->top[m->depth], r = (unsigned char)(top + row), kind;
  qmenu_byte *caption = 0;
  char mark = QMENU_BLANK_GLYPH;
  out[0] = QMENU_BLANK_GLYPH;
  /* Rows past the display, past the level, or past the 256th row show blank. */
  if (row < m->rows && r >= top && r < m->end) {
    if (r == m->cursor[m->depth]) out[0] = QMENU_CURSOR_GLYPH;
    caption = row_at(t, r);
    kind = QMENU_READ(caption + t->caption);
    if (kind == KIND_SPACE) {
      caption = 0;
    } else {
      mark = mark_glyph(m, r, kind);
    }
  }
  out[t->caption + 1] = mark;
  put_caption(out + 1, caption, t->caption, rom);
}

void qmenu_line_bytes(const struct qmenu *m, unsigned char row, char *out) {
  line_of(m, row, out, 1);
}

void qmenu_line(const struct qmenu *m, unsigned char row, char *out) {
  line_of(m, row, out, QMENU_ROM_CAPTIONS);
}



void qmenu_render(const struct qmenu *m, char *display) {
  unsigned char row = 0;
  for (; row < m->rows; ++row) qmenu_line(m, row, display + row * qmenu_columns(m));
}

void qmenu_draw(const struct qmenu *m, char *line, void (*show)(unsigned char row)) {
  unsigned char row = 0;
  line[qmenu_columns(m)] = '\0';
  for (; row < m->rows; ++row) {
    qmenu_line(m, row, line);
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
  return row | (unsigned int)(row + 1) << 8;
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

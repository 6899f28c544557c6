/*
 * Reads an exported menu header the way firmware does and prints the menu it finds.
 *
 * The header is included as "menu.h" (the build puts its folder on the include path) after
 * its Menu literals were rewritten into character constants. The Menu table is read as rows
 * of CAPTION_LENGTH caption bytes followed by one kind byte; a CAPTION_LENGTH of 0 or below
 * gives rows of the kind byte alone, since such a header writes every caption as "". The
 * table ends with one MENU_END byte. SubMenuDefine is read as pairs (first child's MenuID,
 * child count) ending with one 0 byte, and a kind of MENU_SUBITEM + n opens pair n.
 *
 * Output, one item per line:
 *   menu <rows> <caption bytes per row> <pairs>
 *   row <MenuID> "<caption>" <kind>           (kind >= MENU_SUBITEM adds " opens <n>")
 *   pair <n> <first child's MenuID> <child count>
 * Caption bytes other than printable ASCII, and the double quote and backslash, are printed
 * as three-digit octal escapes. A table whose shape firmware could not rely on prints one
 * "error ..." line and the walker exits with 1.
 */
#include <stddef.h>
#include <stdio.h>

/* The one file of this firmware: a standard-C header's tables are defined here. */
#define MENU_DEFINE_TABLES
#include "menu.h"

#define CAPTION_BYTES (CAPTION_LENGTH > 0 ? CAPTION_LENGTH : 0)
#define ROW_BYTES (CAPTION_BYTES + 1)

static int Fail(const char* Message, unsigned long Figure) {
  printf("error %s %lu\n", Message, Figure);
  return 1;
}

static void PrintCaption(const unsigned char* Caption) {
  int i;
  putchar('"');
  for (i = 0; i < CAPTION_BYTES; ++i) {
    unsigned char byte = Caption[i];
    if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
      putchar(byte);
    } else {
      printf("\\%03o", (unsigned)byte);
    }
  }
  putchar('"');
}

int main(void) {
  const size_t menuBytes = sizeof(Menu);
  const size_t pairBytes = sizeof(SubMenuDefine);
  size_t rows, pairs, r, n;

  if ((menuBytes - 1) % ROW_BYTES != 0) return Fail("Menu size is not rows plus one", menuBytes);
  if (Menu[menuBytes - 1] != MENU_END) return Fail("Menu does not end with MENU_END", menuBytes);
  rows = (menuBytes - 1) / ROW_BYTES;
  if (rows != (size_t)MENU_COUNT) return Fail("Menu rows differ from MENU_COUNT", rows);

  if ((pairBytes - 1) % 2 != 0) return Fail("SubMenuDefine size is not pairs plus one", pairBytes);
  if (SubMenuDefine[pairBytes - 1] != 0) return Fail("SubMenuDefine does not end with 0", pairBytes);
  pairs = (pairBytes - 1) / 2;
  if (pairs != (size_t)SUBMENUDEFINE_COUNT) {
    return Fail("SubMenuDefine pairs differ from SUBMENUDEFINE_COUNT", pairs);
  }

  printf("menu %lu %d %lu\n", (unsigned long)rows, CAPTION_BYTES, (unsigned long)pairs);
  for (r = 0; r < rows; ++r) {
    const unsigned char* row = &Menu[r * ROW_BYTES];
    const unsigned kind = row[CAPTION_BYTES];
    printf("row %lu ", (unsigned long)(r + 1));
    PrintCaption(row);
    printf(" %u", kind);
    if (kind >= MENU_SUBITEM) {
      n = kind - MENU_SUBITEM;
      if (n >= pairs) {
        putchar('\n');
        return Fail("submenu kind opens a missing pair", n);
      }
      printf(" opens %lu", (unsigned long)n);
    }
    putchar('\n');
  }
  for (n = 0; n < pairs; ++n) {
    printf("pair %lu %u %u\n", (unsigned long)n, (unsigned)SubMenuDefine[2 * n],
           (unsigned)SubMenuDefine[2 * n + 1]);
  }
  return 0;
}

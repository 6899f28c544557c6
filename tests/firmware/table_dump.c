/*
 * Prints the bytes of an exported header's two tables, in hexadecimal: the Menu table on the
 * first line, SubMenuDefine on the second. The header is included as "menu.h"; this file is
 * the one that defines a standard-C header's tables.
 */
#include <stddef.h>
#include <stdio.h>

#define MENU_DEFINE_TABLES
#include "menu.h"

static void PrintBytes(const unsigned char* Bytes, size_t Count) {
  size_t i;
  for (i = 0; i < Count; ++i) printf("%02x", (unsigned)Bytes[i]);
  putchar('\n');
}

int main(void) {
  PrintBytes(Menu, sizeof(Menu));
  PrintBytes(SubMenuDefine, sizeof(SubMenuDefine));
  return 0;
}

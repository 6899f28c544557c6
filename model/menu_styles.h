#pragma once
// Style numbers of menu nodes and their names.

#include <array>
#include <cstdint>
#include <string>

namespace Model {

enum TMenuStyle : int32_t {
  MENU_END = 0,
  MENU_ROOT = 1,
  MENU_TEXT = 2,
  MENU_RADIO = 3,
  MENU_CHECK = 4,
  MENU_SPACE = 5,
  MENU_RADIOMENU = 6,
  MENU_SUMITEM = 7,
};

constexpr int32_t kStyleCount = 8;

extern const std::array<const char*, kStyleCount> MenuStyleNames;

// True for the numbers that have a name (0 to 7).
constexpr bool IsKnownStyle(int32_t Style) { return Style >= 0 && Style < kStyleCount; }

// The name of a style; a number without a name shows as its decimal value, so the
// table is never read outside its entries.
std::string StyleName(int32_t Style);

// The kind constant a submenu's row is written with; as a style name, it means MENU_SUMITEM.
constexpr const char* kSubItemSpelling = "MENU_SUBITEM";

// The style whose name equals Text, letters a to z compared as capitals (MENU_SUBITEM
// standing for MENU_SUMITEM); -1 when none does.
int32_t StyleFromName(const std::string& Text);

}  // namespace Model

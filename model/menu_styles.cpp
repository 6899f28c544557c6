#include "model/menu_styles.h"

#include "strtools/ascii_case.h"

namespace Model {

const std::array<const char*, kStyleCount> MenuStyleNames = {
    "MENU_END",   "MENU_ROOT",  "MENU_TEXT",      "MENU_RADIO",
    "MENU_CHECK", "MENU_SPACE", "MENU_RADIOMENU", "MENU_SUMITEM",
};

std::string StyleName(int32_t Style) {
  if (IsKnownStyle(Style)) return MenuStyleNames[static_cast<size_t>(Style)];
  return std::to_string(Style);
}

int32_t StyleFromName(const std::string& Text) {
  const std::string upper = StrTools::ToUpperAscii(Text);
  for (int32_t style = 0; style < kStyleCount; ++style) {
    if (upper == MenuStyleNames[static_cast<size_t>(style)]) return style;
  }
  // The kind a submenu row is written with: whoever types it means the submenu style, whose
  // own name is spelt differently.
  if (upper == kSubItemSpelling) return MENU_SUMITEM;
  return -1;
}

}  // namespace Model

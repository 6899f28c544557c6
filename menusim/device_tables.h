#pragma once
// The two byte tables a device holds in flash, exactly as a compiler lays them out, and the
// one figure that gives them their shape. Nothing else reaches the simulated device.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace MenuSim {

// The kind bytes the firmware tells rows apart by.
constexpr unsigned char kEndKind = 0;
constexpr unsigned char kTextKind = 1;
constexpr unsigned char kRadioKind = 2;
constexpr unsigned char kCheckKind = 3;
constexpr unsigned char kSpaceKind = 4;
constexpr unsigned char kRadioMenuKind = 5;
constexpr unsigned char kSubItemKind = 6;  // MENU_SUBITEM + n opens pair n

// The widest caption of any table a compiler takes: one row of it, its kind byte and MENU_END
// fill the largest array of 32767 bytes. A device, whose display lines are this wide plus two,
// takes no wider one, so a width typed or read by mistake never becomes lines of that size.
constexpr size_t kWidestCaption = 32765;

struct TDeviceTables {
  TDeviceTables() = default;
  // The two tables and their width, without values.
  TDeviceTables(std::string MenuBytes, std::string SubMenuBytes, int32_t Width)
      : Menu(std::move(MenuBytes)), SubMenuDefine(std::move(SubMenuBytes)), CaptionWidth(Width) {}

  // Rows of CaptionBytes() caption bytes and one kind byte, then MENU_END.
  std::string Menu;
  // Pairs of (first row's MenuID, row count), then a closing 0.
  std::string SubMenuDefine;
  // The caption width, CAPTION_LENGTH as the header defines it; 0 or below gives rows of the
  // kind byte alone.
  int32_t CaptionWidth = 0;
  // The value table (MenuValue), empty for a menu without values; its records, the bytes of
  // the values' RAM (MENU_VALUE_RAM) and of the kept image within it (MENU_KEPT_BYTES).
  std::string Values;
  int ValueCount = 0;
  int ValueRamBytes = 0;
  int KeptBytes = 0;

  size_t CaptionBytes() const { return CaptionWidth > 0 ? static_cast<size_t>(CaptionWidth) : 0; }
};

}  // namespace MenuSim

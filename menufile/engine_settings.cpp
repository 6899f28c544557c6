#include "menufile/engine_settings.h"

#include <array>

namespace MenuFile {

namespace {

constexpr std::string_view kSettingsComment =
    "/* For the engine, when this header is included before qmenu.h: */";
// avr-gcc keeps plain constants in RAM; the engine reads PROGMEM tables with pgm_read_byte.
constexpr std::array<std::string_view, 4> kProgmem = {
    "#include <avr/pgmspace.h>",
    "#ifndef MENU_FLASH",
    "#define MENU_FLASH const PROGMEM",
    "#endif",
};
// avr-gcc's named address space (C only): the engine reads the tables as __flash.
constexpr std::array<std::string_view, 6> kAvrFlash = {
    "#ifndef MENU_FLASH", "#define MENU_FLASH const __flash", "#endif",
    "#ifndef QMENU_ROM",  "#define QMENU_ROM __flash",        "#endif",
};
// SDCC on an 8051: code memory, read through __code pointers.
constexpr std::array<std::string_view, 6> kCode = {
    "#ifndef MENU_FLASH", "#define MENU_FLASH const __code", "#endif",
    "#ifndef QMENU_ROM",  "#define QMENU_ROM __code",        "#endif",
};
// Captions in a character ROM's codes go to the display byte for byte.
constexpr std::array<std::string_view, 3> kRomCaptions = {
    "#ifndef QMENU_ROM_CAPTIONS",
    "#define QMENU_ROM_CAPTIONS 1",
    "#endif",
};

template <size_t Count>
void Append(std::vector<std::string_view>& Lines, const std::array<std::string_view, Count>& More) {
  Lines.insert(Lines.end(), More.begin(), More.end());
}

}  // namespace

std::vector<std::string_view> EngineSettings(Model::TTarget Target, Model::TCharset Charset) {
  std::vector<std::string_view> lines;
  switch (Target) {
    case Model::TTarget::FlashKeyword:
      return lines;
    case Model::TTarget::ArduinoAvr:
      Append(lines, kProgmem);
      break;
    case Model::TTarget::AvrFlash:
      Append(lines, kAvrFlash);
      break;
    case Model::TTarget::Mcs51Sdcc:
      Append(lines, kCode);
      break;
    case Model::TTarget::CortexM:
      break;  // constants stay in flash and are read as any other
  }
  if (Charset != Model::TCharset::Latin1) Append(lines, kRomCaptions);
  if (!lines.empty()) lines.insert(lines.begin(), kSettingsComment);
  return lines;
}

}  // namespace MenuFile

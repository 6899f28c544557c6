#pragma once
// The settings menu the values were designed on: "Backlight" 0 to 10, "Temp" -20.0 to 50.0 °C
// in steps of 0.5, "Language" English, Deutsch or Français, each kept, beside a kept check
// item, a radio menu whose group is kept, and a number that is not kept.

#include "model/menu_document.h"

namespace MenuFileTest {

// Fills Document's empty tree (Latin-1 captions, caption width 16):
//   Settings (submenu): Backlight 0..10 default 5 (kept), Temp -200..500 step 5 default 200,
//     1 decimal, unit "\xB0C" (kept), Language English/Deutsch/Fran\xE7ais default 0 (kept)
//   Sound (check, kept)
//   Speed (radio menu): Slow (radio, kept), Fast (radio)
//   Volume 0..100 step 10 default 50, unit "%" (not kept)
//   Info (text)
void BuildSettingsExample(Model::TMenuDocument& Document);

}  // namespace MenuFileTest

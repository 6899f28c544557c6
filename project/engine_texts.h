#pragma once
// The engine's files as the repository holds them, built into the program.

#include <string_view>

#include "model/menu_keys.h"

namespace Project {

enum class TEngineFile {
  QmenuC,
  QmenuH,
  Hd44780C,
  Hd44780H,
  KeysH,
  AvrPinsH,        // the HD44780's pins on an ATmega (an Arduino Uno's LCD keypad shield)
  M0PinsH,         // the same on a Cortex-M0 (the nRF51 of the micro:bit)
  M0FourButtonsC,  // four buttons on the nRF51's GPIO
  Mcs51PinsH,      // the same on an 8051 (SDCC)
  Mcs51FourButtonsC,
};

std::string_view EngineText(TEngineFile File);

// The ATmega input routine for Keys, and the name its file has in engine/board/avr/.
std::string_view AvrKeysText(Model::TKeys Keys);
std::string_view AvrKeysFileName(Model::TKeys Keys);

}  // namespace Project

/*
 * Hands out the engine's source files as views over character arrays linked into the program. One
 * macro declares an array and its size for each file, a second joins that pair into a view, and
 * the functions choose by enum value. The arrays have static storage, so a caller may hold a view
 * for as long as the program runs.
 */
#include "project/engine_texts.h"

// Made by tools/embed_text.cmake from the files in engine/.
#define QUINTREL_ENGINE_TEXT(symbol)       \
  extern const char kEngineText##symbol[]; \
  extern const unsigned long kEngineText##symbol##Size;
QUINTREL_ENGINE_TEXT(Qmenu_c)
QUINTREL_ENGINE_TEXT(Qmenu_h)
QUINTREL_ENGINE_TEXT(Hd44780_c)
QUINTREL_ENGINE_TEXT(Hd44780_h)
QUINTREL_ENGINE_TEXT(Keys_h)
QUINTREL_ENGINE_TEXT(AvrPins_h)
QUINTREL_ENGINE_TEXT(AvrFourButtons_c)
QUINTREL_ENGINE_TEXT(AvrThreeButtons_c)
QUINTREL_ENGINE_TEXT(AvrEncoder_c)
QUINTREL_ENGINE_TEXT(AvrAnalogLadder_c)
QUINTREL_ENGINE_TEXT(M0Pins_h)
QUINTREL_ENGINE_TEXT(M0FourButtons_c)
QUINTREL_ENGINE_TEXT(Mcs51Pins_h)
QUINTREL_ENGINE_TEXT(Mcs51FourButtons_c)
#undef QUINTREL_ENGINE_TEXT

namespace Project {

namespace {

// The stored size bounds the view, so nothing searches the array for a closing zero.
#define QUINTREL_TEXT_VIEW(symbol) std::string_view(kEngineText##symbol, kEngineText##symbol##Size)

}  // namespace

std::string_view EngineText(TEngineFile File) {
  switch (File) {
    case TEngineFile::QmenuC:
      return QUINTREL_TEXT_VIEW(Qmenu_c);
    case TEngineFile::QmenuH:
      return QUINTREL_TEXT_VIEW(Qmenu_h);
    case TEngineFile::Hd44780C:
      return QUINTREL_TEXT_VIEW(Hd44780_c);
    case TEngineFile::Hd44780H:
      return QUINTREL_TEXT_VIEW(Hd44780_h);
    case TEngineFile::KeysH:
      return QUINTREL_TEXT_VIEW(Keys_h);
    case TEngineFile::M0PinsH:
      return QUINTREL_TEXT_VIEW(M0Pins_h);
    case TEngineFile::M0FourButtonsC:
      return QUINTREL_TEXT_VIEW(M0FourButtons_c);
    case TEngineFile::Mcs51PinsH:
      return QUINTREL_TEXT_VIEW(Mcs51Pins_h);
    case TEngineFile::Mcs51FourButtonsC:
      return QUINTREL_TEXT_VIEW(Mcs51FourButtons_c);
    // Shares the return after the switch, which also gives a value outside the enum a result. With
    // no default label, a compiler can warn about an enumerator left out.
    case TEngineFile::AvrPinsH:
      break;
  }
  return QUINTREL_TEXT_VIEW(AvrPins_h);
}

std::string_view AvrKeysText(Model::TKeys Keys) {
  switch (Keys) {
    case Model::TKeys::ThreeButtons:
      return QUINTREL_TEXT_VIEW(AvrThreeButtons_c);
    case Model::TKeys::Encoder:
      return QUINTREL_TEXT_VIEW(AvrEncoder_c);
    case Model::TKeys::AnalogLadder:
      return QUINTREL_TEXT_VIEW(AvrAnalogLadder_c);
    case Model::TKeys::FourButtons:
      break;
  }
  return QUINTREL_TEXT_VIEW(AvrFourButtons_c);
}

// Must pair with AvrKeysText case by case, because the project stores that text under this name
// and its Makefile lists it.
std::string_view AvrKeysFileName(Model::TKeys Keys) {
  switch (Keys) {
    case Model::TKeys::ThreeButtons:
      return "keys_three_buttons.c";
    case Model::TKeys::Encoder:
      return "keys_encoder.c";
    case Model::TKeys::AnalogLadder:
      return "keys_analog_ladder.c";
    case Model::TKeys::FourButtons:
      break;
  }
  return "keys_four_buttons.c";
}

#undef QUINTREL_TEXT_VIEW

}  // namespace Project

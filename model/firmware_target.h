#pragma once
// What the menu's firmware is built with: the compiler and the way its tables stay in flash.
// A target needs a dialect of the header, and the engine settings the header then carries.

#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "model/menu_dialect.h"

namespace Model {

enum class TTarget {
  // The compilers with a flash keyword, which take the flash dialect as it stands. The
  // default: a file that names no target is one of these, in whichever dialect it names.
  FlashKeyword,
  ArduinoAvr,  // avr-gcc through the Arduino core: the tables PROGMEM, a sketch folder
  AvrFlash,    // avr-gcc in C: the tables in the __flash address space
  Mcs51Sdcc,   // an 8051 with SDCC: the tables in __code
  CortexM,     // arm-none-eabi-gcc: constants stay in flash as they are
};

// Every target, in the order a pick list shows them; the first is a new document's.
constexpr std::array<TTarget, 5> kTargets = {TTarget::FlashKeyword, TTarget::ArduinoAvr,
                                             TTarget::AvrFlash, TTarget::Mcs51Sdcc,
                                             TTarget::CortexM};

// The name the user sees: "Flash-keyword compilers", "Arduino AVR", "AVR (__flash)",
// "8051 (SDCC)", "Cortex-M".
std::string_view TargetName(TTarget Target);

// The name the menu file's option line and the command line carry: "flash", "arduino",
// "avr", "8051", "cortex-m".
std::string_view TargetShortName(TTarget Target);

// The target either name gives, letters compared without regard to case; none for any other
// text.
std::optional<TTarget> TargetFromName(std::string_view Text);

// Raised for a text that names no target; the message is the one the user sees.
class EUnknownTarget : public std::invalid_argument {
 public:
  explicit EUnknownTarget(std::string_view Text);
};

// TargetFromName, failing with EUnknownTarget.
TTarget ParseTarget(std::string_view Text);

// The dialect the target's compiler takes: flash for the flash-keyword compilers, standard C
// for every other.
TMenuDialect TargetDialect(TTarget Target);

}  // namespace Model

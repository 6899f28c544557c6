#pragma once
// The keys the device's user has: which input routine hands the engine Up, Down, Enter and
// Back.

#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace Model {

enum class TKeys {
  FourButtons,   // up, down, enter, back
  ThreeButtons,  // up, down, enter; a long enter is back
  Encoder,       // a rotary encoder with its push button (a long push is back)
  AnalogLadder,  // the five buttons of the LCD keypad shields on one ADC pin
};

// Every input, in the order a pick list shows them; the first is a new document's.
constexpr std::array<TKeys, 4> kKeysInputs = {TKeys::FourButtons, TKeys::ThreeButtons,
                                              TKeys::Encoder, TKeys::AnalogLadder};

// The name the user sees: "Four buttons", "Three buttons (long Enter is Back)",
// "Rotary encoder with push button", "Five-button analog ladder".
std::string_view KeysName(TKeys Keys);

// The name the menu file's option line and the command line carry: "four-buttons",
// "three-buttons", "encoder", "analog-ladder".
std::string_view KeysShortName(TKeys Keys);

// The input either name gives, letters compared without regard to case; none for any other
// text.
std::optional<TKeys> KeysFromName(std::string_view Text);

// Raised for a text that names no input; the message is the one the user sees.
class EUnknownKeys : public std::invalid_argument {
 public:
  explicit EUnknownKeys(std::string_view Text);
};

// KeysFromName, failing with EUnknownKeys.
TKeys ParseKeys(std::string_view Text);

}  // namespace Model

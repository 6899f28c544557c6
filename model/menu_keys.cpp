/*
 * Maps inputs to a long and a short name and back, with NamesOf as the one place for both.
 * KeysFromName goes through kKeysInputs and accepts either name; ParseKeys throws where it finds
 * none.
 */
#include "model/menu_keys.h"

#include <string>

#include "model/named_choices.h"
#include "strtools/ascii_case.h"

namespace Model {

namespace {

struct TKeysNames {
  std::string_view Name;
  std::string_view ShortName;
};

// FourButtons shares the last return with values outside the enum.
constexpr TKeysNames NamesOf(TKeys Keys) {
  switch (Keys) {
    case TKeys::ThreeButtons:
      return {"Three buttons (long Enter is Back)", "three-buttons"};
    case TKeys::Encoder:
      return {"Rotary encoder with push button", "encoder"};
    case TKeys::AnalogLadder:
      return {"Five-button analog ladder", "analog-ladder"};
    case TKeys::FourButtons:
      break;
  }
  return {"Four buttons", "four-buttons"};
}

}  // namespace

std::string_view KeysName(TKeys Keys) { return NamesOf(Keys).Name; }

std::string_view KeysShortName(TKeys Keys) { return NamesOf(Keys).ShortName; }

std::optional<TKeys> KeysFromName(std::string_view Text) {
  for (const TKeys keys : kKeysInputs) {
    const TKeysNames names = NamesOf(keys);
    if (StrTools::EqualIgnoringCase(Text, names.Name) ||
        StrTools::EqualIgnoringCase(Text, names.ShortName)) {
      return keys;
    }
  }
  return std::nullopt;
}

// The list in the message is built from the short names, though KeysFromName accepts the long ones
// too.
EUnknownKeys::EUnknownKeys(std::string_view Text)
    : std::invalid_argument("'" + std::string(Text) + "' is not an input; the inputs are " +
                            ChoiceList(kKeysInputs, KeysShortName)) {}

TKeys ParseKeys(std::string_view Text) {
  if (const std::optional<TKeys> keys = KeysFromName(Text)) return *keys;
  throw EUnknownKeys(Text);
}

}  // namespace Model

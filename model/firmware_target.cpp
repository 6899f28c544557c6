/*
 * Gives each firmware target its two names, finds a target from either, and picks its header
 * dialect. NamesOf is the one source of the names, so the getters and the lookup cannot disagree.
 * TargetFromName reports no match as an empty optional, which ParseTarget turns into
 * EUnknownTarget.
 */
#include "model/firmware_target.h"

#include <string>

#include "model/named_choices.h"
#include "strtools/ascii_case.h"

namespace Model {

namespace {

struct TTargetNames {
  std::string_view Name;
  std::string_view ShortName;
};

constexpr TTargetNames NamesOf(TTarget Target) {
  switch (Target) {
    case TTarget::ArduinoAvr:
      return {"Arduino AVR", "arduino"};
    case TTarget::AvrFlash:
      return {"AVR (__flash)", "avr"};
    case TTarget::Mcs51Sdcc:
      return {"8051 (SDCC)", "8051"};
    case TTarget::CortexM:
      return {"Cortex-M", "cortex-m"};
    case TTarget::FlashKeyword:
      break;
  }
  // FlashKeyword gets here by its break, and so does a value outside the enum, so a pair of names
  // always comes back.
  return {"Flash-keyword compilers", "flash"};
}

}  // namespace

std::string_view TargetName(TTarget Target) { return NamesOf(Target).Name; }

std::string_view TargetShortName(TTarget Target) { return NamesOf(Target).ShortName; }

std::optional<TTarget> TargetFromName(std::string_view Text) {
  for (const TTarget target : kTargets) {
    const TTargetNames names = NamesOf(target);
    // The whole text must match: "AVR" finds AvrFlash by its short name, not ArduinoAvr, whose
    // name merely contains it.
    if (StrTools::EqualIgnoringCase(Text, names.Name) ||
        StrTools::EqualIgnoringCase(Text, names.ShortName)) {
      return target;
    }
  }
  return std::nullopt;
}

EUnknownTarget::EUnknownTarget(std::string_view Text)
    : std::invalid_argument("'" + std::string(Text) + "' is not a target; the targets are " +
                            ChoiceList(kTargets, TargetShortName)) {}

TTarget ParseTarget(std::string_view Text) {
  if (const std::optional<TTarget> target = TargetFromName(Text)) return *target;
  throw EUnknownTarget(Text);
}

TMenuDialect TargetDialect(TTarget Target) {
  return Target == TTarget::FlashKeyword ? TMenuDialect::Flash : TMenuDialect::StandardC;
}

}  // namespace Model

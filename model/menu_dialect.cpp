/*
 * Maps dialects to names and back; DialectFromName asks DialectName about the entries of
 * kDialects, so both directions share one spelling.
 */
#include "model/menu_dialect.h"

#include "model/named_choices.h"
#include "strtools/ascii_case.h"

namespace Model {

std::string_view DialectName(TMenuDialect Dialect) {
  // Any dialect but StandardC is named "flash", so a new one needs its own case.
  return Dialect == TMenuDialect::StandardC ? "C" : "flash";
}

std::optional<TMenuDialect> DialectFromName(std::string_view Text) {
  for (const TMenuDialect dialect : kDialects) {
    if (StrTools::EqualIgnoringCase(Text, DialectName(dialect))) return dialect;
  }
  return std::nullopt;
}

EUnknownDialect::EUnknownDialect(std::string_view Text)
    : std::invalid_argument("'" + std::string(Text) + "' is not a dialect; the dialects are " +
                            ChoiceList(kDialects, DialectName)) {}

}  // namespace Model

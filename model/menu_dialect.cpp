#include "model/menu_dialect.h"

#include "model/named_choices.h"

namespace Model {

std::string_view DialectName(TMenuDialect Dialect) {
  return Dialect == TMenuDialect::StandardC ? "C" : "flash";
}

std::optional<TMenuDialect> DialectFromName(std::string_view Text) {
  for (const TMenuDialect dialect : kDialects) {
    if (EqualIgnoringAsciiCase(Text, DialectName(dialect))) return dialect;
  }
  return std::nullopt;
}

EUnknownDialect::EUnknownDialect(std::string_view Text)
    : std::invalid_argument("'" + std::string(Text) + "' is not a dialect; the dialects are " +
                            ChoiceList(kDialects, DialectName)) {}

TMenuDialect ParseDialect(std::string_view Text) {
  if (const std::optional<TMenuDialect> dialect = DialectFromName(Text)) return *dialect;
  throw EUnknownDialect(Text);
}

}  // namespace Model

#include "model/menu_dialect.h"

#include "strtools/ascii_case.h"

namespace Model {

namespace {

std::string ChoiceList() {
  std::string names;
  for (size_t i = 0; i < kDialects.size(); ++i) {
    if (i > 0) names += i + 1 == kDialects.size() ? " or " : ", ";
    names += DialectName(kDialects[i]);
  }
  return names;
}

}  // namespace

std::string_view DialectName(TMenuDialect Dialect) {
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
                            ChoiceList()) {}

}  // namespace Model

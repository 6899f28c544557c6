/*
 * Searches flags and header fields in order; a flag has to match exactly, and the first of several
 * fields with one name wins.
 */
#include "pofile/po_catalog.h"

#include <algorithm>

#include "strtools/ascii_case.h"

namespace PoFile {

bool TPoEntry::HasFlag(std::string_view Flag) const {
  return std::find(Flags.begin(), Flags.end(), Flag) != Flags.end();
}

std::string TPoCatalog::HeaderField(std::string_view Name) const {
  for (const auto& [name, value] : Header) {
    if (StrTools::EqualIgnoringCase(name, Name)) return value;
  }
  return {};
}

}  // namespace PoFile

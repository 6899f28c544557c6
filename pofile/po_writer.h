#pragma once
// Writes a catalog as gettext's own tools do: the header entry first, then each entry with its
// comments, references and flags, strings in C escapes, a string that holds line feeds split
// after each of them.

#include <string>

#include "pofile/po_catalog.h"

namespace PoFile {

std::string WritePo(const TPoCatalog& Catalog);

}  // namespace PoFile

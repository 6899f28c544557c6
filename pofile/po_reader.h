#pragma once
// Reads a catalog that a translator's tool saved. What the menu has no use for is passed over:
// translator comments ("# "), previous texts ("#|") and obsolete entries ("#~"). A catalog
// that is not UTF-8, holds plural forms, lists a text twice or breaks the format is refused
// with the line, as msgfmt would refuse it.

#include <string_view>

#include "pofile/po_catalog.h"

namespace PoFile {

TPoCatalog ReadPo(std::string_view Text);

}  // namespace PoFile

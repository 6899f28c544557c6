#pragma once
// The note shown after an import that left rows of the file out.

#include <QString>
#include <vector>

#include "menufile/menu_reader.h"

namespace Editor {

// One line per skipped row ("Line 12: <reason>"), the first MaxListed of them, then how many
// more there were.
QString SkippedRowsMessage(const std::vector<MenuFile::TSkippedRow>& Skipped, int MaxListed = 20);

}  // namespace Editor

#pragma once
// Export: the document written as a menu file.

#include <string>

#include "model/menu_document.h"

namespace MenuFile {

// Checks the menu (ValidateForExport), numbers the tree (stores MenuID and SubMenuIndex in
// the nodes, which stay even when the save fails), builds the file and saves it atomically:
// an existing file is replaced only by the complete new one. Failure: EMenuFileError with
// ExportRefusalMessage when the check finds problems (nothing is numbered or written), or
// EMenuFileError("Cannot create file "<full path>". <system reason>").
void Export(Model::TMenuDocument& Document, const std::string& FileName);

}  // namespace MenuFile

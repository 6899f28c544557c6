#pragma once
// Export: the document written as a menu file.

#include <string>

#include "model/menu_document.h"

namespace MenuFile {

// Builds the document's table image, checks it (ValidateForExport), writes the file in the
// document's dialect and saves it atomically: an existing file is replaced only by the
// complete new one. The document is left as it was. Failure: EMenuFileError with
// ExportRefusalMessage when the check finds problems (nothing is written), or
// EMenuFileError("Cannot create file "<full path>". <system reason>").
void Export(const Model::TMenuDocument& Document, const std::string& FileName);

// Export's check and writing without the save: the file's bytes, or EMenuFileError with
// ExportRefusalMessage.
std::string ExportedText(const Model::TMenuDocument& Document);

}  // namespace MenuFile

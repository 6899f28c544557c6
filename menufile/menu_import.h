#pragma once
// Import: a menu file read into the document, all or nothing.

#include <string>
#include <vector>

#include "menufile/menu_reader.h"
#include "model/menu_document.h"

namespace MenuFile {

struct TImportReport {
  std::vector<TSkippedRow> Skipped;  // rows the file holds that were not added
};

// The file read into a new tree, touching no document. Failure: as Import.
TParsedMenu ReadMenuFile(const std::string& FileName, int32_t CurrentMaxCaptionLength);

// Reads the whole file into a new tree first; only then does the document take it (its
// listeners see one reset) together with the file's caption width, dialect (flash when the
// file names none), character set (Latin-1 when it names none) and display size (unset). On any
// failure the document, tree and options, is left exactly as it was. Failure:
// EMenuFileError("Cannot open file "<full path>". <system reason>"), or a parse error as
// ParseMenuText raises it, or EMenuFileError when the file holds nothing of a menu file (another
// header, a text, random bytes), which would otherwise come in as an empty menu.
TImportReport Import(Model::TMenuDocument& Document, const std::string& FileName);

}  // namespace MenuFile

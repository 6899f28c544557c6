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

// Reads the whole file into a new tree first; only then does the document take it (its
// listeners see one reset) together with the file's caption width and dialect (flash when the
// file names none). On any failure the
// document, tree and options, is left exactly as it was.
// Failure: EMenuFileError("Cannot open file "<full path>". <system reason>"), or a parse
// error as ParseMenuText raises it.
TImportReport Import(Model::TMenuDocument& Document, const std::string& FileName);

}  // namespace MenuFile

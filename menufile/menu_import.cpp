/*
 * Loads and parses a menu file, then hands the result to a document; Import goes through
 * ReadMenuFile, so a refusal there is thrown before the document changes.
 */
#include "menufile/menu_import.h"

#include "fileio/file_load.h"
#include "fileio/full_path.h"
#include "menufile/menu_file_error.h"

namespace MenuFile {

TParsedMenu ReadMenuFile(const std::string& FileName, int32_t CurrentMaxCaptionLength) {
  TParsedMenu parsed = ParseMenuText(FileIO::LoadFile(FileName), CurrentMaxCaptionLength);
  if (!parsed.HoldsMenu) {
    throw EMenuFileError("\"" + FileIO::FullPath(FileName) +
                         "\" holds no menu: it has no Menu table, no caption width line and no "
                         "menu row.\nNothing was imported.");
  }
  return parsed;
}

TImportReport Import(Model::TMenuDocument& Document, const std::string& FileName) {
  // The document's current width is the parser's starting value, which stays when the file has no
  // caption width line.
  TParsedMenu parsed = ReadMenuFile(FileName, Document.Options.MaxCaptionLength);
  Document.Tree.ReplaceWith(*parsed.Tree);
  Document.SetOptions(parsed.Options());
  return TImportReport{std::move(parsed.Skipped)};
}

}  // namespace MenuFile

/*
 * Reads a menu file into a result of its own and, as a separate step, hands that result to a
 * document. A read that throws therefore leaves the document as it was.
 */
#include "document/menu_import.h"

#include "fileio/file_load.h"
#include "fileio/full_path.h"
#include "menufile/menu_file_error.h"

namespace Document {

MenuFile::TParsedMenu ReadMenuFile(const std::string& FileName, int32_t CurrentCaptionWidth,
                                   bool RecordRows, FileIO::TFileStamp* Stamp) {
  const std::string bytes = FileIO::LoadFile(FileName);
  // Stamped from the very bytes that are parsed, and before parsing, so the caller has the stamp
  // even when the parse throws.
  if (Stamp) *Stamp = FileIO::StampOf(FileName, bytes);
  MenuFile::TParsedMenu parsed = MenuFile::ParseMenuText(bytes, CurrentCaptionWidth, RecordRows);
  if (!parsed.HoldsMenu) {
    throw MenuFile::ENoMenuError(
        "\"" + FileIO::FullPath(FileName) +
        "\" holds no menu: it has no Menu table, no caption width line and no "
        "menu row.\nNothing was imported.");
  }
  return parsed;
}

Model::TMenuOptions OptionsAfterReading(const Model::TMenuOptions& Options,
                                        const MenuFile::TParsedMenu& Parsed) {
  // Starting from a copy keeps the options that are not overwritten below.
  Model::TMenuOptions options = Options;
  options.CaptionWidth = Parsed.CaptionWidth;
  options.Dialect = Parsed.Dialect;
  options.Charset = Parsed.Charset;
  options.Display = Parsed.Display;
  options.Target = Parsed.Target;
  options.Keys = Parsed.Keys;
  return options;
}

void TakeParsedMenu(MenuFile::TParsedMenu& Parsed, Model::TMenuDocument& Document) {
  // Parsed must still hold its tree here, so one result can be taken only once.
  Document.Tree.ReplaceWith(*Parsed.Tree);
  Parsed.Tree.reset();
  Document.SetOptions(OptionsAfterReading(Document.Options, Parsed));
}

}  // namespace Document

#include "menufile/menu_import.h"

#include "menufile/file_load.h"

namespace MenuFile {

TImportReport Import(Model::TMenuDocument& Document, const std::string& FileName) {
  TParsedMenu parsed = ParseMenuText(LoadFile(FileName), Document.Options.MaxCaptionLength);
  Document.Tree.ReplaceWith(*parsed.Tree);
  Document.Options.MaxCaptionLength = parsed.MaxCaptionLength;
  Document.SetDialect(parsed.Dialect);
  return TImportReport{std::move(parsed.Skipped)};
}

}  // namespace MenuFile

#include "document/menu_export.h"

#include "document/document_problems.h"
#include "fileio/atomic_save.h"
#include "menufile/menu_file_error.h"
#include "menufile/menu_writer.h"
#include "menufile/table_image.h"

namespace Document {

std::string ExportedText(TDocumentProblems& Problems) {
  Problems.Refresh();
  if (Problems.HasErrors()) throw MenuFile::EMenuFileError(Problems.RefusalMessage());
  const Model::TMenuDocument& document = Problems.Document();
  return MenuFile::BuildMenuText(MenuFile::TTableImage(document), document.Options.Dialect);
}

std::string ExportedText(Model::TMenuDocument& Document) {
  TDocumentProblems problems(Document);
  return ExportedText(problems);
}

FileIO::TFileStamp Export(TDocumentProblems& Problems, const std::string& FileName) {
  // A menu that firmware would not compile, or could not use, is refused before the file is
  // touched, so an existing file stays as it was.
  const std::string text = ExportedText(Problems);
  FileIO::SaveFileAtomically(FileName, text);
  return FileIO::StampOf(FileName, text);
}

FileIO::TFileStamp Export(Model::TMenuDocument& Document, const std::string& FileName) {
  TDocumentProblems problems(Document);
  return Export(problems, FileName);
}

}  // namespace Document

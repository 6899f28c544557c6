#include "problems/checked_export.h"

#include "fileio/atomic_save.h"
#include "menufile/menu_file_error.h"
#include "menufile/menu_writer.h"
#include "menufile/table_image.h"
#include "problems/problem_list.h"

namespace Problems {

std::string ExportedText(const Model::TMenuDocument& Document) {
  const MenuFile::TTableImage image(Document);
  const std::vector<TProblem> problems = ListProblems(image, Document);
  if (HasErrors(problems)) throw MenuFile::EMenuFileError(RefusalMessage(problems));
  return MenuFile::BuildMenuText(image, Document.Options.Dialect);
}

FileIO::TFileStamp Export(const Model::TMenuDocument& Document, const std::string& FileName) {
  // A menu that firmware would not compile, or could not use, is refused before the file is
  // touched, so an existing file stays as it was.
  const std::string text = ExportedText(Document);
  FileIO::SaveFileAtomically(FileName, text);
  return FileIO::StampOf(FileName, text);
}

}  // namespace Problems

#include "menufile/menu_export.h"

#include "fileio/atomic_save.h"
#include "menufile/export_check.h"
#include "menufile/menu_file_error.h"
#include "menufile/menu_writer.h"
#include "menufile/table_image.h"

namespace MenuFile {

std::string ExportedText(const Model::TMenuDocument& Document) {
  const TTableImage image(Document);
  const std::vector<TExportProblem> problems = ValidateForExport(image, Document.Tree);
  if (!problems.empty()) {
    throw EMenuFileError(ExportRefusalMessage(problems, Document.Options.Charset));
  }
  return BuildMenuText(image, Document.Options.Dialect);
}

void Export(const Model::TMenuDocument& Document, const std::string& FileName) {
  // A menu that firmware would not compile into its tables is refused before the file is
  // touched, so an existing file stays as it was.
  FileIO::SaveFileAtomically(FileName, ExportedText(Document));
}

}  // namespace MenuFile

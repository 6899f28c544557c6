#include "menufile/menu_export.h"

#include "menufile/atomic_save.h"
#include "menufile/export_check.h"
#include "menufile/menu_file_error.h"
#include "menufile/menu_writer.h"

namespace MenuFile {

void Export(Model::TMenuDocument& Document, const std::string& FileName) {
  // A menu that firmware would not compile into its tables is refused before the file is
  // touched, so an existing file stays as it was.
  const std::vector<TExportProblem> problems =
      ValidateForExport(Document.Tree, Document.Options.MaxCaptionLength);
  if (!problems.empty()) throw EMenuFileError(ExportRefusalMessage(problems));
  const std::string text = BuildMenuText(Document.Tree, Document.Options.MaxCaptionLength);
  SaveFileAtomically(FileName, text);
}

}  // namespace MenuFile

#include "cli/read_menu_file.h"

#include "cli/diagnostics.h"
#include "menufile/export_check.h"
#include "fileio/file_load.h"
#include "menufile/menu_file_error.h"
#include "menufile/menu_reader.h"
#include "menufile/table_image.h"

namespace Cli {

void ReadFile(const std::string& File, TReadFile& Result) {
  std::string text;
  try {
    text = FileIO::LoadFile(File);
  } catch (const FileIO::EFileError& error) {
    Result.Diagnostics.push_back(ErrorLine(File, 0, error.what()));
    return;
  }
  Result.Readable = true;
  try {
    MenuFile::TParsedMenu parsed =
        MenuFile::ParseMenuText(text, Result.Document.Options.MaxCaptionLength);
    Result.Document.Tree.ReplaceWith(*parsed.Tree);
    Result.Document.Options.MaxCaptionLength = parsed.MaxCaptionLength;
    Result.Document.SetDialect(parsed.Dialect);
    for (const MenuFile::TSkippedRow& row : parsed.Skipped) {
      Result.Diagnostics.push_back(ErrorLine(File, row.Line, "row skipped: " + row.Reason));
    }
  } catch (const MenuFile::EMenuFileError& error) {
    int line = 0;
    const std::string message = WithoutLineNote(error.what(), line);
    Result.Diagnostics.push_back(ErrorLine(File, line, message));
    Result.Document.Tree.Clear();  // what was read is no menu to check
  }
}

void AddExportProblems(const std::string& File, TReadFile& Result) {
  if (Result.Document.Tree.Root() == nullptr) return;
  const MenuFile::TTableImage image(Result.Document);
  for (const MenuFile::TExportProblem& problem :
       MenuFile::ValidateForExport(image, Result.Document.Tree)) {
    Result.Diagnostics.push_back(ErrorLine(File, 0, MenuFile::ProblemText(problem)));
  }
}

}  // namespace Cli

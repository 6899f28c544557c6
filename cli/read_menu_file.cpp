#include "cli/read_menu_file.h"

#include "cli/diagnostics.h"
#include "menufile/export_check.h"
#include "menufile/menu_file_error.h"
#include "menufile/menu_import.h"
#include "menufile/table_image.h"

namespace Cli {

void ReadFile(const std::string& File, TReadFile& Result) {
  try {
    MenuFile::TParsedMenu parsed =
        MenuFile::ReadMenuFile(File, Result.Document.Options.MaxCaptionLength);
    Result.Readable = true;
    MenuFile::TakeParsedMenu(parsed, Result.Document);
    for (const MenuFile::TSkippedRow& row : parsed.Skipped) {
      Result.Diagnostics.push_back(ErrorLine(File, row.Line, "row skipped: " + row.Reason));
    }
  } catch (const MenuFile::ENoMenuError& error) {
    // Nothing to check, convert or show: as unreadable as a file that cannot be opened.
    Result.Diagnostics.push_back(ErrorLine(File, 0, error.what()));
  } catch (const MenuFile::EMenuFileError& error) {
    // A line the reader refuses: a problem of the file, told with its line.
    Result.Readable = true;
    int line = 0;
    const std::string message = WithoutLineNote(error.what(), line);
    Result.Diagnostics.push_back(ErrorLine(File, line, message));
    Result.Document.Tree.Clear();  // what was read is no menu to check
  } catch (const FileIO::EFileError& error) {
    Result.Diagnostics.push_back(ErrorLine(File, 0, error.what()));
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

#include "cli/read_menu_file.h"

#include "cli/diagnostics.h"
#include "menufile/export_check.h"
#include "menufile/menu_file_error.h"
#include "menufile/menu_import.h"
#include "menufile/table_image.h"
#include "model/charset_change.h"

namespace Cli {

void ReadFile(const std::string& File, TReadFile& Result) {
  try {
    MenuFile::TParsedMenu parsed =
        MenuFile::ReadMenuFile(File, Result.Document.Options.MaxCaptionLength);
    Result.Readable = true;
    MenuFile::TakeParsedMenu(parsed, Result.Document);
    Result.RowLines.insert(parsed.RowLines.begin(), parsed.RowLines.end());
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
    Result.Diagnostics.push_back(
        ErrorLine(File, 0, MenuFile::ProblemText(problem, Result.Document.Options.Charset)));
  }
}

void ChangeCharset(const std::string& File, TReadFile& Result, Model::TCharset To) {
  if (Result.Document.Tree.Root() == nullptr) return;
  const Model::TCharsetChange change =
      Model::PlanCharsetChange(Result.Document.Tree, Result.Document.Options.Charset, To);
  for (const Model::TCaptionShortfall& shortfall : change.Shortfalls) {
    const auto line = Result.RowLines.find(shortfall.Node);
    Result.Diagnostics.push_back(
        ErrorLine(File, line == Result.RowLines.end() ? 0 : line->second,
                  Model::ShortfallText(shortfall, change.From, change.To)));
  }
  if (change.Complete()) Model::ChangeCharset(Result.Document, To);
}

}  // namespace Cli

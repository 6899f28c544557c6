#include "cli/menu_file_commands.h"

#include <string>
#include <vector>

#include "cli/diagnostics.h"
#include "menufile/atomic_save.h"
#include "menufile/export_check.h"
#include "menufile/file_load.h"
#include "menufile/menu_file_error.h"
#include "menufile/menu_reader.h"
#include "menufile/menu_writer.h"
#include "menufile/table_image.h"

namespace Cli {

namespace {

// A file read as the editor's Import reads it into a new document, with every diagnostic
// about it: the rows Import skips, a line it refuses, Export's problems.
struct TReadFile {
  bool Readable = false;  // false: the file could not be opened; Diagnostics says why
  Model::TMenuDocument Document;
  std::vector<std::string> Diagnostics;
};

void ReadFile(const std::string& File, TReadFile& Result) {
  std::string text;
  try {
    text = MenuFile::LoadFile(File);
  } catch (const MenuFile::EMenuFileError& error) {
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

// Export's problems with the document as it stands.
void AddExportProblems(const std::string& File, TReadFile& Result) {
  if (Result.Document.Tree.Root() == nullptr) return;
  const MenuFile::TTableImage image(Result.Document);
  for (const MenuFile::TExportProblem& problem :
       MenuFile::ValidateForExport(image, Result.Document.Tree)) {
    Result.Diagnostics.push_back(ErrorLine(File, 0, MenuFile::ProblemText(problem)));
  }
}

void Print(const std::vector<std::string>& Lines, std::ostream& To) {
  for (const std::string& line : Lines) To << line << '\n';
}

}  // namespace

int RunCheck(const TArguments& Arguments, std::ostream& Out, std::ostream& Err) {
  int status = kClean;
  for (const std::string& file : Arguments.Files) {
    TReadFile read;
    ReadFile(file, read);
    if (!read.Readable) {
      Print(read.Diagnostics, Err);
      status = kCannotRun;
      continue;
    }
    AddExportProblems(file, read);
    Print(read.Diagnostics, Out);
    if (!read.Diagnostics.empty() && status == kClean) status = kProblems;
  }
  return status;
}

int RunConvert(const TArguments& Arguments, std::ostream& Out, std::ostream& Err) {
  const std::string& input = Arguments.Files.front();
  const bool toStandardOutput = Arguments.Output == "-";
  std::ostream& problemsTo = toStandardOutput ? Err : Out;
  TReadFile read;
  ReadFile(input, read);
  if (!read.Readable) {
    Print(read.Diagnostics, Err);
    return kCannotRun;
  }
  if (Arguments.Dialect) read.Document.SetDialect(*Arguments.Dialect);
  if (Arguments.CaptionWidth) read.Document.Options.MaxCaptionLength = *Arguments.CaptionWidth;
  AddExportProblems(input, read);
  if (!read.Diagnostics.empty()) {
    Print(read.Diagnostics, problemsTo);
    return kProblems;
  }
  const std::string text = MenuFile::BuildMenuText(read.Document);
  if (toStandardOutput) {
    Out << text;
    return Out.flush() ? kClean : kCannotRun;
  }
  try {
    MenuFile::SaveFileAtomically(Arguments.Output, text);
  } catch (const MenuFile::EMenuFileError& error) {
    Err << ErrorLine(Arguments.Output, 0, error.what()) << '\n';
    return kCannotRun;
  }
  return kClean;
}

}  // namespace Cli

/*
 * Checks menu files and converts one of them, gathering what is found about a file in a TReadFile
 * before printing it. Both commands keep one order: ReadFile, the test of Readable, AddRowNotes
 * and AddProblems, and only then the error count that decides the status. RunConvert changes the
 * document's options and character set between reading and checking, so the problems it lists are
 * those of the file it is about to write.
 */
#include "cli/menu_file_commands.h"

#include <string>
#include <vector>

#include "cli/diagnostics.h"
#include "cli/read_menu_file.h"
#include "fileio/atomic_save.h"
#include "fileio/file_error.h"
#include "fileio/program_io.h"
#include "fileio/same_file.h"
#include "menufile/menu_writer.h"

namespace Cli {

std::string WritesOverInputReason(const std::string& Input) {
  return "this is the input file \"" + Input +
         "\", which the command reads: name another file for the output";
}

bool IsStandardOutput(const std::string& Name) {
  return Name == "-" || FileIO::NamesStandardOutput(Name);
}

int RunCheck(const TArguments& Arguments, std::ostream& Out, std::ostream& Err) {
  // The worst result stands: kProblems replaces only kClean, so files that end with 1, 2 and 1
  // give 2.
  int status = kClean;
  for (const std::string& file : Arguments.Files) {
    // A new TReadFile for each file keeps error counts and row lines from carrying over to the
    // next.
    TReadFile read;
    ReadFile(file, read);
    if (!read.Readable) {
      PrintLines(read.Diagnostics, Err);
      status = kCannotRun;
      continue;
    }
    AddRowNotes(file, read, false);
    AddProblems(file, read);
    PrintLines(read.Diagnostics, Out);
    // Warnings are told, but only what the firmware cannot use fails the check.
    if (read.Errors > 0 && status == kClean) status = kProblems;
  }
  return status;
}

int RunConvert(const TArguments& Arguments, std::ostream& Out, std::ostream& Err) {
  const std::string& input = Arguments.Files.front();
  const bool toStandardOutput = IsStandardOutput(Arguments.Output);
  std::ostream& problemsTo = toStandardOutput ? Err : Out;
  if (!toStandardOutput && FileIO::SameFile(Arguments.Output, input)) {
    PrintLines({ErrorLine(Arguments.Output, 0, WritesOverInputReason(input))}, Err);
    return kCannotRun;
  }
  TReadFile read;
  ReadFile(input, read);
  if (!read.Readable) {
    PrintLines(read.Diagnostics, Err);
    return kCannotRun;
  }
  // Set before AddProblems, which judges the document under the options it holds at that moment.
  if (Arguments.Dialect) read.Document.SetDialect(*Arguments.Dialect);
  if (Arguments.CaptionWidth) read.Document.Options.CaptionWidth = *Arguments.CaptionWidth;
  if (Arguments.Display) read.Document.Options.Display = *Arguments.Display;
  if (Arguments.Charset) {
    ChangeCharset(input, read, *Arguments.Charset,
                  Arguments.Substitute ? Model::TLookAlikeChoice::Substitute
                                       : Model::TLookAlikeChoice::Refuse);
  }
  // The rows are written afresh: what the input's rows said wrongly is told, not kept.
  AddRowNotes(input, read, true);
  AddProblems(input, read);
  // Refused look-alikes are counted here too, so an existing output file stays untouched when the
  // conversion has errors.
  if (read.Errors > 0) {
    PrintLines(read.Diagnostics, problemsTo);
    return kProblems;
  }
  // Warnings (captions the width cuts) go to standard error, whatever carries the file.
  PrintLines(read.Diagnostics, Err);
  const std::string text = MenuFile::BuildMenuText(read.Document);
  if (toStandardOutput) {
    Out << text;
    return Out.flush() ? kClean : kCannotRun;
  }
  try {
    FileIO::SaveFileAtomically(Arguments.Output, text);
  } catch (const FileIO::EFileError& error) {
    PrintLines({ErrorLine(Arguments.Output, 0, error.what())}, Err);
    return kCannotRun;
  }
  return kClean;
}

}  // namespace Cli

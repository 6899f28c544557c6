/*
 * Writes the firmware project of one menu file into a folder. RunProject reads and checks the
 * file, stops if it has errors, lays the command line's choices over the file's options, has
 * ProjectFiles build the list of files and passes that list to WriteProject. The folder's own name
 * goes into the project as well.
 */
#include "cli/project_command.h"

#include <filesystem>

#include "cli/diagnostics.h"
#include "cli/menu_file_commands.h"
#include "cli/read_menu_file.h"
#include "fileio/file_error.h"
#include "fileio/full_path.h"
#include "project/project_writer.h"
#include "strtools/escaped_text.h"

namespace Cli {

namespace {

// The folder's own name, also for "." or a path ending in a separator: the last part of its
// full path made lexically normal (links are not followed).
std::string FolderName(const std::string& Folder) {
  std::filesystem::path path = std::filesystem::u8path(FileIO::FullPath(Folder)).lexically_normal();
  // A normal path that ends in a separator has an empty last part: "/work/menu/" has none, so its
  // parent "/work/menu" gives "menu". A root folder is its own parent and gives an empty name.
  if (!path.has_filename()) path = path.parent_path();
  return path.filename().u8string();
}

}  // namespace

int RunProject(const TArguments& Arguments, std::ostream& Out, std::ostream& Err) {
  const std::string& file = Arguments.Files.front();
  TReadFile read;
  ReadFile(file, read);
  const auto printDiagnostics = [&] { PrintLines(read.Diagnostics, Err); };
  if (!read.Readable) {
    printDiagnostics();
    return kCannotRun;
  }
  // A line the reader refused leaves no root but an error already in Diagnostics, so the checks
  // are skipped and the next test ends the command.
  if (read.Document.Tree.Root() != nullptr) {
    AddRowNotes(file, read, true);
    AddProblems(file, read);
  }
  if (read.Document.Tree.Root() == nullptr || read.Errors > 0) {
    printDiagnostics();
    return kProblems;
  }
  // Changed in a copy. The target goes first, so that --keys and --display hold over anything
  // WithTarget sets.
  Model::TMenuOptions options = read.Document.Options;
  if (Arguments.Target) options = Model::WithTarget(options, *Arguments.Target);
  if (Arguments.KeysInput) options.Keys = *Arguments.KeysInput;
  if (Arguments.Display) options.Display = *Arguments.Display;
  try {
    const std::vector<Project::TProjectFile> files =
        Project::ProjectFiles(read.Document.Tree, options, FolderName(Arguments.Output));
    const Project::TWriteReport report = Project::WriteProject(Arguments.Output, files);
    printDiagnostics();  // the warnings
    for (const std::string& name : report.Written) Out << "wrote " << name << '\n';
    for (const std::string& name : report.Kept) Out << "kept " << name << " (yours)\n";
    return kClean;
  } catch (const Project::EProjectError& error) {
    Err << Arguments.Output << ": error: " << error.what() << '\n';
    return kProblems;
  } catch (const Project::EEditedFiles& error) {
    Err << Arguments.Output << ": error: " << error.what() << '\n';
    return kProblems;
  } catch (const FileIO::EFileError& error) {
    Err << StrTools::EscapeControlCharacters(error.what()) << '\n';
    return kCannotRun;
  }
}

}  // namespace Cli

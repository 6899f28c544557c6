/*
 * Takes the file list in two passes: the first only reads and sorts each file by what the folder
 * already holds, the second writes the ones picked. The refusal sits between them, so an edited
 * file leaves the folder as it was. A file whose text already matches is passed over before its
 * checksum is asked for, and appears in neither list of the report.
 */
#include "project/project_writer.h"

#include <optional>

#include "fileio/atomic_save.h"
#include "fileio/project_folder.h"
#include "project/checksum_line.h"

namespace Project {

namespace {

std::string EditedMessage(const std::vector<std::string>& Names) {
  std::string list;
  for (size_t i = 0; i < Names.size(); ++i) {
    // Three names give "a, b and c": i = 1 adds ", " and i = 2, the last, adds " and ".
    if (i > 0) list += i + 1 == Names.size() ? " and " : ", ";
    list += Names[i];
  }
  return (Names.size() == 1 ? "The generated file " + list + " was edited"
                            : "The generated files " + list + " were edited") +
         " since it was written; nothing was written. Move your changes to menu_user.c (or "
         "delete the file to have it generated again).";
}

std::string PathIn(const std::string& Folder, const std::string& Name) {
  return Folder.empty() || Folder.back() == '/' ? Folder + Name : Folder + "/" + Name;
}

}  // namespace

EEditedFiles::EEditedFiles(const std::vector<std::string>& Names)
    : std::runtime_error(EditedMessage(Names)), names_(Names) {}

TWriteReport WriteProject(const std::string& Folder, const std::vector<TProjectFile>& Files) {
  TWriteReport report;
  // Points into Files, which outlives the call.
  std::vector<const TProjectFile*> toWrite;
  std::vector<std::string> edited;
  for (const TProjectFile& file : Files) {
    const std::optional<std::string> there = FileIO::LoadFileIfThere(PathIn(Folder, file.Name));
    if (!there) {
      toWrite.push_back(&file);
    } else if (file.UserOwned) {
      report.Kept.push_back(file.Name);
    } else if (*there == file.Text) {
      continue;  // as it would be written: nothing to do
    } else if (GeneratedState(*there) == TGeneratedState::Unedited) {
      toWrite.push_back(&file);
    } else {
      edited.push_back(file.Name);
    }
  }
  if (!edited.empty()) throw EEditedFiles(edited);
  FileIO::MakeFolder(Folder);
  for (const TProjectFile* file : toWrite) {
    // A failure here leaves the files saved before it in place.
    FileIO::SaveFileAtomically(PathIn(Folder, file->Name), file->Text);
    report.Written.push_back(file->Name);
  }
  return report;
}

}  // namespace Project

#pragma once
// Writes a project's files into its folder without losing the user's work: the user's file is
// written only when missing, and a generated file the user edited since stops the whole write.

#include <stdexcept>
#include <string>
#include <vector>

#include "project/project_files.h"

namespace Project {

// A generated file in the folder is not as it was generated; nothing was written. The message
// names every such file.
class EEditedFiles : public std::runtime_error {
 public:
  explicit EEditedFiles(const std::vector<std::string>& Names);
  const std::vector<std::string>& Names() const { return names_; }

 private:
  std::vector<std::string> names_;
};

struct TWriteReport {
  std::vector<std::string> Written;  // created or replaced
  std::vector<std::string> Kept;     // the user's files already there
};

// Creates Folder when missing and writes Files into it, each with the atomic save. First every
// file is looked at: a generated file that is there and is not as this program generated it
// (edited since, or without its checksum line) is refused, unless it already holds exactly
// what would be written. Failure: EEditedFiles before anything is written, or
// FileIO::EFileError from the folder or a file.
TWriteReport WriteProject(const std::string& Folder, const std::vector<TProjectFile>& Files);

}  // namespace Project

#pragma once
// Export: the document written as a menu file, refused while the list of problems holds an
// error.

#include <string>

#include "fileio/file_stamp.h"
#include "model/menu_document.h"

namespace Problems {

// Builds the document's table image, lists its problems (ListProblems), writes the file in
// the document's dialect and saves it atomically: an existing file is replaced only by the
// complete new one. The document is left as it was. Failure: MenuFile::EMenuFileError with
// RefusalMessage when the list holds an error (nothing is written), or
// EMenuFileError("Cannot create file "<full path>". <system reason>"). Returns what the file
// now holds, to tell later whether another program changed it.
FileIO::TFileStamp Export(const Model::TMenuDocument& Document, const std::string& FileName);

// Export's check and writing without the save: the file's bytes, or EMenuFileError with
// RefusalMessage.
std::string ExportedText(const Model::TMenuDocument& Document);

}  // namespace Problems

#pragma once
// Export: the document written as a menu file, refused while the list of problems holds an
// error.

#include <string>

#include "fileio/file_stamp.h"
#include "model/menu_document.h"

namespace Document {

class TDocumentProblems;

// Brings Problems up to date (Refresh), writes its document in the document's dialect and
// saves it atomically: an existing file is replaced only by the complete new one. The document
// is left as it was. Failure: MenuFile::EMenuFileError with the list's RefusalMessage when it
// holds an error (nothing is written), or EMenuFileError("Cannot create file "<full path>".
// <system reason>"). Returns what the file now holds, to tell later whether another program
// changed it.
FileIO::TFileStamp Export(TDocumentProblems& Problems, const std::string& FileName);
// The same for a document without a list of its own: one is made for the export.
FileIO::TFileStamp Export(Model::TMenuDocument& Document, const std::string& FileName);

// Export's check and writing without the save: the file's bytes, or EMenuFileError with
// the refusal.
std::string ExportedText(TDocumentProblems& Problems);
std::string ExportedText(Model::TMenuDocument& Document);

}  // namespace Document

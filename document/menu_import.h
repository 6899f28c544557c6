#pragma once
// Reading a menu file: the one way the window, the command line, the tests and the
// benchmarks take a menu from a file.

#include <cstdint>
#include <string>

#include "fileio/file_stamp.h"
#include "menufile/menu_reader.h"
#include "model/menu_document.h"

namespace Document {

// The file read into a new tree, touching no document; CurrentCaptionWidth stands while the
// file sets none.
// Failure: FileIO::EFileError("Cannot open file "<full path>". <system reason>"), a parse
// error as MenuFile::ParseMenuText raises it, or MenuFile::ENoMenuError when the file holds nothing
// of a menu file. RecordRows: as ParseMenuText's. Stamp, when given, receives what the file held,
// to tell later whether another program changed it.
MenuFile::TParsedMenu ReadMenuFile(const std::string& FileName, int32_t CurrentCaptionWidth,
                                   bool RecordRows = false, FileIO::TFileStamp* Stamp = nullptr);

// Options as reading a file leaves them: every option the file gives, each at its default
// where the file names none (the caption width as Options has it where the file has no width
// line).
Model::TMenuOptions OptionsAfterReading(const Model::TMenuOptions& Options,
                                        const MenuFile::TParsedMenu& Parsed);

// Document takes the tree read (its listeners see one reset) and the options
// OptionsAfterReading gives; Parsed is left without a tree.
void TakeParsedMenu(MenuFile::TParsedMenu& Parsed, Model::TMenuDocument& Document);

}  // namespace Document

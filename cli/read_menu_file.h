#pragma once
// A menu file read as the editor's Import reads it, for every command that takes one.

#include <string>
#include <unordered_map>
#include <vector>

#include "menufile/menu_reader.h"
#include "model/charset_change.h"
#include "model/menu_document.h"

namespace Cli {

// A file read into a new document, with every diagnostic about it: the rows Import skips, a
// line it refuses, what its rows say that Import does not keep, the document's problems.
struct TReadFile {
  // false: the file could not be opened or holds nothing of a menu; Diagnostics says why
  bool Readable = false;
  Model::TMenuDocument Document;
  std::vector<std::string> Diagnostics;  // errors and warnings, each a line
  int Errors = 0;                        // how many of them are errors
  // The line of each item's row in the file.
  std::unordered_map<const Model::TMenuTreeNode*, int> RowLines;
  std::vector<MenuFile::TRowNote> Notes;
};

// Reads File into Result. A line the reader refuses leaves Result's tree empty.
void ReadFile(const std::string& File, TReadFile& Result);

// Adds what the rows say that Import does not keep: a kind byte that disagrees with the
// row's style (a warning), a caption literal that is not CAPTION_LENGTH bytes (an error, as
// the firmware misreads the rows from there on; a warning when RowsWrittenAfresh, as for a
// conversion, which writes every row to the width).
void AddRowNotes(const std::string& File, TReadFile& Result, bool RowsWrittenAfresh);

// Adds the document's problems as it stands (Document::ListProblems), each at the line of
// its item's row.
void AddProblems(const std::string& File, TReadFile& Result);

// Re-encodes the captions for To, keeping their text. When To cannot write a caption, or
// writes it only with look-alikes that Choice refuses, adds an error for each such caption
// with its line instead and changes nothing; look-alikes Choice allows are written, each
// told as a warning.
void ChangeCharset(const std::string& File, TReadFile& Result, Model::TCharset To,
                   Model::TLookAlikeChoice Choice);

}  // namespace Cli

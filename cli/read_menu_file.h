#pragma once
// A menu file read as the editor's Import reads it, for every command that takes one.

#include <string>
#include <unordered_map>
#include <vector>

#include "model/menu_document.h"

namespace Cli {

// A file read into a new document, with every diagnostic about it: the rows Import skips, a
// line it refuses, Export's problems.
struct TReadFile {
  // false: the file could not be opened or holds nothing of a menu; Diagnostics says why
  bool Readable = false;
  Model::TMenuDocument Document;
  std::vector<std::string> Diagnostics;
  // The line of the file each item was read from.
  std::unordered_map<const Model::TMenuTreeNode*, int> RowLines;
};

// Reads File into Result. A line the reader refuses leaves Result's tree empty.
void ReadFile(const std::string& File, TReadFile& Result);

// Adds Export's problems with the document as it stands, captions shown in UTF-8 as the
// document's display shows them.
void AddExportProblems(const std::string& File, TReadFile& Result);

// Re-encodes the captions for To, keeping their text; when To cannot write a caption, adds
// each such caption with its line instead and changes nothing.
void ChangeCharset(const std::string& File, TReadFile& Result, Model::TCharset To);

}  // namespace Cli

#pragma once
// Runs one Import of given bytes and records what the document and its listeners went through.

#include <string>
#include <vector>

#include "menufile/menu_reader.h"
#include "model/menu_document.h"

namespace HostileImport {

struct TImportOutcome {
  bool Succeeded = false;
  std::string Error;                           // the message of a refused import
  std::vector<MenuFile::TSkippedRow> Skipped;  // the rows a successful one skipped
  int TreeEvents = 0;                          // calls that the tree's listeners received
};

// Imports FileName into Document. Any exception other than a menu file error is left to
// escape: that is a fault, not a refusal.
TImportOutcome ImportFile(Model::TMenuDocument& Document, const std::string& FileName);

// Writes Text to a file in Folder and imports it into Document.
TImportOutcome ImportBytes(Model::TMenuDocument& Document, const std::string& Folder,
                           const std::string& Text);

// Creates or replaces FileName with exactly Bytes.
void WriteFile(const std::string& FileName, const std::string& Bytes);

// The first line of a message (what is wrong) and the rest (where).
std::string FirstLine(const std::string& Message);
std::string AfterFirstLine(const std::string& Message);

// Nodes met on a pre-order walk from the root: the count the tree should report.
int WalkedCount(const Model::TMenuTree& Tree);

}  // namespace HostileImport

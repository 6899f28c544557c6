#pragma once
// Defines of items about to be pasted or duplicated, renamed so that the copies write names of
// their own: a paste never makes a menu that Export refuses for a shared name.

#include <vector>

#include "model/subtree_records.h"

namespace MenuFile {

class TDefineNameIndex;

// Renames each Define in Records (a subtree about to be put into the tree that Names
// follows) whose name (DefineName) an item of the tree, or a record before it, already
// writes: its trailing number is raised (StrTools::IncNumSuffix) until the name is free, so
// "FILE" becomes "FILE1", "FILE1" becomes "FILE2" and "exit09" becomes "exit10". Its letters
// and their case are kept; the blanks at its ends go. Returns how many were renamed. The cost
// grows with the records and the names tried, not with the tree.
int RenamePastedDefines(const TDefineNameIndex& Names, std::vector<Model::TNodeRecord>& Records);

}  // namespace MenuFile

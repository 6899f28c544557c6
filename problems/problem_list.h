#pragma once
// The one list of what is wrong with a document: Export, quintrel-cli check, the status bar
// and the window's Problems panel all read it, so that what the firmware cannot use is
// refused everywhere or nowhere.

#include <string>
#include <vector>

#include "model/menu_document.h"

namespace MenuFile {
class TTableImage;
}

namespace Problems {

enum class TSeverity {
  Error,    // Export refuses the menu: firmware would not compile or could not use it
  Warning,  // Export writes it, but not quite as it stands (a caption it cuts)
};

struct TProblem {
  TSeverity Severity;
  const Model::TMenuTreeNode* Node;  // the item it names; nullptr for the menu as a whole
  std::string Text;                  // one sentence, as the window shows it
  // The sentence after the item's name, for a message that names the item otherwise (check
  // names it by the line of its row); the same as Text for the menu as a whole.
  std::string Detail;
};

// Every problem of the document:
// - what keeps the header from compiling into the designed tables (define names, the caption
//   width, table sizes, counts beyond one byte);
// - every fault the simulated device finds in the tables Export would write, tied to the
//   item of the row when one row is to blame. These are looked for only once the menu
//   compiles (its tables then hold at most 32767 bytes), so the list costs memory in
//   proportion to the menu whatever the width, and a fault is never an echo of a compile
//   error (a kind cut to one byte). A menu with both lists the device's faults once the
//   compile errors are gone;
// - warnings: a caption longer than the width, which Export cuts.
// Errors come first, then warnings; within each, the menu's own first, then the items in
// pre-order (device faults after the item problems, in the order the device finds them).
std::vector<TProblem> ListProblems(const Model::TMenuDocument& Document);
// The same, for the table image already built from Document.
std::vector<TProblem> ListProblems(const MenuFile::TTableImage& Image,
                                   const Model::TMenuDocument& Document);

bool HasErrors(const std::vector<TProblem>& Problems);
size_t ErrorCount(const std::vector<TProblem>& Problems);

// The message that refuses an export for the errors among Problems, as Export throws it.
std::string RefusalMessage(const std::vector<TProblem>& Problems);

}  // namespace Problems

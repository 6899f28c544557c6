#pragma once
// A whole document as bytes that bring it back exactly: every caption, style and define as
// they are, whatever a menu file could hold of them, with the options, the file the document
// belongs to and when the copy was taken. The editor keeps such a copy of unexported changes
// so that a crash does not lose them.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/menu_options.h"
#include "model/menu_tree.h"

namespace Model {

struct TDocumentSnapshot {
  std::unique_ptr<TMenuTree> Tree;
  TMenuOptions Options;
  // The file the document was imported from or exported to, as the editor names it; empty
  // for a menu never saved.
  std::string FileName;
  // When the copy was taken, in seconds since 1970 (UTC).
  int64_t TakenAt = 0;
  // What the editor knew of the file's content when the copy was taken, as one line of text
  // it wrote itself; empty when it knew nothing.
  std::string FileStamp;
};

// Raised for bytes that are not a whole snapshot: damage, or a copy cut short.
class ESnapshotError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes of Tree and Options with FileName and TakenAt. The tree is walked without
// recursion, so a chain of any depth is safe.
std::string WriteSnapshot(const TMenuTree& Tree, const TMenuOptions& Options,
                          std::string_view FileName, int64_t TakenAt,
                          std::string_view FileStamp = {});

// The snapshot Bytes hold; ESnapshotError when they are not a whole one, or when they hold
// more than Import takes (model/read_bounds.h, model/tree_depth.h), with Import's message and
// the line of the copy. The count of items is checked before any is made.
TDocumentSnapshot ReadSnapshot(std::string_view Bytes);

}  // namespace Model

#pragma once
// The bridge from an edited document to the simulated device: the tables' bytes as Export
// would write them, and which item each row shows, so that an edit of one item's caption or
// style becomes new bytes for its row alone.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "menusim/device_tables.h"
#include "model/menu_document.h"

namespace MenuFile {
class TTableImage;
}

namespace MenuSim {
class TMenuDevice;
}

namespace Document {

// True when Image's tables are small enough for a compiler, and so for the device: a Menu
// table of at most 32767 bytes, whose captions are no wider than MenuSim::kWidestCaption. Costs
// nothing: it asks the image's figures, not its bytes.
bool TablesFit(const MenuFile::TTableImage& Image);

// The bytes of the device tables that Image holds. Tables that do not fit (TablesFit) throw
// MenuSim::EDeviceError before a byte of them is made, so a width typed or read by mistake
// costs no memory.
MenuSim::TDeviceTables TablesOf(const MenuFile::TTableImage& Image);

// Gives Device the display that Options name: its columns when the size is set, else as many
// as a row needs; Rows rows when above 0 (a choice of the preview or the command line), else
// the size's rows, else MenuSim::TMenuDevice::kDefaultRows.
void SizeDevice(MenuSim::TMenuDevice& Device, const Model::TMenuOptions& Options, int Rows);

// New bytes for one row.
struct TRowBytes {
  int Row;              // MenuID - 1
  std::string Caption;  // cut or padded to the caption width
  unsigned char Kind;
};

class TDocumentTables {
 public:
  // Numbers Document's tree once; tables that do not fit throw MenuSim::EDeviceError. Valid while
  // the tree keeps its shape: captions, styles and defines may change, nodes may not come, go or
  // move.
  explicit TDocumentTables(const Model::TMenuDocument& Document);

  const MenuSim::TDeviceTables& Tables() const { return tables_; }
  // The row showing Node; -1 for the root and for a node the tables do not hold.
  int RowOf(const Model::TMenuTreeNode* Node) const;
  // The node that Row shows; nullptr outside the rows.
  const Model::TMenuTreeNode* NodeOf(int Row) const;
  // The bytes Node's row holds now, after a change of its caption or style.
  std::optional<TRowBytes> RowBytesOf(const Model::TMenuTreeNode& Node) const;

 private:
  MenuSim::TDeviceTables tables_;
  std::vector<const Model::TMenuTreeNode*> nodes_;  // by row
  std::vector<int> pairs_;                          // by row: the pair of its children, -1
  std::unordered_map<const Model::TMenuTreeNode*, int> rows_;
};

}  // namespace Document

/*
 * Turns a document into the byte tables the simulated device reads, and keeps the link between
 * table rows and tree nodes. TDocumentTables builds one table image, takes the device tables from
 * it through TablesOf, and records each row's node and child pair in image order. Later edits of a
 * caption or style go through RowBytesOf, which encodes that one row again using the recorded row
 * number and pair instead of building a new image.
 */
#include "document/document_tables.h"

#include "menufile/export_check.h"
#include "menufile/row_kind.h"
#include "menufile/table_image.h"
#include "menufile/value_table.h"
#include "menusim/menu_device.h"

namespace Document {

// With a limit of 32767 the widest caption is 32765 bytes: 32765 + 1 for the kind + 1 for MENU_END
// = 32767.
static_assert(static_cast<long long>(MenuSim::kWidestCaption) == MenuFile::kLargestTable - 2,
              "one row of the widest caption, its kind and MENU_END fill the largest table");

bool TablesFit(const MenuFile::TTableImage& Image) {
  return Image.CaptionBytes() <= MenuSim::kWidestCaption &&
         Image.MenuTableSize() <= MenuFile::kLargestTable;
}

MenuSim::TDeviceTables TablesOf(const MenuFile::TTableImage& Image) {
  const std::string largest = std::to_string(MenuFile::kLargestTable);
  if (Image.MenuTableSize() > MenuFile::kLargestTable) {
    throw MenuSim::EDeviceError("The device cannot show this menu: its Menu table would take " +
                                std::to_string(Image.MenuTableSize()) +
                                " bytes, but a table holds at most " + largest + ".");
  }
  // The table size has already passed, so only the caption width can fail here, and the message
  // names it alone.
  if (!TablesFit(Image)) {
    throw MenuSim::EDeviceError("The device cannot show this menu: its caption width of " +
                                std::to_string(Image.CaptionWidth()) +
                                " leaves no room for one row in a " + "table of at most " +
                                largest + " bytes.");
  }
  MenuSim::TDeviceTables tables;
  tables.Menu = Image.MenuTable();
  tables.SubMenuDefine = Image.SubMenuTable();
  tables.CaptionWidth = Image.CaptionWidth();
  const MenuFile::TValueTable values(Image);
  // A value table the engine cannot number (Export refuses it) leaves the rows as text.
  if (!values.Empty() && values.Fault().empty()) {
    tables.Values = values.Bytes();
    tables.ValueCount = static_cast<int>(values.Records().size());
    tables.ValueRamBytes = values.RamBytes();
    tables.KeptBytes = values.ImageBytes();
  }
  return tables;
}

static_assert(MenuSim::TMenuDevice::kMostRows == Model::kMostDisplayRows &&
                  MenuSim::TMenuDevice::kMostColumns == Model::kMostDisplayColumns,
              "the device takes every display size a document can name");

void SizeDevice(MenuSim::TMenuDevice& Device, const Model::TMenuOptions& Options, int Rows) {
  const Model::TDisplaySize& display = Options.Display;
  Device.SetColumns(display.IsSet() ? display.Columns : 0);
  // A positive Rows wins even over a set display: Rows 2 with a 4-row display gives 2 rows.
  Device.SetRows(Rows > 0          ? Rows
                 : display.IsSet() ? display.Rows
                                   : MenuSim::TMenuDevice::kDefaultRows);
}

TDocumentTables::TDocumentTables(const Model::TMenuDocument& Document) {
  const MenuFile::TTableImage image(Document);
  tables_ = TablesOf(image);
  nodes_.reserve(image.Rows().size());
  pairs_.reserve(image.Rows().size());
  rows_.reserve(image.Rows().size());
  for (const MenuFile::TTableRow& row : image.Rows()) {
    // The row number is the count of nodes stored so far, so this must come before the push_back:
    // the first node gets 0, the second 1.
    rows_.emplace(row.Node, static_cast<int>(nodes_.size()));
    nodes_.push_back(row.Node);
    pairs_.push_back(row.Pair);
  }
}

int TDocumentTables::RowOf(const Model::TMenuTreeNode* Node) const {
  const auto found = rows_.find(Node);
  return found == rows_.end() ? -1 : found->second;
}

const Model::TMenuTreeNode* TDocumentTables::NodeOf(int Row) const {
  return Row >= 0 && static_cast<size_t>(Row) < nodes_.size() ? nodes_[static_cast<size_t>(Row)]
                                                              : nullptr;
}

std::optional<TRowBytes> TDocumentTables::RowBytesOf(const Model::TMenuTreeNode& Node) const {
  const int row = RowOf(&Node);
  // The root has no row, and -1 must not reach the index into pairs_ below.
  if (row < 0) return std::nullopt;
  // The same bytes the table image gives the row.
  std::string bytes;
  MenuFile::AppendRowBytes(
      bytes, Node.Caption(), tables_.CaptionBytes(),
      MenuFile::RowKindValue(MenuFile::RowKindOf(Node), pairs_[static_cast<size_t>(row)]));
  // The kind is the last byte of an encoded row; taking it off leaves just the caption.
  const auto kind = static_cast<unsigned char>(bytes.back());
  bytes.pop_back();
  return TRowBytes{row, std::move(bytes), kind};
}

}  // namespace Document

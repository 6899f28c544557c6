#pragma once
// The table image: a menu as the firmware sees it. The Menu rows in MenuID order with their
// caption bytes and kind, the SubMenuDefine pairs, the MN_ and SD_ names with their values,
// and the tables' sizes. Built once from a document that it leaves unchanged; the writers of
// every dialect and Export's check read it, and nothing else numbers the tree.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/menu_document.h"

namespace MenuFile {

// One row of the Menu table.
struct TTableRow {
  const Model::TMenuTreeNode* Node;  // the item the row shows
  int AbsoluteIndex;                 // the item's place in pre-order, as the property editor shows
  int ParentIndex;                   // its parent's place in pre-order: the row's PD field
  int32_t RowStyle;                  // the row's ST field
  int Pair;                          // the SubMenuDefine pair of its children; -1 without children
  bool SubItem;                      // the kind is MENU_SUBITEM + Pair
  std::string_view KindName;         // the kind constant, kSubItemKindName for a submenu
  int Kind;  // the kind's value; -1 for a kind the header does not define (MENU_ROOT)
  std::string_view Caption;  // the caption cut to the width, a view into the item's caption
  size_t Padding;            // blanks after Caption, up to the width
};

// One row of the SubMenuDefine table: where the children of one node lie in Menu.
struct TSubMenuPair {
  const Model::TMenuTreeNode* Node;  // the node whose children these are
  int MenuID;                        // that node's own row; 0 for the root
  int FirstRow;                      // the first child's row (MenuID)
  int ChildCount;
};

// A name the header defines for an item: "MN_" with its row, "SD_" with its pair.
struct TTableName {
  std::string Name;
  int Value;
};

// The MN_ / SD_ name part made of a Define: no blanks at either end, the letters a to z turned
// into capitals.
std::string DefineName(std::string_view Define);

// Appends the bytes of one Menu row as the firmware reads them: Caption cut, or padded with
// blanks, to CaptionBytes, then the lowest byte of Kind (a kind beyond one byte, which Export
// refuses, keeps only that).
void AppendRowBytes(std::string& Out, std::string_view Caption, size_t CaptionBytes, int Kind);

class TTableImage {
 public:
  // Numbers Tree without changing it: rows 1, 2, 3 ... group by group (a node's children
  // form one group; the root's group first, then each child's groups in turn), pairs 0, 1,
  // 2 ... in pre-order of the nodes with children. Works without recursion at any depth. The
  // image holds views into the tree's nodes: it is valid while the tree is unchanged.
  TTableImage(const Model::TMenuTree& Tree, int32_t CaptionWidth);
  // The document's tree and caption width, with the display it is made for.
  explicit TTableImage(const Model::TMenuDocument& Document);
  // The tree with the width, display, target and keys of Options (which may be the
  // document's with some overridden).
  TTableImage(const Model::TMenuTree& Tree, const Model::TMenuOptions& Options);

  // The width as the document sets it, 0 or negative included.
  int32_t CaptionWidth() const { return captionWidth_; }
  // The caption bytes of a row: the width, none when it is 0 or below.
  size_t CaptionBytes() const { return captionBytes_; }
  // The caption bytes of a row at CaptionWidth, and the Menu table's bytes for Rows such rows:
  // what a check that needs only the table's size reads without numbering the tree.
  static size_t CaptionBytesFor(int32_t CaptionWidth) {
    return CaptionWidth > 0 ? static_cast<size_t>(CaptionWidth) : 0;
  }
  static long long MenuTableSizeFor(long long Rows, size_t CaptionBytes) {
    return Rows * (static_cast<long long>(CaptionBytes) + 1) + 1;
  }
  // The display the menu is made for: what its bytes show, and its size. Latin-1 and unset
  // for an image of a tree alone.
  Model::TCharset Charset() const { return charset_; }
  const Model::TDisplaySize& Display() const { return display_; }
  // What the firmware is built with and for: the defaults for an image of a tree alone.
  Model::TTarget Target() const { return target_; }
  Model::TKeys Keys() const { return keys_; }

  // Rows()[r] is the row with MenuID r + 1.
  const std::vector<TTableRow>& Rows() const { return rows_; }
  // Pair n's rows follow pair n - 1's; every row belongs to one pair.
  const std::vector<TSubMenuPair>& Pairs() const { return pairs_; }
  // In row order; an item's MN_ name, then its SD_ name when it has children.
  const std::vector<TTableName>& Names() const { return names_; }
  // The row of the item at AbsoluteIndex; nullptr for the root and outside the tree.
  const TTableRow* RowOfItem(int AbsoluteIndex) const;

  // Bytes of the Menu table: every row's caption bytes and kind byte, then MENU_END.
  long long MenuTableSize() const;
  // Bytes of the SubMenuDefine table: two per pair, then the closing 0.
  long long SubMenuTableSize() const;
  // The tables' bytes as the firmware reads them (see AppendRowBytes).
  std::string MenuTable() const;
  std::string SubMenuTable() const;

 private:
  int32_t captionWidth_;
  size_t captionBytes_;
  Model::TCharset charset_ = Model::TCharset::Latin1;
  Model::TDisplaySize display_;
  Model::TTarget target_ = Model::TTarget::FlashKeyword;
  Model::TKeys keys_ = Model::TKeys::FourButtons;
  std::vector<TTableRow> rows_;
  std::vector<TSubMenuPair> pairs_;
  std::vector<TTableName> names_;
  std::vector<int> rowOfItem_;  // by absolute index: the row's index, -1 for the root
};

}  // namespace MenuFile

/*
 * Numbers a menu tree once, in the constructor, and afterwards only reads the result. One walk in
 * pre-order with its own stack fills the rows, the pairs and the map from absolute index to row; a
 * second pass over the finished rows makes the names. The table methods then turn rows and pairs
 * into bytes. Rows hold views and pointers into the tree, so the tree must outlive the image
 * unchanged.
 */
#include "menufile/table_image.h"

#include <algorithm>

#include "menufile/menu_format.h"
#include "menufile/row_kind.h"
#include "strtools/ascii_case.h"
#include "strtools/text_view.h"

namespace MenuFile {

namespace {

// A node with children whose children are being numbered, in a walk in pre-order.
struct TOpenNode {
  const Model::TMenuTreeNode* Node;
  int AbsoluteIndex;
  int FirstRow;  // the index in rows_ of its first child
  int NextChild;
};

}  // namespace

std::string DefineName(std::string_view Define) {
  return StrTools::ToUpperAscii(StrTools::View::TrimBlanks(Define));
}

void AppendRowBytes(std::string& Out, std::string_view Caption, size_t CaptionBytes, int Kind) {
  // With 10 caption bytes, a 12-byte caption is cut to 10 and gets no blanks, and a 7-byte one
  // gets 3.
  const size_t cut = std::min(Caption.size(), CaptionBytes);
  Out.append(Caption.substr(0, cut)).append(CaptionBytes - cut, ' ');
  // A kind of -1 comes out as the byte 0xFF.
  Out += static_cast<char>(Kind & 0xFF);
}

TTableImage::TTableImage(const Model::TMenuDocument& Document)
    : TTableImage(Document.Tree, Document.Options) {}

// The delegated constructor does all the numbering before these fields are set, so rows and pairs
// depend on the tree and the width alone.
TTableImage::TTableImage(const Model::TMenuTree& Tree, const Model::TMenuOptions& Options)
    : TTableImage(Tree, Options.CaptionWidth) {
  charset_ = Options.Charset;
  display_ = Options.Display;
  target_ = Options.Target;
  keys_ = Options.Keys;
}

TTableImage::TTableImage(const Model::TMenuTree& Tree, int32_t CaptionWidth)
    : captionWidth_(CaptionWidth), captionBytes_(CaptionBytesFor(CaptionWidth)) {
  const Model::TMenuTreeNode* root = Tree.Root();
  // Without a root every list stays empty, and each table is just its closing byte.
  if (root == nullptr) return;
  // The root has an absolute index but no row, hence one row fewer than nodes. Sizing the rows
  // here also keeps references to them valid during the walk.
  rows_.resize(static_cast<size_t>(Tree.Count() - 1));
  rowOfItem_.assign(static_cast<size_t>(Tree.Count()), -1);

  // Walking in pre-order, a node with children is reached after every node with children
  // that comes before it, so the rows of the groups before its own are all counted: its
  // children's rows start where they end.
  int nextGroupRow = 0;
  int absoluteIndex = 0;
  std::vector<TOpenNode> path;
  // Reserves a block of rows for all children of Node at once. If the root has children A and B, A
  // has two children and B one, the root's pair starts at row 1, A's at row 3 and B's at row 5.
  auto open = [&](const Model::TMenuTreeNode* Node, int AbsoluteIndex, int MenuID) {
    pairs_.push_back({Node, MenuID, nextGroupRow + 1, Node->ChildCount()});
    path.push_back({Node, AbsoluteIndex, nextGroupRow, 0});
    nextGroupRow += Node->ChildCount();
  };
  if (root->HasChildren()) open(root, 0, 0);
  while (!path.empty()) {
    TOpenNode& top = path.back();
    if (top.NextChild == top.Node->ChildCount()) {
      path.pop_back();
      continue;
    }
    // Advanced before the child is opened, so the walk goes on with the next sibling once the
    // child's descendants are done.
    const int sibling = top.NextChild++;
    const Model::TMenuTreeNode* node = top.Node->Child(sibling);
    // Siblings lie side by side in the block even when the descendants of one are visited before
    // the next.
    const int rowIndex = top.FirstRow + sibling;
    const TRowKind kind = RowKindOf(*node);
    const std::string_view caption(node->Caption());
    const size_t cut = std::min(caption.size(), captionBytes_);
    TTableRow& row = rows_[static_cast<size_t>(rowIndex)];
    row = {node,
           ++absoluteIndex,
           top.AbsoluteIndex,
           kind.RowStyle,
           -1,
           kind.SubItem,
           kind.KindName,
           kind.Kind,
           caption.substr(0, cut),
           captionBytes_ - cut};
    rowOfItem_[static_cast<size_t>(absoluteIndex)] = rowIndex;
    if (node->HasChildren()) {
      // Read before open adds the pair, so the size is the index that pair will get.
      row.Pair = static_cast<int>(pairs_.size());
      row.Kind = RowKindValue(kind, row.Pair);
      open(node, absoluteIndex, rowIndex + 1);  // may move path: `top` is not used after this
    }
  }

  for (const TTableRow& row : rows_) {
    const std::string& define = row.Node->Define();
    if (define.empty()) continue;
    const std::string name = DefineName(define);
    // The row's offset in the vector gives its MenuID, so the loop must go over references, not
    // copies.
    const int menuID = static_cast<int>(&row - rows_.data()) + 1;
    names_.push_back({"MN_" + name, menuID});
    if (row.Pair >= 0) names_.push_back({"SD_" + name, row.Pair});
  }
}

const TTableRow* TTableImage::RowOfItem(int AbsoluteIndex) const {
  if (AbsoluteIndex < 0 || static_cast<size_t>(AbsoluteIndex) >= rowOfItem_.size()) return nullptr;
  const int row = rowOfItem_[static_cast<size_t>(AbsoluteIndex)];
  return row < 0 ? nullptr : &rows_[static_cast<size_t>(row)];
}

long long TTableImage::MenuTableSize() const {
  // Three rows of 16 caption bytes take 3 * 17 + 1 = 52 bytes.
  return MenuTableSizeFor(static_cast<long long>(rows_.size()), captionBytes_);
}

long long TTableImage::SubMenuTableSize() const {
  return 2 * static_cast<long long>(pairs_.size()) + 1;
}

std::string TTableImage::MenuTable() const {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(MenuTableSize()));
  for (const TTableRow& row : rows_) AppendRowBytes(bytes, row.Caption, captionBytes_, row.Kind);
  bytes += static_cast<char>(kEndKind);
  return bytes;
}

std::string TTableImage::SubMenuTable() const {
  std::string bytes;
  for (const TSubMenuPair& pair : pairs_) {
    // Each number takes one byte, its lowest: a group of 2 children starting at row 3 is written
    // as 3, 2.
    bytes += static_cast<char>(pair.FirstRow & 0xFF);
    bytes += static_cast<char>(pair.ChildCount & 0xFF);
  }
  bytes += '\0';
  return bytes;
}

}  // namespace MenuFile

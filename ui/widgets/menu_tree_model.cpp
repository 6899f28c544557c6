/*
 * Presents a tree of menu nodes to item views without copying it: an index carries a pointer to
 * its node, and captions, written kinds and problem marks are read from the nodes when a view
 * asks. Insertions, removals, moves and resets arrive as pairs of notifications, one before and
 * one after the tree is altered, and each pair must bracket the change because rows are computed
 * from the tree as it stands. A drag is remembered here by its node; a drop is worked out and
 * passed on as a signal, and a move then made in the tree comes back through the same
 * notifications.
 */
#include "ui/widgets/menu_tree_model.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMimeData>
#include <QPalette>
#include <QStyle>
#include <algorithm>
#include <vector>

#include "menufile/row_kind.h"
#include "ui/text/text_convert.h"

namespace Editor {

namespace {

// The payload under this format is a token and not a node, so another model can make nothing of
// it.
const QString kNodeMimeType = QStringLiteral("application/x-quintrel-menu-node");

}  // namespace

// The token joins the process number and this object's address, so two models differ within one
// process as well as across two: process 4120 with a model at address 65536 gives "4120:65536".
// The document has to outlive the model, which keeps references to it and to its tree.
TMenuTreeModel::TMenuTreeModel(Model::TMenuDocument& Document, QObject* Parent)
    : QAbstractItemModel(Parent),
      document_(Document),
      tree_(Document.Tree),
      charset_(Document.Options.Charset),
      dragToken_(QByteArray::number(QCoreApplication::applicationPid()) + ':' +
                 QByteArray::number(reinterpret_cast<quintptr>(this))) {
  tree_.AddListener(this);
}

// Without this the tree would go on notifying a destroyed object.
TMenuTreeModel::~TMenuTreeModel() { tree_.RemoveListener(this); }

Model::TMenuTreeNode* TMenuTreeModel::NodeOf(const QModelIndex& Index) const {
  if (!Index.isValid()) return nullptr;
  return static_cast<Model::TMenuTreeNode*>(Index.internalPointer());
}

// The row is asked of the node on each call, so the result holds only until the tree next changes.
QModelIndex TMenuTreeModel::IndexOf(const Model::TMenuTreeNode* Node, int Column) const {
  if (!Node) return QModelIndex();
  return createIndex(Node->SiblingIndex(), Column, Node);
}

QModelIndex TMenuTreeModel::index(int Row, int Column, const QModelIndex& Parent) const {
  if (Row < 0 || Column < kCaptionColumn || Column > kKindColumn) return QModelIndex();
  if (!Parent.isValid()) {
    // The root is itself a row, the single one at the top level, and its children lie one level
    // below it.
    Model::TMenuTreeNode* root = tree_.Root();
    return root && Row == 0 ? createIndex(0, Column, root) : QModelIndex();
  }
  // Children hang under the caption cell alone. rowCount and hasChildren keep to the same rule; a
  // view would be told contradictory things if one of them differed.
  if (Parent.column() != kCaptionColumn) return QModelIndex();
  const Model::TMenuTreeNode* parent = NodeOf(Parent);
  if (Row >= parent->ChildCount()) return QModelIndex();
  return createIndex(Row, Column, parent->Child(Row));
}

QModelIndex TMenuTreeModel::parent(const QModelIndex& Child) const {
  const Model::TMenuTreeNode* node = NodeOf(Child);
  // The root has no parent node, and for null IndexOf gives the invalid index, which Qt takes as
  // the top level.
  return node ? IndexOf(node->Parent()) : QModelIndex();
}

int TMenuTreeModel::rowCount(const QModelIndex& Parent) const {
  if (!Parent.isValid()) return tree_.Root() ? 1 : 0;
  if (Parent.column() != 0) return 0;
  return NodeOf(Parent)->ChildCount();
}

int TMenuTreeModel::columnCount(const QModelIndex& /*Parent*/) const { return kKindColumn + 1; }

bool TMenuTreeModel::hasChildren(const QModelIndex& Parent) const {
  if (!Parent.isValid()) return tree_.Root() != nullptr;
  return Parent.column() == 0 && NodeOf(Parent)->HasChildren();
}

QVariant TMenuTreeModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid()) return QVariant();
  const Model::TMenuTreeNode* node = NodeOf(Index);
  if (Index.column() == kKindColumn) {
    // The root has no row of its own in the tables.
    if (!node->Parent()) return QVariant();
    if (Role == Qt::ForegroundRole) return QPalette().brush(QPalette::Disabled, QPalette::Text);
    if (Role != Qt::DisplayRole && Role != Qt::ToolTipRole) return QVariant();
    // The name is a view with a length of its own, so that length is passed on rather than relying
    // on a closing zero.
    const std::string_view kind = MenuFile::RowKindOf(*node).KindName;
    const QString name = QString::fromLatin1(kind.data(), static_cast<int>(kind.size()));
    return Role == Qt::DisplayRole ? name : QStringLiteral("Written to the tables as %1").arg(name);
  }
  if (Role == Qt::DisplayRole) return ShownCaption(node->Caption(), document_.Options.Charset);
  if (Role != Qt::DecorationRole && Role != Qt::ToolTipRole) return QVariant();
  // Before ShowProblems has been called there is nothing to ask, and captions carry neither icon
  // nor tooltip.
  const Document::TSeverity* worst = problems_ ? problems_->WorstOf(node) : nullptr;
  if (!worst) return QVariant();
  if (Role == Qt::ToolTipRole) {
    QString text;
    for (const Document::TProblem& problem : problems_->ProblemsOf(node)) {
      text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + FromUtf8(problem.Detail);
    }
    return text;
  }
  return icons_.Of(*worst, *QApplication::style());
}

// Keeps the pointer and tells no view; cells already drawn get their marks when ProblemsChanged
// announces them.
void TMenuTreeModel::ShowProblems(const Document::TDocumentProblems& Problems) {
  problems_ = &Problems;
}

void TMenuTreeModel::ProblemsChanged(const std::vector<const Model::TMenuTreeNode*>& Items) {
  for (const Model::TMenuTreeNode* node : Items) {
    const QModelIndex index = IndexOf(node);
    emit dataChanged(index, index, {Qt::DecorationRole, Qt::ToolTipRole});
  }
}

Qt::ItemFlags TMenuTreeModel::flags(const QModelIndex& Index) const {
  if (!Index.isValid()) return Qt::NoItemFlags;
  // Labels are never edited in place: captions change only through the property editor.
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
  // The root stays where it is. Told apart by its address: the view asks for the flags of
  // every row it lays out, and a long list is not read node by node for it.
  if (NodeOf(Index) != tree_.Root()) flags |= Qt::ItemIsDragEnabled;
  return flags;
}

Qt::DropActions TMenuTreeModel::supportedDragActions() const { return Qt::MoveAction; }

Qt::DropActions TMenuTreeModel::supportedDropActions() const { return Qt::MoveAction; }

QStringList TMenuTreeModel::mimeTypes() const { return {kNodeMimeType}; }

QMimeData* TMenuTreeModel::mimeData(const QModelIndexList& Indexes) const {
  // A selected row can bring one index for each of its cells, so the first is enough to find the
  // node. The root yields no data, and without data Qt begins no drag.
  Model::TMenuTreeNode* node = Indexes.isEmpty() ? nullptr : NodeOf(Indexes.first());
  if (!node || !node->Parent()) return nullptr;
  dragNode_ = node;
  auto* data = new QMimeData;
  data->setData(kNodeMimeType, dragToken_);
  return data;
}

// Turns Qt's account of a drop into a move as the tree counts it, or into an empty place when the
// drop is refused. canDropMimeData and dropMimeData both rely on it, so the answer given during
// the drag and the one on release follow the same rules.
TMenuTreeModel::TDropPlace TMenuTreeModel::DropPlaceFor(const QMimeData* Data,
                                                        Qt::DropAction Action, int Row, int Column,
                                                        const QModelIndex& Target) const {
  if (!Data || Action != Qt::MoveAction || Column > 0) return {};
  if (!Data->hasFormat(kNodeMimeType) || Data->data(kNodeMimeType) != dragToken_) return {};
  Model::TMenuTreeNode* parent = NodeOf(Target);
  // Nothing goes beside the root: between top-level rows, or on empty space, is no place.
  if (!parent || !dragNode_) return {};
  const bool sameParent = dragNode_->Parent() == parent;
  int row = 0;
  if (Row < 0) {
    // With three children, one of them dropped on its own parent goes to row 2, since two remain
    // once it is lifted out; a node from elsewhere goes to row 3.
    row = parent->ChildCount() - (sameParent ? 1 : 0);  // ON the node: its last child
  } else {
    // Qt counts the gap before the drop among the children as they are now; the tree
    // counts it once the dragged node has left its place.
    row = std::min(Row, parent->ChildCount());
    // Child 1 dropped in gap 3 ends as row 2; dropped in gap 0 it gets row 0, as nothing before
    // that gap shifts.
    if (sameParent && row > dragNode_->SiblingIndex()) --row;
  }
  if (!Model::TMenuTree::CanMoveTo(dragNode_, parent, row)) return {};
  return {dragNode_, parent, row};
}

bool TMenuTreeModel::canDropMimeData(const QMimeData* Data, Qt::DropAction Action, int Row,
                                     int Column, const QModelIndex& Parent) const {
  return DropPlaceFor(Data, Action, Row, Column, Parent).Node != nullptr;
}

bool TMenuTreeModel::dropMimeData(const QMimeData* Data, Qt::DropAction Action, int Row, int Column,
                                  const QModelIndex& Parent) {
  const TDropPlace place = DropPlaceFor(Data, Action, Row, Column, Parent);
  if (!place.Node) return false;
  // The row is already counted without the dragged node, so a receiver must not adjust it again.
  // The true returned below says that the request was sent, not that a move took place.
  emit MoveRequested(place.Node, place.Parent, place.Row);
  return true;
}

void TMenuTreeModel::NodeAboutToBeInserted(Model::TMenuTreeNode* Parent, int Row) {
  beginInsertRows(IndexOf(Parent), Row, Row);
}

void TMenuTreeModel::NodeInserted(Model::TMenuTreeNode* Node) {
  // Qt's insertion is closed before anything else is announced, so views know the new row by then.
  // A child count of one means the parent was a leaf until now.
  endInsertRows();
  if (Node->Parent() && Node->Parent()->ChildCount() == 1) KindMayHaveChanged(Node->Parent());
}

void TMenuTreeModel::KindMayHaveChanged(const Model::TMenuTreeNode* Node) {
  const QModelIndex kind = IndexOf(Node, kKindColumn);
  emit dataChanged(kind, kind, {Qt::DisplayRole});
}

void TMenuTreeModel::NodeAboutToBeRemoved(Model::TMenuTreeNode* Node) {
  // Removing a node takes its subtree along, so a dragged node anywhere beneath it is forgotten
  // too, and DropPlaceFor then refuses the drop.
  if (dragNode_ && (Node == dragNode_ || Node->IsAncestorOf(dragNode_))) dragNode_ = nullptr;
  const int row = Node->SiblingIndex();
  beginRemoveRows(IndexOf(Node->Parent()), row, row);
}

void TMenuTreeModel::NodeRemoved(Model::TMenuTreeNode* FormerParent, int /*FormerRow*/) {
  endRemoveRows();
  if (FormerParent && !FormerParent->HasChildren()) KindMayHaveChanged(FormerParent);
}

void TMenuTreeModel::NodeAboutToBeMoved(Model::TMenuTreeNode* Node, Model::TMenuTreeNode* NewParent,
                                        int Row) {
  const int row = Node->SiblingIndex();
  movedFrom_ = Node->Parent();
  // Qt names the gap before which the row goes, counted while the row is still in its place.
  const int gap = NewParent == Node->Parent() && Row > row ? Row + 1 : Row;
  // Child 1 bound for final row 3 of the same parent gives gap 4; bound for row 0 it gives gap 0.
  // Qt refuses a move that leaves the row in place, such as final row 1 with gap 1, and
  // endMoveRows must not follow a refusal, so NodeMoved has to know which ending to send.
  moveAsReset_ = !beginMoveRows(IndexOf(Node->Parent()), row, row, IndexOf(NewParent), gap);
  if (moveAsReset_) beginResetModel();
}

void TMenuTreeModel::NodeMoved(Model::TMenuTreeNode* Node) {
  if (moveAsReset_) {
    moveAsReset_ = false;
    endResetModel();
  } else {
    endMoveRows();
  }
  // A move within one parent changes no child count, so kinds are announced only when the parent
  // differs: the old one if it is now empty, the new one if this is its first child.
  if (movedFrom_ && movedFrom_ != Node->Parent()) {
    if (!movedFrom_->HasChildren()) KindMayHaveChanged(movedFrom_);
    if (Node->Parent()->ChildCount() == 1) KindMayHaveChanged(Node->Parent());
  }
  movedFrom_ = nullptr;
}

void TMenuTreeModel::NodeChanged(Model::TMenuTreeNode* Node) {
  // Cell by cell: a view repaints one cell for a change of one, but its whole viewport for a
  // range, which a keystroke would pay for with every row in sight.
  const QModelIndex caption = IndexOf(Node);
  emit dataChanged(caption, caption, {Qt::DisplayRole});
  KindMayHaveChanged(Node);
}

void TMenuTreeModel::TreeAboutToBeReset() {
  // Both pointers may refer to nodes that do not survive the reset, so they are dropped before it
  // starts.
  dragNode_ = nullptr;
  movedFrom_ = nullptr;
  beginResetModel();
}

void TMenuTreeModel::TreeReset() { endResetModel(); }

void TMenuTreeModel::OptionsChanged() {
  // Changes to other options stop here, which spares the views a redraw of every caption.
  if (document_.Options.Charset == charset_) return;
  charset_ = document_.Options.Charset;
  CaptionsChanged(QModelIndex());
}

void TMenuTreeModel::CaptionsChanged(const QModelIndex& Parent) {
  // Each level's rows as one range; a tree as deep as the reader allows has no recursion here.
  std::vector<QModelIndex> parents{Parent};
  while (!parents.empty()) {
    const QModelIndex parent = parents.back();
    parents.pop_back();
    const int rows = rowCount(parent);
    if (rows == 0) continue;
    // A range must lie under one parent. For a root with three children, the second having two of
    // its own, the ranges are rows 0 to 0, then 0 to 2, then 0 to 1.
    emit dataChanged(index(0, 0, parent), index(rows - 1, 0, parent), {Qt::DisplayRole});
    for (int row = 0; row < rows; ++row) {
      const QModelIndex child = index(row, 0, parent);
      if (hasChildren(child)) parents.push_back(child);
    }
  }
}

}  // namespace Editor

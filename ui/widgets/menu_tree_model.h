#pragma once
// Shows the menu tree to Qt's item views. Two columns: the caption, and the kind the item is
// written with (a parent is a submenu whatever its style). Every index points at its node, and
// the tree's own change notifications are turned into Qt's begin/end signals, so a view is
// told about exactly the rows that changed and never has to be reset for an edit.
//
// Drag-and-drop: a dragged node dropped ON another node becomes its last child; dropped
// between two nodes, it goes there. The model does not move anything itself: dropMimeData
// asks for the move (MoveRequested), and the window makes it a step of the undo history. The
// view afterwards tries to "remove the source" of a move (removeRows); the model does not
// implement it, so that clean-up can never delete the moved node.

#include <QAbstractItemModel>
#include <QByteArray>
#include <QString>
#include <unordered_map>

#include "document/document_problems.h"
#include "model/menu_document.h"
#include "ui/widgets/severity_icons.h"

namespace Editor {

class TMenuTreeModel : public QAbstractItemModel, private Model::TTreeListener {
  Q_OBJECT
 public:
  // Shows Document's tree, each caption as the document's display shows it.
  explicit TMenuTreeModel(Model::TMenuDocument& Document, QObject* Parent = nullptr);
  ~TMenuTreeModel() override;

  // The columns.
  static constexpr int kCaptionColumn = 0;
  static constexpr int kKindColumn = 1;

  // Marks each item that Problems names on its caption, an error or a warning, with the
  // problems in its tooltip. Problems must outlive the model; ProblemsChanged tells which
  // items to draw again.
  void ShowProblems(const Document::TDocumentProblems& Problems);
  void ProblemsChanged(const std::vector<const Model::TMenuTreeNode*>& Items);

  Model::TMenuTreeNode* NodeOf(const QModelIndex& Index) const;
  QModelIndex IndexOf(const Model::TMenuTreeNode* Node, int Column = kCaptionColumn) const;

  QModelIndex index(int Row, int Column, const QModelIndex& Parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& Child) const override;
  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  bool hasChildren(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& Index) const override;

  Qt::DropActions supportedDragActions() const override;
  Qt::DropActions supportedDropActions() const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& Indexes) const override;
  bool canDropMimeData(const QMimeData* Data, Qt::DropAction Action, int Row, int Column,
                       const QModelIndex& Parent) const override;
  bool dropMimeData(const QMimeData* Data, Qt::DropAction Action, int Row, int Column,
                    const QModelIndex& Parent) override;

 signals:
  // A drop asks for Node to become child number Row of Parent, the row counted as
  // TMenuTree::MoveTo counts it.
  void MoveRequested(Model::TMenuTreeNode* Node, Model::TMenuTreeNode* Parent, int Row);

 private:
  void NodeAboutToBeInserted(Model::TMenuTreeNode* Parent, int Row) override;
  void NodeInserted(Model::TMenuTreeNode* Node) override;
  void NodeAboutToBeRemoved(Model::TMenuTreeNode* Node) override;
  void NodeRemoved(Model::TMenuTreeNode* FormerParent, int FormerRow) override;
  void NodeAboutToBeMoved(Model::TMenuTreeNode* Node, Model::TMenuTreeNode* NewParent,
                          int Row) override;
  void NodeMoved(Model::TMenuTreeNode* Node) override;
  void NodeChanged(Model::TMenuTreeNode* Node) override;
  void TreeAboutToBeReset() override;
  void TreeReset() override;
  // A new character set shows the same bytes as other text.
  void OptionsChanged() override;
  // Tells the views that every caption under Parent (the whole tree for none) reads anew.
  void CaptionsChanged(const QModelIndex& Parent);
  // Node's written kind may have changed: it gained or lost its last child.
  void KindMayHaveChanged(const Model::TMenuTreeNode* Node);

  // Where a drop puts the dragged node: child number Row of Parent.
  struct TDropPlace {
    Model::TMenuTreeNode* Node = nullptr;  // nullptr: the drop is refused
    Model::TMenuTreeNode* Parent = nullptr;
    int Row = 0;
  };
  TDropPlace DropPlaceFor(const QMimeData* Data, Qt::DropAction Action, int Row, int Column,
                          const QModelIndex& Target) const;

  Model::TMenuDocument& document_;
  mutable TSeverityIcons icons_;  // looked up on the first mark shown
  Model::TMenuTree& tree_;
  Model::TCharset charset_;  // the one the views were last told of
  // Names this model in its drag data, so only its own drags are accepted.
  const QByteArray dragToken_;
  // The node of the drag in progress; recorded when the view asks for the drag data and
  // forgotten when that node is deleted or the tree is replaced.
  mutable Model::TMenuTreeNode* dragNode_ = nullptr;
  // Set when Qt refused to describe a move as a move; the move is then shown as a reset.
  bool moveAsReset_ = false;
  const Document::TDocumentProblems* problems_ = nullptr;
  // The parent a node in motion leaves, whose kind may change with it.
  const Model::TMenuTreeNode* movedFrom_ = nullptr;
};

}  // namespace Editor

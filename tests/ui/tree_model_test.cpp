// The tree adapter as Qt's views see it: a consistent item model whose change signals name
// exactly the rows that changed, and whose drops follow the move rules.

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "model/menu_document.h"
#include "model/menu_styles.h"
#include "tests/support/tree_edits.h"
#include "ui/widgets/menu_tree_model.h"

using Model::TMenuTreeNode;

// Puts the item model over a small sample tree and checks what a view would observe: indexes,
// flags, cell texts, change signals and the answers to drops. A test builds its own TSample and a
// model on it, edits the tree directly, and reads the effect back through IndexOf, NodeOf or
// signal spies. A drop does not move the node inside the model. The model emits MoveRequested and
// something outside must carry it out, so tests that expect a drop to succeed connect
// MoveWhenAsked first. Drag data has to come from the same model that receives the drop.
class TreeModelTest : public QObject {
  Q_OBJECT

 private:
  // root(A(A1, A2), B(B1))
  struct TSample {
    // The tree in Doc owns the nodes; the pointers below only name them and dangle once their node
    // is deleted. A new document already has a root, so the sample counts six nodes.
    Model::TMenuDocument Doc;
    TMenuTreeNode *A, *A1, *A2, *B, *B1;
    TSample() {
      Model::TMenuTree& t = Doc.Tree;
      A = t.AddChild(t.Root(), "A");
      A1 = t.AddChild(A, "A1");
      A2 = t.AddChild(A, "A2");
      B = t.AddChild(t.Root(), "B");
      B1 = t.AddChild(B, "B1");
    }
  };

  // Makes the moves a drop asks for, as the window does through its history.
  static void MoveWhenAsked(Editor::TMenuTreeModel& Model, Model::TMenuTree& Tree) {
    // The lambda keeps a reference to Tree, so Tree must live as long as the model can emit. The
    // connection is direct: the move is finished before the emitting call returns, which lets
    // tests look at the tree straight after dropMimeData.
    QObject::connect(&Model, &Editor::TMenuTreeModel::MoveRequested,
                     [&Tree](TMenuTreeNode* Node, TMenuTreeNode* Parent, int Row) {
                       // QVERIFY returns from this lambda only. A refused move marks the test as
                       // failed, but the drop that asked for it runs on.
                       QVERIFY(Tree.MoveTo(Node, Parent, Row));
                     });
  }

  // The children of Node as "A(A1 A2) B(B1)".
  static QString Shape(const TMenuTreeNode* Node) {
    QStringList parts;
    for (int i = 0; i < Node->ChildCount(); ++i) {
      const TMenuTreeNode* child = Node->Child(i);
      QString part = QString::fromStdString(child->Caption());
      // Only nodes with children get brackets, and the caption of the starting node is left out,
      // so a leaf passed in gives an empty string.
      if (child->HasChildren()) part += "(" + Shape(child) + ")";
      parts.append(part);
    }
    return parts.join(' ');
  }

  // Drag data as the view gets it for Node.
  static std::unique_ptr<QMimeData> DragDataFor(Editor::TMenuTreeModel& Model,
                                                TMenuTreeNode* Node) {
    // mimeData hands its result to the caller, who must delete it; the unique_ptr does so here.
    return std::unique_ptr<QMimeData>(Model.mimeData({Model.IndexOf(Node)}));
  }

 private slots:
  void ModelStaysConsistentThroughEveryTreeChange() {
    TSample s;
    // Declared after the sample, so the model is destroyed first, while the tree it watches still
    // exists.
    Editor::TMenuTreeModel model(s.Doc);
    // The tester listens to the model's signals and checks its structure around each change, so
    // the edits below need few checks of their own. A wrong row in a signal fails the test here.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Model::TMenuTree& t = s.Doc.Tree;

    TMenuTreeNode* a3 = t.AddChild(s.A, "A3");
    t.AddChild(a3, "A3a");
    t.SetCaption(s.B1, "renamed");
    QVERIFY(MenuFileTest::MoveAsLastChild(t, s.A, s.B));
    QVERIFY(MenuFileTest::MoveAsLastChild(t, s.B1, t.Root()));
    QVERIFY(MenuFileTest::MoveAsLastChild(t, s.A1, s.A2));  // A2 gains its first child
    t.InsertChild(t.Root(), 0, "First");
    QVERIFY(t.MoveTo(s.B, t.Root(), 0));  // up its own list
    QVERIFY(t.MoveTo(s.B, t.Root(), 2));  // and down again
    // Detach passes ownership out and Attach takes it back. A2 holds A1 by now, so a whole subtree
    // leaves and returns, and the node keeps its address: s.A2 is still used below.
    std::unique_ptr<TMenuTreeNode> detached = t.Detach(s.A2);
    t.Attach(std::move(detached), s.B, 0);
    MenuFileTest::DeleteNode(t, s.A2);
    // B holds A and what is left under it, so this removes several levels with one change.
    MenuFileTest::DeleteNode(t, s.B);

    Model::TMenuTree other;
    other.AddChild(other.AddRootNode(), "X");
    t.ReplaceWith(other);
    // The root is itself a row, the single one at top level, so the new tree's "X" is counted
    // below index(0, 0).
    QCOMPARE(model.rowCount(model.index(0, 0)), 1);
    t.Clear();
    // A cleared tree has no root either, which leaves the top level without rows until
    // AddRootNode.
    QCOMPARE(model.rowCount(), 0);
    t.AddRootNode();
    QCOMPARE(model.rowCount(), 1);
  }

  void IndexPointsAtItsNodeAndShowsTheCaptionAsLatin1() {
    TSample s;
    s.Doc.Tree.SetCaption(s.A1, "Men\xFC");  // u-umlaut as one Latin-1 byte
    Editor::TMenuTreeModel model(s.Doc);
    // The inner index is the root's row, so A is row 0 below it and A1 is row 0 below A.
    const QModelIndex a = model.index(0, 0, model.index(0, 0));
    const QModelIndex a1 = model.index(0, 0, a);
    QCOMPARE(model.NodeOf(a1), s.A1);
    QCOMPARE(model.IndexOf(s.A1), a1);
    QCOMPARE(model.parent(a1), a);
    // The one byte FC must come out as the character whose UTF-8 form is C3 BC. Read as UTF-8, a
    // lone FC would be invalid and the text would differ.
    QCOMPARE(a1.data().toString(), QString::fromUtf8("Men\xC3\xBC"));
    QCOMPARE(model.IndexOf(s.B).row(), 1);
  }

  void LabelsAreNotEditableAndOnlyTheRootCannotBeDragged() {
    TSample s;
    Editor::TMenuTreeModel model(s.Doc);
    const QModelIndex root = model.IndexOf(s.Doc.Tree.Root());
    const QModelIndex a = model.IndexOf(s.A);
    QVERIFY(!(model.flags(root) & Qt::ItemIsEditable));
    QVERIFY(!(model.flags(a) & Qt::ItemIsEditable));
    QVERIFY(!(model.flags(root) & Qt::ItemIsDragEnabled));
    QVERIFY(model.flags(a) & Qt::ItemIsDragEnabled);
    // The root takes drops although it cannot be dragged: a node dropped on it becomes its last
    // child.
    QVERIFY(model.flags(root) & Qt::ItemIsDropEnabled);
  }

  // An edit touches one row: no reset, no layout change, a dataChanged for each of its cells.
  // One cell at a time: a view repaints all of its rows in sight for a range of cells.
  void CaptionChangeSignalsOnlyItsOwnRow() {
    TSample s;
    Editor::TMenuTreeModel model(s.Doc);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    s.Doc.Tree.SetCaption(s.B1, "new");
    // One signal for each of the two columns.
    QCOMPARE(changed.count(), 2);
    for (int column : {0, 1}) {
      // Arguments 0 and 1 are the top left and bottom right cells. Both must be the same cell, and
      // column 0 must be announced before column 1.
      QCOMPARE(changed.at(column).at(0).toModelIndex(), model.IndexOf(s.B1, column));
      QCOMPARE(changed.at(column).at(1).toModelIndex(), model.IndexOf(s.B1, column));
    }
    QCOMPARE(reset.count(), 0);
    QCOMPARE(layout.count(), 0);
  }

  void KindColumnShowsWhatIsWrittenAndFollowsTheChildren() {
    TSample s;
    Editor::TMenuTreeModel model(s.Doc);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const auto kind = [&model](const TMenuTreeNode* Node) {
      return model.IndexOf(Node, Editor::TMenuTreeModel::kKindColumn).data().toString();
    };
    s.Doc.Tree.SetStyle(s.A, Model::MENU_CHECK);
    s.Doc.Tree.SetStyle(s.B1, Model::MENU_SUMITEM);
    QCOMPARE(kind(s.A), QStringLiteral("MENU_SUBITEM"));  // a parent, whatever its style
    QCOMPARE(kind(s.B1), QStringLiteral("MENU_TEXT"));    // a submenu style without children
    QCOMPARE(kind(s.Doc.Tree.Root()), QString());         // the root has no row

    // The parent's kind is announced when it gains its first child or loses its last.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Looks at the top left cell of a signal only, which is enough while a signal covers a single
    // cell.
    const auto announced = [&](const TMenuTreeNode* Node) {
      for (const QList<QVariant>& signal : changed) {
        if (signal.at(0).toModelIndex() == model.IndexOf(Node, 1)) return true;
      }
      return false;
    };
    TMenuTreeNode* added = s.Doc.Tree.AddChild(s.B1, "new");
    QVERIFY(announced(s.B1));
    QCOMPARE(kind(s.B1), QStringLiteral("MENU_SUBITEM"));
    // Without this, the signal from gaining the child would also satisfy the next check for B1.
    changed.clear();
    // One move changes two parents: B1 loses its last child and A2 gains its first, so both cells
    // must be announced.
    QVERIFY(MenuFileTest::MoveAsLastChild(s.Doc.Tree, added, s.A2));
    QVERIFY(announced(s.B1));
    QVERIFY(announced(s.A2));
    QCOMPARE(kind(s.B1), QStringLiteral("MENU_TEXT"));
    QCOMPARE(kind(s.A2), QStringLiteral("MENU_SUBITEM"));
    changed.clear();
    MenuFileTest::DeleteNode(s.Doc.Tree, added);
    QVERIFY(announced(s.A2));
    // No line here set a style on A2, so without children it shows the kind of the style AddChild
    // gave it.
    QCOMPARE(kind(s.A2), QStringLiteral("MENU_END"));
  }

  void InsertRemoveAndMoveNameTheirRows() {
    TSample s;
    Editor::TMenuTreeModel model(s.Doc);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    s.Doc.Tree.AddChild(s.B, "B2");
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(0).toModelIndex(), model.IndexOf(s.B));
    // B1 holds row 0, so the added B2 is row 1.
    QCOMPARE(inserted.at(0).at(1).toInt(), 1);

    const QPersistentModelIndex followA(model.IndexOf(s.A));
    MenuFileTest::MoveAsLastChild(s.Doc.Tree, s.A, s.B);
    QCOMPARE(moved.count(), 1);
    // The arguments of rowsMoved are source parent, first row, last row, destination parent and
    // destination row.
    QCOMPARE(moved.at(0).at(0).toModelIndex(), model.IndexOf(s.Doc.Tree.Root()));
    QCOMPARE(moved.at(0).at(3).toModelIndex(), model.IndexOf(s.B));
    // B already holds B1 and B2, so the end of its list is row 2.
    QCOMPARE(moved.at(0).at(4).toInt(), 2);
    QCOMPARE(model.NodeOf(followA), s.A);  // views keep pointing at the moved node

    MenuFileTest::DeleteNode(s.Doc.Tree, s.A1);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toModelIndex(), model.IndexOf(s.A));
    // A1 was the first child of A, and A is looked up at its new place under B.
    QCOMPARE(removed.at(0).at(1).toInt(), 0);
    QCOMPARE(reset.count(), 0);
  }

  void DropPlacesFollowTheMoveRules_data() {
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");  // "" = empty space
    QTest::addColumn<int>("row");         // -1 = on the target, else the gap among its children
    QTest::addColumn<QString>("order");   // the root's subtree afterwards; "" = refused
    QTest::newRow("onto a sibling") << "A"
                                    << "B" << -1 << "B(B1 A(A1 A2))";
    QTest::newRow("onto the root") << "A1"
                                   << "root" << -1 << "A(A2) B(B1) A1";
    QTest::newRow("onto its own parent") << "A1"
                                         << "A" << -1 << "A(A2 A1) B(B1)";
    QTest::newRow("between another's children") << "A1"
                                                << "B" << 0 << "A(A2) B(A1 B1)";
    // The row names a gap counted with the dragged node still in the list. Gap 2 lies after B;
    // once A is taken out, A ends at index 1.
    QTest::newRow("between, down its own list") << "A"
                                                << "root" << 2 << "B(B1) A(A1 A2)";
    QTest::newRow("between, up its own list") << "A2"
                                              << "A" << 0 << "A(A2 A1) B(B1)";
    // A2 is at index 1, so the gaps 1 and 2 touch it on either side. A drop in either would change
    // nothing and is refused.
    QTest::newRow("the gap before itself") << "A2"
                                           << "A" << 1 << "";
    QTest::newRow("the gap after itself") << "A2"
                                          << "A" << 2 << "";
    QTest::newRow("onto itself") << "A"
                                 << "A" << -1 << "";
    // This and the next case would put A inside its own subtree and cut it off from the root.
    QTest::newRow("onto its child") << "A"
                                    << "A1" << -1 << "";
    QTest::newRow("between its children") << "A"
                                          << "A" << 1 << "";
    // Outside the root's row there is no parent to take the node: the tree has a single root.
    QTest::newRow("beside the root") << "A1"
                                     << "" << 1 << "";
    QTest::newRow("on empty space") << "A1"
                                    << "" << -1 << "";
  }

  void DropPlacesFollowTheMoveRules() {
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(int, row);
    QFETCH(QString, order);
    TSample s;
    Editor::TMenuTreeModel model(s.Doc);
    MoveWhenAsked(model, s.Doc.Tree);
    // The empty target name is not in the map, so value() gives a null node, which stands for
    // empty space.
    const QMap<QString, TMenuTreeNode*> nodes = {
        {"root", s.Doc.Tree.Root()}, {"A", s.A}, {"A1", s.A1}, {"A2", s.A2}, {"B", s.B}};
    auto data = DragDataFor(model, nodes.value(dragged));
    const QModelIndex targetIndex = model.IndexOf(nodes.value(target));
    const bool moves = !order.isEmpty();
    // The view asks canDropMimeData while the mouse moves and dropMimeData at the release, so both
    // must give the same answer for a place.
    QCOMPARE(model.canDropMimeData(data.get(), Qt::MoveAction, row, -1, targetIndex), moves);
    QCOMPARE(model.dropMimeData(data.get(), Qt::MoveAction, row, -1, targetIndex), moves);
    QCOMPARE(Shape(s.Doc.Tree.Root()), moves ? order : QStringLiteral("A(A1 A2) B(B1)"));
    // The root and five nodes: a drop neither copies nor loses one.
    QCOMPARE(s.Doc.Tree.Count(), 6);
  }

  // After a move-drop the view removes "the source" of the move; that must not delete it.
  void ViewCleanUpAfterAMoveLeavesTheMovedNode() {
    TSample s;
    Editor::TMenuTreeModel model(s.Doc);
    MoveWhenAsked(model, s.Doc.Tree);
    auto data = DragDataFor(model, s.A);
    // Taken before the drop and still good after it, because the root keeps its place.
    const QModelIndex oldParent = model.IndexOf(s.Doc.Tree.Root());
    QVERIFY(model.dropMimeData(data.get(), Qt::MoveAction, -1, 0, model.IndexOf(s.B)));

    // Row 0 is now B, with A inside it, so obeying this call would delete both.
    QVERIFY(!model.removeRows(0, 1, oldParent));  // row 0 of the root once held A
    const QModelIndex moved = model.IndexOf(s.A);
    // Clearing the cell instead of removing the row is what a view does in overwrite mode; it must
    // not wipe the caption.
    QVERIFY(!model.setItemData(moved, {{Qt::DisplayRole, QVariant()}}));
    QCOMPARE(s.Doc.Tree.Count(), 6);
    QCOMPARE(s.B->LastChild(), s.A);
    QCOMPARE(s.A->Caption(), std::string("A"));
    QCOMPARE(s.Doc.Tree.Root()->ChildCount(), 1);
  }

  void DropIsRefusedForDataFromElsewhere() {
    TSample s;
    Editor::TMenuTreeModel model(s.Doc);
    Model::TMenuDocument otherDoc;
    Editor::TMenuTreeModel otherModel(otherDoc);
    // With a drag of its own under way, the model cannot refuse the foreign data merely because
    // nothing is being dragged.
    auto own = DragDataFor(model, s.A1);  // a drag is in progress in this model
    // Made by the same class for another tree, so the data looks like the model's own and must be
    // told apart by its origin.
    auto foreign = DragDataFor(otherModel, otherDoc.Tree.AddChild(otherDoc.Tree.Root(), "X"));
    QMimeData text;
    // Text equal to a caption in the tree must not be taken for that node.
    text.setText(QStringLiteral("A1"));
    for (const QMimeData* data :
         {static_cast<const QMimeData*>(foreign.get()), static_cast<const QMimeData*>(&text)}) {
      QVERIFY(!model.dropMimeData(data, Qt::MoveAction, -1, 0, model.IndexOf(s.B)));
    }
    // Even the model's own data is refused when the action is a copy.
    QVERIFY(!model.dropMimeData(own.get(), Qt::CopyAction, -1, 0, model.IndexOf(s.B)));
    QCOMPARE(s.A1->Parent(), s.A);
  }

  void DragOfADeletedNodeIsForgotten() {
    TSample s;
    Editor::TMenuTreeModel model(s.Doc);
    MoveWhenAsked(model, s.Doc.Tree);
    // The drag data outlives the node it was made for, so the drop must notice the deletion and
    // not follow a stale pointer.
    auto data = DragDataFor(model, s.A1);
    MenuFileTest::DeleteNode(s.Doc.Tree, s.A);  // takes A1 with it
    QVERIFY(!model.dropMimeData(data.get(), Qt::MoveAction, -1, 0, model.IndexOf(s.B)));
    QCOMPARE(s.B->ChildCount(), 1);
  }
};

QTEST_MAIN(TreeModelTest)
#include "tree_model_test.moc"

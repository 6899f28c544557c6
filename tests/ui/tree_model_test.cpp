// The tree adapter as Qt's views see it: a consistent item model whose change signals name
// exactly the rows that changed, and whose drops follow the move rules.

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "model/menu_document.h"
#include "ui/menu_tree_model.h"

using Model::TMenuTreeNode;

class TreeModelTest : public QObject {
  Q_OBJECT

 private:
  // root(A(A1, A2), B(B1))
  struct TSample {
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

  // Drag data as the view gets it for Node.
  static std::unique_ptr<QMimeData> DragDataFor(Editor::TMenuTreeModel& Model,
                                                TMenuTreeNode* Node) {
    return std::unique_ptr<QMimeData>(Model.mimeData({Model.IndexOf(Node)}));
  }

 private slots:
  void ModelStaysConsistentThroughEveryTreeChange() {
    TSample s;
    Editor::TMenuTreeModel model(s.Doc.Tree);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Model::TMenuTree& t = s.Doc.Tree;

    TMenuTreeNode* a3 = t.AddChild(s.A, "A3");
    t.AddChild(a3, "A3a");
    t.SetCaption(s.B1, "renamed");
    QVERIFY(t.MoveAsLastChild(s.A, s.B));
    QVERIFY(t.MoveAsLastChild(s.B1, t.Root()));
    QVERIFY(t.MoveAsLastChild(s.A1, s.A2));  // A2 gains its first child
    t.Delete(s.A2);
    t.Delete(s.B);

    Model::TMenuTree other;
    other.AddChild(other.AddRootNode(), "X");
    t.ReplaceWith(other);
    QCOMPARE(model.rowCount(model.index(0, 0)), 1);
    t.Clear();
    QCOMPARE(model.rowCount(), 0);
    t.AddRootNode();
    QCOMPARE(model.rowCount(), 1);
  }

  void IndexPointsAtItsNodeAndShowsTheCaptionAsLatin1() {
    TSample s;
    s.Doc.Tree.SetCaption(s.A1, "Men\xFC");  // u-umlaut as one Latin-1 byte
    Editor::TMenuTreeModel model(s.Doc.Tree);
    const QModelIndex a = model.index(0, 0, model.index(0, 0));
    const QModelIndex a1 = model.index(0, 0, a);
    QCOMPARE(model.NodeOf(a1), s.A1);
    QCOMPARE(model.IndexOf(s.A1), a1);
    QCOMPARE(model.parent(a1), a);
    QCOMPARE(a1.data().toString(), QString::fromUtf8("Men\xC3\xBC"));
    QCOMPARE(model.IndexOf(s.B).row(), 1);
  }

  void LabelsAreNotEditableAndOnlyTheRootCannotBeDragged() {
    TSample s;
    Editor::TMenuTreeModel model(s.Doc.Tree);
    const QModelIndex root = model.IndexOf(s.Doc.Tree.Root());
    const QModelIndex a = model.IndexOf(s.A);
    QVERIFY(!(model.flags(root) & Qt::ItemIsEditable));
    QVERIFY(!(model.flags(a) & Qt::ItemIsEditable));
    QVERIFY(!(model.flags(root) & Qt::ItemIsDragEnabled));
    QVERIFY(model.flags(a) & Qt::ItemIsDragEnabled);
    QVERIFY(model.flags(root) & Qt::ItemIsDropEnabled);
  }

  // An edit touches one row: no reset, no layout change, one dataChanged for that node.
  void CaptionChangeSignalsOnlyItsOwnRow() {
    TSample s;
    Editor::TMenuTreeModel model(s.Doc.Tree);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    s.Doc.Tree.SetCaption(s.B1, "new");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), model.IndexOf(s.B1));
    QCOMPARE(changed.at(0).at(1).toModelIndex(), model.IndexOf(s.B1));
    QCOMPARE(reset.count(), 0);
    QCOMPARE(layout.count(), 0);
  }

  void InsertRemoveAndMoveNameTheirRows() {
    TSample s;
    Editor::TMenuTreeModel model(s.Doc.Tree);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    s.Doc.Tree.AddChild(s.B, "B2");
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(0).toModelIndex(), model.IndexOf(s.B));
    QCOMPARE(inserted.at(0).at(1).toInt(), 1);

    const QPersistentModelIndex followA(model.IndexOf(s.A));
    s.Doc.Tree.MoveAsLastChild(s.A, s.B);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toModelIndex(), model.IndexOf(s.Doc.Tree.Root()));
    QCOMPARE(moved.at(0).at(3).toModelIndex(), model.IndexOf(s.B));
    QCOMPARE(moved.at(0).at(4).toInt(), 2);
    QCOMPARE(model.NodeOf(followA), s.A);  // views keep pointing at the moved node

    s.Doc.Tree.Delete(s.A1);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toModelIndex(), model.IndexOf(s.A));
    QCOMPARE(removed.at(0).at(1).toInt(), 0);
    QCOMPARE(reset.count(), 0);
  }

  void ExpandRequestsReachTheViewSide() {
    TSample s;
    Editor::TMenuTreeModel model(s.Doc.Tree);
    QSignalSpy expand(&model, &Editor::TMenuTreeModel::ExpandIndex);
    s.Doc.Tree.MoveAsLastChild(s.B1, s.A2);
    QCOMPARE(expand.count(), 1);
    QCOMPARE(expand.at(0).at(0).toModelIndex(), model.IndexOf(s.A2));
  }

  void DropMovesOnlyOntoANodeOutsideTheDraggedSubtree_data() {
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");  // "" = empty space
    QTest::addColumn<int>("row");         // -1 = on the target, else between its children
    QTest::addColumn<bool>("moves");
    QTest::newRow("onto a sibling") << "A"
                                    << "B" << -1 << true;
    QTest::newRow("onto the root") << "A1"
                                   << "root" << -1 << true;
    QTest::newRow("onto itself") << "A"
                                 << "A" << -1 << false;
    QTest::newRow("onto its child") << "A"
                                    << "A1" << -1 << false;
    QTest::newRow("between nodes") << "A1"
                                   << "B" << 0 << false;
    QTest::newRow("on empty space") << "A1"
                                    << "" << -1 << false;
  }

  void DropMovesOnlyOntoANodeOutsideTheDraggedSubtree() {
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(int, row);
    QFETCH(bool, moves);
    TSample s;
    Editor::TMenuTreeModel model(s.Doc.Tree);
    const QMap<QString, TMenuTreeNode*> nodes = {
        {"root", s.Doc.Tree.Root()}, {"A", s.A}, {"A1", s.A1}, {"B", s.B}};
    TMenuTreeNode* node = nodes.value(dragged);
    TMenuTreeNode* onto = nodes.value(target);
    TMenuTreeNode* oldParent = node->Parent();

    auto data = DragDataFor(model, node);
    const QModelIndex targetIndex = model.IndexOf(onto);
    QCOMPARE(model.canDropMimeData(data.get(), Qt::MoveAction, row, -1, targetIndex), moves);
    QCOMPARE(model.dropMimeData(data.get(), Qt::MoveAction, row, -1, targetIndex), moves);
    QCOMPARE(node->Parent(), moves ? onto : oldParent);
    if (moves) QCOMPARE(onto->LastChild(), node);
    QCOMPARE(s.Doc.Tree.Count(), 6);
  }

  // After a move-drop the view removes "the source" of the move; that must not delete it.
  void ViewCleanUpAfterAMoveLeavesTheMovedNode() {
    TSample s;
    Editor::TMenuTreeModel model(s.Doc.Tree);
    auto data = DragDataFor(model, s.A);
    const QModelIndex oldParent = model.IndexOf(s.Doc.Tree.Root());
    QVERIFY(model.dropMimeData(data.get(), Qt::MoveAction, -1, 0, model.IndexOf(s.B)));

    QVERIFY(!model.removeRows(0, 1, oldParent));  // row 0 of the root once held A
    const QModelIndex moved = model.IndexOf(s.A);
    QVERIFY(!model.setItemData(moved, {{Qt::DisplayRole, QVariant()}}));
    QCOMPARE(s.Doc.Tree.Count(), 6);
    QCOMPARE(s.B->LastChild(), s.A);
    QCOMPARE(s.A->Caption(), std::string("A"));
    QCOMPARE(s.Doc.Tree.Root()->ChildCount(), 1);
  }

  void DropIsRefusedForDataFromElsewhere() {
    TSample s;
    Editor::TMenuTreeModel model(s.Doc.Tree);
    Model::TMenuDocument otherDoc;
    Editor::TMenuTreeModel otherModel(otherDoc.Tree);
    auto own = DragDataFor(model, s.A1);  // a drag is in progress in this model
    auto foreign = DragDataFor(otherModel, otherDoc.Tree.AddChild(otherDoc.Tree.Root(), "X"));
    QMimeData text;
    text.setText(QStringLiteral("A1"));
    for (const QMimeData* data :
         {static_cast<const QMimeData*>(foreign.get()), static_cast<const QMimeData*>(&text)}) {
      QVERIFY(!model.dropMimeData(data, Qt::MoveAction, -1, 0, model.IndexOf(s.B)));
    }
    QVERIFY(!model.dropMimeData(own.get(), Qt::CopyAction, -1, 0, model.IndexOf(s.B)));
    QCOMPARE(s.A1->Parent(), s.A);
  }

  void DragOfADeletedNodeIsForgotten() {
    TSample s;
    Editor::TMenuTreeModel model(s.Doc.Tree);
    auto data = DragDataFor(model, s.A1);
    s.Doc.Tree.Delete(s.A);  // takes A1 with it
    QVERIFY(!model.dropMimeData(data.get(), Qt::MoveAction, -1, 0, model.IndexOf(s.B)));
    QCOMPARE(s.B->ChildCount(), 1);
  }
};

QTEST_MAIN(TreeModelTest)
#include "tree_model_test.moc"

// Drag-and-drop in the tree view: a node dropped ON another node becomes its last child,
// with its subtree; every other way a drag can end changes nothing.

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>

#include "window_test_support.h"

using Model::TMenuTreeNode;
using TestSupport::ChildCaptions;
using TestSupport::TWindow;

namespace {

// root(A(A1, A2), B(B1)), fully expanded, with A selected.
struct TDragWindow : TWindow {
  TMenuTreeNode *A, *A1, *A2, *B, *B1;
  TDragWindow() {
    Model::TMenuTree& t = MenuTree();
    A = t.AddChild(Root(), "A");
    A1 = t.AddChild(A, "A1");
    A2 = t.AddChild(A, "A2");
    B = t.AddChild(Root(), "B");
    B1 = t.AddChild(B, "B1");
    Tree()->expandAll();
    Doc->SetCurrentItem(A);
  }

  TMenuTreeNode* Named(const QString& Name) const {
    const QMap<QString, TMenuTreeNode*> nodes = {{"root", Root()}, {"A", A}, {"A1", A1},
                                                 {"A2", A2},       {"B", B}, {"B1", B1}};
    return nodes.value(Name);
  }
  QPoint CentreOf(const TMenuTreeNode* Node) const {
    return Tree()->visualRect(Model()->IndexOf(Node)).center();
  }
  // A point of the view below the last node.
  QPoint EmptySpace() const {
    const QPoint p(Tree()->viewport()->width() / 2, Tree()->viewport()->height() - 3);
    return Tree()->indexAt(p).isValid() ? QPoint() : p;
  }

  // Starts dragging Node as the view does: select it and take its drag data.
  std::unique_ptr<QMimeData> StartDrag(TMenuTreeNode* Node) const {
    Doc->SetCurrentItem(Node);
    const QModelIndex index = Model()->IndexOf(Node);
    return std::unique_ptr<QMimeData>(Model()->mimeData({index}));
  }
  // The drag enters the view and moves to Point.
  void DragOver(const QMimeData* Data, QPoint Point) const {
    QDragEnterEvent enter(Point, Qt::MoveAction, Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Tree()->viewport(), &enter);
    QDragMoveEvent move(Point, Qt::MoveAction, Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Tree()->viewport(), &move);
  }
  void DropAt(const QMimeData* Data, QPoint Point) const {
    DragOver(Data, Point);
    QDropEvent drop(Point, Qt::MoveAction, Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Tree()->viewport(), &drop);
  }

  // The tree as "caption(children...)" text.
  QString Shape(const TMenuTreeNode* Node = nullptr) const {
    if (!Node) Node = Root();
    QString text = TestSupport::CaptionOf(Node);
    if (!Node->HasChildren()) return text;
    QStringList children;
    for (int i = 0; i < Node->ChildCount(); ++i) children.append(Shape(Node->Child(i)));
    return text + "(" + children.join(",") + ")";
  }
};

const QString kUnchanged = QStringLiteral("Main Menu(A(A1,A2),B(B1))");

}  // namespace

class DragDropTest : public QObject {
  Q_OBJECT

 private slots:
  void DropOnANodeMovesTheDraggedSubtreeUnderIt_data() {
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("shape");
    QTest::newRow("onto a sibling") << "A"
                                    << "B"
                                    << "Main Menu(B(B1,A(A1,A2)))";
    QTest::newRow("onto the root") << "A1"
                                   << "root"
                                   << "Main Menu(A(A2),B(B1),A1)";
    QTest::newRow("onto a leaf") << "B"
                                 << "A2"
                                 << "Main Menu(A(A1,A2(B(B1))))";
    QTest::newRow("onto itself") << "A"
                                 << "A" << kUnchanged;
    QTest::newRow("onto its child") << "A"
                                    << "A1" << kUnchanged;
    QTest::newRow("onto its parent") << "B1"
                                     << "B" << kUnchanged;  // already its last child
  }

  void DropOnANodeMovesTheDraggedSubtreeUnderIt() {
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(QString, shape);
    TDragWindow w;
    TMenuTreeNode* node = w.Named(dragged);
    TMenuTreeNode* onto = w.Named(target);
    auto data = w.StartDrag(node);
    w.DropAt(data.get(), w.CentreOf(onto));

    QCOMPARE(w.Shape(), shape);
    QCOMPARE(w.MenuTree().Count(), 6);
    QCOMPARE(w.Doc->CurrentItem(), node);  // the selection stays with the dragged node
    QVERIFY(w.Tree()->isExpanded(w.Model()->IndexOf(onto)));
    // The view shows the node at its new place.
    const QModelIndex shown = w.Model()->IndexOf(node);
    QCOMPARE(w.Tree()->indexAt(w.Tree()->visualRect(shown).center()), shown);
    QCOMPARE(w.Log->Errors, QStringList());
  }

  // Dropped on the upper or lower edge of a node, the dragged node goes between that node and
  // its neighbour; the move is one step of the history.
  void DropBetweenNodesPutsTheNodeThere_data() {
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("above");
    QTest::addColumn<QString>("shape");
    QTest::newRow("above a node of another parent") << "B1"
                                                    << "A1" << true << "Main Menu(A(B1,A1,A2),B)";
    QTest::newRow("above its previous sibling") << "A2"
                                                << "A1" << true << "Main Menu(A(A2,A1),B(B1))";
    QTest::newRow("below a leaf") << "A1"
                                  << "B1" << false << "Main Menu(A(A2),B(B1,A1))";
  }

  void DropBetweenNodesPutsTheNodeThere() {
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(bool, above);
    QFETCH(QString, shape);
    TDragWindow w;
    TMenuTreeNode* node = w.Named(dragged);
    const QRect rect = w.Tree()->visualRect(w.Model()->IndexOf(w.Named(target)));
    auto data = w.StartDrag(node);
    w.DropAt(data.get(), QPoint(rect.center().x(), above ? rect.top() + 1 : rect.bottom() - 1));
    QCOMPARE(w.Shape(), shape);
    QCOMPARE(w.Doc->CurrentItem(), node);
    QCOMPARE(w.History().count(), 1);
    QCOMPARE(w.History().undoText(), QStringLiteral("Move \"%1\"").arg(dragged));
    w.History().undo();
    QCOMPARE(w.Shape(), kUnchanged);
    QCOMPARE(w.Doc->CurrentItem(), node);
  }

  void MovedNodeShowsItsNewPlace() {
    TDragWindow w;
    auto data = w.StartDrag(w.A);
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Id), QStringLiteral("1"));
    w.DropAt(data.get(), w.CentreOf(w.B));
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Id), QStringLiteral("3"));
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Caption), QStringLiteral("A"));
  }

  // A drop onto a closed item, and an Indent under one, open it: the moved item stays in
  // sight and selected, as in file managers, and the way back (Undo) shows it too.
  void AnItemMovedIntoAClosedOneStaysInSight_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("dropped on a closed item") << "drop";
    QTest::newRow("indented under a closed item") << "indent";
  }
  void AnItemMovedIntoAClosedOneStaysInSight() {
    QFETCH(QString, how);
    TDragWindow w;
    TMenuTreeNode* newParent = nullptr;
    if (how == "drop") {
      w.Tree()->collapse(w.Model()->IndexOf(w.B));
      auto data = w.StartDrag(w.A1);
      w.DropAt(data.get(), w.CentreOf(w.B));
      QCOMPARE(w.Shape(), QStringLiteral("Main Menu(A(A2),B(B1,A1))"));
      newParent = w.B;
    } else {
      w.Tree()->collapse(w.Model()->IndexOf(w.A));  // A2 then goes under A, closed
      w.Doc->SetCurrentItem(w.B);
      w.Run(Editor::ObjectName::IndentAction);
      QCOMPARE(w.Shape(), QStringLiteral("Main Menu(A(A1,A2,B(B1)))"));
      newParent = w.A;
    }
    const auto inSight = [&w](TMenuTreeNode* Node) {
      const QModelIndex index = w.Model()->IndexOf(Node);
      for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) {
        if (!w.Tree()->isExpanded(up)) return false;
      }
      return w.Tree()->currentIndex() == index && w.Tree()->selectionModel()->isSelected(index) &&
             w.Tree()->viewport()->rect().intersects(w.Tree()->visualRect(index));
    };
    TMenuTreeNode* moved = how == "drop" ? w.A1 : w.B;
    QVERIFY(w.Tree()->isExpanded(w.Model()->IndexOf(newParent)));
    QTRY_VERIFY(inSight(moved));
    QCOMPARE(w.Doc->CurrentItem(), moved);
    w.Tree()->collapseAll();
    w.History().undo();
    QTRY_VERIFY(inSight(moved));
  }

  void DropOnEmptySpaceChangesNothing() {
    TDragWindow w;
    auto data = w.StartDrag(w.B1);
    const QPoint empty = w.EmptySpace();
    QVERIFY(!empty.isNull());
    w.DropAt(data.get(), empty);
    QCOMPARE(w.Shape(), kUnchanged);
  }

  // A drag that passes over a node and then leaves, cancelled or dropped elsewhere.
  void DragThatLeavesWithoutADropChangesNothing() {
    TDragWindow w;
    auto data = w.StartDrag(w.A1);
    w.DragOver(data.get(), w.CentreOf(w.B));
    QDragLeaveEvent leave;
    QApplication::sendEvent(w.Tree()->viewport(), &leave);
    QCOMPARE(w.Shape(), kUnchanged);
    // Nor does the next drag of another node pick up the old target.
    auto next = w.StartDrag(w.B1);
    w.DropAt(next.get(), w.CentreOf(w.A2));
    QCOMPARE(w.Shape(), QStringLiteral("Main Menu(A(A1,A2(B1)),B)"));
  }

  // A real drag with the mouse; on this platform the drag ends at once without a drop.
  void MouseDragEndedWithoutADropChangesNothing() {
    TDragWindow w;
    QWidget* viewport = w.Tree()->viewport();
    const QPoint from = w.CentreOf(w.A1);
    const QPoint to = w.CentreOf(w.B);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport, from + QPoint(0, 5));
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    QCOMPARE(w.Shape(), kUnchanged);
    QCOMPARE(w.Doc->CurrentItem(), w.A1);
  }
};

QTEST_MAIN(DragDropTest)
#include "drag_drop_test.moc"

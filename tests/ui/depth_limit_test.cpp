// The deepest a menu may be, as the window keeps to it: a paste or an Indent that would put an
// item deeper is refused with the one message and changes nothing, whatever the depth asked
// for; Indent and Add Child are off where the item itself would pass the bound; a menu as
// deep as it may be opens whole in the tree.

#include <QClipboard>
#include <QDataStream>
#include <QMimeData>

#include "model/tree_depth.h"
#include "ui/clipboard/subtree_clipboard.h"
#include "window_test_support.h"

using Model::TMenuTreeNode;
using TestSupport::TWindow;

namespace {

const QString kTooDeep = QStringLiteral("A menu may be at most 1000 levels deep.");

// A chain of Count items as the clipboard carries it.
std::vector<Model::TNodeRecord> ChainRecords(int Count) {
  std::vector<Model::TNodeRecord> records;
  for (int depth = 0; depth < Count; ++depth) records.push_back({depth, "level", 2, ""});
  return records;
}

// Hangs a chain of Count items below Parent in one piece, without the history; returns its
// last item.
TMenuTreeNode* AddChain(Model::TMenuTree& Tree, TMenuTreeNode* Parent, int Count) {
  TMenuTreeNode* node =
      Tree.Attach(Model::BuildSubtree(ChainRecords(Count)), Parent, Parent->ChildCount());
  while (node->HasChildren()) node = node->FirstChild();
  return node;
}

// A chain of Count items as another window of the editor puts it on the clipboard: the
// subtree's records only, without the text for other programs (Count lines indented by
// their depth would grow with its square).
QMimeData* ChainOnClipboard(int Count) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_0);
  out << quint32(0x51535431) << quint32(Count);
  for (int depth = 0; depth < Count; ++depth) {
    out << qint32(depth) << qint32(2) << QByteArray("pasted") << QByteArray();
  }
  auto* data = new QMimeData;
  data->setData(Editor::kSubtreeMimeType, bytes);
  return data;
}

// How many levels the chain from Node down through first children reaches below Node.
int ChainLength(const TMenuTreeNode* Node) {
  int length = 0;
  for (; Node->HasChildren(); Node = Node->FirstChild()) ++length;
  return length;
}

}  // namespace

class DepthLimitTest : public QObject {
  Q_OBJECT

 private slots:
  // Pasted on the root, the top of the chain lies at level 1 and its last item at Count.
  void PasteIsRefusedPastTheDeepestLevel_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("fits");
    QTest::newRow("1000 levels") << 1000 << true;
    QTest::newRow("1001 levels") << 1001 << false;
    QTest::newRow("50000 levels") << 50000 << false;
  }

  void PasteIsRefusedPastTheDeepestLevel() {
    QFETCH(int, count);
    QFETCH(bool, fits);
    TWindow w;
    w.MenuTree().AddChild(w.Root(), "A");
    QApplication::clipboard()->setMimeData(ChainOnClipboard(count));
    w.Doc->SetCurrentItem(w.Root());
    w.Run(Editor::ObjectName::PasteAction);
    if (fits) {
      QCOMPARE(w.Log->Errors, QStringList());
      QCOMPARE(w.History().count(), 1);
      QCOMPARE(ChainLength(w.Root()->LastChild()), count - 1);
    } else {
      QCOMPARE(w.Log->Errors, QStringList({kTooDeep}));
      QCOMPARE(w.History().count(), 0);
      QCOMPARE(w.Root()->ChildCount(), 1);
    }
  }

  // root(A, B(chain)): indented, B goes to level 2 and its chain's last item to Below + 2.
  void IndentIsRefusedWhereTheSubtreeWouldPassTheDeepestLevel_data() {
    QTest::addColumn<int>("below");
    QTest::addColumn<bool>("fits");
    QTest::newRow("to 1000 levels") << 998 << true;
    QTest::newRow("to 1001 levels") << 999 << false;
    QTest::newRow("to 50000 levels") << 49998 << false;
  }

  void IndentIsRefusedWhereTheSubtreeWouldPassTheDeepestLevel() {
    QFETCH(int, below);
    QFETCH(bool, fits);
    TWindow w;
    Model::TMenuTree& tree = w.MenuTree();
    TMenuTreeNode* a = tree.AddChild(w.Root(), "A");
    TMenuTreeNode* b = tree.AddChild(w.Root(), "B");
    AddChain(tree, b, below);
    w.Doc->SetCurrentItem(b);
    // The item itself has room: the action is on, and the step measures what moves.
    QVERIFY(w.Action(Editor::ObjectName::IndentAction)->isEnabled());
    w.Run(Editor::ObjectName::IndentAction);
    if (fits) {
      QCOMPARE(w.Log->Errors, QStringList());
      QCOMPARE(b->Parent(), a);
      QCOMPARE(Model::LevelOf(*b) + ChainLength(b), Model::kDeepestLevel);
      QCOMPARE(w.History().count(), 1);
    } else {
      QCOMPARE(w.Log->Errors, QStringList({kTooDeep}));
      QCOMPARE(b->Parent(), w.Root());
      QCOMPARE(w.History().count(), 0);
    }
    QCOMPARE(ChainLength(b), below);
  }

  void IndentAndAddChildAreOffAtTheDeepestLevel() {
    TWindow w;
    Model::TMenuTree& tree = w.MenuTree();
    TMenuTreeNode* parent = AddChain(tree, w.Root(), Model::kDeepestLevel - 1);
    tree.AddChild(parent, "first");
    TMenuTreeNode* second = tree.AddChild(parent, "second");
    w.Doc->SetCurrentItem(second);
    QVERIFY(!w.Action(Editor::ObjectName::IndentAction)->isEnabled());
    QVERIFY(!w.Action(Editor::ObjectName::AddChildAction)->isEnabled());
    QVERIFY(w.Action(Editor::ObjectName::AddAction)->isEnabled());
    w.Run(Editor::ObjectName::AddAction);
    QCOMPARE(parent->ChildCount(), 3);
    // A step asked for all the same (a drop) is refused as the others are.
    QString refusal;
    try {
      w.Doc->Edits().Move(parent->LastChild(), second, 0, QStringLiteral("Move"));
    } catch (const Model::ETooDeep& error) {
      refusal = QString::fromUtf8(error.what());
    }
    QCOMPARE(refusal, kTooDeep);
    QCOMPARE(parent->ChildCount(), 3);
    w.Doc->SetCurrentItem(parent);
    QVERIFY(w.Action(Editor::ObjectName::AddChildAction)->isEnabled());
  }

  void AMenuAsDeepAsItMayBeOpensWholeInTheTree() {
    TWindow w;
    TMenuTreeNode* last = AddChain(w.MenuTree(), w.Root(), Model::kDeepestLevel);
    w.Tree()->setFocus();
    w.Tree()->setCurrentIndex(w.Model()->IndexOf(w.Root()));
    QTest::keyClick(w.Tree(), Qt::Key_Asterisk);  // the view's own "expand all below"
    QVERIFY(w.Tree()->isExpanded(w.Model()->IndexOf(last->Parent())));
    w.Doc->SetCurrentItem(last);
    QCOMPARE(w.Tree()->currentIndex(), w.Model()->IndexOf(last));
  }
};

QTEST_MAIN(DepthLimitTest)
#include "depth_limit_test.moc"

// Editing as a user meets it: every command is one step that Undo takes back and Redo makes
// again, with the selection it had; commands are enabled only where they work; the keyboard
// reaches every command; the clipboard carries subtrees between windows.

#include <QClipboard>
#include <QDataStream>
#include <QMimeData>
#include <QStatusBar>
#include <functional>

#include "document/document_problems.h"
#include "model/menu_styles.h"
#include "model/subtree_records.h"
#include "ui/clipboard/subtree_clipboard.h"
#include "window_test_support.h"

using Model::TMenuTreeNode;
using TestSupport::TWindow;

namespace {

// root(A(A1, A2), B(B1), C), built without the history, with Named nodes.
struct TEditWindow : TWindow {
  // The tree is filled through TMenuTree directly, so the history is still empty when a test
  // begins and the tests can compare its count with plain numbers such as 0, 1 or 2.
  TEditWindow() {
    Model::TMenuTree& t = MenuTree();
    TMenuTreeNode* a = t.AddChild(Root(), "A");
    t.AddChild(a, "A1");
    t.AddChild(a, "A2");
    // The inner call adds B, the outer one adds B1 under it. The paste and duplicate tests depend
    // on this define: their copies of B1 have to come out as b2 and b3.
    t.SetDefine(t.AddChild(t.AddChild(Root(), "B"), "B1"), "b1");
    t.AddChild(Root(), "C");
    // The walk begins below the root, whose style is left as it is. Items still at style 0 get
    // MENU_TEXT, which the style and paste tests expect to find and which is part of a menu
    // without problems.
    for (TMenuTreeNode* n = Root()->FirstChild(); n; n = n->NextInPreOrder()) {
      if (n->Style() == 0) t.SetStyle(n, Model::MENU_TEXT);
    }
    Tree()->expandAll();
  }

  // Captions need not be unique: the first match in pre-order wins, so once B has been pasted at
  // the end of a tree, "B1" still finds the original. With no match the result is null, which
  // callers use unchecked, so pass a caption that is there.
  TMenuTreeNode* Named(const QString& Caption) const {
    for (TMenuTreeNode* n = Root(); n; n = n->NextInPreOrder()) {
      if (TestSupport::CaptionOf(n) == Caption) return n;
    }
    return nullptr;
  }

  // The tree as "A(A1,A2),B(B1),C".
  QString Shape(const TMenuTreeNode* Node = nullptr) const {
    if (!Node) Node = Root();
    QStringList children;
    for (int i = 0; i < Node->ChildCount(); ++i) {
      const TMenuTreeNode* child = Node->Child(i);
      // A leaf is its caption alone; an item with children adds theirs in brackets by recursion,
      // so B holding B1 gives "B(B1)". The node Shape starts from is left out, which is why the
      // root's caption is not in the text.
      children.append(TestSupport::CaptionOf(child) +
                      (child->HasChildren() ? "(" + Shape(child) + ")" : QString()));
    }
    return children.join(',');
  }

  // Widgets get the keyboard focus in an active window, so the tests that press keys or compare
  // focusWidget() call this before setFocus(). It returns void because QVERIFY leaves a function
  // with a bare return.
  void MakeActive() const {
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
  }
};

// The shape the constructor builds, and what Undo must lead back to. A change to the constructor's
// items has to be made here too, and in the shapes the data rows spell out.
const QString kStart = QStringLiteral("A(A1,A2),B(B1),C");

}  // namespace

// Each test builds windows of its own, so the state that could pass from one test to the next is
// the application's clipboard.
class EditingTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before each test and each data row. The clipboard outlives the windows, so
  // items copied by one test would otherwise enable Paste in the next and spoil the checks that
  // expect it empty.
  void init() { QApplication::clipboard()->clear(); }

  void EveryCommandIsOneStepThatUndoAndRedoRepeat_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("shape");       // after the command
    QTest::addColumn<QString>("shownAfter");  // the item selected after the command
    QTest::addColumn<QString>("step");        // the Undo action's text
    // Add puts the item last among the siblings of the selected one, not right after it. The
    // number in the caption is the parent's new child count: A had two children, so the item is
    // New Item03, while B's second child below is New Item02.
    QTest::newRow("add") << "A1" << Editor::ObjectName::AddAction << "A(A1,A2,New Item03),B(B1),C"
                         << "New Item03"
                         << "Undo Add \"New Item03\"";
    QTest::newRow("add child") << "B" << Editor::ObjectName::AddChildAction
                               << "A(A1,A2),B(B1,New Item02),C"
                               << "New Item02"
                               << "Undo Add Child \"New Item02\"";
    // The whole subtree goes, and the selection passes to the next sibling: B after A here, C
    // after B in the cut row.
    QTest::newRow("delete a subtree") << "A" << Editor::ObjectName::DeleteAction << "B(B1),C"
                                      << "B"
                                      << "Undo Delete \"A\"";
    QTest::newRow("move up") << "B" << Editor::ObjectName::MoveUpAction << "B(B1),A(A1,A2),C"
                             << "B"
                             << "Undo Move Up \"B\"";
    QTest::newRow("move down") << "A1" << Editor::ObjectName::MoveDownAction << "A(A2,A1),B(B1),C"
                               << "A1"
                               << "Undo Move Down \"A1\"";
    // Indent makes C the last child of the sibling above it, behind B1.
    QTest::newRow("indent") << "C" << Editor::ObjectName::IndentAction << "A(A1,A2),B(B1,C)"
                            << "C"
                            << "Undo Indent \"C\"";
    // Outdent puts the item directly after its former parent, so A1 lands between A and B and not
    // at the end of the root's children.
    QTest::newRow("outdent") << "A1" << Editor::ObjectName::OutdentAction << "A(A2),A1,B(B1),C"
                             << "A1"
                             << "Undo Outdent \"A1\"";
    QTest::newRow("duplicate") << "B" << Editor::ObjectName::DuplicateAction
                               << "A(A1,A2),B(B1),B(B1),C"
                               << "B"
                               << "Undo Duplicate \"B\"";
    QTest::newRow("cut") << "B" << Editor::ObjectName::CutAction << "A(A1,A2),C"
                         << "C"
                         << "Undo Cut \"B\"";
  }

  void EveryCommandIsOneStepThatUndoAndRedoRepeat() {
    QFETCH(QString, selected);
    QFETCH(QString, action);
    QFETCH(QString, shape);
    QFETCH(QString, shownAfter);
    QFETCH(QString, step);
    TEditWindow w;
    // The pointer is kept across the command and its Undo and compared with the current item
    // afterwards. For delete and cut this means Undo must put back the same node object; an equal
    // copy would not do.
    TMenuTreeNode* start = w.Named(selected);
    w.Doc->SetCurrentItem(start);
    // Filling the tree and selecting an item must not count as steps.
    QVERIFY(!w.Action(Editor::ObjectName::UndoAction)->isEnabled());
    w.Run(qPrintable(action));
    QCOMPARE(w.Shape(), shape);
    // Compared by caption, as a row cannot name the node of an item that the command has yet to
    // create.
    QCOMPARE(TestSupport::CaptionOf(w.Doc->CurrentItem()), shownAfter);
    QCOMPARE(w.History().count(), 1);
    QCOMPARE(TestSupport::MenuText(w.Action(Editor::ObjectName::UndoAction)), step);
    QVERIFY(w.Action(Editor::ObjectName::UndoAction)->isEnabled());
    QVERIFY(!w.Action(Editor::ObjectName::RedoAction)->isEnabled());

    w.Run(Editor::ObjectName::UndoAction);
    QCOMPARE(w.Shape(), kStart);
    // The selection and the property editor are back on the item the command started from.
    QCOMPARE(w.Doc->CurrentItem(), start);
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Caption), selected);
    // Ids count in pre-order: A is 1, A1 is 2, A2 is 3 and B is 4. A row that starts from B thus
    // expects 4 again, even though its command may have shifted the items.
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Id),
             QString::number(w.MenuTree().AbsoluteIndex(start)));
    // Cutting the first four characters removes "Undo" and keeps the space, so the step text Undo
    // Move Up "B" becomes Redo Move Up "B".
    QCOMPARE(TestSupport::MenuText(w.Action(Editor::ObjectName::RedoAction)), "Redo" + step.mid(4));

    w.Run(Editor::ObjectName::RedoAction);
    QCOMPARE(w.Shape(), shape);
    QCOMPARE(TestSupport::CaptionOf(w.Doc->CurrentItem()), shownAfter);
    QCOMPARE(w.Log->Errors, QStringList());
  }

  // Commands that would do nothing, or would touch the root, are disabled.
  void CommandsAreEnabledOnlyWhereTheyWork_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("disabled");
    // Add and Add Child are missing from this list because they work on the root as well.
    const QStringList itemCommands = {
        Editor::ObjectName::DeleteAction,      Editor::ObjectName::CutAction,
        Editor::ObjectName::CopyAction,        Editor::ObjectName::DuplicateAction,
        Editor::ObjectName::EditCaptionAction, Editor::ObjectName::MoveUpAction,
        Editor::ObjectName::MoveDownAction,    Editor::ObjectName::IndentAction,
        Editor::ObjectName::OutdentAction};
    QTest::newRow("root") << "Main Menu" << itemCommands;
    // A has no sibling above it to move past or to go under, and as a child of the root it has no
    // higher level to move out to.
    QTest::newRow("first of the root's")
        << "A"
        << QStringList({Editor::ObjectName::MoveUpAction, Editor::ObjectName::IndentAction,
                        Editor::ObjectName::OutdentAction});
    QTest::newRow("middle of the root's")
        << "B" << QStringList({Editor::ObjectName::OutdentAction});
    QTest::newRow("last of the root's")
        << "C"
        << QStringList({Editor::ObjectName::MoveDownAction, Editor::ObjectName::OutdentAction});
    QTest::newRow("first of a submenu")
        << "A1"
        << QStringList({Editor::ObjectName::MoveUpAction, Editor::ObjectName::IndentAction});
    // Outdent is not listed: B1's parent is B, so there is a level to move out to, unlike for the
    // root's own children.
    QTest::newRow("only child") << "B1"
                                << QStringList({Editor::ObjectName::MoveUpAction,
                                                Editor::ObjectName::MoveDownAction,
                                                Editor::ObjectName::IndentAction});
  }

  void CommandsAreEnabledOnlyWhereTheyWork() {
    QFETCH(QString, selected);
    QFETCH(QStringList, disabled);
    TEditWindow w;
    w.Doc->SetCurrentItem(w.Named(selected));
    const QStringList all = {
        Editor::ObjectName::DeleteAction,      Editor::ObjectName::CutAction,
        Editor::ObjectName::CopyAction,        Editor::ObjectName::DuplicateAction,
        Editor::ObjectName::EditCaptionAction, Editor::ObjectName::MoveUpAction,
        Editor::ObjectName::MoveDownAction,    Editor::ObjectName::IndentAction,
        Editor::ObjectName::OutdentAction,     Editor::ObjectName::AddAction,
        Editor::ObjectName::AddChildAction};
    for (const QString& name : all) {
      // Both directions are checked: a listed command that is enabled fails, and so does an
      // unlisted one that is disabled.
      QCOMPARE(w.Action(qPrintable(name))->isEnabled(), !disabled.contains(name));
    }
    // A disabled command triggered anyway (a stale shortcut) changes nothing.
    for (const QString& name : disabled) w.Action(qPrintable(name))->trigger();
    QCOMPARE(w.Shape(), kStart);
    QCOMPARE(w.History().count(), 0);
  }

  // Keystrokes into one cell of one item are one step; another cell or item starts another.
  void KeystrokesInOneCellMergeIntoOneStep() {
    TEditWindow w;
    TMenuTreeNode* a1 = w.Named("A1");
    w.Doc->SetCurrentItem(a1);
    QLineEdit* caption = w.EditLine(Editor::TPropertyId::Caption);
    // Puts the cursor behind the text with nothing selected, so the keys add to A1 and do not
    // replace it.
    caption->end(false);
    QTest::keyClicks(caption, "xyz");
    QCOMPARE(a1->Caption(), std::string("A1xyz"));
    QCOMPARE(w.History().count(), 1);
    // The step is named after the caption the item had when the typing began, not after A1xyz.
    QCOMPARE(w.History().undoText(), QStringLiteral("Edit Caption of \"A1\""));
    QTest::keyClicks(w.EditLine(Editor::TPropertyId::Define), "d");
    QCOMPARE(w.History().count(), 2);

    // Typing back to where a step began leaves no step behind.
    QLineEdit* define = w.EditLine(Editor::TPropertyId::Define);
    // This takes the d away again, and its step with it: the count falls from 2 to 1, which leaves
    // the caption step as the next one to undo.
    QTest::keyClick(define, Qt::Key_Backspace);
    QCOMPARE(w.History().count(), 1);

    // Moves the selection away first, so that finding A1 current after the Undo shows that Undo
    // itself selected it.
    w.Doc->SetCurrentItem(w.Named("C"));
    w.Run(Editor::ObjectName::UndoAction);
    QCOMPARE(a1->Caption(), std::string("A1"));
    QCOMPARE(w.Doc->CurrentItem(), a1);
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Caption), QStringLiteral("A1"));
    w.Run(Editor::ObjectName::RedoAction);
    QCOMPARE(a1->Caption(), std::string("A1xyz"));

    // After leaving the item and coming back, typing is a new step.
    w.Doc->SetCurrentItem(w.Named("C"));
    w.Doc->SetCurrentItem(a1);
    // Same item and same cell as the step already in the history; without the visit to C these
    // keys could join it and the count would stay at 1.
    QTest::keyClicks(w.EditLine(Editor::TPropertyId::Caption), "!");
    QCOMPARE(w.History().count(), 2);
  }

  void StyleAndCaptionWidthEditsAreStepsToo() {
    TEditWindow w;
    TMenuTreeNode* c = w.Named("C");
    w.Doc->SetCurrentItem(c);
    // The name is typed in lower case on purpose: the cell takes it in any case and shows it in
    // capitals.
    w.Retype(Editor::TPropertyId::Style, "menu_check");
    QCOMPARE(c->Style(), Model::MENU_CHECK);
    // The caption width is an option of the document and is edited in the root's cells, so the two
    // steps belong to different items.
    w.Doc->SetCurrentItem(w.Root());
    w.Retype(Editor::TPropertyId::CaptionWidth, "9");
    QCOMPARE(w.Doc->Document().Options.CaptionWidth, 9);
    QCOMPARE(w.History().count(), 2);
    w.Run(Editor::ObjectName::UndoAction);
    // 16 is what a new document starts with here, as nothing in the fixture sets the width.
    QCOMPARE(w.Doc->Document().Options.CaptionWidth, 16);
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::CaptionWidth), QStringLiteral("16"));
    w.Run(Editor::ObjectName::UndoAction);
    QCOMPARE(c->Style(), Model::MENU_TEXT);
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Style), QStringLiteral("MENU_TEXT"));
  }

  void HistoryKeepsAThousandSteps() {
    TEditWindow w;
    QVERIFY(w.History().undoLimit() >= 1000);
    w.Doc->SetCurrentItem(w.Root());
    // The first Add runs on the root and gives it a child. Each new item is then the selected one,
    // so the next Add makes a sibling of it and all of them end up under the root: 3 + 1000 =
    // 1003.
    for (int i = 0; i < 1000; ++i) w.Run(Editor::ObjectName::AddAction);
    QCOMPARE(w.Root()->ChildCount(), 1003);
    for (int i = 0; i < 1000; ++i) w.Run(Editor::ObjectName::UndoAction);
    QCOMPARE(w.Shape(), kStart);
    // After exactly 1000 undos nothing may be left. Together with the shape above, this shows that
    // no old step was dropped and that no Add made two.
    QVERIFY(!w.Action(Editor::ObjectName::UndoAction)->isEnabled());
  }

  void KeyboardReachesTheCommands() {
    TEditWindow w;
    w.MakeActive();
    TMenuTreeNode* b = w.Named("B");
    w.Doc->SetCurrentItem(b);
    w.Tree()->setFocus();
    // The key goes to whatever widget has the focus at that moment, so the test also notices when
    // a command leaves the focus somewhere its next key does not work.
    const auto press = [&](int Key, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(Key), Mods);
    };
    press(Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(w.Shape(), QStringLiteral("B(B1),A(A1,A2),C"));
    press(Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(w.Shape(), kStart);
    press(Qt::Key_Right, Qt::ControlModifier);  // indent under A
    QCOMPARE(w.Shape(), QStringLiteral("A(A1,A2,B(B1)),C"));
    press(Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(w.Shape(), kStart);
    // B is one of the root's three children, so the new sibling is New Item04. It is selected at
    // once, which is why Delete on the next key removes it and not B.
    press(Qt::Key_Insert);
    QCOMPARE(w.Shape(), QStringLiteral("A(A1,A2),B(B1),C,New Item04"));
    press(Qt::Key_Delete);
    QCOMPARE(w.Shape(), kStart);
    w.Doc->SetCurrentItem(b);
    press(Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(w.Shape(), QStringLiteral("A(A1,A2),B(B1,New Item02),C"));
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.Shape(), kStart);
    press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w.Shape(), QStringLiteral("A(A1,A2),B(B1,New Item02),C"));
    press(Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Shift+Z is a second key for Redo, beside the Ctrl+Y used above.
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.Shape(), QStringLiteral("A(A1,A2),B(B1,New Item02),C"));
    press(Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(w.Shape(), QStringLiteral("A(A1,A2),B(B1,New Item02,New Item02),C"));

    // F2 opens the caption for typing; keys typed there edit text, not the tree.
    press(Qt::Key_F2);
    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(line);
    // The whole caption has to be selected, as the typing that follows is meant to replace it.
    QCOMPARE(line->selectedText(), QStringLiteral("New Item02"));
    QTest::keyClicks(line, "Renamed");
    // In the tree these two keys mean Outdent and Delete. In the line, Ctrl+Left jumps to the
    // start of "Renamed" and Delete takes the R, which leaves "enamed".
    press(Qt::Key_Left, Qt::ControlModifier);
    press(Qt::Key_Delete);
    // The later of the two equal items has the new caption, so Duplicate had left the copy
    // selected and F2 opened the copy's caption.
    QCOMPARE(w.Shape(), QStringLiteral("A(A1,A2),B(B1,New Item02,enamed),C"));
  }

  // F6 goes between the tree and the grid; Escape in the grid goes back to the tree.
  void KeyboardMovesBetweenTreeAndGrid() {
    TEditWindow w;
    w.MakeActive();
    w.Doc->SetCurrentItem(w.Named("A"));
    w.Tree()->setFocus();
    QTest::keyClick(w.Tree(), Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), w.Grid());
    QTest::keyClick(w.Grid(), Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), w.Tree());
    QTest::keyClick(w.Tree(), Qt::Key_F6);
    QTest::keyClick(w.Grid(), Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), w.Tree());
    QCOMPARE(w.Shape(), kStart);
  }

  void CopyInOneWindowPastesInAnother() {
    TEditWindow source;
    source.Doc->SetCurrentItem(source.Named("A"));
    source.Run(Editor::ObjectName::CopyAction);
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    QVERIFY(clip->hasFormat(Editor::kSubtreeMimeType));
    // Beside the program's own format, the clipboard carries plain text for other programs: one
    // caption a line, indented by two spaces for each level.
    QCOMPARE(clip->text(), QStringLiteral("A\n  A1\n  A2\n"));

    TEditWindow target;
    target.Doc->SetCurrentItem(target.Named("B1"));
    QVERIFY(target.Action(Editor::ObjectName::PasteAction)->isEnabled());
    target.Run(Editor::ObjectName::PasteAction);
    // Pasting on an item other than the root puts the copy after it as a sibling, so A follows B1
    // inside B and does not become B1's child.
    QCOMPARE(target.Shape(), QStringLiteral("A(A1,A2),B(B1,A(A1,A2)),C"));
    QCOMPARE(target.History().undoText(), QStringLiteral("Paste \"A\""));
    // On the root, the paste becomes its last child; defines and styles come along.
    source.Doc->SetCurrentItem(source.Named("B"));
    source.Run(Editor::ObjectName::CopyAction);
    target.Doc->SetCurrentItem(target.Root());
    target.Run(Editor::ObjectName::PasteAction);
    QCOMPARE(target.Shape(), QStringLiteral("A(A1,A2),B(B1,A(A1,A2)),C,B(B1)"));
    // The last child of the root is the pasted B, and its first child is the copy of B1.
    const TMenuTreeNode* pasted = target.Root()->LastChild()->FirstChild();
    QCOMPARE(pasted->Style(), Model::MENU_TEXT);
    // The target's own B1 writes b1 already: the copy's define takes the next number, and
    // the menu stays exportable.
    QCOMPARE(pasted->Define(), std::string("b2"));
    QCOMPARE(target.Named("B1")->Define(), std::string("b1"));
    // A width the 16x2 module shows: a menu without faults lists no problem at all.
    target.Doc->Document().Options.CaptionWidth = 14;
    QVERIFY(Document::ListProblems(target.Doc->Document()).empty());
  }

  // Values and kept marks travel on the clipboard with their items, as Duplicate keeps them.
  void CopyCarriesValuesAndKeptMarks() {
    TEditWindow source;
    Model::TMenuTree& t = source.MenuTree();
    t.SetValue(source.Named("A1"), Model::NumberValue(-200, 500, 5, 200, 1, "C"));
    t.SetKept(source.Named("A1"), true);
    t.SetValue(source.Named("A2"), Model::ChoiceValue({"English", "Deutsch"}, 1));
    t.SetStyle(source.Named("C"), Model::MENU_CHECK);
    t.SetKept(source.Named("C"), true);
    TEditWindow target;
    // B is left out: its define b1 is taken in the target, so the pasted copy would be renumbered
    // and its records could not equal the source's.
    for (const char* copied : {"A", "C"}) {
      source.Doc->SetCurrentItem(source.Named(copied));
      source.Run(Editor::ObjectName::CopyAction);
      target.Doc->SetCurrentItem(target.Root());
      target.Run(Editor::ObjectName::PasteAction);
      QVERIFY(Model::RecordSubtree(*target.Root()->LastChild()) ==
              Model::RecordSubtree(*source.Named(copied)));
    }
    QVERIFY(target.Root()->LastChild()->Kept());
    // The target's root now holds A, B, C and the two copies, so child 3 is the pasted A and its
    // first child is the pasted A1.
    QCOMPARE(target.Root()->Child(3)->Child(0)->Value().Unit, std::string("C"));
    target.History().undo();
    target.History().undo();
    QCOMPARE(target.Shape(), kStart);
  }

  void DuplicateGivesTheCopiesDefinesOfTheirOwn() {
    TEditWindow w;
    w.MenuTree().SetDefine(w.Named("B"), "menu");
    w.Doc->SetCurrentItem(w.Named("B"));
    w.Run(Editor::ObjectName::DuplicateAction);
    w.Run(Editor::ObjectName::DuplicateAction);
    QCOMPARE(w.Shape(), QStringLiteral("A(A1,A2),B(B1),B(B1),B(B1),C"));
    QStringList defines;
    for (int i = 1; i <= 3; ++i) {
      const TMenuTreeNode* copy = w.Root()->Child(i);
      // Joining an item's define to its child's checks that both numbers rise together in one
      // copy.
      defines << QString::fromStdString(copy->Define() + "/" + copy->FirstChild()->Define());
    }
    // Sorting leaves open which place among the siblings holds which copy.
    defines.sort();
    // A define without a number gets one, menu and then menu1 and menu2; one that ends in a number
    // counts on from it, b1 and then b2 and b3.
    QCOMPARE(defines, QStringList({"menu/b1", "menu1/b2", "menu2/b3"}));
    // A row needs two columns more than the caption width for its marks: 14 fills the 16 columns
    // of the display, while the default of 16 would need 18 and be listed as a problem.
    w.Doc->Document().Options.CaptionWidth = 14;  // no warning of the width (see above)
    QVERIFY(Document::ListProblems(w.Doc->Document()).empty());
    // Undo takes the copy back with the names it was given.
    w.History().undo();
    QCOMPARE(w.Shape(), QStringLiteral("A(A1,A2),B(B1),B(B1),C"));
  }

  // Clipboard data from anywhere: damaged data, or data beyond what a paste takes, pastes
  // nothing, and the status bar says why. Counts and lengths beyond the bounds are refused
  // from the bytes that announce them.
  void RefusedClipboardDataPastesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QString damaged = QStringLiteral("The menu items on the clipboard are damaged.");
    QTest::newRow("empty") << QByteArray() << damaged;
    // The length is passed because the bytes contain zeros: without it the array would end at the
    // first one and this row would repeat the empty one.
    QTest::newRow("wrong magic") << QByteArray("\x00\x00\x00\x01\x00\x00\x00\x01", 8) << damaged;
    const auto bytes = [](const std::function<void(QDataStream&)>& Write) {
      QByteArray written;
      QDataStream out(&written, QIODevice::WriteOnly);
      // A fixed stream version keeps the rows' bytes the same whichever Qt builds the test.
      out.setVersion(QDataStream::Qt_6_0);
      out << quint32(0x51535431);
      Write(out);
      return written;
    };
    // A valid header, then an item two levels below the top.
    const QByteArray deep = bytes([](QDataStream& Out) {
      // The first item is at level 0 and the second at level 2, so there is no item at level 1 to
      // be its parent.
      Out << quint32(2) << qint32(0) << qint32(2) << QByteArray("T") << QByteArray() << qint32(2)
          << qint32(2) << QByteArray("X") << QByteArray();
    });
    QTest::newRow("skips a level") << deep << damaged;
    // An empty byte array is streamed as a length of four bytes, so dropping three leaves a single
    // byte of the last field.
    QTest::newRow("cut short") << deep.left(deep.size() - 3) << damaged;
    QTest::newRow("ten million items") << bytes([](QDataStream& Out) {
      Out << quint32(10000000) << qint32(0) << qint32(2);
    }) << QStringLiteral("The clipboard holds 10000000 menu items; a paste takes at most 1000000.");
    QTest::newRow("a caption of 100 MiB")
        << bytes([](QDataStream& Out) {
             // The caption's length is written as a bare number with no such text behind it: 100
             // << 20 is 104857600, the figure the message quotes. The refusal must come from that
             // number, before room is made for the caption.
             Out << quint32(1) << qint32(0) << qint32(2) << quint32(100 << 20) << quint32(0);
           })
        << QStringLiteral(
               "An item on the clipboard has a caption of 104857600 bytes; a paste "
               "takes at most 65536.");
  }

  void RefusedClipboardDataPastesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    TEditWindow w;
    auto* data = new QMimeData;
    data->setData(Editor::kSubtreeMimeType, bytes);
    // The clipboard takes ownership of the data, so the test must not delete it.
    QApplication::clipboard()->setMimeData(data);
    w.Doc->SetCurrentItem(w.Named("C"));
    w.Run(Editor::ObjectName::PasteAction);
    QCOMPARE(w.Shape(), kStart);
    QCOMPARE(w.History().count(), 0);
    QCOMPARE(w.Form->statusBar()->currentMessage(), message);
  }

  // Cut refuses a subtree that no paste would take, and keeps it.
  void CutRefusesWhatNoPasteWouldTake() {
    TEditWindow w;
    // One byte more than the 65536 allowed, and in a child of the item that is cut, so checking
    // the cut item alone would not find it.
    w.MenuTree().SetCaption(w.Named("A2"), std::string(65537, 'x'));
    w.Doc->SetCurrentItem(w.Named("A"));
    w.Run(Editor::ObjectName::CutAction);
    QCOMPARE(w.Log->Errors, QStringList{"An item of the subtree has a caption of 65537 bytes; the "
                                        "clipboard carries at most 65536."});
    QCOMPARE(w.Root()->ChildCount(), 3);
    QCOMPARE(w.History().count(), 0);
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    // The clipboard was emptied before the test, so the missing format shows that Cut gave up
    // before writing there. mimeData() may return null, hence the first half of the condition.
    QVERIFY(!clip || !clip->hasFormat(Editor::kSubtreeMimeType));
  }

  // Paste is offered only while the clipboard holds menu items; its tooltip says what it
  // holds otherwise.
  void PastesTooltipSaysWhatTheClipboardHolds() {
    TEditWindow w;
    w.Doc->SetCurrentItem(w.Named("C"));
    QAction* paste = w.Action(Editor::ObjectName::PasteAction);
    QVERIFY(!paste->isEnabled());
    QVERIFY2(paste->toolTip().endsWith("\nThe clipboard is empty."), qPrintable(paste->toolTip()));
    // The text arrives without any command of the window, so Paste's state and tooltip have to
    // follow the clipboard's own change.
    QApplication::clipboard()->setText(QStringLiteral("some text"));
    QVERIFY(!paste->isEnabled());
    QVERIFY2(paste->toolTip().endsWith("\nThe clipboard holds text, not menu items."),
             qPrintable(paste->toolTip()));
    w.Run(Editor::ObjectName::PasteAction);
    QCOMPARE(w.History().count(), 0);
    w.Run(Editor::ObjectName::CopyAction);
    QVERIFY(paste->isEnabled());
    // Comparing the whole tooltip shows that the extra line about the clipboard is gone once there
    // are items to paste.
    QCOMPARE(paste->toolTip(), QStringLiteral("Paste (Ctrl+V)"));
  }
};

QTEST_MAIN(EditingTest)
#include "editing_test.moc"

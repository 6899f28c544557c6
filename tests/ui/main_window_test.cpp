// The main window as a user meets it: its start state, the Add, Add Child, Delete and Exit
// commands, and the property editor following every selection change.

#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>

#include "model/menu_styles.h"
#include "window_test_support.h"

using Model::TMenuTreeNode;
using TestSupport::ChildCaptions;
using TestSupport::TWindow;

// Drives a real editor window through its named actions and through simulated keys and mouse
// events, then checks that the document, the tree view and the property editor agree. Each test
// builds its own TWindow, so no menu, selection or log carries over from one test to the next. Run
// triggers a command on the document's current item, so a test first sets that item or relies on
// Add having selected the new one. What the window would tell or ask the user is read from the
// Log, and most tests end by comparing the property editor with the item now selected.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void StartsWithTheRootSelectedAndItsCaptionWidthShown() {
    TWindow w;
    // The title holds the modified mark's placeholder; a new menu has nothing to lose.
    QCOMPARE(w.Form->windowTitle(), QStringLiteral("Quintrel General[*]"));
    QVERIFY(!w.Form->isWindowModified());
    // Wide enough for the tree, the property editor and the Device Preview side by side.
    QCOMPARE(w.Form->size(), QSize(1040, 480));
    // The count includes the root itself, so a menu without items counts 1.
    QCOMPARE(w.MenuTree().Count(), 1);
    QCOMPARE(TestSupport::CaptionOf(w.Root()), QStringLiteral("Main Menu"));
    QCOMPARE(w.Doc->CurrentItem(), w.Root());
    // In Qt an index can be current without being selected, so the highlight is checked apart from
    // the current item.
    QVERIFY(w.Tree()->selectionModel()->isSelected(w.Tree()->currentIndex()));
    // Called without a parent, rowCount counts top-level rows: the root is shown as a row of its
    // own, with the items below it.
    QCOMPARE(w.Tree()->model()->rowCount(), 1);

    Editor::TPropertyPanel* grid = w.Grid();
    // The options: the width, the dialect, the display the menu is made for, and the
    // firmware project's target and keys.
    const QStringList keys = {QStringLiteral("MaxCaptionLength"), QStringLiteral("Dialect"),
                              QStringLiteral("Character set"),    QStringLiteral("Display"),
                              QStringLiteral("Target"),           QStringLiteral("Keys")};
    // The count is compared first, so the loop cannot pass over a surplus row. A new option needs
    // its label added to keys at the same position.
    QCOMPARE(grid->model()->rowCount(), keys.size());
    for (int row = 0; row < keys.size(); ++row) {
      QCOMPARE(grid->model()->index(row, 0).data().toString(), keys[row]);
    }
    QCOMPARE(grid->Value(Editor::TPropertyId::CaptionWidth), QStringLiteral("16"));
    QCOMPARE(grid->Value(Editor::TPropertyId::Charset), QStringLiteral("Latin-1"));
    QCOMPARE(grid->Value(Editor::TPropertyId::Display), QString());
    QCOMPARE(w.Log->Errors, QStringList());
  }

  void ToolbarShowsTheCommandsWithIconsInOrder() {
    TWindow w;
    auto* toolbar = w.Form->findChild<QToolBar*>(QLatin1String(Editor::ObjectName::ToolBar));
    QVERIFY(toolbar);
    QCOMPARE(toolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QStringList shown;
    for (QAction* action : toolbar->actions()) {
      // Flattening the bar into one list lets a single comparison check order, grouping and
      // captions. The icon text is used because it is what stands under the icon; unless set, Qt
      // derives it from the action's text.
      shown.append(action->isSeparator() ? QStringLiteral("|")
                                         : action->objectName() + "=" + action->iconText());
      if (!action->isSeparator()) {
        QVERIFY2(!action->icon().isNull(), qPrintable(action->objectName()));
        auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
        // A tool bar hides the buttons that do not fit, so this also fails when the window starts
        // too narrow for all the commands.
        QVERIFY2(button && button->isVisible(), qPrintable(action->objectName()));
      }
    }
    QCOMPARE(shown,
             QStringList({"actImport=Import", "actExport=Export", "|", "actUndo=Undo",
                          "actRedo=Redo", "|", "actAdd=Add", "actAddChild=Add Child",
                          "actDelete=Delete", "|", "actMoveUp=Move Up", "actMoveDown=Move Down",
                          "actIndent=Indent", "actOutdent=Outdent"}));
  }

  // The menu bar holds every command, each with its shortcut named in its tooltip.
  void MenuBarHoldsEveryCommandWithItsShortcut() {
    TWindow w;
    QStringList menus;
    for (QAction* menu : w.Form->menuBar()->actions()) menus.append(menu->text());
    // The ampersands are part of the text: they mark the letter that opens each menu with Alt.
    QCOMPARE(menus, QStringList({"&File", "&Edit", "&View", "&Help"}));
    const QList<QPair<const char*, QString>> shortcuts = {
        {Editor::ObjectName::NewAction, "Ctrl+N"},
        {Editor::ObjectName::ImportAction, "Ctrl+O"},
        {Editor::ObjectName::ExportAction, "Ctrl+S"},
        {Editor::ObjectName::ExportAsAction, "Ctrl+Shift+S"},
        {Editor::ObjectName::ExitAction, "Ctrl+Q"},
        {Editor::ObjectName::UndoAction, "Ctrl+Z"},
        {Editor::ObjectName::RedoAction, "Ctrl+Y"},
        {Editor::ObjectName::CutAction, "Ctrl+X"},
        {Editor::ObjectName::CopyAction, "Ctrl+C"},
        {Editor::ObjectName::PasteAction, "Ctrl+V"},
        {Editor::ObjectName::DuplicateAction, "Ctrl+D"},
        {Editor::ObjectName::AddAction, "Ins"},
        {Editor::ObjectName::AddChildAction, "Ctrl+Ins"},
        {Editor::ObjectName::DeleteAction, "Del"},
        {Editor::ObjectName::EditCaptionAction, "F2"},
        {Editor::ObjectName::MoveUpAction, "Ctrl+Up"},
        {Editor::ObjectName::MoveDownAction, "Ctrl+Down"},
        {Editor::ObjectName::IndentAction, "Ctrl+Right"},
        {Editor::ObjectName::OutdentAction, "Ctrl+Left"},
        {Editor::ObjectName::FindAction, "Ctrl+F"},
        {Editor::ObjectName::FindNextAction, "F3"},
        {Editor::ObjectName::FindPreviousAction, "Shift+F3"}};
    QSet<QAction*> inMenus;
    // findChildren searches recursively, so a command in a submenu counts as well.
    for (QMenu* menu : w.Form->menuBar()->findChildren<QMenu*>()) {
      for (QAction* action : menu->actions()) inMenus.insert(action);
    }
    for (const auto& [name, keys] : shortcuts) {
      QAction* action = w.Action(name);
      QVERIFY2(action, name);
      QVERIFY2(inMenus.contains(action), name);
      // toString gives the portable form by default, so the expected names hold on every platform
      // and in every language.
      QCOMPARE(action->shortcut().toString(), keys);
      // The first line: a second one may say why the command is off.
      QVERIFY2(action->toolTip().section('\n', 0, 0).endsWith("(" + keys + ")"),
               qPrintable(action->toolTip()));
    }
    // The second shortcut of Redo. value(1) gives an empty sequence when there is none, so the
    // comparison fails instead of reading past the list's end.
    QCOMPARE(w.Action(Editor::ObjectName::RedoAction)->shortcuts().value(1).toString(),
             QStringLiteral("Ctrl+Shift+Z"));
  }

  void TreeAndPropertyEditorHaveTheirDesignedLayout() {
    TWindow w;
    QTreeView* tree = w.Tree();
    QCOMPARE(tree->indentation(), 15);
    QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
    const QPalette palette = tree->palette();
    // Item views paint with the Inactive colours while they lack the focus. Equal colours keep the
    // selected row just as visible while the user types in the property editor.
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::Highlight),
             palette.color(QPalette::Active, QPalette::Highlight));

    Editor::TPropertyPanel* grid = w.Grid();
    QCOMPARE(grid->width(), grid->PreferredWidth());
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Property"));
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value"));
    // The longest key is shown whole, not cut to "MaxCaptio...".
    const QRect keyCell = grid->visualRect(grid->model()->index(0, 0));
    // Row 0 holds this key because a new window has the root selected, and the width is the first
    // of the root's rows.
    QVERIFY(grid->fontMetrics().horizontalAdvance(QStringLiteral("MaxCaptionLength")) + 6 <=
            keyCell.width());
    QCOMPARE(grid->columnWidth(1), 127);
    QVERIFY(grid->x() > tree->x());
  }

  void DraggingTheSplitterResizesThePropertyEditor() {
    TWindow w;
    auto* splitter = w.Form->findChild<QSplitter*>(QLatin1String(Editor::ObjectName::Splitter));
    // Handle 0 of a QSplitter is always hidden; handle 1 lies between the first two widgets.
    QSplitterHandle* handle = splitter->handle(1);
    const int before = w.Grid()->width();
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    // The property editor lies to the right of the handle, so 40 pixels to the left make it 40
    // wider.
    QTest::mouseMove(handle, grip - QPoint(40, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(40, 0));
    QCOMPARE(w.Grid()->width(), before + 40);

    // Growing the window grows the tree, not the editor.
    w.Form->resize(860, 480);
    QTRY_COMPARE(w.Grid()->width(), before + 40);
  }

  // The numbering of Add and Add Child, step by step as a user would go.
  void AddAndAddChildNameItemsByTheirPlace() {
    TWindow w;
    TMenuTreeNode* root = w.Root();
    // The first Add runs on the root, which has no siblings, and so makes a child of it. That item
    // becomes current, and the next two are added beside it.
    for (int i = 0; i < 3; ++i) w.Run(Editor::ObjectName::AddAction);
    QCOMPARE(ChildCaptions(root), QStringList({"New Item01", "New Item02", "New Item03"}));
    QCOMPARE(w.Doc->CurrentItem(), root->Child(2));
    QVERIFY(w.Tree()->isExpanded(w.Model()->IndexOf(root)));

    // Add on "New Item01" appends after the last sibling.
    w.Doc->SetCurrentItem(root->Child(0));
    w.Run(Editor::ObjectName::AddAction);
    QCOMPARE(ChildCaptions(root),
             QStringList({"New Item01", "New Item02", "New Item03", "New Item04"}));
    QCOMPARE(w.Doc->CurrentItem(), root->Child(3));

    // The number is the place among siblings, so it can repeat after a Delete.
    w.Doc->SetCurrentItem(root->Child(1));
    w.Run(Editor::ObjectName::DeleteAction);
    // Three items are left after the Delete, so the new one is fourth and is named "New Item04",
    // although an item of that name is already there.
    w.Run(Editor::ObjectName::AddAction);
    QCOMPARE(ChildCaptions(root),
             QStringList({"New Item01", "New Item03", "New Item04", "New Item04"}));

    // Add Child under "New Item01", then Add beside that child.
    TMenuTreeNode* first = root->Child(0);
    w.Doc->SetCurrentItem(first);
    w.Run(Editor::ObjectName::AddChildAction);
    // Numbering starts again under each parent, so the child gets the same caption as its parent.
    QCOMPARE(ChildCaptions(first), QStringList({"New Item01"}));
    QCOMPARE(w.Doc->CurrentItem(), first->Child(0));
    QVERIFY(w.Tree()->isExpanded(w.Model()->IndexOf(first)));
    w.Run(Editor::ObjectName::AddAction);
    QCOMPARE(ChildCaptions(first), QStringList({"New Item01", "New Item02"}));

    // Every new item is a plain text item, and its properties are shown.
    TMenuTreeNode* added = w.Doc->CurrentItem();
    QCOMPARE(added->Style(), Model::MENU_TEXT);
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Caption), QStringLiteral("New Item02"));
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Style), QStringLiteral("MENU_TEXT"));
    // IDs count the tree depth first from the root's 0: the parent is 1, its first child 2 and
    // this item 3.
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Id),
             QString::number(w.MenuTree().AbsoluteIndex(added)));
    QCOMPARE(w.Log->Errors, QStringList());
  }

  void AddPastNinetyNineKeepsCounting() {
    TWindow w;
    for (int i = 0; i < 100; ++i) w.Run(Editor::ObjectName::AddAction);
    // Index 98 is the 99th item. Two digits are the least a number gets, not the most, and the
    // list ending here shows that exactly 100 were added.
    QCOMPARE(ChildCaptions(w.Root()).mid(98), QStringList({"New Item99", "New Item100"}));
  }

  void DeleteNeverRemovesTheRoot() {
    TWindow w;
    w.Run(Editor::ObjectName::AddChildAction);
    // Add Child has made the new item current, so the root must be selected again for Delete to be
    // tried on it.
    w.Doc->SetCurrentItem(w.Root());
    w.Run(Editor::ObjectName::DeleteAction);
    QCOMPARE(w.MenuTree().Count(), 2);
    QCOMPARE(w.Doc->CurrentItem(), w.Root());
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::CaptionWidth), QStringLiteral("16"));
  }

  // Delete takes the subtree and selects a neighbour, whose properties are then shown.
  void DeleteSelectsANeighbour_data() {
    QTest::addColumn<int>("deleted");  // child of the root; the middle one has a child
    QTest::addColumn<QString>("selectedAfter");
    QTest::newRow("middle: the next one") << 1 << "New Item03";
    // Nothing follows index 2, so the selection falls back to index 1.
    QTest::newRow("last: the one before") << 2 << "New Item02";
  }

  void DeleteSelectsANeighbour() {
    QFETCH(int, deleted);
    QFETCH(QString, selectedAfter);
    TWindow w;
    for (int i = 0; i < 3; ++i) w.Run(Editor::ObjectName::AddAction);
    w.Doc->SetCurrentItem(w.Root()->Child(1));
    w.Run(Editor::ObjectName::AddChildAction);
    const int countBefore = w.MenuTree().Count();
    // Taken before the Delete, while the node still exists. Counting direct children is enough, as
    // no grandchildren are made: the middle row removes 2 of the 5 nodes, the last row 1.
    const int subtree = w.Root()->Child(deleted)->ChildCount() + 1;

    w.Doc->SetCurrentItem(w.Root()->Child(deleted));
    w.Run(Editor::ObjectName::DeleteAction);
    QCOMPARE(w.MenuTree().Count(), countBefore - subtree);
    QCOMPARE(TestSupport::CaptionOf(w.Doc->CurrentItem()), selectedAfter);
    QVERIFY(w.Tree()->selectionModel()->isSelected(w.Tree()->currentIndex()));
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Caption), selectedAfter);
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Id),
             QString::number(w.MenuTree().AbsoluteIndex(w.Doc->CurrentItem())));
  }

  void DeletingAnOnlyChildSelectsItsParent() {
    TWindow w;
    w.Run(Editor::ObjectName::AddAction);
    w.Run(Editor::ObjectName::AddChildAction);
    // Only the child is deleted below, so this pointer stays valid for the checks after it.
    TMenuTreeNode* parent = w.Root()->Child(0);
    w.Run(Editor::ObjectName::DeleteAction);
    QVERIFY(!parent->HasChildren());
    QCOMPARE(w.Doc->CurrentItem(), parent);
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Caption), QStringLiteral("New Item01"));
  }

  void KeyboardSelectionRefreshesThePropertyEditor() {
    TWindow w;
    w.Run(Editor::ObjectName::AddAction);
    w.Run(Editor::ObjectName::AddAction);
    w.Doc->SetCurrentItem(w.Root()->Child(0));
    w.Tree()->setFocus();
    QTest::keyClick(w.Tree(), Qt::Key_Down);
    QCOMPARE(w.Doc->CurrentItem(), w.Root()->Child(1));
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Caption), QStringLiteral("New Item02"));
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Id), QStringLiteral("2"));
    QTest::keyClick(w.Tree(), Qt::Key_Home);
    QCOMPARE(w.Doc->CurrentItem(), w.Root());
    // Only the root has this row; for an item Value would give an empty string.
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::CaptionWidth), QStringLiteral("16"));
  }

  void ClickSelectionRefreshesThePropertyEditor() {
    TWindow w;
    w.Run(Editor::ObjectName::AddAction);
    // Add has selected the new item, so without this step the click would change nothing and prove
    // nothing.
    w.Doc->SetCurrentItem(w.Root());
    const QRect item = w.Tree()->visualRect(w.Model()->IndexOf(w.Root()->Child(0)));
    // Item views take mouse events on their viewport, and visualRect is in the viewport's
    // coordinates.
    QTest::mouseClick(w.Tree()->viewport(), Qt::LeftButton, {}, item.center());
    QCOMPARE(w.Doc->CurrentItem(), w.Root()->Child(0));
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Caption), QStringLiteral("New Item01"));
  }

  void ExitAndCloseAskNothingWhenNothingIsUnexported() {
    for (const char* how : {"exit", "close"}) {
      // Each way of leaving closes its window, so each needs a new one.
      TWindow w;
      if (QByteArray(how) == "exit") {
        w.Run(Editor::ObjectName::ExitAction);
      } else {
        QVERIFY(w.Form->close());
      }
      QVERIFY2(!w.Form->isVisible(), how);
      // Joining the three lists makes a failure print whichever text was shown or asked.
      QCOMPARE(w.Log->Messages + w.Log->Errors + w.Log->UnexportedAsked, QStringList());
      QCOMPARE(w.Log->ExportAsked, 0);
    }
  }
};

// Supplies main, which runs each private slot as a test and calls a slot once per row of its _data
// partner. The moc file is included below because the Q_OBJECT class is defined in a source file,
// not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

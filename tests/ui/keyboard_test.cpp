// The keyboard and mouse as users of other Qt editors expect them, and the faults a new user
// met: arrow keys that changed a style, a hidden selection that Delete acted on, and an undone
// Import whose file Export then overwrote.

#include <QComboBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "model/menu_styles.h"
#include "ui/properties/value_edit_delegate.h"
#include "window_test_support.h"

using Editor::TPropertyId;
using Editor::TUnexportedAnswer;
using TestSupport::TWindow;

namespace {

// A window whose root holds two items, the first one current.
struct TTwoItemWindow : TWindow {
  Model::TMenuTreeNode *First, *Second;
  TTwoItemWindow() {
    First = MenuTree().AddChild(Root(), "First");
    Second = MenuTree().AddChild(Root(), "Second");
    MenuTree().SetDefine(First, "first");
    MenuTree().SetStyle(First, Model::MENU_TEXT);
    Doc->SetCurrentItem(First);
  }
  // F6 from the tree into the panel, then Keys pressed there one by one.
  void KeysInPanel(std::initializer_list<Qt::Key> Keys) const {
    Tree()->setFocus();
    QTest::keyClick(Tree(), Qt::Key_F6);
    for (const Qt::Key key : Keys) QTest::keyClick(QApplication::focusWidget(), key);
  }
};

// The access key of a menu entry's text: the character after a lone "&", in small letters;
// empty when the text has none.
QString AccessKey(const QString& Text) {
  for (int i = 0; i + 1 < Text.size(); ++i) {
    if (Text.at(i) != QLatin1Char('&')) continue;
    if (Text.at(i + 1) != QLatin1Char('&')) return Text.at(i + 1).toLower();
    ++i;  // "&&" is an "&" shown as it is
  }
  return QString();
}

// Every entry of Actions (a menu's, or the menu bar's) has an access key of its own; the
// entries of each submenu likewise. Where is the menu's name, for the messages.
void CheckAccessKeys(const QList<QAction*>& Actions, const QString& Where) {
  QMap<QString, QString> taken;  // access key, and the entry that has it
  for (const QAction* action : Actions) {
    if (action->isSeparator()) continue;
    const QString key = AccessKey(action->text());
    QVERIFY2(!key.isEmpty(), qPrintable(Where + ": no access key in " + action->text()));
    QVERIFY2(!taken.contains(key), qPrintable(Where + ": " + action->text() + " and " +
                                              taken.value(key) + " share " + key));
    taken.insert(key, action->text());
    if (action->menu()) CheckAccessKeys(action->menu()->actions(), action->text());
  }
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  // Down is the way from Caption to Define: it moves between rows and never changes a value.
  void ArrowKeysInThePanelMoveAndChangeNothing() {
    TTwoItemWindow w;
    w.KeysInPanel({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down});
    QCOMPARE(w.First->Style(), Model::MENU_TEXT);
    QCOMPARE(w.Grid()->currentIndex().row(), w.Grid()->RowOf(TPropertyId::Define));
    QCOMPARE(w.Grid()->OpenEditor(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(w.Grid()->currentIndex().row(), w.Grid()->RowOf(TPropertyId::Style));
    QCOMPARE(w.History().count(), 0);
  }

  // The style list opens on F4 or Alt+Down; Up and Down in an editor leave it for the next row.
  void TheStyleListOpensOnlyWhenAskedFor() {
    TTwoItemWindow w;
    w.KeysInPanel({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down});  // MenuID, Caption, then Style
    QTest::keyClick(w.Grid(), Qt::Key_F4);
    auto* combo = qobject_cast<QComboBox*>(w.Grid()->OpenEditor());
    QVERIFY(combo);
    QTRY_VERIFY(combo->view()->isVisible());
    combo->hidePopup();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Down);
    QCOMPARE(w.First->Style(), Model::MENU_TEXT);
    QTRY_COMPARE(w.Grid()->OpenEditor(), nullptr);
    QCOMPARE(w.Grid()->currentIndex().row(), w.Grid()->RowOf(TPropertyId::Define));
  }

  // F4 opens a value's list on the value the cell holds, in every list the panel has: F4, Up,
  // Return then picks the entry before it.
  void ListsOpenOnTheCurrentValue_data() {
    QTest::addColumn<int>("id");
    QTest::newRow("Style") << static_cast<int>(TPropertyId::Style);
    QTest::newRow("Dialect") << static_cast<int>(TPropertyId::Dialect);
    QTest::newRow("Character set") << static_cast<int>(TPropertyId::Charset);
    QTest::newRow("Display") << static_cast<int>(TPropertyId::Display);
    QTest::newRow("Target") << static_cast<int>(TPropertyId::Target);
    QTest::newRow("Keys") << static_cast<int>(TPropertyId::Keys);
  }
  void ListsOpenOnTheCurrentValue() {
    QFETCH(int, id);
    const auto property = static_cast<TPropertyId>(id);
    TTwoItemWindow w;
    w.Doc->SetCurrentItem(property == TPropertyId::Style ? w.First : w.Root());
    const QStringList entries = w.Grid()->PickList(property);
    QVERIFY(entries.size() >= 2);
    const int last = static_cast<int>(entries.size()) - 1;
    // The last entry, typed as a user would, in other letters' case.
    w.Retype(property, entries.at(last).toLower());
    w.Grid()->FinishEditing();
    QCOMPARE(w.Grid()->Value(property), entries.at(last));

    w.Grid()->setFocus();
    w.Grid()->setCurrentIndex(w.Grid()->model()->index(w.Grid()->RowOf(property), 1));
    QTest::keyClick(w.Grid(), Qt::Key_F4);
    auto* combo = qobject_cast<QComboBox*>(w.Grid()->OpenEditor());
    QVERIFY(combo);
    QTRY_VERIFY(combo->view()->isVisible());
    QCOMPARE(combo->view()->currentIndex().row(), last);
    QCOMPARE(combo->currentText(), entries.at(last));
    QTest::keyClick(combo->view(), Qt::Key_Up);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QTRY_VERIFY(!combo->view()->isVisible());
    w.Grid()->FinishEditing();
    QCOMPARE(w.Grid()->Value(property), entries.at(last - 1));

    // Text typed before F4 opens the list on the entry it names, and stays as typed.
    w.Retype(property, entries.at(1).toLower());
    combo = qobject_cast<QComboBox*>(w.Grid()->OpenEditor());
    QVERIFY(combo);
    QTest::keyClick(combo->lineEdit(), Qt::Key_F4);
    QTRY_VERIFY(combo->view()->isVisible());
    QCOMPARE(combo->view()->currentIndex().row(), 1);
    QCOMPARE(combo->currentText(), entries.at(1).toLower());
    combo->hidePopup();
  }

  // F4 after a character set named in part, as the command line names it, opens the list on
  // that set; after a text that names none, on the set in force.
  void TheCharsetListOpensOnTheSetTheTextNames() {
    TWindow w;
    w.Doc->SetCurrentItem(w.Root());
    const QStringList entries = w.Grid()->PickList(TPropertyId::Charset);
    for (const auto& [typed, opensOn] :
         {std::pair{"a02", "HD44780-A02"}, {"st7066", "ST7066-0B"}, {"cp437", "HD44780-A02"}}) {
      w.Retype(TPropertyId::Charset, QString::fromLatin1(typed));
      auto* combo = qobject_cast<QComboBox*>(w.Grid()->OpenEditor());
      QVERIFY(combo);
      QTest::keyClick(combo->lineEdit(), Qt::Key_F4);
      QTRY_VERIFY(combo->view()->isVisible());
      QCOMPARE(combo->view()->currentIndex().data().toString(), QString::fromLatin1(opensOn));
      QCOMPARE(combo->currentText(), QString::fromLatin1(typed));
      combo->hidePopup();
      w.Grid()->FinishEditing();
    }
  }

  // The wheel over the open Style editor picks nothing.
  void TheWheelNeverChangesTheStyle() {
    TTwoItemWindow w;
    auto* combo = qobject_cast<QComboBox*>(w.Grid()->EditValue(TPropertyId::Style));
    QVERIFY(combo);
    const QPoint centre = combo->rect().center();
    QWheelEvent wheel(centre, combo->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    QCOMPARE(w.First->Style(), Model::MENU_TEXT);
    QCOMPARE(combo->currentText(), QStringLiteral("MENU_TEXT"));
  }

  // F2 edits the current cell of the panel (here Define), not always the caption.
  void F2EditsTheCurrentCell() {
    TTwoItemWindow w;
    w.KeysInPanel({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_F2});
    auto* line = qobject_cast<QLineEdit*>(w.Grid()->OpenEditor());
    QVERIFY(line);
    QCOMPARE(line->text(), QStringLiteral("first"));
    QCOMPARE(line->selectedText(), QStringLiteral("first"));  // as item views select it
    QTest::keyClick(line, Qt::Key_End);
    QTest::keyClicks(line, "_x");
    QCOMPARE(w.First->Define(), std::string("first_x"));
    QCOMPARE(w.First->Caption(), std::string("First"));
  }

  // Typing into the Style cell replaces its text, as in any grid.
  void TypingIntoTheStyleCellReplacesIt() {
    TTwoItemWindow w;
    w.KeysInPanel({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down});
    // Each key goes where the keyboard's focus is, as a user's keys do.
    for (const char c : QByteArray("menu_check")) QTest::keyClick(QApplication::focusWidget(), c);
    auto* combo = qobject_cast<QComboBox*>(w.Grid()->OpenEditor());
    QVERIFY(combo);
    QCOMPARE(combo->currentText(), QStringLiteral("menu_check"));
    QCOMPARE(w.First->Style(), Model::MENU_CHECK);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE(w.Grid()->OpenEditor(), nullptr);
    // The cell then shows the style's own spelling.
    QCOMPARE(w.Grid()->Value(TPropertyId::Style), QStringLiteral("MENU_CHECK"));
  }

  // Tab goes from value to value and on from the last to the next pane; Shift+Tab back.
  void TabLeavesThePanelAfterItsLastValue() {
    TTwoItemWindow w;
    w.KeysInPanel({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab});
    QCOMPARE(w.Grid()->currentIndex().row(), w.Grid()->RowOf(TPropertyId::Define));
    QCOMPARE(QApplication::focusWidget(), w.Grid());
    QTest::keyClick(w.Grid(), Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != w.Grid());
    w.Grid()->setFocus();
    w.Grid()->setCurrentIndex(w.Grid()->model()->index(0, 1));
    QTest::keyClick(w.Grid(), Qt::Key_Backtab);
    QVERIFY(QApplication::focusWidget() != w.Grid());
  }

  // A click below the rows leaves nothing selected, and then nothing is current: Delete does
  // nothing, and the panel shows no item.
  void ACommandActsOnlyOnAVisibleSelection() {
    TTwoItemWindow w;
    w.Tree()->expandAll();
    const QRect last = w.Tree()->visualRect(w.Model()->IndexOf(w.Second));
    QTest::mouseClick(w.Tree()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(last.center().x(), last.bottom() + 40));
    QCOMPARE(w.Doc->CurrentItem(), nullptr);
    QVERIFY(!w.Action(Editor::ObjectName::DeleteAction)->isEnabled());
    w.Run(Editor::ObjectName::DeleteAction);
    QCOMPARE(w.Root()->ChildCount(), 2);
    QCOMPARE(w.Grid()->model()->rowCount(), 0);
  }

  // Undoing an Import brings back the file name that went with the menu before it, so Export
  // then asks where to write instead of overwriting the imported file; redoing brings the
  // imported file back, clean. Undoing New brings back the file it replaced.
  void UndoingImportOrNewBringsBackTheFileName() {
    QTemporaryDir dir;
    const QString imported = dir.filePath("menu.h");
    {
      TWindow writer;
      writer.Run(Editor::ObjectName::AddAction);
      writer.Log->ExportAnswer = imported;
      writer.Run(Editor::ObjectName::ExportAction);
    }
    const QByteArray bytes = TestSupport::ReadFile(imported);
    TWindow w;
    w.Log->ImportAnswer = imported;
    w.Run(Editor::ObjectName::ImportAction);
    QCOMPARE(w.Doc->FileName(), imported);
    w.Run(Editor::ObjectName::UndoAction);
    QCOMPARE(w.Doc->FileName(), QString());
    QVERIFY(!w.Form->windowTitle().contains(QStringLiteral("menu.h")));
    QVERIFY(!w.Form->isWindowModified());  // the fresh window it was
    w.Log->ExportAnswer.clear();
    w.Run(Editor::ObjectName::ExportAction);
    QCOMPARE(w.Log->ExportAsked, 1);
    QCOMPARE(TestSupport::ReadFile(imported), bytes);
    w.Run(Editor::ObjectName::RedoAction);
    QCOMPARE(w.Doc->FileName(), imported);
    QVERIFY(!w.Form->isWindowModified());

    w.Log->UnexportedAnswer = TUnexportedAnswer::Discard;
    w.Run(Editor::ObjectName::NewAction);
    QCOMPARE(w.Doc->FileName(), QString());
    w.Run(Editor::ObjectName::UndoAction);
    QCOMPARE(w.Doc->FileName(), imported);
    QVERIFY(!w.Form->isWindowModified());
  }

  // Ctrl+F opens the find bar under the tree: typing selects the first item whose caption or
  // define holds the text, F3 and Shift+F3 go round the matches, Escape goes back to the tree.
  void FindSelectsAsTheUserTypes() {
    TTwoItemWindow w;
    Model::TMenuTreeNode* third = w.MenuTree().AddChild(w.Root(), "Firmware");
    w.Tree()->setFocus();
    QTest::keyClick(w.Tree(), Qt::Key_F, Qt::ControlModifier);
    auto* find = w.Form->findChild<QLineEdit*>(QLatin1String(Editor::ObjectName::FindEdit));
    QVERIFY(find && find->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), find);
    QTest::keyClicks(find, "fir");
    QCOMPARE(w.Doc->CurrentItem(), w.First);
    QTest::keyClick(find, Qt::Key_F3);
    QCOMPARE(w.Doc->CurrentItem(), third);
    QTest::keyClick(find, Qt::Key_F3);
    QCOMPARE(w.Doc->CurrentItem(), w.First);  // round the menu
    QTest::keyClick(find, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(w.Doc->CurrentItem(), third);
    QTest::keyClicks(find, "x");
    QCOMPARE(w.Doc->CurrentItem(), third);  // nothing matches: the selection stays
    QCOMPARE(w.Form->findChild<QLabel*>(QLatin1String(Editor::ObjectName::FindLabel))->text(),
             QStringLiteral("No match"));
    QTest::keyClick(find, Qt::Key_Escape);
    QVERIFY(!find->isVisible());
    QCOMPARE(QApplication::focusWidget(), w.Tree());
  }

  // Menus and buttons have their mnemonics; a Help menu lists the keys and shows the version.
  void MenusHaveMnemonicsAndHelp() {
    TWindow w;
    QStringList titles;
    for (QAction* menu : w.Form->menuBar()->actions()) titles.append(menu->text());
    QCOMPARE(titles, QStringList({"&File", "&Edit", "&View", "&Help"}));
    QCOMPARE(w.Action(Editor::ObjectName::ImportAction)->text(),
             QString::fromUtf8("&Import\u2026"));
    QCOMPARE(w.Action(Editor::ObjectName::ExportAsAction)->text(),
             QString::fromUtf8("Export &As\u2026"));
    w.Run(Editor::ObjectName::AboutAction);
    QVERIFY(w.Log->Messages.last().startsWith(QStringLiteral("Quintrel 1.")));
  }

  // Every entry of every menu, and every menu's title, has an access key, none shared within
  // a menu; the recent files are numbered, and a file name's own "&" takes no key.
  void EveryMenuEntryHasItsOwnAccessKey() {
    QTemporaryDir dir;
    TWindow w;
    w.MenuTree().AddChild(w.Root(), "R&D");
    for (const char* name : {"b&w.h", "menu.h"}) {
      w.Log->ExportAnswer = dir.filePath(QString::fromLatin1(name));
      w.Run(Editor::ObjectName::ExportAsAction);
    }
    auto* recent = w.Form->findChild<QMenu*>(QLatin1String(Editor::ObjectName::RecentMenu));
    QVERIFY(recent);
    QCOMPARE(recent->actions().size(), 2);
    QCOMPARE(recent->actions().at(1)->text(), QStringLiteral("&2 b&&w.h"));
    // The Undo entry names a caption with an "&", which takes no key either.
    w.Doc->SetCurrentItem(w.Root()->Child(0));
    QLineEdit* caption = w.EditLine(TPropertyId::Caption);
    QTest::keyClick(caption, Qt::Key_End);
    QTest::keyClicks(caption, "s");
    QCOMPARE(w.Action(Editor::ObjectName::UndoAction)->text(),
             QStringLiteral("&Undo Edit Caption of \"R&&D\""));
    CheckAccessKeys(w.Form->menuBar()->actions(), QStringLiteral("menu bar"));
  }

  // Alt+E opens the Edit menu, and D in it duplicates the item, as the access keys say.
  void AltEThenDDuplicates() {
    TTwoItemWindow w;
    w.Tree()->setFocus();
    QTest::keyClick(w.Tree(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* edit = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QCOMPARE(edit->objectName(), QLatin1String(Editor::ObjectName::EditMenu));
    QTest::keyClick(edit, Qt::Key_D);
    QTRY_COMPARE(TestSupport::ChildCaptions(w.Root()), QStringList({"First", "First", "Second"}));
    QVERIFY(!QApplication::activePopupWidget());
  }

  // Help > Keyboard Shortcuts is a table of two columns, the keys and what they do, which
  // stays open beside the window; asked for again, it is the same table.
  void ShortcutsAreATableOfTwoColumns() {
    TWindow w;
    w.Run(Editor::ObjectName::ShortcutsAction);
    auto* table =
        w.Form->findChild<QTableWidget*>(QLatin1String(Editor::ObjectName::ShortcutsTable));
    QVERIFY(table);
    QTRY_VERIFY(table->isVisible());
    QCOMPARE(table->columnCount(), 2);
    QMap<QString, QString> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
      QVERIFY(table->item(row, 0) && table->item(row, 1));
      rows.insert(table->item(row, 0)->text(), table->item(row, 1)->text());
    }
    QCOMPARE(rows.value(QStringLiteral("Ctrl+Z")), QStringLiteral("Undo"));
    QCOMPARE(rows.value(QStringLiteral("Ctrl+Y, Ctrl+Shift+Z")), QStringLiteral("Redo"));
    QCOMPARE(rows.value(QStringLiteral("Ctrl+Q")), QStringLiteral("Exit"));  // no "&" shown
    QVERIFY(rows.contains(QStringLiteral("F6")));
    QVERIFY(rows.value(QStringLiteral("F4, Alt+Down")).contains(QStringLiteral("Character set")));
    // Both columns whole.
    for (int column = 0; column < 2; ++column) {
      int widest = 0;
      for (int row = 0; row < table->rowCount(); ++row) {
        widest =
            qMax(widest, table->fontMetrics().horizontalAdvance(table->item(row, column)->text()));
      }
      QVERIFY2(table->columnWidth(column) >= widest, qPrintable(QString::number(column)));
    }
    w.Run(Editor::ObjectName::ShortcutsAction);
    QCOMPARE(w.Form->findChildren<QTableWidget*>(QLatin1String(Editor::ObjectName::ShortcutsTable))
                 .size(),
             1);
  }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"

// The Define cell shows, while the user types, that Export would refuse the name.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "model/menu_styles.h"
#include "window_test_support.h"

using Model::TMenuTreeNode;
using TestSupport::TWindow;

namespace {

// A window whose root holds File(Open, Exit "exit"), with Open selected.
struct TDefineWindow : TWindow {
  // The expected tips below name Open as MenuID 2 and Exit as MenuID 3, so adding or reordering
  // items here can change those texts.
  TMenuTreeNode *File, *Open, *Exit;
  TDefineWindow() {
    Model::TMenuTree& t = MenuTree();
    File = t.AddChild(Root(), "File");
    Open = t.AddChild(File, "Open");
    Exit = t.AddChild(File, "Exit");
    for (TMenuTreeNode* n : {File, Open, Exit}) t.SetStyle(n, Model::MENU_TEXT);
    t.SetDefine(Exit, "exit");
    Doc->SetCurrentItem(Open);
  }

  // Looks the row up on each call, so no index is kept across a change of the selected item.
  QModelIndex DefineCell() const {
    return Grid()->model()->index(Grid()->RowOf(Editor::TPropertyId::Define), 1);
  }
  // A cell without a background role yields a default QBrush, whose colour is black, and so reads
  // as unmarked.
  bool CellMarked() const {
    return DefineCell().data(Qt::BackgroundRole).value<QBrush>().color() ==
           Editor::kRefusedValueColor;
  }
  QString CellTip() const { return DefineCell().data(Qt::ToolTipRole).toString(); }
};

}  // namespace

class DefineMarkTest : public QObject {
  Q_OBJECT

 private slots:
  void MarksWhileTypingAndClearsWhenTheNameIsFine() {
    TDefineWindow w;
    QVERIFY(!w.CellMarked());
    w.Retype(Editor::TPropertyId::Define, "my open");
    // The refused name still reaches the item: the mark warns but does not block the edit.
    QCOMPARE(w.Open->Define(), std::string("my open"));
    QVERIFY(w.CellMarked());
    QCOMPARE(w.CellTip(),
             QStringLiteral("Export will refuse this define: its define name \"MY OPEN\" holds a "
                            "blank, but a C name holds only letters, digits and underscores."));
    // The open editor covers the cell, so it shows the mark itself.
    QLineEdit* editor = w.EditLine(Editor::TPropertyId::Define);
    QCOMPARE(editor->palette().color(QPalette::Base), Editor::kRefusedValueColor);
    QCOMPARE(editor->toolTip(), w.CellTip());
    // The palette alone does not prove what is painted, so a pixel near the right edge, clear of
    // the short text, is sampled too.
    QCOMPARE(editor->grab().toImage().pixelColor(editor->width() - 2, editor->height() / 2),
             Editor::kRefusedValueColor);

    // Trims the name at both ends with single keystrokes; the blank survives in "y ope", so the
    // mark must stay.
    QTest::keyClick(editor, Qt::Key_Backspace);  // "my ope"
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Delete);  // "y ope"
    QVERIFY(w.CellMarked());
    // Clashes with Exit's "exit" although the case differs, since both are written as MN_EXIT.
    w.Retype(Editor::TPropertyId::Define, "EXIT");
    QVERIFY(w.CellMarked());
    QCOMPARE(w.CellTip(), QStringLiteral("Export will refuse this define: its define writes the "
                                         "name MN_EXIT, as does \"Exit\" (MenuID 3)."));
    w.Retype(Editor::TPropertyId::Define, "open_1");
    QVERIFY(!w.CellMarked());
    QCOMPARE(w.CellTip(), QString());
    QVERIFY(w.EditLine(Editor::TPropertyId::Define)->palette().color(QPalette::Base) !=
            Editor::kRefusedValueColor);
    QCOMPARE(w.EditLine(Editor::TPropertyId::Define)->toolTip(), QString());
  }

  void ShowingAnItemMarksItsRefusedDefineAtOnce() {
    TDefineWindow w;
    // Set on the tree without typing, and on Open: Exit's own define stays "exit", yet showing
    // Exit must reveal the clash.
    w.MenuTree().SetDefine(w.Open, "Exit");
    w.Doc->SetCurrentItem(w.Exit);
    QVERIFY(w.CellMarked());
    QCOMPARE(w.CellTip(), QStringLiteral("Export will refuse this define: its define writes the "
                                         "name MN_EXIT, as does \"Open\" (MenuID 2)."));
    w.Doc->SetCurrentItem(w.File);
    QVERIFY(!w.CellMarked());
  }

  void ExportOfAMarkedMenuShowsTheRefusalAndWritesNothing() {
    TDefineWindow w;
    w.Retype(Editor::TPropertyId::Define, "op-en");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    w.Log->ExportAnswer = folder.filePath(QStringLiteral("menu.h"));
    // Runs with no processEvents() call after the typing; device_preview_test.cpp shows the Export
    // action turned off once events have been processed.
    w.Run(Editor::ObjectName::ExportAction);
    QCOMPARE(w.Log->Errors.size(), 1);
    QVERIFY(w.Log->Errors.first().startsWith(QStringLiteral("Export refused: ")));
    QVERIFY(w.Log->Errors.first().contains(QStringLiteral("\"Open\" (MenuID 2)")));
    QVERIFY(w.Log->Messages.isEmpty());
    // The folder is new and empty, so a file at this path could only come from the export.
    QVERIFY(!QFile::exists(w.Log->ExportAnswer));
  }
};

QTEST_MAIN(DefineMarkTest)
#include "define_mark_test.moc"

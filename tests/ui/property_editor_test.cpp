// The property editor: what it shows for the root and for an item, and every keystroke
// going straight into the document.

#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

#include "model/menu_dialect.h"
#include "model/menu_styles.h"
#include "window_test_support.h"

using Model::TMenuTreeNode;
using TestSupport::TWindow;

namespace {

QStringList GridRows(const Editor::TValueListEditor* Grid) {
  QStringList rows;
  for (int row = 0; row < Grid->rowCount(); ++row) {
    rows.append(Grid->item(row, 0)->text() + "=" + Grid->item(row, 1)->text());
  }
  return rows;
}

// A window whose root holds File(Open, Exit) and Sound, with Open selected.
struct TItemWindow : TWindow {
  TMenuTreeNode *File, *Open, *Exit, *Sound;
  TItemWindow() {
    Model::TMenuTree& t = MenuTree();
    File = t.AddChild(Root(), "File");
    Open = t.AddChild(File, "Open");
    Exit = t.AddChild(File, "Exit");
    Sound = t.AddChild(Root(), "Sound");
    t.SetStyle(Open, Model::MENU_TEXT);
    t.SetDefine(Exit, "exit");
    t.SetStyle(Sound, Model::MENU_CHECK);
    Form->SelectNode(Open);
  }
};

// The problem the cell of Key is marked with; empty when it is not marked.
QString MarkOf(const TWindow& W, const QString& Key) {
  const int row = W.Grid()->RowOfKey(Key);
  return W.Grid()->item(row, 1)->data(Qt::ToolTipRole).toString();
}

}  // namespace

class PropertyEditorTest : public QObject {
  Q_OBJECT

 private slots:
  void ItemShowsItsPlaceCaptionStyleAndDefine() {
    TItemWindow w;
    // "Open" is third in the tree, whatever row number an export would give it.
    QCOMPARE(GridRows(w.Grid()),
             QStringList({"ID=2", "Caption=Open", "Style=MENU_TEXT", "Define="}));
    w.Form->SelectNode(w.Exit);
    QCOMPARE(GridRows(w.Grid()),
             QStringList({"ID=3", "Caption=Exit", "Style=MENU_END", "Define=exit"}));
    w.Form->SelectNode(w.Root());
    QCOMPARE(GridRows(w.Grid()), QStringList({"MaxCaptionLength=16", "Dialect=flash"}));
  }

  void StyleWithoutANameShowsItsNumber() {
    TItemWindow w;
    w.MenuTree().SetStyle(w.Sound, 42);
    w.Form->SelectNode(w.Sound);
    QCOMPARE(w.Grid()->Values("Style"), QStringLiteral("42"));
  }

  void KeysAndTheIdAreNotEditable() {
    TItemWindow w;
    Editor::TValueListEditor* grid = w.Grid();
    for (int row = 0; row < grid->rowCount(); ++row) {
      QVERIFY(!(grid->item(row, 0)->flags() & Qt::ItemIsEditable));
    }
    QVERIFY(!(grid->item(grid->RowOfKey("ID"), 1)->flags() & Qt::ItemIsEditable));
    QCOMPARE(grid->EditValue("ID"), nullptr);
    QVERIFY(grid->EditValue("Caption"));
  }

  void ValuesFindsKeysInAnyCase() {
    TItemWindow w;
    QCOMPARE(w.Grid()->Values("caption"), QStringLiteral("Open"));
    QCOMPARE(w.Grid()->Values("CAPTION"), QStringLiteral("Open"));
    QCOMPARE(w.Grid()->Values("Nothing"), QString());
  }

  void OnlyTheStyleKeyHasAPickList() {
    TItemWindow w;
    const QStringList styles = {"MENU_TEXT",  "MENU_RADIO",     "MENU_CHECK",
                                "MENU_SPACE", "MENU_RADIOMENU", "MENU_SUMITEM"};
    QCOMPARE(w.Grid()->PickList("Style"), styles);
    QCOMPARE(w.Grid()->PickList("style"), QStringList());  // letter case counts here
    QCOMPARE(w.Grid()->PickList("Caption"), QStringList());

    auto* combo = qobject_cast<QComboBox*>(w.Grid()->EditValue("Style"));
    QVERIFY(combo && combo->isEditable());
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i) offered.append(combo->itemText(i));
    QCOMPARE(offered, styles);
    QVERIFY(qobject_cast<QLineEdit*>(w.Grid()->EditValue("Define")));
  }

  // The node and its label in the tree follow every keystroke.
  void CaptionFollowsEachKeystroke() {
    TItemWindow w;
    QLineEdit* line = w.EditLine("Caption");
    QVERIFY(line);
    line->selectAll();
    const QModelIndex label = w.Form->TreeModel().IndexOf(w.Open);
    QString typed;
    for (QChar c : QStringLiteral("Load")) {
      QTest::keyClick(line, c.toLatin1());
      typed += c;
      QCOMPARE(TestSupport::CaptionOf(w.Open), typed);
      QCOMPARE(label.data().toString(), typed);
    }
    // Typing in the middle keeps the cursor where it is.
    line->setCursorPosition(0);
    QTest::keyClicks(line, "Re");
    QCOMPARE(TestSupport::CaptionOf(w.Open), QStringLiteral("ReLoad"));
    // An empty caption is allowed.
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    QCOMPARE(w.Open->Caption(), std::string());
    QCOMPARE(w.Log->Errors, QStringList());
  }

  void TypedStyleSetsTheStyleOnlyWhenItNamesOne_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("style");  // expected; Open starts at MENU_TEXT (2)
    QTest::newRow("lower case") << "menu_check" << 4;
    QTest::newRow("mixed case") << "Menu_Radio" << 3;
    QTest::newRow("end, not in the list") << "menu_end" << 0;
    QTest::newRow("root, not in the list") << "MENU_ROOT" << 1;
    QTest::newRow("submenu") << "MENU_SUMITEM" << 7;
    QTest::newRow("no such name") << "check" << 2;
    QTest::newRow("blanks around") << " MENU_CHECK" << 2;
  }

  void TypedStyleSetsTheStyleOnlyWhenItNamesOne() {
    QFETCH(QString, typed);
    QFETCH(int, style);
    TItemWindow w;
    w.Retype("Style", typed);
    QCOMPARE(w.Open->Style(), style);
    // The cell keeps what was typed until the node is shown again.
    QCOMPARE(w.Grid()->Values("Style"), typed);
    w.Form->SelectNode(w.Root());
    w.Form->SelectNode(w.Open);
    QCOMPARE(w.Grid()->Values("Style"), QString::fromLatin1(Model::StyleName(style).c_str()));
  }

  void StyleChosenFromTheListIsSet_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("style");
    QTest::newRow("MENU_CHECK") << 2 << 4;
    QTest::newRow("MENU_SUMITEM") << 5 << 7;
  }

  void StyleChosenFromTheListIsSet() {
    QFETCH(int, entry);
    QFETCH(int, style);
    TItemWindow w;
    auto* combo = qobject_cast<QComboBox*>(w.Grid()->EditValue("Style"));
    QVERIFY(combo);
    combo->setFocus();
    // Walk down the list with the keyboard, as a user picking an entry does.
    combo->setCurrentIndex(0);
    for (int i = 0; i < entry; ++i) QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), combo->itemText(entry));
    QCOMPARE(w.Open->Style(), style);
  }

  void DefineIsStoredExactlyAsTyped() {
    TItemWindow w;
    w.Retype("Define", " file ");
    QCOMPARE(w.Open->Define(), std::string(" file "));
    w.Retype("Define", "");
    QCOMPARE(w.Open->Define(), std::string());
  }

  void CaptionWidthTakesEveryIntegerAndMarksTheRest() {
    TWindow w;
    Model::TOptionTreeNode& options = w.Form->Document().Options;
    w.Retype("MaxCaptionLength", "24");
    QCOMPARE(options.MaxCaptionLength, 24);
    QCOMPARE(MarkOf(w, "MaxCaptionLength"), QString());

    // Clearing the cell, and then a letter: each is marked, and the width stays.
    w.Retype("MaxCaptionLength", "");
    QCOMPARE(options.MaxCaptionLength, 24);
    QCOMPARE(MarkOf(w, "MaxCaptionLength"),
             QStringLiteral("\"\" is not a whole number; the caption width stays 24."));
    QTest::keyClicks(w.EditLine("MaxCaptionLength"), "q");
    QCOMPARE(options.MaxCaptionLength, 24);
    QCOMPARE(MarkOf(w, "MaxCaptionLength"),
             QStringLiteral("\"q\" is not a whole number; the caption width stays 24."));

    // The next valid keystroke sets it again; zero, negative and hexadecimal are integers,
    // and a negative width is marked as one Export refuses.
    for (const auto& [typed, width] :
         {std::pair<const char*, int>{"0", 0}, {"-3", -3}, {"$10", 16}}) {
      w.Retype("MaxCaptionLength", typed);
      QCOMPARE(options.MaxCaptionLength, width);
      QCOMPARE(MarkOf(w, "MaxCaptionLength").isEmpty(), width >= 0);
    }
    QCOMPARE(w.Log->Errors, QStringList());  // no box for any keystroke
  }

  // Leaving a cell that holds a value that cannot be kept puts back the one in force, and
  // the status bar says so.
  void LeavingAnInvalidCellPutsBackTheValueInForce_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("width") << "MaxCaptionLength"
                           << "q"
                           << "16";
    QTest::newRow("style") << "Style"
                           << "check"
                           << "MENU_TEXT";
  }

  void LeavingAnInvalidCellPutsBackTheValueInForce() {
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    TItemWindow w;
    if (key == "MaxCaptionLength") w.Form->SelectNode(w.Root());
    w.Retype(key, typed);
    QVERIFY(!MarkOf(w, key).isEmpty());
    QCOMPARE(w.Grid()->Values(key), typed);
    QTest::keyClick(w.Grid()->OpenEditor(), Qt::Key_Return);
    QTRY_COMPARE(w.Grid()->Values(key), kept);  // the editor closes from the event loop
    QCOMPARE(MarkOf(w, key), QString());
    QCOMPARE(
        w.Form->statusBar()->currentMessage(),
        QStringLiteral("\"%1\" could not be kept as %2; it is %3 again.").arg(typed, key, kept));
    QCOMPARE(w.Open->Style(), Model::MENU_TEXT);
    QCOMPARE(w.Form->Document().Options.MaxCaptionLength, 16);
  }

  void CaptionLongerThanTheWidthIsMarkedWithTheCut() {
    TItemWindow w;
    w.Retype("Caption", "Sixteen chars ok");
    QCOMPARE(MarkOf(w, "Caption"), QString());
    w.Retype("Caption", "Seventeen chars!!");
    QCOMPARE(MarkOf(w, "Caption"),
             QStringLiteral("Longer than the caption width: will be cut to 16 characters."));
    QCOMPARE(w.Open->Caption(), std::string("Seventeen chars!!"));  // kept whole all the same
  }

  // The dialect is picked from its list or typed in any letter case; it is one step of the
  // history, and Export writes the header in it.
  void DialectIsPickedTypedAndUndone() {
    TWindow w;
    QCOMPARE(w.Grid()->PickList("Dialect"), QStringList({"flash", "C"}));
    w.Retype("Dialect", "c");
    QCOMPARE(w.Form->Document().Options.Dialect, Model::TMenuDialect::StandardC);
    QCOMPARE(MarkOf(w, "Dialect"), QString());
    w.Retype("Dialect", "ansi");
    QCOMPARE(w.Form->Document().Options.Dialect, Model::TMenuDialect::StandardC);
    QCOMPARE(MarkOf(w, "Dialect"),
             QStringLiteral("\"ansi\" is not a dialect; the dialect stays C."));
    QCOMPARE(w.History().undoText(), QStringLiteral("Edit Dialect"));
    w.Run("actUndo");
    QCOMPARE(w.Form->Document().Options.Dialect, Model::TMenuDialect::Flash);
    QCOMPARE(w.Grid()->Values("Dialect"), QStringLiteral("flash"));
  }

  void NegativeWidthIsMarkedAsExportWouldRefuseIt() {
    TWindow w;
    w.Retype("MaxCaptionLength", "-5");
    QCOMPARE(w.Form->Document().Options.MaxCaptionLength, -5);
    QVERIFY2(MarkOf(w, "MaxCaptionLength").startsWith("Export will refuse this width: "),
             qPrintable(MarkOf(w, "MaxCaptionLength")));
    QVERIFY(MarkOf(w, "MaxCaptionLength").contains("-5"));
  }

  void LatinOneCharactersAreStoredAsSingleBytes() {
    TItemWindow w;
    w.Retype("Caption", QString::fromUtf8("Men\xC3\xBC \xC2\xBD"));  // u-umlaut, one half
    QCOMPARE(w.Open->Caption(), std::string("Men\xFC \xBD"));
    QCOMPARE(w.Form->TreeModel().IndexOf(w.Open).data().toString(),
             QString::fromUtf8("Men\xC3\xBC \xC2\xBD"));
  }

  // A character Latin-1 cannot hold never reaches the node, and the user is told why.
  void CharacterOutsideLatinOneIsRefusedVisibly() {
    TItemWindow w;
    QLineEdit* line = w.EditLine("Caption");
    line->selectAll();
    TestSupport::TypeText(line, QString::fromUtf8("A\xE2\x82\xAC"
                                                  "B"));  // A, euro sign, B
    QCOMPARE(w.Open->Caption(), std::string("AB"));
    QCOMPARE(line->text(), QStringLiteral("AB"));
    QVERIFY(w.Form->statusBar()->currentMessage().contains(QStringLiteral("Latin-1")));
    QCOMPARE(w.Log->Errors, QStringList());

    // Pasting such text is refused whole.
    line->selectAll();
    line->insert(QString::fromUtf8("x\xE2\x82\xAC"));
    QCOMPARE(w.Open->Caption(), std::string("AB"));
  }

  // Edits go to the node whose properties are shown, never to another one.
  void EditsFollowTheSelection() {
    TItemWindow w;
    QLineEdit* line = w.EditLine("Caption");
    line->selectAll();
    QTest::keyClicks(line, "One");
    w.Form->SelectNode(w.Sound);
    QTest::keyClicks(w.EditLine("Define"), "snd");
    QCOMPARE(TestSupport::CaptionOf(w.Open), QStringLiteral("One"));
    QCOMPARE(w.Open->Define(), std::string());
    QCOMPARE(TestSupport::CaptionOf(w.Sound), QStringLiteral("Sound"));
    QCOMPARE(w.Sound->Define(), std::string("snd"));
    QCOMPARE(w.Sound->Style(), Model::MENU_CHECK);
  }
};

QTEST_MAIN(PropertyEditorTest)
#include "property_editor_test.moc"

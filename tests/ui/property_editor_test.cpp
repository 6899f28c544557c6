// The property editor: what it shows for the root and for an item, and every keystroke
// going straight into the document.

#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

#include "model/firmware_target.h"
#include "model/menu_dialect.h"
#include "model/menu_keys.h"
#include "model/menu_styles.h"
#include "ui/properties/value_edit_delegate.h"
#include "window_test_support.h"

using Model::TMenuTreeNode;
using TestSupport::TWindow;

namespace {

QStringList GridRows(const Editor::TPropertyPanel* Grid) {
  QStringList rows;
  const QAbstractItemModel* cells = Grid->model();
  for (int row = 0; row < cells->rowCount(); ++row) {
    rows.append(cells->index(row, 0).data().toString() + "=" +
                cells->index(row, 1).data().toString());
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
    Doc->SetCurrentItem(Open);
  }
};

// The problem the cell of Id is marked with; empty when it is not marked.
QString MarkOf(const TWindow& W, Editor::TPropertyId Id) { return W.Grid()->Mark(Id); }

}  // namespace

class PropertyEditorTest : public QObject {
  Q_OBJECT

 private slots:
  void ItemShowsItsPlaceCaptionStyleAndDefine() {
    TItemWindow w;
    // "Open" is third in the tree, whatever row number an export would give it.
    // Its MenuID, the number the firmware gets, counts the root's group first: File 1, Sound 2,
    // then File's items, Open 3 and Exit 4.
    QCOMPARE(GridRows(w.Grid()),
             QStringList({"ID=2", "MenuID=3", "Caption=Open", "Style=MENU_TEXT", "Define="}));
    w.Doc->SetCurrentItem(w.Exit);
    QCOMPARE(GridRows(w.Grid()),
             QStringList({"ID=3", "MenuID=4", "Caption=Exit", "Style=MENU_END", "Define=exit"}));
    w.Doc->SetCurrentItem(w.Root());
    QCOMPARE(GridRows(w.Grid()),
             QStringList({"MaxCaptionLength=16", "Dialect=flash", "Character set=Latin-1",
                          "Display=", "Target=Flash-keyword compilers", "Keys=Four buttons"}));
  }

  void NumbersFollowTheShapeOfTheTree() {
    TItemWindow w;
    // A new last item of the main menu leaves Open's place in the tree, but its row in the
    // tables comes one later: the main menu's rows come first.
    w.Doc->Edits().AddItem(w.Root(), QStringLiteral("Add"));
    w.Doc->SetCurrentItem(w.Open);
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Id), QStringLiteral("2"));
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::MenuId), QStringLiteral("4"));
    w.Doc->Edits().History().undo();
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Id), QStringLiteral("2"));
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::MenuId), QStringLiteral("3"));
  }

  void StyleCellSaysWhenAnotherKindIsWritten() {
    TItemWindow w;
    const auto note = [&w] { return w.Grid()->Note(Editor::TPropertyId::Style); };
    QCOMPARE(note(), QString());  // a text item is written as MENU_TEXT
    // A child makes Open a submenu in the file, whatever its style; Undo takes it back.
    w.Doc->Edits().AddItem(w.Open, QStringLiteral("Add Child"));
    w.Doc->SetCurrentItem(w.Open);
    QCOMPARE(note(), QString::fromUtf8("\u2192 MENU_SUBITEM"));
    QVERIFY(w.Grid()
                ->Mark(Editor::TPropertyId::Style)
                .contains("Written as MENU_SUBITEM. An item with children"));
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Style), QStringLiteral("MENU_TEXT"));
    w.Doc->Edits().History().undo();
    w.Doc->SetCurrentItem(w.Open);
    QCOMPARE(note(), QString());
    // A submenu style without children is written as a text item.
    w.Retype(Editor::TPropertyId::Style, QStringLiteral("MENU_SUMITEM"));
    QCOMPARE(note(), QString::fromUtf8("\u2192 MENU_TEXT"));
    // With children it is written as what it says: no note.
    w.Doc->SetCurrentItem(w.File);
    w.Retype(Editor::TPropertyId::Style, QStringLiteral("MENU_SUMITEM"));
    QCOMPARE(note(), QString());
  }

  void StyleWithoutANameShowsItsNumber() {
    TItemWindow w;
    w.MenuTree().SetStyle(w.Sound, 42);
    w.Doc->SetCurrentItem(w.Sound);
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Style), QStringLiteral("42"));
  }

  void KeysAndTheIdAreNotEditable() {
    TItemWindow w;
    Editor::TPropertyPanel* grid = w.Grid();
    const QAbstractItemModel* cells = grid->model();
    for (int row = 0; row < cells->rowCount(); ++row) {
      QVERIFY(!(cells->flags(cells->index(row, 0)) & Qt::ItemIsEditable));
    }
    QVERIFY(!(cells->flags(cells->index(grid->RowOf(Editor::TPropertyId::Id), 1)) &
              Qt::ItemIsEditable));
    QCOMPARE(grid->EditValue(Editor::TPropertyId::Id), nullptr);
    QVERIFY(grid->EditValue(Editor::TPropertyId::Caption));
  }

  // Each row is known by its id; the labels are the texts shown.
  void RowsAreKnownByIdAndShowTheirLabels() {
    TItemWindow w;
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Caption), QStringLiteral("Open"));
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::CaptionWidth), QString());  // no such row
    const int row = w.Grid()->RowOf(Editor::TPropertyId::Define);
    QCOMPARE(w.Grid()->model()->index(row, 0).data().toString(), QStringLiteral("Define"));
  }

  void OnlyTheStyleKeyHasAPickList() {
    TItemWindow w;
    const QStringList styles = {"MENU_TEXT",  "MENU_RADIO",     "MENU_CHECK",
                                "MENU_SPACE", "MENU_RADIOMENU", "MENU_SUMITEM"};
    QCOMPARE(w.Grid()->PickList(Editor::TPropertyId::Style), styles);
    QCOMPARE(w.Grid()->PickList(Editor::TPropertyId::Caption), QStringList());

    auto* combo = qobject_cast<QComboBox*>(w.Grid()->EditValue(Editor::TPropertyId::Style));
    QVERIFY(combo && combo->isEditable());
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i) offered.append(combo->itemText(i));
    QCOMPARE(offered, styles);
    QVERIFY(qobject_cast<QLineEdit*>(w.Grid()->EditValue(Editor::TPropertyId::Define)));
  }

  // The node and its label in the tree follow every keystroke.
  void CaptionFollowsEachKeystroke() {
    TItemWindow w;
    QLineEdit* line = w.EditLine(Editor::TPropertyId::Caption);
    QVERIFY(line);
    line->selectAll();
    const QModelIndex label = w.Model()->IndexOf(w.Open);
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
    QTest::newRow("submenu as it is written") << "menu_subitem" << 7;
    QTest::newRow("no such name") << "check" << 2;
    QTest::newRow("blanks around") << " MENU_CHECK" << 2;
  }

  void TypedStyleSetsTheStyleOnlyWhenItNamesOne() {
    QFETCH(QString, typed);
    QFETCH(int, style);
    TItemWindow w;
    w.Retype(Editor::TPropertyId::Style, typed);
    QCOMPARE(w.Open->Style(), style);
    // The editor keeps what was typed; once it closes, the cell shows the style's own spelling.
    QCOMPARE(Editor::TValueEditDelegate::EditorText(w.Grid()->OpenEditor()), typed);
    QTest::keyClick(w.Grid()->OpenEditor(), Qt::Key_Return);
    QTRY_VERIFY(!w.Grid()->OpenEditor());
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Style),
             QString::fromLatin1(Model::StyleName(style).c_str()));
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
    auto* combo = qobject_cast<QComboBox*>(w.Grid()->EditValue(Editor::TPropertyId::Style));
    QVERIFY(combo);
    combo->setFocus();
    // Open the list and walk down it with the keyboard, as a user picking an entry does.
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    QTRY_VERIFY(list->isVisible());
    list->setCurrentIndex(list->model()->index(0, 0));
    for (int i = 0; i < entry; ++i) QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(w.Open->Style(), Model::MENU_TEXT);  // walking the list changes nothing yet
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(combo->currentText(), combo->itemText(entry));
    QCOMPARE(w.Open->Style(), style);
  }

  void DefineIsStoredExactlyAsTyped() {
    TItemWindow w;
    w.Retype(Editor::TPropertyId::Define, " file ");
    QCOMPARE(w.Open->Define(), std::string(" file "));
    w.Retype(Editor::TPropertyId::Define, "");
    QCOMPARE(w.Open->Define(), std::string());
  }

  void CaptionWidthTakesEveryIntegerAndMarksTheRest() {
    TWindow w;
    Model::TMenuOptions& options = w.Doc->Document().Options;
    w.Retype(Editor::TPropertyId::CaptionWidth, "24");
    QCOMPARE(options.CaptionWidth, 24);
    QCOMPARE(MarkOf(w, Editor::TPropertyId::CaptionWidth), QString());

    // Clearing the cell, and then a letter: each is marked, and the width stays.
    w.Retype(Editor::TPropertyId::CaptionWidth, "");
    QCOMPARE(options.CaptionWidth, 24);
    QCOMPARE(MarkOf(w, Editor::TPropertyId::CaptionWidth),
             QStringLiteral("\"\" is not a whole number; the caption width stays 24."));
    QTest::keyClicks(w.EditLine(Editor::TPropertyId::CaptionWidth), "q");
    QCOMPARE(options.CaptionWidth, 24);
    QCOMPARE(MarkOf(w, Editor::TPropertyId::CaptionWidth),
             QStringLiteral("\"q\" is not a whole number; the caption width stays 24."));

    // The next valid keystroke sets it again; zero, negative and hexadecimal are integers,
    // and a width below 1, which shows no caption, is marked as one Export refuses.
    for (const auto& [typed, width] :
         {std::pair<const char*, int>{"0", 0}, {"-3", -3}, {"$10", 16}}) {
      w.Retype(Editor::TPropertyId::CaptionWidth, typed);
      QCOMPARE(options.CaptionWidth, width);
      QCOMPARE(MarkOf(w, Editor::TPropertyId::CaptionWidth).isEmpty(), width > 0);
    }
    QCOMPARE(w.Log->Errors, QStringList());  // no box for any keystroke
  }

  // Leaving a cell that holds a value that cannot be kept puts back the one in force, and
  // the status bar says so.
  void LeavingAnInvalidCellPutsBackTheValueInForce_data() {
    QTest::addColumn<Editor::TPropertyId>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("width") << Editor::TPropertyId::CaptionWidth << "q"
                           << "16";
    QTest::newRow("style") << Editor::TPropertyId::Style << "check"
                           << "MENU_TEXT";
  }

  void LeavingAnInvalidCellPutsBackTheValueInForce() {
    QFETCH(Editor::TPropertyId, key);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    TItemWindow w;
    if (key == Editor::TPropertyId::CaptionWidth) w.Doc->SetCurrentItem(w.Root());
    w.Retype(key, typed);
    QVERIFY(!MarkOf(w, key).isEmpty());
    QCOMPARE(Editor::TValueEditDelegate::EditorText(w.Grid()->OpenEditor()), typed);
    QTest::keyClick(w.Grid()->OpenEditor(), Qt::Key_Return);
    QTRY_VERIFY(!w.Grid()->OpenEditor());  // the editor closes from the event loop
    QCOMPARE(w.Grid()->Value(key), kept);
    QCOMPARE(MarkOf(w, key), QString());
    QCOMPARE(w.Form->statusBar()->currentMessage(),
             QStringLiteral("\"%1\" could not be kept as %2; it is %3 again.")
                 .arg(typed, Editor::TPropertyPanel::Label(key), kept));
    QCOMPARE(w.Open->Style(), Model::MENU_TEXT);
    QCOMPARE(w.Doc->Document().Options.CaptionWidth, 16);
  }

  // The note that a value was put back stays while nothing changes, and goes once a later
  // change goes through: then it no longer holds.
  void NoteOnAValuePutBackGoesWithTheNextChange_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("a value typed") << "type";
    QTest::newRow("an item added") << "add";
    QTest::newRow("an undo") << "undo";
  }
  void NoteOnAValuePutBackGoesWithTheNextChange() {
    QFETCH(QString, change);
    TItemWindow w;
    w.Retype(Editor::TPropertyId::Define, "open");  // a step to undo
    w.Grid()->FinishEditing();
    w.Retype(Editor::TPropertyId::Style, "check");
    w.Grid()->FinishEditing();
    const QString note =
        QStringLiteral("\"check\" could not be kept as Style; it is MENU_TEXT again.");
    QCOMPARE(w.Form->statusBar()->currentMessage(), note);
    w.Doc->SetCurrentItem(w.Sound);  // a new selection changes nothing
    w.Doc->SetCurrentItem(w.Open);
    QCOMPARE(w.Form->statusBar()->currentMessage(), note);
    if (change == "type") {
      w.Retype(Editor::TPropertyId::Caption, "Load");
    } else if (change == "add") {
      w.Run(Editor::ObjectName::AddAction);
    } else {
      w.Run(Editor::ObjectName::UndoAction);
    }
    QCOMPARE(w.Form->statusBar()->currentMessage(), QString());
  }

  void CaptionLongerThanTheWidthIsMarkedWithTheCut() {
    TItemWindow w;
    w.Retype(Editor::TPropertyId::Caption, "Sixteen chars ok");
    QCOMPARE(MarkOf(w, Editor::TPropertyId::Caption), QString());
    w.Retype(Editor::TPropertyId::Caption, "Seventeen chars!!");
    QCOMPARE(MarkOf(w, Editor::TPropertyId::Caption),
             QStringLiteral("Its caption is 17 characters, but the caption width is 16: Export "
                            "cuts it to \"Seventeen chars!\"."));
    QCOMPARE(w.Open->Caption(), std::string("Seventeen chars!!"));  // kept whole all the same
  }

  // The target is picked from its list or typed by either name in any letter case; it brings
  // the dialect its compiler takes in the same step, and one Undo puts both back.
  void TargetIsPickedTypedAndBringsItsDialect() {
    TWindow w;
    QCOMPARE(w.Grid()->PickList(Editor::TPropertyId::Target),
             QStringList({"Flash-keyword compilers", "Arduino AVR", "AVR (__flash)", "8051 (SDCC)",
                          "Cortex-M"}));
    const int steps = w.History().count();
    w.Retype(Editor::TPropertyId::Target, "ARDUINO");
    QCOMPARE(w.Doc->Document().Options.Target, Model::TTarget::ArduinoAvr);
    QCOMPARE(w.Doc->Document().Options.Dialect, Model::TMenuDialect::StandardC);
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Dialect), QStringLiteral("C"));
    w.Grid()->FinishEditing();
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Target), QStringLiteral("Arduino AVR"));
    QCOMPARE(w.History().count(), steps + 1);
    QCOMPARE(w.History().undoText(), QStringLiteral("Edit Target"));
    w.Retype(Editor::TPropertyId::Target, "pic");
    QCOMPARE(w.Doc->Document().Options.Target, Model::TTarget::ArduinoAvr);
    QCOMPARE(MarkOf(w, Editor::TPropertyId::Target),
             QStringLiteral("\"pic\" is not a target; the target stays Arduino AVR."));
    w.Grid()->FinishEditing();
    w.Run(Editor::ObjectName::UndoAction);
    QCOMPARE(w.Doc->Document().Options.Target, Model::TTarget::FlashKeyword);
    QCOMPARE(w.Doc->Document().Options.Dialect, Model::TMenuDialect::Flash);
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Target),
             QStringLiteral("Flash-keyword compilers"));
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Dialect), QStringLiteral("flash"));
  }

  void KeysArePickedTypedAndUndone() {
    TWindow w;
    QCOMPARE(w.Grid()->PickList(Editor::TPropertyId::Keys),
             QStringList({"Four buttons", "Three buttons (long Enter is Back)",
                          "Rotary encoder with push button", "Five-button analog ladder"}));
    w.Retype(Editor::TPropertyId::Keys, "Encoder");
    QCOMPARE(w.Doc->Document().Options.Keys, Model::TKeys::Encoder);
    QCOMPARE(w.History().undoText(), QStringLiteral("Edit Keys"));
    w.Retype(Editor::TPropertyId::Keys, "joystick");
    QCOMPARE(w.Doc->Document().Options.Keys, Model::TKeys::Encoder);
    QCOMPARE(MarkOf(w, Editor::TPropertyId::Keys),
             QStringLiteral("\"joystick\" is not a set of keys; the set of keys stays Rotary "
                            "encoder with push button."));
    w.Grid()->FinishEditing();
    w.Run(Editor::ObjectName::UndoAction);
    QCOMPARE(w.Doc->Document().Options.Keys, Model::TKeys::FourButtons);
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Keys), QStringLiteral("Four buttons"));
  }

  // The dialect is picked from its list or typed in any letter case; it is one step of the
  // history, and Export writes the header in it.
  void DialectIsPickedTypedAndUndone() {
    TWindow w;
    QCOMPARE(w.Grid()->PickList(Editor::TPropertyId::Dialect), QStringList({"flash", "C"}));
    w.Retype(Editor::TPropertyId::Dialect, "c");
    QCOMPARE(w.Doc->Document().Options.Dialect, Model::TMenuDialect::StandardC);
    QCOMPARE(MarkOf(w, Editor::TPropertyId::Dialect), QString());
    w.Retype(Editor::TPropertyId::Dialect, "ansi");
    QCOMPARE(w.Doc->Document().Options.Dialect, Model::TMenuDialect::StandardC);
    QCOMPARE(MarkOf(w, Editor::TPropertyId::Dialect),
             QStringLiteral("\"ansi\" is not a dialect; the dialect stays C."));
    QCOMPARE(w.History().undoText(), QStringLiteral("Edit Dialect"));
    w.Run(Editor::ObjectName::UndoAction);
    QCOMPARE(w.Doc->Document().Options.Dialect, Model::TMenuDialect::Flash);
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Dialect), QStringLiteral("flash"));
  }

  void NegativeWidthIsMarkedAsExportWouldRefuseIt() {
    TWindow w;
    w.Retype(Editor::TPropertyId::CaptionWidth, "-5");
    QCOMPARE(w.Doc->Document().Options.CaptionWidth, -5);
    QVERIFY2(
        MarkOf(w, Editor::TPropertyId::CaptionWidth).startsWith("Export will refuse this width: "),
        qPrintable(MarkOf(w, Editor::TPropertyId::CaptionWidth)));
    QVERIFY(MarkOf(w, Editor::TPropertyId::CaptionWidth).contains("-5"));
  }

  void LatinOneCharactersAreStoredAsSingleBytes() {
    TItemWindow w;
    w.Retype(Editor::TPropertyId::Caption,
             QString::fromUtf8("Men\xC3\xBC \xC2\xBD"));  // u-umlaut, one half
    QCOMPARE(w.Open->Caption(), std::string("Men\xFC \xBD"));
    QCOMPARE(w.Model()->IndexOf(w.Open).data().toString(),
             QString::fromUtf8("Men\xC3\xBC \xC2\xBD"));
  }

  // A character Latin-1 cannot hold never reaches the node, and the user is told why.
  void CharacterOutsideLatinOneIsRefusedVisibly() {
    TItemWindow w;
    QLineEdit* line = w.EditLine(Editor::TPropertyId::Caption);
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
    QLineEdit* line = w.EditLine(Editor::TPropertyId::Caption);
    line->selectAll();
    QTest::keyClicks(line, "One");
    w.Doc->SetCurrentItem(w.Sound);
    QTest::keyClicks(w.EditLine(Editor::TPropertyId::Define), "snd");
    QCOMPARE(TestSupport::CaptionOf(w.Open), QStringLiteral("One"));
    QCOMPARE(w.Open->Define(), std::string());
    QCOMPARE(TestSupport::CaptionOf(w.Sound), QStringLiteral("Sound"));
    QCOMPARE(w.Sound->Define(), std::string("snd"));
    QCOMPARE(w.Sound->Style(), Model::MENU_CHECK);
  }
};

QTEST_MAIN(PropertyEditorTest)
#include "property_editor_test.moc"

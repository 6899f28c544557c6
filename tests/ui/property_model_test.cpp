// The property model without a view: a consistent item model whose rows follow the current
// item, whose setData writes through the document's edits one step an editor session, and
// whose change signals name only the cells that show something new.

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QSignalSpy>
#include <QTest>

#include "model/menu_styles.h"
#include "ui/document/document_edits.h"
#include "ui/document/edit_history.h"
#include "ui/document/open_document.h"
#include "ui/properties/property_model.h"

using Editor::TPropertyId;
using Editor::TPropertyModel;
using Model::TMenuTreeNode;

namespace {

// A document whose root holds File and Exit "exit", File current, under a checked model.
struct TSample {
  Editor::TOpenDocument Doc;
  TPropertyModel Properties{Doc};
  QAbstractItemModelTester Tester{&Properties,
                                  QAbstractItemModelTester::FailureReportingMode::QtTest};
  TMenuTreeNode *File, *Exit;
  TSample() {
    Model::TMenuTree& t = Doc.Tree();
    File = t.AddChild(t.Root(), "File");
    Exit = t.AddChild(t.Root(), "Exit");
    t.SetStyle(File, Model::MENU_TEXT);
    t.SetDefine(Exit, "exit");
    Doc.SetCurrentItem(File);
  }
  QModelIndex Cell(TPropertyId Id) const { return Properties.ValueIndex(Id); }
  QString Value(TPropertyId Id) const { return Cell(Id).data(Qt::EditRole).toString(); }
  QString Tip(TPropertyId Id) const { return Cell(Id).data(Qt::ToolTipRole).toString(); }
  bool Marked(TPropertyId Id) const { return Cell(Id).data(Qt::BackgroundRole).isValid(); }
  bool Type(TPropertyId Id, const QString& Text) { return Properties.setData(Cell(Id), Text); }
  int Steps() { return Doc.History().count(); }
};

QStringList Labels(const QAbstractItemModel& Model) {
  QStringList labels;
  for (int row = 0; row < Model.rowCount(); ++row) {
    labels.append(Model.index(row, TPropertyModel::kKeyColumn).data().toString());
  }
  return labels;
}

}  // namespace

class PropertyModelTest : public QObject {
  Q_OBJECT

 private slots:
  void RowsFollowTheCurrentItem() {
    TSample s;
    QCOMPARE(Labels(s.Properties), QStringList({"ID", "MenuID", "Caption", "Style", "Define"}));
    s.Doc.SetCurrentItem(s.Doc.Tree().Root());
    QCOMPARE(Labels(s.Properties), QStringList({"MaxCaptionLength", "Dialect", "Character set",
                                                "Display", "Target", "Keys"}));
    s.Doc.SetCurrentItem(nullptr);
    QCOMPARE(s.Properties.rowCount(), 0);
    QVERIFY(!s.Cell(TPropertyId::Caption).isValid());
    QVERIFY(!s.Type(TPropertyId::Caption, "x"));
  }

  // Only a row that writes is editable; a key never is.
  void OnlyValuesThatWriteAreEditable() {
    TSample s;
    for (const auto& [id, editable] : {std::pair{TPropertyId::Id, false},
                                       {TPropertyId::MenuId, false},
                                       {TPropertyId::Caption, true},
                                       {TPropertyId::Style, true},
                                       {TPropertyId::Define, true}}) {
      const QModelIndex cell = s.Cell(id);
      QCOMPARE(bool(s.Properties.flags(cell) & Qt::ItemIsEditable), editable);
      QVERIFY(!(s.Properties.flags(cell.siblingAtColumn(0)) & Qt::ItemIsEditable));
    }
    QVERIFY(!s.Type(TPropertyId::Id, "7"));
    QCOMPARE(s.Value(TPropertyId::Id), QStringLiteral("1"));
  }

  // Keystrokes of one editor session are one step; once the editor closed, the next
  // keystrokes are another.
  void KeystrokesOfOneSessionAreOneStep() {
    TSample s;
    QVERIFY(s.Type(TPropertyId::Caption, "F"));
    QVERIFY(s.Type(TPropertyId::Caption, "Fi"));
    QCOMPARE(s.Steps(), 1);
    QCOMPARE(s.File->Caption(), std::string("Fi"));
    s.Properties.EditorClosed();
    QVERIFY(s.Type(TPropertyId::Caption, "Fil"));
    QCOMPARE(s.Steps(), 2);
    s.Doc.History().undo();
    QCOMPARE(s.Value(TPropertyId::Caption), QStringLiteral("Fi"));
  }

  // A caption keystroke tells the views of the caption's cell only: the define, ID and
  // MenuID cells show nothing new.
  void AKeystrokeChangesOnlyItsCell() {
    TSample s;
    QSignalSpy changed(&s.Properties, &QAbstractItemModel::dataChanged);
    QVERIFY(s.Type(TPropertyId::Caption, "Files"));
    QVERIFY(!changed.isEmpty());
    for (const QList<QVariant>& signal : changed) {
      QCOMPARE(signal.at(0).toModelIndex(), s.Cell(TPropertyId::Caption));
      QCOMPARE(signal.at(1).toModelIndex(), s.Cell(TPropertyId::Caption));
    }
  }

  // A text that cannot be kept marks its cell, writes nothing, and is put back once the
  // editor closes, which the status bar says.
  void RefusedTextIsMarkedAndPutBack_data() {
    QTest::addColumn<TPropertyId>("id");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("kept");
    QTest::newRow("style") << TPropertyId::Style << "check"
                           << "\"check\" is not a style; the style stays MENU_TEXT."
                           << "MENU_TEXT";
    QTest::newRow("width") << TPropertyId::CaptionWidth << "wide"
                           << "\"wide\" is not a whole number; the caption width stays 16."
                           << "16";
    QTest::newRow("display") << TPropertyId::Display << "huge"
                             << "'huge' is not a display size; write columns x rows, such as "
                                "16x2; the display stays derived."
                             << "";
  }
  void RefusedTextIsMarkedAndPutBack() {
    QFETCH(TPropertyId, id);
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    QFETCH(QString, kept);
    TSample s;
    if (id != TPropertyId::Style) s.Doc.SetCurrentItem(s.Doc.Tree().Root());
    QSignalSpy status(&s.Properties, &TPropertyModel::StatusMessage);
    QVERIFY(!s.Type(id, typed));
    QCOMPARE(s.Steps(), 0);
    QVERIFY(s.Marked(id));
    QCOMPARE(s.Tip(id), reason);
    QCOMPARE(s.Value(id), kept);
    s.Properties.EditorClosed();
    QVERIFY(!s.Marked(id));
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).toString(),
             QStringLiteral("\"%1\" could not be kept as %2; it is %3 again.")
                 .arg(typed, TPropertyModel::Label(id),
                      kept.isEmpty() ? QStringLiteral("empty") : kept));
  }

  // A character the stored bytes cannot hold never reaches the document, whichever way the
  // text comes: it is refused with the reason, and nothing is thrown through the view.
  void TextBeyondLatinOneIsRefused() {
    TSample s;
    const QString typed = QString::fromUtf8("f\xE2\x82\xAC");  // f, euro sign
    QVERIFY(!s.Type(TPropertyId::Define, typed));
    QCOMPARE(s.File->Define(), std::string());
    QCOMPARE(s.Tip(TPropertyId::Define),
             QStringLiteral("'%1' holds characters that Latin-1 text cannot store").arg(typed));
    QCOMPARE(s.Steps(), 0);
  }

  // A refused text followed by one that names the value in force: nothing is written, and
  // the mark goes all the same.
  void AValueKeptAfterARefusalClearsTheMark() {
    TSample s;
    QVERIFY(!s.Type(TPropertyId::Style, "menu_tex"));
    QVERIFY(s.Marked(TPropertyId::Style));
    QVERIFY(s.Type(TPropertyId::Style, "menu_text"));
    QCOMPARE(s.Steps(), 0);
    QVERIFY(!s.Marked(TPropertyId::Style));
    QCOMPARE(s.Tip(TPropertyId::Style), QString());
    QSignalSpy status(&s.Properties, &TPropertyModel::StatusMessage);
    s.Properties.EditorClosed();
    QCOMPARE(status.count(), 0);
  }

  // The marks follow the list of problems, whichever item changed: another item taking the
  // shown item's name marks its define.
  void MarksFollowOtherItems() {
    TSample s;
    QVERIFY(s.Type(TPropertyId::Define, "file"));
    QVERIFY(!s.Marked(TPropertyId::Define));
    s.Doc.Edits().SetDefine(s.Exit, "file", 99);
    QVERIFY(s.Marked(TPropertyId::Define));
    QVERIFY(s.Tip(TPropertyId::Define).startsWith("Export will refuse this define: "));
    s.Doc.History().undo();
    QVERIFY(!s.Marked(TPropertyId::Define));
  }

  // The numbers and the note on the style follow the shape of the tree.
  void NumbersAndNotesFollowTheShape() {
    TSample s;
    QCOMPARE(s.Value(TPropertyId::MenuId), QStringLiteral("1"));
    QCOMPARE(s.Cell(TPropertyId::Style).data(TPropertyModel::kNoteRole).toString(), QString());
    s.Doc.Edits().AddItem(s.File, QStringLiteral("Add Child"));
    s.Doc.SetCurrentItem(s.Exit);
    QCOMPARE(s.Value(TPropertyId::Id), QStringLiteral("3"));
    s.Doc.Edits().MoveUp(s.Exit);
    QCOMPARE(s.Value(TPropertyId::Id), QStringLiteral("1"));
    QCOMPARE(s.Value(TPropertyId::MenuId), QStringLiteral("1"));
    s.Doc.SetCurrentItem(s.File);
    QCOMPARE(s.Cell(TPropertyId::Style).data(TPropertyModel::kNoteRole).toString(),
             QString::fromUtf8("\u2192 MENU_SUBITEM"));
    s.Doc.History().undo();  // the move
    s.Doc.History().undo();  // the child
    QCOMPARE(s.Cell(TPropertyId::Style).data(TPropertyModel::kNoteRole).toString(), QString());
  }

  // A row that only some kinds of item have comes and goes as the item's style changes,
  // where the table puts it, and the other rows stay as they are.
  void RowsComeAndGoWithTheKindOfItem() {
    const std::vector<Editor::TPropertyRow> table = {
        Editor::PropertyRow(TPropertyId::Caption),
        {TPropertyId::Define, "Checked", Editor::kFollowsItem,
         [](const TMenuTreeNode& Item) { return Item.Style() == Model::MENU_CHECK; },
         [](const Editor::TRowSubject&) { return QStringLiteral("yes"); }},
        Editor::PropertyRow(TPropertyId::Style)};
    Editor::TOpenDocument doc;
    TPropertyModel properties(doc, nullptr, table);
    QAbstractItemModelTester tester(&properties,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    TMenuTreeNode* item = doc.Tree().AddChild(doc.Tree().Root(), "Sound");
    doc.Tree().SetStyle(item, Model::MENU_TEXT);
    doc.SetCurrentItem(item);
    QCOMPARE(Labels(properties), QStringList({"Caption", "Style"}));
    const QPersistentModelIndex caption = properties.ValueIndex(TPropertyId::Caption);
    const QPersistentModelIndex style = properties.ValueIndex(TPropertyId::Style);
    QVERIFY(properties.setData(style, QStringLiteral("MENU_CHECK")));
    QCOMPARE(Labels(properties), QStringList({"Caption", "Checked", "Style"}));
    QCOMPARE(properties.index(1, 1).data().toString(), QStringLiteral("yes"));
    QCOMPARE(caption.row(), 0);
    QCOMPARE(style.row(), 2);
    QCOMPARE(style.data().toString(), QStringLiteral("MENU_CHECK"));
    doc.History().undo();
    QCOMPARE(Labels(properties), QStringList({"Caption", "Style"}));
    QCOMPARE(style.row(), 1);
    QCOMPARE(style.data().toString(), QStringLiteral("MENU_TEXT"));
  }

  // The roles the editors are made from: a list for a value picked from one, and whether the
  // editor takes any character (a caption under a character ROM).
  void EditorsAreMadeFromTheRoles() {
    TSample s;
    QCOMPARE(s.Cell(TPropertyId::Style).data(TPropertyModel::kPickListRole).toStringList().size(),
             6);
    QVERIFY(
        s.Cell(TPropertyId::Caption).data(TPropertyModel::kPickListRole).toStringList().isEmpty());
    QVERIFY(!s.Cell(TPropertyId::Caption).data(TPropertyModel::kTakesAnyCharacterRole).toBool());
    s.Doc.SetCurrentItem(s.Doc.Tree().Root());
    QVERIFY(s.Type(TPropertyId::Charset, "HD44780-A00"));
    s.Doc.SetCurrentItem(s.File);
    QVERIFY(s.Cell(TPropertyId::Caption).data(TPropertyModel::kTakesAnyCharacterRole).toBool());
    QVERIFY(!s.Cell(TPropertyId::Define).data(TPropertyModel::kTakesAnyCharacterRole).toBool());
  }
};

QTEST_MAIN(PropertyModelTest)
#include "property_model_test.moc"

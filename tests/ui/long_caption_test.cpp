// A caption as long as a file or a paste may bring (up to 64 KiB): the views that only show it
// show its start, and the editor that changes it holds all of it, so nothing is cut unasked.

#include <QLineEdit>

#include "model/read_bounds.h"
#include "ui/document/document_edits.h"
#include "ui/text/text_convert.h"
#include "window_test_support.h"

using TestSupport::TWindow;

class LongCaptionTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt's line edit cuts what setText gives it to 32,767 characters by default; the caption's
  // editor is opened with all of it, and one key typed into a longer caption must not cut the
  // rest away.
  void TheCaptionEditorKeepsALongCaptionWhole_data() {
    QTest::addColumn<int>("bytes");
    QTest::addRow("40,000 bytes") << 40000;
    QTest::addRow("at the bound") << int(Model::kLongestReadText) - 1;
  }
  void TheCaptionEditorKeepsALongCaptionWhole() {
    QFETCH(int, bytes);
    TWindow w;
    w.Run(Editor::ObjectName::AddAction);
    Model::TMenuTreeNode* item = w.Doc->CurrentItem();
    QVERIFY(item && item != w.Root());
    w.Doc->Edits().SetCaption(item, std::string(static_cast<size_t>(bytes), 'c'), 9001);
    QLineEdit* line = w.EditLine(Editor::TPropertyId::Caption);
    QVERIFY(line);
    QCOMPARE(line->text().size(), bytes);
    line->end(false);
    QTest::keyClick(line, 'x');
    QCOMPARE(item->Caption().size(), static_cast<size_t>(bytes) + 1);
    QCOMPARE(item->Caption().back(), 'x');
  }

  // The tree, a step's name and the property grid's cell show the start of a long caption.
  void ViewsShowTheStartOfALongCaption() {
    TWindow w;
    w.Run(Editor::ObjectName::AddAction);
    Model::TMenuTreeNode* item = w.Doc->CurrentItem();
    const std::string caption = std::string(Editor::kShownCaptionBytes, 'a') + "tail";
    w.Doc->Edits().SetCaption(item, caption, 9002);
    const QString shown =
        QString(static_cast<qsizetype>(Editor::kShownCaptionBytes), QLatin1Char('a')) +
        QChar(0x2026);
    QCOMPARE(w.Model()->data(w.Model()->IndexOf(item), Qt::DisplayRole).toString(), shown);
    w.Run(Editor::ObjectName::DeleteAction);
    QCOMPARE(w.History().undoText(), QStringLiteral("Delete \"%1\"").arg(shown));
    w.Run(Editor::ObjectName::UndoAction);
    // A caption of the length shown is shown whole.
    w.Doc->Edits().SetCaption(item, std::string(Editor::kShownCaptionBytes, 'b'), 9003);
    QCOMPARE(w.Model()->data(w.Model()->IndexOf(item), Qt::DisplayRole).toString(),
             QString(static_cast<qsizetype>(Editor::kShownCaptionBytes), QLatin1Char('b')));
  }
};

QTEST_MAIN(LongCaptionTest)
#include "long_caption_test.moc"

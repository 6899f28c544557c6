// File > Export Firmware Project: the folder dialog answers with a folder in a temporary
// folder, and the window writes the project there or says why not.

#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>

#include "model/firmware_target.h"
#include "window_test_support.h"

using TestSupport::ReadFile;
using TestSupport::TWindow;
using TestSupport::WriteFile;

namespace {

// Settings with Sound under the root, ready for a project once a target is chosen.
void BuildMenu(TWindow& W) {
  W.MenuTree().AddChild(W.Root(), "Settings");
  W.MenuTree().AddChild(W.Root(), "Sound");
  W.Doc->SetCurrentItem(W.Root());
}

QString StatusLine(const TWindow& W) { return W.Form->statusBar()->currentMessage(); }

}  // namespace

class ProjectExportTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;

 private slots:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  // The target chosen in the panel decides the project: an Arduino sketch folder, with the
  // header in the dialect the target brought.
  void WritesTheProjectForTheChosenTarget() {
    TWindow w;
    BuildMenu(w);
    w.Retype(Editor::TPropertyId::Target, QStringLiteral("arduino"));
    w.Grid()->FinishEditing();
    w.Log->ProjectAnswer = dir_.filePath(QStringLiteral("sketch"));
    w.Run(Editor::ObjectName::ExportProjectAction);
    QCOMPARE(w.Log->Errors, QStringList());
    QCOMPARE(w.Log->ProjectStarts.size(), 1);
    QVERIFY(QFile::exists(dir_.filePath(QStringLiteral("sketch/sketch.ino"))));
    QVERIFY2(StatusLine(w).startsWith(QStringLiteral("Wrote ")), qPrintable(StatusLine(w)));
    QVERIFY(StatusLine(w).contains(dir_.filePath(QStringLiteral("sketch"))));
    // Again: the generated files are replaced, the user's own is kept, and the dialog opens
    // where the project went.
    w.Run(Editor::ObjectName::ExportProjectAction);
    QCOMPARE(w.Log->Errors, QStringList());
    QCOMPARE(w.Log->ProjectStarts.last(), dir_.filePath(QStringLiteral("sketch")));
    QVERIFY2(StatusLine(w).contains(QStringLiteral("kept yours")), qPrintable(StatusLine(w)));
  }

  // Each refusal is the error box alone, and nothing is written.
  void RefusalsWriteNothing_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("error");
    QTest::newRow("no target") << QString() << QStringLiteral("choose one in the Target row");
    QTest::newRow("keys the board has not")
        << QStringLiteral("cortex-m") << QStringLiteral("the input is four-buttons");
  }
  void RefusalsWriteNothing() {
    QFETCH(QString, target);
    QFETCH(QString, error);
    TWindow w;
    BuildMenu(w);
    if (!target.isEmpty()) w.Retype(Editor::TPropertyId::Target, target);
    w.Retype(Editor::TPropertyId::Keys, QStringLiteral("encoder"));
    w.Grid()->FinishEditing();
    const QString folder = dir_.filePath(QStringLiteral("refused-") + QTest::currentDataTag());
    w.Log->ProjectAnswer = folder;
    w.Run(Editor::ObjectName::ExportProjectAction);
    QCOMPARE(w.Log->Errors.size(), 1);
    QVERIFY2(w.Log->Errors.first().contains(error), qPrintable(w.Log->Errors.first()));
    QVERIFY(!QDir(folder).exists());
    QVERIFY(!StatusLine(w).startsWith(QStringLiteral("Wrote ")));
  }

  // A generated file the user edited stops the whole write, and the error names it.
  void AnEditedGeneratedFileIsNamedAndKept() {
    TWindow w;
    BuildMenu(w);
    w.Retype(Editor::TPropertyId::Target, QStringLiteral("avr"));
    w.Grid()->FinishEditing();
    const QString folder = dir_.filePath(QStringLiteral("edited"));
    w.Log->ProjectAnswer = folder;
    w.Run(Editor::ObjectName::ExportProjectAction);
    QCOMPARE(w.Log->Errors, QStringList());
    const QString makefile = QDir(folder).filePath(QStringLiteral("Makefile"));
    QByteArray text = ReadFile(makefile);
    QVERIFY(!text.isEmpty());
    text.append("# mine\n");
    QVERIFY(WriteFile(makefile, text));
    w.Run(Editor::ObjectName::ExportProjectAction);
    QCOMPARE(w.Log->Errors.size(), 1);
    QVERIFY2(w.Log->Errors.first().contains(QStringLiteral("Makefile")),
             qPrintable(w.Log->Errors.first()));
    QCOMPARE(ReadFile(makefile), text);
  }

  void ACancelledDialogWritesNothing() {
    TWindow w;
    BuildMenu(w);
    w.Log->ProjectAnswer.clear();
    const QStringList before = QDir(dir_.path()).entryList();
    w.Run(Editor::ObjectName::ExportProjectAction);
    QCOMPARE(w.Log->ProjectStarts.size(), 1);
    QCOMPARE(w.Log->Errors, QStringList());
    QCOMPARE(QDir(dir_.path()).entryList(), before);
  }
};

QTEST_MAIN(ProjectExportTest)
#include "project_export_test.moc"

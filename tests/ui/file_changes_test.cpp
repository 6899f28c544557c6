// The current file changed or removed by another program: Export asks before it replaces or
// makes it again, a file only touched or written with the same bytes is no change, and while
// the document has no changes the window offers to import the file again.

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "ui/reload_bar.h"
#include "window_test_support.h"

using Editor::TChangedFileAnswer;
using TestSupport::ReadFile;
using TestSupport::TWindow;
using TestSupport::WriteFile;

namespace {

// The menu written by another program: a file of two more items than Writer had.
QByteArray OtherProgramsMenu(TWindow& Writer, const QString& Path) {
  Writer.Run("actAdd");
  Writer.Run("actAdd");
  Writer.Log->ExportAnswer = Path;
  Writer.Run("actExportAs");
  return ReadFile(Path);
}

}  // namespace

class FileChangesTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;

  // A window whose document was exported to Name and then changed once more.
  std::unique_ptr<TWindow> ExportedAndEdited(const QString& Name) {
    auto w = std::make_unique<TWindow>();
    w->Log->ExportAnswer = dir_.filePath(Name);
    w->Run("actExport");
    w->Run("actAdd");
    return w;
  }

 private slots:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  void ExportAsksBeforeReplacingAFileAnotherProgramChanged_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<int>("exportDialogs");
    QTest::addRow("replace") << int(TChangedFileAnswer::Replace) << true << 1;
    QTest::addRow("export as") << int(TChangedFileAnswer::ExportAs) << false << 2;
    QTest::addRow("cancel") << int(TChangedFileAnswer::Cancel) << false << 1;
  }
  void ExportAsksBeforeReplacingAFileAnotherProgramChanged() {
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    QFETCH(int, exportDialogs);
    const QString path = dir_.filePath(QStringLiteral("changed.h"));
    std::unique_ptr<TWindow> w = ExportedAndEdited(QStringLiteral("changed.h"));
    TWindow other;
    const QByteArray theirs = OtherProgramsMenu(other, path);
    w->Log->ChangedFileAnswer = TChangedFileAnswer(answer);
    w->Log->ExportAnswer = dir_.filePath(QStringLiteral("elsewhere.h"));
    w->Run("actExport");
    QCOMPARE(w->Log->ChangedFileAsked, QStringList{path});
    QCOMPARE(ReadFile(path) != theirs, replaced);
    QCOMPARE(w->Log->ExportAsked, exportDialogs);
    QCOMPARE(w->Form->isWindowModified(), answer == int(TChangedFileAnswer::Cancel));
    // Once replaced, the file is the editor's own again.
    if (replaced) {
      w->Run("actAdd");
      w->Run("actExport");
      QCOMPARE(w->Log->ChangedFileAsked.size(), 1);
    }
  }

  void AFileTouchedOrWrittenWithTheSameBytesIsNoChange() {
    const QString path = dir_.filePath(QStringLiteral("touched.h"));
    std::unique_ptr<TWindow> w = ExportedAndEdited(QStringLiteral("touched.h"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                             QFileDevice::FileModificationTime));
    file.close();
    w->Run("actExport");
    QVERIFY(WriteFile(path, ReadFile(path)));
    w->Run("actAdd");
    w->Run("actExport");
    QCOMPARE(w->Log->ChangedFileAsked, QStringList{});
    QCOMPARE(w->Log->GoneFileAsked, QStringList{});
  }

  void ExportAsksBeforeMakingAGoneFileAgain_data() {
    QTest::addColumn<bool>("answer");
    QTest::addRow("export") << true;
    QTest::addRow("cancel") << false;
  }
  void ExportAsksBeforeMakingAGoneFileAgain() {
    QFETCH(bool, answer);
    const QString name = QStringLiteral("gone-%1.h").arg(QTest::currentDataTag());
    const QString path = dir_.filePath(name);
    std::unique_ptr<TWindow> w = ExportedAndEdited(name);
    QVERIFY(QFile::rename(path, path + QStringLiteral(".moved")));
    w->Log->RecreateAnswer = answer;
    w->Run("actExport");
    QCOMPARE(w->Log->GoneFileAsked, QStringList{path});
    QCOMPARE(QFileInfo::exists(path), answer);
    QCOMPARE(w->Form->isWindowModified(), !answer);
  }

  void AnUnchangedDocumentOffersToImportTheChangedFileAgain() {
    const QString path = dir_.filePath(QStringLiteral("reload.h"));
    TWindow w;
    w.Log->ExportAnswer = path;
    w.Run("actExport");
    auto* bar = w.Form->findChild<Editor::TReloadBar*>(QStringLiteral("reloadBar"));
    QVERIFY(bar);
    QVERIFY(!bar->isVisible());

    TWindow other;
    OtherProgramsMenu(other, path);
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(bar->Text(), QStringLiteral("\"reload.h\" was changed by another program."));
    QCOMPARE(w.Root()->ChildCount(), 0);  // nothing changes unasked
    bar->findChild<QPushButton*>(QStringLiteral("btnImportAgain"))->click();
    QCOMPARE(w.Root()->ChildCount(), 2);
    QVERIFY(!bar->isVisible());
    QVERIFY(!w.Form->isWindowModified());
    w.Run("actUndo");  // the import again is one step
    QCOMPARE(w.Root()->ChildCount(), 0);

    // With changes of its own, the document is not offered the file: Export asks instead.
    w.Run("actRedo");
    w.Run("actAdd");
    TWindow third;
    third.Run("actAdd");
    OtherProgramsMenu(third, path);
    QTest::qWait(500);
    QVERIFY(!bar->isVisible());
  }
};

QTEST_MAIN(FileChangesTest)
#include "file_changes_test.moc"

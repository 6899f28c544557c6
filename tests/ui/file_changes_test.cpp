// The current file changed or removed by another program: Export asks before it replaces or
// makes it again, a file only touched or written with the same bytes is no change, and while
// the document has no changes the window offers to import the file again.

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <filesystem>

#include "model/document_snapshot.h"
#include "ui/document/file_session.h"
#include "ui/document/open_document.h"
#include "ui/document/recovery_keeper.h"
#include "ui/document/recovery_offer.h"
#include "ui/widgets/reload_bar.h"
#include "window_test_support.h"

using Editor::TChangedFileAnswer;
using TestSupport::ReadFile;
using TestSupport::TScriptedDialogs;
using TestSupport::TWindow;
using TestSupport::WriteFile;

namespace {

// The menu written by another program: a file of two more items than Writer had.
QByteArray OtherProgramsMenu(TWindow& Writer, const QString& Path) {
  Writer.Run(Editor::ObjectName::AddAction);
  Writer.Run(Editor::ObjectName::AddAction);
  Writer.Log->ExportAnswer = Path;
  Writer.Run(Editor::ObjectName::ExportAsAction);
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
    w->Run(Editor::ObjectName::ExportAction);
    w->Run(Editor::ObjectName::AddAction);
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
    w->Run(Editor::ObjectName::ExportAction);
    QCOMPARE(w->Log->ChangedFileAsked, QStringList{path});
    QCOMPARE(ReadFile(path) != theirs, replaced);
    QCOMPARE(w->Log->ExportAsked, exportDialogs);
    QCOMPARE(w->Form->isWindowModified(), answer == int(TChangedFileAnswer::Cancel));
    // Once replaced, the file is the editor's own again.
    if (replaced) {
      w->Run(Editor::ObjectName::AddAction);
      w->Run(Editor::ObjectName::ExportAction);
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
    w->Run(Editor::ObjectName::ExportAction);
    QVERIFY(WriteFile(path, ReadFile(path)));
    w->Run(Editor::ObjectName::AddAction);
    w->Run(Editor::ObjectName::ExportAction);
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
    w->Run(Editor::ObjectName::ExportAction);
    QCOMPARE(w->Log->GoneFileAsked, QStringList{path});
    QCOMPARE(QFileInfo::exists(path), answer);
    QCOMPARE(w->Form->isWindowModified(), !answer);
  }

  // Another program's change of the same size that kept the time (set back, or within one
  // tick of a file system with one-second times) is a change all the same.
  void ExportAsksBeforeReplacingAChangeThatKeptTheSizeAndTheTime() {
    const QString path = dir_.filePath(QStringLiteral("same-size.h"));
    std::unique_ptr<TWindow> w = ExportedAndEdited(QStringLiteral("same-size.h"));
    // The time to the file system's own tick, as touch -r sets it.
    const std::filesystem::path name = QFile::encodeName(path).toStdString();
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(name);
    QByteArray theirs = ReadFile(path);
    const qsizetype at = theirs.indexOf("MENU_TEXT");
    QVERIFY(at >= 0);
    theirs.replace(at, 9, "MENU_TXET");
    QVERIFY(WriteFile(path, theirs));
    std::filesystem::last_write_time(name, time);
    w->Run(Editor::ObjectName::ExportAction);
    QCOMPARE(w->Log->ChangedFileAsked, QStringList{path});
    QCOMPARE(ReadFile(path), theirs);
    QVERIFY(w->Form->isWindowModified());
  }

  // A document that names a file it never read or wrote, or whose stamp is lost (a recovered
  // copy without one), asks before it replaces an existing file; one whose stamp does not
  // match asks as for any change.
  void ExportAsksBeforeReplacingAFileItKnowsNothingOf_data() {
    QTest::addColumn<bool>("stamped");
    QTest::addColumn<int>("answer");
    QTest::addRow("no stamp, cancel") << false << int(TChangedFileAnswer::Cancel);
    QTest::addRow("no stamp, replace") << false << int(TChangedFileAnswer::Replace);
    QTest::addRow("another file's stamp") << true << int(TChangedFileAnswer::Cancel);
  }
  void ExportAsksBeforeReplacingAFileItKnowsNothingOf() {
    QFETCH(bool, stamped);
    QFETCH(int, answer);
    const QString path =
        dir_.filePath(QStringLiteral("victim-%1.txt").arg(QTest::currentDataTag()));
    const QByteArray victim = "the user's notes, nothing of a menu\n";
    QVERIFY(WriteFile(path, victim));
    TWindow w;
    w.Run(Editor::ObjectName::AddAction);
    w.Doc->SetFileName(path);
    if (stamped) w.Doc->RememberFileStamp(path, FileIO::TFileStamp{uint64_t(victim.size()), 0, 1});
    w.Log->ChangedFileAnswer = TChangedFileAnswer(answer);
    w.Run(Editor::ObjectName::ExportAction);
    QCOMPARE(w.Log->UnknownFileAsked, stamped ? QStringList{} : QStringList{path});
    QCOMPARE(w.Log->ChangedFileAsked, stamped ? QStringList{path} : QStringList{});
    QCOMPARE(ReadFile(path) == victim, answer == int(TChangedFileAnswer::Cancel));
    QCOMPARE(w.Log->Messages.contains(QStringLiteral("Export Success")),
             answer == int(TChangedFileAnswer::Replace));

    // A name that leads to no file yet has nothing to lose: it is written without a question.
    const QString fresh = path + QStringLiteral(".new");
    w.Doc->SetFileName(fresh);
    w.Run(Editor::ObjectName::ExportAction);
    QVERIFY(QFileInfo::exists(fresh));
    QCOMPARE(w.Log->UnknownFileAsked.size(), stamped ? 0 : 1);
  }

  // A recovery copy whose file line names another file and whose stamp is missing or
  // damaged: the restored menu asks before Export replaces that file.
  void ARestoredCopyWithoutAValidStampAsksBeforeReplacingItsFile_data() {
    QTest::addColumn<QString>("stamp");
    QTest::addRow("empty") << QString();
    QTest::addRow("damaged") << QStringLiteral("12 x 3");
  }
  void ARestoredCopyWithoutAValidStampAsksBeforeReplacingItsFile() {
    QFETCH(QString, stamp);
    QTemporaryDir state;
    const QString victim = state.filePath(QStringLiteral("victim.txt"));
    const QByteArray notes = "the user's notes\n";
    QVERIFY(WriteFile(victim, notes));
    Model::TMenuTree tree;
    tree.AddChild(tree.AddRootNode(), "Restored");
    QVERIFY(WriteFile(
        state.filePath(QStringLiteral("left.copy")),
        QByteArray::fromStdString(Model::WriteSnapshot(
            tree, {}, QFile::encodeName(victim).toStdString(), 86400, stamp.toStdString()))));

    TWindow w;
    TScriptedDialogs dialogs(w.Log);
    Editor::TRecoveryKeeper keeper(*w.Doc, state.path());
    Editor::OfferRecoveredChanges(keeper, *w.Doc, dialogs, w.Form.get());
    QCOMPARE(w.Doc->FileName(), victim);
    QCOMPARE(w.Root()->ChildCount(), 1);
    w.Run(Editor::ObjectName::ExportAction);
    QCOMPARE(w.Log->UnknownFileAsked, QStringList{victim});
    QCOMPARE(ReadFile(victim), notes);
    QVERIFY(!w.Log->Messages.contains(QStringLiteral("Export Success")));
  }

  // Events about other files of the folder cost a look at the file's size and time alone; its
  // bytes are read (on a thread of their own) only when its own size or time moved.
  void OtherFilesOfTheFolderDoNotMakeTheFileBeReadAgain() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("watched.h"));
    TWindow w;
    w.Log->ExportAnswer = path;
    w.Run(Editor::ObjectName::ExportAction);
    auto* session = w.Form->findChild<Editor::TFileSession*>();
    QVERIFY(session);
    QSignalSpy looks(session, &Editor::TFileSession::FileLookedAt);
    for (int i = 0; i < 10; ++i) {
      QVERIFY(WriteFile(folder.filePath(QStringLiteral("other-%1.txt").arg(i)), "x"));
      QTest::qWait(30);
    }
    QTest::qWait(500);
    QCOMPARE(looks.count(), 0);  // the file's own size and time are as written

    // Touched: read once, found the same, and not read again for the folder's other events.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                             QFileDevice::FileModificationTime));
    file.close();
    QTRY_COMPARE(looks.count(), 1);
    for (int i = 0; i < 10; ++i) {
      QVERIFY(WriteFile(folder.filePath(QStringLiteral("more-%1.txt").arg(i)), "x"));
      QTest::qWait(30);
    }
    QTest::qWait(500);
    QCOMPARE(looks.count(), 1);
    auto* bar =
        w.Form->findChild<Editor::TReloadBar*>(QLatin1String(Editor::ObjectName::ReloadBar));
    QVERIFY(bar && !bar->isVisible());

    // Changed: read once more, and offered.
    TWindow other;
    OtherProgramsMenu(other, path);
    QTRY_VERIFY(bar->isVisible());
    QVERIFY(looks.count() >= 2);
  }

  // A file name is quoted with its control characters written out, never sent as they are.
  void AnErrorQuotesAFileNameWithItsControlCharactersWrittenOut() {
    TWindow w;
    w.Log->ImportAnswer = dir_.filePath(QStringLiteral("\x1B[31mred\x07.h"));
    w.Run(Editor::ObjectName::ImportAction);
    QCOMPARE(w.Log->Errors.size(), 1);
    QVERIFY2(w.Log->Errors.first().contains(QStringLiteral("\\x1B[31mred\\x07.h")),
             qPrintable(w.Log->Errors.first()));
    QVERIFY(!w.Log->Errors.first().contains(QChar(0x1B)));
    QVERIFY(!w.Log->Errors.first().contains(QChar(0x07)));
  }

  void AnUnchangedDocumentOffersToImportTheChangedFileAgain() {
    const QString path = dir_.filePath(QStringLiteral("reload.h"));
    TWindow w;
    w.Log->ExportAnswer = path;
    w.Run(Editor::ObjectName::ExportAction);
    auto* bar =
        w.Form->findChild<Editor::TReloadBar*>(QLatin1String(Editor::ObjectName::ReloadBar));
    QVERIFY(bar);
    QVERIFY(!bar->isVisible());

    TWindow other;
    OtherProgramsMenu(other, path);
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(bar->Text(), QStringLiteral("\"reload.h\" was changed by another program."));
    QCOMPARE(w.Root()->ChildCount(), 0);  // nothing changes unasked
    bar->findChild<QPushButton*>(QLatin1String(Editor::ObjectName::ImportAgainButton))->click();
    QCOMPARE(w.Root()->ChildCount(), 2);
    QVERIFY(!bar->isVisible());
    QVERIFY(!w.Form->isWindowModified());
    w.Run(Editor::ObjectName::UndoAction);  // the import again is one step
    QCOMPARE(w.Root()->ChildCount(), 0);

    // With changes of its own, the document is not offered the file: Export asks instead.
    w.Run(Editor::ObjectName::RedoAction);
    w.Run(Editor::ObjectName::AddAction);
    TWindow third;
    third.Run(Editor::ObjectName::AddAction);
    OtherProgramsMenu(third, path);
    QTest::qWait(500);
    QVERIFY(!bar->isVisible());
  }
};

QTEST_MAIN(FileChangesTest)
#include "file_changes_test.moc"

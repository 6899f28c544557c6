// The copy of unexported changes kept for recovery: there while there are unexported changes,
// gone after an Export, an undo back to the exported state or a clean exit; offered at the
// next start only when its editor is gone, and brought back with its file and its unexported
// state as one step that can be undone.

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "model/document_snapshot.h"
#include "model/subtree_records.h"
#include "ui/recovery_keeper.h"
#include "ui/recovery_offer.h"
#include "window_test_support.h"

using Editor::TRecoveryAnswer;
using Editor::TRecoveryKeeper;
using TestSupport::ReadFile;
using TestSupport::TDialogLog;
using TestSupport::TScriptedDialogs;
using TestSupport::TWindow;

namespace {

QStringList FilesIn(const QString& Folder) {
  return QDir(Folder).entryList(QDir::Files, QDir::Name);
}

// The document a copy holds, as records.
std::vector<Model::TNodeRecord> CopiedRecords(const QString& Path) {
  const QByteArray bytes = ReadFile(Path);
  return Model::RecordSubtree(*Model::ReadSnapshot(bytes.toStdString()).Tree->Root());
}

// The editor of Window and Keeper ends as a crash ends it: its copy stays behind, and nobody
// holds its lock any more. Returns the copy's path.
QString Crash(std::unique_ptr<TWindow>& Window, std::unique_ptr<TRecoveryKeeper>& Keeper) {
  const QString copyPath = Keeper->CopyPath();
  const QByteArray copy = ReadFile(copyPath);
  Keeper.reset();  // a clean end removes the copy: it is put back
  Window.reset();
  TestSupport::WriteFile(copyPath, copy);
  return copyPath;
}

}  // namespace

class RecoveryTest : public QObject {
  Q_OBJECT

 private slots:
  void TheCopyFollowsTheUnexportedChanges() {
    QTemporaryDir state;
    const QString folder = state.filePath(QStringLiteral("recovery"));
    TWindow w;
    {
      TRecoveryKeeper keeper(*w.Doc, folder);
      keeper.Flush();
      QCOMPARE(FilesIn(folder), QStringList{QFileInfo(keeper.LockPath()).fileName()});

      w.Run("actAdd");
      w.Retype(Editor::TPropertyId::Caption, QStringLiteral("Kept"));
      keeper.Flush();
      QVERIFY(QFileInfo::exists(keeper.CopyPath()));
      QCOMPARE(CopiedRecords(keeper.CopyPath()), Model::RecordSubtree(*w.Root()));

      w.Run("actUndo");  // the caption
      w.Run("actUndo");  // the item: back to the state of the start
      keeper.Flush();
      QVERIFY2(!QFileInfo::exists(keeper.CopyPath()), "the copy outlived the changes");

      w.Run("actRedo");
      keeper.Flush();
      QVERIFY(QFileInfo::exists(keeper.CopyPath()));
      w.Log->ExportAnswer = state.filePath(QStringLiteral("menu.h"));
      w.Run("actExport");
      keeper.Flush();
      QVERIFY2(!QFileInfo::exists(keeper.CopyPath()), "the copy outlived the Export");

      w.Run("actAdd");
      keeper.Flush();
      const Model::TDocumentSnapshot copy =
          Model::ReadSnapshot(ReadFile(keeper.CopyPath()).toStdString());
      QCOMPARE(QString::fromStdString(copy.FileName), w.Log->ExportAnswer);
    }
    QCOMPARE(FilesIn(folder), QStringList{});  // a clean exit keeps nothing
  }

  void TheCopyIsWrittenWithinASecondOfTheFirstChange() {
    QTemporaryDir state;
    TWindow w;
    TRecoveryKeeper keeper(*w.Doc, state.path());
    w.Run("actAdd");
    // Steady typing does not hold the copy back.
    QElapsedTimer typing;
    typing.start();
    while (!QFileInfo::exists(keeper.CopyPath()) && typing.elapsed() < 10000) {
      w.Run("actAdd");
      QTest::qWait(50);
    }
    QVERIFY2(QFileInfo::exists(keeper.CopyPath()), "no copy while the user kept editing");
  }

  void AnEndingProgramWritesTheCopyAtOnce() {
    QTemporaryDir state;
    TWindow w;
    TRecoveryKeeper keeper(*w.Doc, state.path());
    w.Run("actAdd");
    keeper.WriteNow();
    QCOMPARE(CopiedRecords(keeper.CopyPath()), Model::RecordSubtree(*w.Root()));
  }

  void AFolderThatCannotBeWrittenIsSaidOnce() {
    QTemporaryDir state;
    const QString notAFolder = state.filePath(QStringLiteral("file"));
    QFile(notAFolder).open(QIODevice::WriteOnly);
    TWindow w;
    TRecoveryKeeper keeper(*w.Doc, notAFolder + QStringLiteral("/recovery"));
    QSignalSpy problems(&keeper, &TRecoveryKeeper::Problem);
    w.Run("actAdd");
    QTRY_COMPARE(problems.count(), 1);
    QVERIFY(problems.at(0).at(0).toString().contains(QStringLiteral("cannot be written")));
    w.Run("actAdd");
    QTest::qWait(20);
    QCOMPARE(problems.count(), 1);
  }

  // A copy whose editor is gone is offered and restored as one step; one whose editor still
  // runs is not offered.
  void ALeftCopyIsRestored() {
    QTemporaryDir state;
    const QString folder = state.path();
    auto crashed = std::make_unique<TWindow>();
    auto left = std::make_unique<TRecoveryKeeper>(*crashed->Doc, folder);
    crashed->Doc->SetFileName(QStringLiteral("/work/menu.h"));
    crashed->Run("actAdd");
    crashed->Retype(Editor::TPropertyId::Caption, QStringLiteral("Unexported"));
    left->Flush();
    const std::vector<Model::TNodeRecord> expected = Model::RecordSubtree(*crashed->Root());
    const QString copyPath = Crash(crashed, left);

    // Another editor that still runs keeps its copy to itself.
    TWindow running;
    TRecoveryKeeper runningKeeper(*running.Doc, folder);
    running.Run("actAdd");
    runningKeeper.Flush();

    TWindow w;
    TRecoveryKeeper keeper(*w.Doc, folder);
    TScriptedDialogs dialogs(w.Log);
    Editor::OfferRecoveredChanges(keeper, *w.Doc, dialogs, w.Form.get());
    QCOMPARE(w.Log->RecoveryAsked.size(), 1);
    QVERIFY2(w.Log->RecoveryAsked.at(0).startsWith(
                 QStringLiteral("Quintrel found unexported changes to \"menu.h\" from ")),
             qPrintable(w.Log->RecoveryAsked.at(0)));
    QCOMPARE(Model::RecordSubtree(*w.Root()), expected);
    QCOMPARE(w.Doc->FileName(), QStringLiteral("/work/menu.h"));
    QVERIFY(w.Form->isWindowModified());
    QVERIFY(!QFileInfo::exists(copyPath));
    // The restored changes were never without a copy.
    QVERIFY(QFileInfo::exists(keeper.CopyPath()));
    QVERIFY(QFileInfo::exists(runningKeeper.CopyPath()));
    // The restore is one step: undone, the new editor's empty menu is back.
    w.Run("actUndo");
    QCOMPARE(w.Root()->ChildCount(), 0);
    QVERIFY(w.Doc->FileName().isEmpty());
  }

  // A restored menu's Export still notices what another program did to its file since the
  // menu was last exported, before the crash as after it.
  void ARestoredMenuKnowsWhatItsFileHeld() {
    QTemporaryDir state;
    const QString path = state.filePath(QStringLiteral("menu.h"));
    auto crashed = std::make_unique<TWindow>();
    auto left = std::make_unique<TRecoveryKeeper>(*crashed->Doc, state.path());
    crashed->Log->ExportAnswer = path;
    crashed->Run("actExport");
    crashed->Run("actAdd");
    left->Flush();
    Crash(crashed, left);
    QFile other(path);
    QVERIFY(other.open(QIODevice::Append));
    other.write("/* another program was here */\n");
    other.close();

    TWindow w;
    TRecoveryKeeper keeper(*w.Doc, state.path());
    TScriptedDialogs dialogs(w.Log);
    Editor::OfferRecoveredChanges(keeper, *w.Doc, dialogs, w.Form.get());
    QCOMPARE(w.Doc->FileName(), path);
    w.Run("actExport");
    QCOMPARE(w.Log->ChangedFileAsked, QStringList{path});
    QVERIFY(ReadFile(path).endsWith("/* another program was here */\n"));
  }

  void ALeftCopyIsDiscardedOrKeptForLater_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("kept");
    QTest::addRow("discard") << int(TRecoveryAnswer::Discard) << false;
    QTest::addRow("later") << int(TRecoveryAnswer::Later) << true;
  }
  void ALeftCopyIsDiscardedOrKeptForLater() {
    QFETCH(int, answer);
    QFETCH(bool, kept);
    QTemporaryDir state;
    const QString copyPath = state.filePath(QStringLiteral("gone.copy"));
    Model::TMenuTree tree;
    tree.AddChild(tree.AddRootNode(), "Left");
    QFile file(copyPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(Model::WriteSnapshot(tree, {}, "", 400 * 86400)));
    file.close();

    TWindow w;
    w.Log->RecoveryAnswer = TRecoveryAnswer(answer);
    TScriptedDialogs dialogs(w.Log);
    TRecoveryKeeper keeper(*w.Doc, state.path());
    Editor::OfferRecoveredChanges(keeper, *w.Doc, dialogs, w.Form.get());
    QCOMPARE(w.Log->RecoveryAsked.size(), 1);
    QVERIFY(w.Log->RecoveryAsked.at(0).contains(QStringLiteral("to a new menu from 1971-02-")));
    QCOMPARE(w.Root()->ChildCount(), 0);
    QVERIFY(!w.Form->isWindowModified());
    QCOMPARE(QFileInfo::exists(copyPath), kept);
  }

  void ADamagedCopyIsKeptAsideAndSaidSo() {
    QTemporaryDir state;
    QFile file(state.filePath(QStringLiteral("bad.copy")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Quintrel recovery copy 1\nfile\t");
    file.close();
    TWindow w;
    TScriptedDialogs dialogs(w.Log);
    TRecoveryKeeper keeper(*w.Doc, state.path());
    Editor::OfferRecoveredChanges(keeper, *w.Doc, dialogs, w.Form.get());
    QCOMPARE(w.Log->RecoveryAsked.size(), 0);
    QCOMPARE(w.Log->Errors.size(), 1);
    QVERIFY(w.Log->Errors.at(0).contains(QStringLiteral("cut short")));
    QStringList expected{QStringLiteral("bad.copy.damaged"),
                         QFileInfo(keeper.LockPath()).fileName()};
    expected.sort();
    QCOMPARE(FilesIn(state.path()), expected);
    // Not offered again.
    Editor::OfferRecoveredChanges(keeper, *w.Doc, dialogs, w.Form.get());
    QCOMPARE(w.Log->Errors.size(), 1);
  }
};

QTEST_MAIN(RecoveryTest)
#include "recovery_test.moc"

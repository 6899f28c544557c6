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
#include "ui/document/recovery_keeper.h"
#include "ui/document/recovery_offer.h"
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

      w.Run(Editor::ObjectName::AddAction);
      w.Retype(Editor::TPropertyId::Caption, QStringLiteral("Kept"));
      keeper.Flush();
      QVERIFY(QFileInfo::exists(keeper.CopyPath()));
      QCOMPARE(CopiedRecords(keeper.CopyPath()), Model::RecordSubtree(*w.Root()));

      w.Run(Editor::ObjectName::UndoAction);  // the caption
      w.Run(Editor::ObjectName::UndoAction);  // the item: back to the state of the start
      keeper.Flush();
      QVERIFY2(!QFileInfo::exists(keeper.CopyPath()), "the copy outlived the changes");

      w.Run(Editor::ObjectName::RedoAction);
      keeper.Flush();
      QVERIFY(QFileInfo::exists(keeper.CopyPath()));
      w.Log->ExportAnswer = state.filePath(QStringLiteral("menu.h"));
      w.Run(Editor::ObjectName::ExportAction);
      keeper.Flush();
      QVERIFY2(!QFileInfo::exists(keeper.CopyPath()), "the copy outlived the Export");

      w.Run(Editor::ObjectName::AddAction);
      keeper.Flush();
      const Model::TDocumentSnapshot copy =
          Model::ReadSnapshot(ReadFile(keeper.CopyPath()).toStdString());
      QCOMPARE(QString::fromStdString(copy.FileName), w.Log->ExportAnswer);
    }
    QCOMPARE(FilesIn(folder), QStringList{});  // a clean exit keeps nothing
  }

  // Taking the lock waits for the disk, so the program does it once its window shows: until
  // then, or until a change needs a copy, the keeper leaves the disk alone.
  void TheFolderIsTakenWhenOpenedOrWhenAChangeNeedsIt() {
    QTemporaryDir state;
    TWindow w;
    const QString opened = state.filePath(QStringLiteral("opened"));
    TRecoveryKeeper keeper(*w.Doc, opened);
    QCoreApplication::processEvents();
    QVERIFY2(!QFileInfo::exists(opened), "the keeper touched the disk before it was opened");
    keeper.Open();
    QCOMPARE(FilesIn(opened), QStringList{QFileInfo(keeper.LockPath()).fileName()});
    keeper.Open();  // once
    QCOMPARE(FilesIn(opened), QStringList{QFileInfo(keeper.LockPath()).fileName()});

    const QString changed = state.filePath(QStringLiteral("changed"));
    TRecoveryKeeper unopened(*w.Doc, changed);
    w.Run(Editor::ObjectName::AddAction);
    QVERIFY2(QFileInfo::exists(unopened.LockPath()), "a change left the keeper without a lock");
    unopened.Flush();
    QCOMPARE(CopiedRecords(unopened.CopyPath()), Model::RecordSubtree(*w.Root()));
  }

  void TheCopyIsWrittenWithinASecondOfTheFirstChange() {
    QTemporaryDir state;
    TWindow w;
    TRecoveryKeeper keeper(*w.Doc, state.path());
    w.Run(Editor::ObjectName::AddAction);
    // Steady typing does not hold the copy back.
    QElapsedTimer typing;
    typing.start();
    while (!QFileInfo::exists(keeper.CopyPath()) && typing.elapsed() < 10000) {
      w.Run(Editor::ObjectName::AddAction);
      QTest::qWait(50);
    }
    QVERIFY2(QFileInfo::exists(keeper.CopyPath()), "no copy while the user kept editing");
  }

  void AnEndingProgramWritesTheCopyAtOnce() {
    QTemporaryDir state;
    TWindow w;
    TRecoveryKeeper keeper(*w.Doc, state.path());
    w.Run(Editor::ObjectName::AddAction);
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
    w.Run(Editor::ObjectName::AddAction);
    QTRY_COMPARE(problems.count(), 1);
    QVERIFY(problems.at(0).at(0).toString().contains(QStringLiteral("cannot be written")));
    w.Run(Editor::ObjectName::AddAction);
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
    crashed->Run(Editor::ObjectName::AddAction);
    crashed->Retype(Editor::TPropertyId::Caption, QStringLiteral("Unexported"));
    left->Flush();
    const std::vector<Model::TNodeRecord> expected = Model::RecordSubtree(*crashed->Root());
    const QString copyPath = Crash(crashed, left);

    // Another editor that still runs keeps its copy to itself.
    TWindow running;
    TRecoveryKeeper runningKeeper(*running.Doc, folder);
    running.Run(Editor::ObjectName::AddAction);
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
    // The restored changes were never without a copy.
    QVERIFY(QFileInfo::exists(keeper.CopyPath()));
    QVERIFY(QFileInfo::exists(runningKeeper.CopyPath()));
    // The restore is one step: undone, the new editor's empty menu is back. The recovered
    // work is in no file: the document stays unexported and the restored copy stays.
    w.Run(Editor::ObjectName::UndoAction);
    QCOMPARE(w.Root()->ChildCount(), 0);
    QVERIFY(w.Doc->FileName().isEmpty());
    QVERIFY(w.Form->isWindowModified());
    keeper.Flush();
    QVERIFY2(QFileInfo::exists(copyPath), "the restored copy went with the Undo");
    QCOMPARE(CopiedRecords(copyPath), expected);
    // Closing asks.
    w.Log->UnexportedAnswer = Editor::TUnexportedAnswer::Cancel;
    QVERIFY(!w.Form->close());
    QCOMPARE(w.Log->UnexportedAsked.size(), 1);
    // Exported, the work is in a file: the restored copy goes.
    w.Run(Editor::ObjectName::RedoAction);
    w.Log->ExportAnswer = QDir(folder).filePath(QStringLiteral("restored.h"));
    w.Run(Editor::ObjectName::ExportAsAction);
    keeper.Flush();
    QVERIFY(!w.Form->isWindowModified());
    QVERIFY(!QFileInfo::exists(copyPath));
    QVERIFY(!QFileInfo::exists(keeper.CopyPath()));
  }

  // Restore, Undo, then a clean end where the user discards: the copy goes only then.
  void ARestoredCopyGoesWhenDiscarded() {
    QTemporaryDir state;
    auto crashed = std::make_unique<TWindow>();
    auto left = std::make_unique<TRecoveryKeeper>(*crashed->Doc, state.path());
    crashed->Run(Editor::ObjectName::AddAction);
    left->Flush();
    const QString copyPath = Crash(crashed, left);
    {
      TWindow w;
      TRecoveryKeeper keeper(*w.Doc, state.path());
      TScriptedDialogs dialogs(w.Log);
      Editor::OfferRecoveredChanges(keeper, *w.Doc, dialogs, w.Form.get());
      w.Run(Editor::ObjectName::UndoAction);
      keeper.Flush();
      QVERIFY(QFileInfo::exists(copyPath));
      w.Log->UnexportedAnswer = Editor::TUnexportedAnswer::Discard;
      QVERIFY(w.Form->close());
      QCOMPARE(w.Log->UnexportedAsked.size(), 1);
    }
    QCOMPARE(FilesIn(state.path()), QStringList{});
  }

  // The copies are the user's alone, in a folder that is too, made so also when an older
  // editor left it open to others.
  void TheCopyIsTheOwnersAlone() {
    QTemporaryDir state;
    const QString folder = state.filePath(QStringLiteral("recovery"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(
        folder, QFile::permissions(folder) | QFileDevice::ReadOther | QFileDevice::ExeOther));
    TWindow w;
    TRecoveryKeeper keeper(*w.Doc, folder);
    w.Run(Editor::ObjectName::AddAction);
    keeper.Flush();
    constexpr QFileDevice::Permissions kOwner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFile::permissions(keeper.CopyPath()) & (others | kOwner), kOwner);
    QCOMPARE(QFile::permissions(folder) & others, QFileDevice::Permissions());
  }

  // A copy put in place by a link is replaced, not written through.
  void ALinkInTheCopysPlaceIsNotFollowed() {
    QTemporaryDir state;
    const QString victim = state.filePath(QStringLiteral("victim.txt"));
    TestSupport::WriteFile(victim, "the user's own file\n");
    const QString folder = state.filePath(QStringLiteral("recovery"));
    TWindow w;
    TRecoveryKeeper keeper(*w.Doc, folder);
    w.Run(Editor::ObjectName::AddAction);
    keeper.Flush();
    QVERIFY(QFile::remove(keeper.CopyPath()));
    QVERIFY(QFile::link(victim, keeper.CopyPath()));
    w.Run(Editor::ObjectName::AddAction);
    w.Run(Editor::ObjectName::AddAction);
    keeper.Flush();
    QCOMPARE(ReadFile(victim), QByteArray("the user's own file\n"));
    QVERIFY(!QFileInfo(keeper.CopyPath()).isSymLink());
    QCOMPARE(CopiedRecords(keeper.CopyPath()), Model::RecordSubtree(*w.Root()));
  }

  // Export keeps the window waiting for the disk: the copy due goes to its thread first, so
  // a kill during a slow Export finds it.
  void AnExportHandsTheDueCopyOverFirst() {
    QTemporaryDir state;
    TWindow w;
    TRecoveryKeeper keeper(*w.Doc, state.path());
    w.Run(Editor::ObjectName::AddAction);
    QVERIFY(keeper.CopyDue());
    bool dueAtExport = true;
    connect(
        w.Doc.get(), &Editor::TOpenDocument::ExportStarting, this,
        [&] { dueAtExport = keeper.CopyDue(); }, Qt::DirectConnection);
    w.Log->ExportAnswer = state.filePath(QStringLiteral("menu.h"));
    w.Run(Editor::ObjectName::ExportAction);
    QVERIFY2(!dueAtExport, "the copy still waited for its timer when Export began");
    QVERIFY(!keeper.CopyDue());
  }

  // Where the file system has no unnamed files, a killed editor's save leaves its temporary
  // file: the next start removes those of editors that are gone, and no other.
  void LeftTemporaryFilesAreRemoved() {
    QTemporaryDir state;
    TWindow running;
    TRecoveryKeeper runningKeeper(*running.Doc, state.path());
    // A running editor took its folder when its window showed, before any save of a copy.
    runningKeeper.Open();
    const QString runningId = QFileInfo(runningKeeper.CopyPath()).completeBaseName();
    const QString ours = QStringLiteral(".%1.copy.4242.0.tmp").arg(runningId);
    const QString left = QStringLiteral(".1b4e28ba-2fa1-11d2-883f-0016d3cca427.copy.4242.3.tmp");
    const QString unrelated = QStringLiteral(".notes.tmp");
    for (const QString& name : {ours, left, unrelated}) {
      TestSupport::WriteFile(state.filePath(name), "part of a copy");
    }
    TWindow w;
    TRecoveryKeeper keeper(*w.Doc, state.path());
    TScriptedDialogs dialogs(w.Log);
    Editor::OfferRecoveredChanges(keeper, *w.Doc, dialogs, w.Form.get());
    QVERIFY2(!QFileInfo::exists(state.filePath(left)), "a gone editor's leftover stayed");
    QVERIFY2(QFileInfo::exists(state.filePath(ours)), "a running editor's file was removed");
    QVERIFY(QFileInfo::exists(state.filePath(unrelated)));
  }

  // A copy whose lock another machine's editor holds cannot be told gone or running: it is
  // offered, saying so with its file and the machine.
  void ACopyLockedOnAnotherMachineIsOfferedAndSaidSo() {
    QTemporaryDir state;
    Model::TMenuTree tree;
    tree.AddChild(tree.AddRootNode(), "Elsewhere");
    const QString copyPath = state.filePath(QStringLiteral("far.copy"));
    TestSupport::WriteFile(copyPath, QByteArray::fromStdString(Model::WriteSnapshot(
                                         tree, {}, "/work/far.h", 400 * 86400)));
    TestSupport::WriteFile(state.filePath(QStringLiteral("far.lock")),
                           "4242\nquintrel\nbuild-server-7\n");
    TWindow w;
    w.Log->RecoveryAnswer = TRecoveryAnswer::Later;
    TScriptedDialogs dialogs(w.Log);
    TRecoveryKeeper keeper(*w.Doc, state.path());
    Editor::OfferRecoveredChanges(keeper, *w.Doc, dialogs, w.Form.get());
    QCOMPARE(w.Log->RecoveryAsked.size(), 1);
    const QString asked = w.Log->RecoveryAsked.at(0);
    QVERIFY2(asked.contains(QStringLiteral("\"far.h\"")), qPrintable(asked));
    QVERIFY2(asked.contains(QDir::toNativeSeparators(copyPath)), qPrintable(asked));
    QVERIFY2(asked.contains(QStringLiteral("\"build-server-7\"")), qPrintable(asked));
    QVERIFY(QFileInfo::exists(copyPath));
    // Restored, it is this editor's to keep until exported.
    w.Log->RecoveryAnswer = TRecoveryAnswer::Restore;
    Editor::OfferRecoveredChanges(keeper, *w.Doc, dialogs, w.Form.get());
    QCOMPARE(w.Root()->FirstChild()->Caption(), std::string("Elsewhere"));
  }

  // A copy beyond what Import takes is set aside as damaged, with Import's message.
  void ACopyBeyondImportsBoundsIsKeptAside_data() {
    QTest::addColumn<int>("levels");
    QTest::addColumn<int>("captionBytes");
    QTest::addColumn<QString>("message");
    QTest::addRow("40,000 levels")
        << 40000 << 1 << QStringLiteral("A menu may be at most 1000 levels deep.");
    QTest::addRow("a 2 MB caption")
        << 1 << (2 << 20) << QStringLiteral("A caption may be at most 65536 bytes long");
  }
  void ACopyBeyondImportsBoundsIsKeptAside() {
    QFETCH(int, levels);
    QFETCH(int, captionBytes);
    QFETCH(QString, message);
    QTemporaryDir state;
    Model::TMenuTree tree;
    Model::TMenuTreeNode* node = tree.AddRootNode();
    for (int i = 0; i < levels; ++i) {
      node = tree.AddChild(node, std::string(static_cast<size_t>(captionBytes), 'c'));
    }
    TestSupport::WriteFile(state.filePath(QStringLiteral("deep.copy")),
                           QByteArray::fromStdString(Model::WriteSnapshot(tree, {}, "", 0)));
    TWindow w;
    TScriptedDialogs dialogs(w.Log);
    TRecoveryKeeper keeper(*w.Doc, state.path());
    Editor::OfferRecoveredChanges(keeper, *w.Doc, dialogs, w.Form.get());
    QCOMPARE(w.Log->RecoveryAsked.size(), 0);
    QCOMPARE(w.Log->Errors.size(), 1);
    QVERIFY2(w.Log->Errors.at(0).contains(message), qPrintable(w.Log->Errors.at(0)));
    QVERIFY(QFileInfo::exists(state.filePath(QStringLiteral("deep.copy.damaged"))));
    QCOMPARE(w.Root()->ChildCount(), 0);
  }

  // A restored menu's Export still notices what another program did to its file since the
  // menu was last exported, before the crash as after it.
  void ARestoredMenuKnowsWhatItsFileHeld() {
    QTemporaryDir state;
    const QString path = state.filePath(QStringLiteral("menu.h"));
    auto crashed = std::make_unique<TWindow>();
    auto left = std::make_unique<TRecoveryKeeper>(*crashed->Doc, state.path());
    crashed->Log->ExportAnswer = path;
    crashed->Run(Editor::ObjectName::ExportAction);
    crashed->Run(Editor::ObjectName::AddAction);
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
    w.Run(Editor::ObjectName::ExportAction);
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

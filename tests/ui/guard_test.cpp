// The guarded document: the title tells whether there are unexported changes, and closing,
// New and Import ask before they would throw such changes away. Export goes to the current
// file once there is one, and the file dialogs open where the last file was.

#include <QCloseEvent>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <QComboBox>
#include <QDockWidget>
#include "window_test_support.h"

using Editor::TUnexportedAnswer;
using TestSupport::TWindow;

using TestSupport::ReadFile;

class GuardTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QString PathOf(const QString& Name) const { return dir_.filePath(Name); }

 private slots:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  void TitleShowsTheFileAndTheModifiedMark() {
    TWindow w;
    QVERIFY(!w.Form->isWindowModified());
    w.Run(Editor::ObjectName::AddAction);
    QVERIFY(w.Form->isWindowModified());
    w.Run(Editor::ObjectName::UndoAction);
    QVERIFY(!w.Form->isWindowModified());  // back where it started
    w.Run(Editor::ObjectName::AddAction);
    w.Log->ExportAnswer = PathOf("title.h");
    w.Run(Editor::ObjectName::ExportAction);
    QCOMPARE(w.Form->windowTitle(), QStringLiteral("title.h[*] - Quintrel General"));
    QVERIFY(!w.Form->isWindowModified());
    w.Run(Editor::ObjectName::AddAction);
    QVERIFY(w.Form->isWindowModified());
    w.Run(Editor::ObjectName::UndoAction);  // undoing back to the exported state clears the mark
    QVERIFY(!w.Form->isWindowModified());
    w.Run(Editor::ObjectName::UndoAction);
    QVERIFY(w.Form->isWindowModified());
  }

  // Closing, New and Import with unexported changes, answered each way.
  void UnexportedChangesAreGuarded_data() {
    QTest::addColumn<QString>("how");  // "close", "new", "import"
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goesOn");  // the close, New or Import happened
    for (const char* how : {"close", "new", "import"}) {
      QTest::addRow("%s, cancel", how) << how << int(TUnexportedAnswer::Cancel) << false;
      QTest::addRow("%s, discard", how) << how << int(TUnexportedAnswer::Discard) << true;
      QTest::addRow("%s, export", how) << how << int(TUnexportedAnswer::Export) << true;
    }
  }

  void UnexportedChangesAreGuarded() {
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    const QString other = PathOf("other.h");
    {
      TWindow writer;
      writer.Log->ExportAnswer = other;
      writer.Run(Editor::ObjectName::ExportAction);
    }
    TWindow w;
    w.Run(Editor::ObjectName::AddAction);
    w.Log->UnexportedAnswer = TUnexportedAnswer(answer);
    const QString target = PathOf(QStringLiteral("guard_%1_%2.h").arg(how).arg(answer));
    w.Log->ExportAnswer = target;
    w.Log->ImportAnswer = other;
    if (how == "close") {
      w.Form->close();
    } else {
      w.Run(how == "new" ? Editor::ObjectName::NewAction : Editor::ObjectName::ImportAction);
    }
    const QString action = how == "close" ? "closing"
                           : how == "new" ? "starting a new menu"
                                          : "importing";
    QCOMPARE(w.Log->UnexportedAsked, QStringList({action}));
    // Export writes the changes first, through the dialog as no file is current yet.
    const bool exported = answer == int(TUnexportedAnswer::Export);
    QCOMPARE(w.Log->ExportAsked, exported ? 1 : 0);
    QCOMPARE(QFile::exists(target), exported);
    if (exported) QVERIFY(ReadFile(target).contains("\"New Item01 "));
    if (how == "close") {
      QCOMPARE(w.Form->isVisible(), !goesOn);
    } else {
      QCOMPARE(w.Root()->ChildCount(), goesOn ? 0 : 1);
    }
    QCOMPARE(w.Log->Errors, QStringList());
  }

  // Export chosen in the question, then cancelled in its file dialog: nothing goes on.
  void ExportCancelledInTheDialogKeepsEverything() {
    TWindow w;
    w.Run(Editor::ObjectName::AddAction);
    w.Log->UnexportedAnswer = TUnexportedAnswer::Export;
    w.Log->ExportAnswer.clear();
    QVERIFY(!w.Form->close());
    QVERIFY(w.Form->isVisible());
    QCOMPARE(w.Root()->ChildCount(), 1);
    QVERIFY(w.Form->isWindowModified());
  }

  // A failed export in the question keeps the window open and says why.
  void FailedExportKeepsTheWindowOpen() {
    TWindow w;
    w.Run(Editor::ObjectName::AddAction);
    w.Log->UnexportedAnswer = TUnexportedAnswer::Export;
    w.Log->ExportAnswer = PathOf("missing/folder/menu.h");
    QVERIFY(!w.Form->close());
    QVERIFY(w.Form->isVisible());
    QCOMPARE(w.Log->Errors.size(), 1);
    QVERIFY(w.Form->isWindowModified());
  }

  void ExportAsksOnlyTheFirstTime() {
    TWindow w;
    w.Log->ExportAnswer = PathOf("first.h");
    w.Run(Editor::ObjectName::ExportAction);
    QCOMPARE(w.Log->ExportAsked, 1);
    QCOMPARE(w.Doc->FileName(), PathOf("first.h"));
    w.Run(Editor::ObjectName::AddAction);
    w.Run(Editor::ObjectName::ExportAction);  // the current file, without a dialog
    QCOMPARE(w.Log->ExportAsked, 1);
    QVERIFY(ReadFile(PathOf("first.h")).contains("\"New Item01 "));
    // Export As asks, opening on the current file, and the new file becomes current.
    w.Log->ExportAnswer = PathOf("second.h");
    w.Run(Editor::ObjectName::ExportAsAction);
    QCOMPARE(w.Log->ExportAsked, 2);
    QCOMPARE(w.Log->ExportStart, PathOf("first.h"));
    QCOMPARE(w.Doc->FileName(), PathOf("second.h"));
    QCOMPARE(ReadFile(PathOf("second.h")), ReadFile(PathOf("first.h")));
  }

  // The dialogs open in the folder of the last file used, also in a later session; the
  // file is listed under Recent Files, which imports it.
  void LastFolderAndRecentFilesAreRemembered() {
    const QString path = PathOf("remembered.h");
    {
      TWindow w;
      w.Run(Editor::ObjectName::AddChildAction);
      w.Log->ExportAnswer = path;
      w.Run(Editor::ObjectName::ExportAction);
    }
    TWindow later;
    later.Run(Editor::ObjectName::ImportAction);
    QCOMPARE(later.Log->ImportStart, dir_.path());
    auto* recent = later.Form->findChild<QMenu*>(QLatin1String(Editor::ObjectName::RecentMenu));
    QVERIFY(recent && recent->isEnabled());
    QCOMPARE(recent->actions().first()->text(), QStringLiteral("&1 remembered.h"));
    recent->actions().first()->trigger();
    QCOMPARE(later.Root()->ChildCount(), 1);
    QCOMPARE(later.Doc->FileName(), path);
  }

  // Recent Files lists only files that are there: one deleted since, or one that fails to
  // import, is dropped, and the menu shows each file's full path in its tooltip.
  void RecentFilesDropsWhatCannotBeOpened() {
    const QString kept = PathOf("kept.h"), gone = PathOf("gone.h"), broken = PathOf("broken.h");
    for (const QString& path : {gone, broken, kept}) {
      TWindow w;
      w.Run(Editor::ObjectName::AddChildAction);
      w.Log->ExportAnswer = path;
      w.Run(Editor::ObjectName::ExportAction);
    }
    QVERIFY(QFile::remove(gone));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{1, 2, \"no menu here\"}\n");
    file.close();
    const auto listed = [](const TWindow& W) {
      QStringList names;
      for (QAction* a :
           W.Form->findChild<QMenu*>(QLatin1String(Editor::ObjectName::RecentMenu))->actions()) {
        names.append(a->toolTip());
      }
      return names;
    };
    TWindow w;
    // The settings are shared with the other tests here: the files of this one come first.
    QCOMPARE(listed(w).mid(0, 2), QStringList({kept, broken}));
    QVERIFY(!listed(w).contains(gone));
    w.Form->findChild<QMenu*>(QLatin1String(Editor::ObjectName::RecentMenu))
        ->actions()
        .at(1)
        ->trigger();
    QCOMPARE(w.Log->Errors.size(), 1);
    QCOMPARE(listed(w).first(), kept);
    QVERIFY(!listed(w).contains(broken));
  }

  // The preview's rows and the docks' places are kept for the next session.
  void PreviewRowsAndDocksAreKept() {
    {
      TWindow w;
      w.Form->findChild<QComboBox*>(QLatin1String(Editor::ObjectName::PreviewRowsBox))
          ->setCurrentIndex(2);
      auto* dock = w.Form->findChild<QDockWidget*>(QLatin1String(Editor::ObjectName::PreviewDock));
      w.Form->addDockWidget(Qt::LeftDockWidgetArea, dock);
      w.Form->close();
    }
    TWindow later;
    QCOMPARE(later.Form->findChild<QComboBox*>(QLatin1String(Editor::ObjectName::PreviewRowsBox))
                 ->currentText(),
             QStringLiteral("8 rows"));
    QCOMPARE(later.Form->dockWidgetArea(later.Form->findChild<QDockWidget*>(
                 QLatin1String(Editor::ObjectName::PreviewDock))),
             Qt::LeftDockWidgetArea);
    later.Form->findChild<QComboBox*>(QLatin1String(Editor::ObjectName::PreviewRowsBox))
        ->setCurrentIndex(0);
    later.Form->addDockWidget(
        Qt::RightDockWidgetArea,
        later.Form->findChild<QDockWidget*>(QLatin1String(Editor::ObjectName::PreviewDock)));
    later.Form->close();  // the next tests start from the usual layout
  }

  // A file named on the command line: imported into the new window, or refused with the
  // reason in the error box, the window staying as it was.
  void FileOpenedFromTheCommandLineIsImported() {
    const QString path = PathOf("opened.h");
    {
      TWindow writer;
      writer.Run(Editor::ObjectName::AddAction);
      writer.Log->ExportAnswer = path;
      writer.Run(Editor::ObjectName::ExportAction);
    }
    TWindow w;
    w.Form->OpenFile(path);
    QCOMPARE(w.Root()->ChildCount(), 1);
    QCOMPARE(w.Doc->FileName(), path);
    QCOMPARE(w.Log->UnexportedAsked, QStringList());
    w.Form->OpenFile(PathOf("no such file.h"));
    QCOMPARE(w.Log->Errors.size(), 1);
    QCOMPARE(w.Root()->ChildCount(), 1);
    QCOMPARE(w.Doc->FileName(), path);
  }

  // Import is one step: undoing it brings back the document, its width and its file.
  void ImportIsOneStepThatUndoTakesBack() {
    const QString imported = PathOf("imported.h");
    {
      TWindow writer;
      writer.Run(Editor::ObjectName::AddAction);
      writer.Run(Editor::ObjectName::AddAction);
      writer.Log->ExportAnswer = imported;
      writer.Run(Editor::ObjectName::ExportAction);
    }
    TWindow w;
    w.Run(Editor::ObjectName::AddChildAction);
    w.Log->ExportAnswer = PathOf("mine.h");
    w.Run(Editor::ObjectName::ExportAction);
    w.Doc->SetCurrentItem(w.Root());
    w.Retype(Editor::TPropertyId::CaptionWidth, "9");
    w.Log->UnexportedAnswer = TUnexportedAnswer::Discard;
    w.Log->ImportAnswer = imported;
    w.Run(Editor::ObjectName::ImportAction);
    QCOMPARE(w.Root()->ChildCount(), 2);
    QCOMPARE(w.Doc->Document().Options.CaptionWidth, 16);
    QCOMPARE(w.Doc->FileName(), imported);
    QVERIFY(!w.Form->isWindowModified());
    QCOMPARE(w.History().undoText(), QStringLiteral("Import \"imported.h\""));

    w.Run(Editor::ObjectName::UndoAction);
    QCOMPARE(w.Root()->ChildCount(), 1);
    QCOMPARE(w.Doc->Document().Options.CaptionWidth, 9);
    QVERIFY(w.Form->isWindowModified());
    w.Run(Editor::ObjectName::RedoAction);
    QCOMPARE(w.Root()->ChildCount(), 2);
    QVERIFY(!w.Form->isWindowModified());
  }
};

QTEST_MAIN(GuardTest)
#include "guard_test.moc"

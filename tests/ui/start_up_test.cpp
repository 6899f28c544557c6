// The window's start: work its first picture does not need waits until that picture is on
// screen, and none of it is lost: the copies a crashed editor left are still offered, the
// Problems panel still lists the menu's problems, and the recovery folder is still taken.

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

#include "model/document_snapshot.h"
#include "model/menu_tree.h"
#include "tests/ui/window_test_support.h"
#include "ui/editor_program.h"
#include "ui/widgets/after_first_paint.h"
#include "ui/widgets/problems_panel.h"

using namespace TestSupport;

namespace {

// Counts the paint events Widget receives, into a count others may read too.
class TPaintCount : public QObject {
 public:
  explicit TPaintCount(QWidget& Widget, std::shared_ptr<int> Count = std::make_shared<int>(0))
      : count_(std::move(Count)) {
    Widget.installEventFilter(this);
  }
  int Count() const { return *count_; }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) ++*count_;
    return QObject::eventFilter(Watched, Event);
  }

 private:
  std::shared_ptr<int> count_;
};

// Scripted dialogs that also record whether the window was shown, and how often it had been
// painted, when the question about a left copy came.
class TPaintAwareDialogs : public TScriptedDialogs {
 public:
  TPaintAwareDialogs(std::shared_ptr<TDialogLog> Log, std::shared_ptr<const int> Paints)
      : TScriptedDialogs(std::move(Log)), paints_(std::move(Paints)) {}
  Editor::TRecoveryAnswer AskRestoreChanges(QWidget* Window, const QString& Question) override {
    PaintsWhenAsked = *paints_;
    WindowShownWhenAsked = Window && Window->isVisible();
    return TScriptedDialogs::AskRestoreChanges(Window, Question);
  }
  int PaintsWhenAsked = -1;
  bool WindowShownWhenAsked = false;

 private:
  std::shared_ptr<const int> paints_;
};

// A copy of a menu with one item, "Left behind", as a crashed editor leaves it in Folder.
void LeaveCopy(const QString& Folder) {
  Model::TMenuTree tree;
  tree.AddRootNode();
  tree.AddChild(tree.Root(), "Left behind");
  QVERIFY(QDir().mkpath(Folder));
  WriteFile(QDir(Folder).filePath(QStringLiteral("crashed.copy")),
            QByteArray::fromStdString(
                Model::WriteSnapshot(tree, Model::TMenuOptions{}, "/work/menu.h", 1700000000)));
}

}  // namespace

class StartUpTest : public QObject {
  Q_OBJECT

 private slots:
  void WorkWaitsForTheFirstPaintAndRunsOnce() {
    QWidget widget;
    widget.resize(100, 50);
    int runs = 0;
    int paintsAtRun = -1;
    TPaintCount paints(widget);
    Editor::AfterFirstPaint(widget, [&] {
      ++runs;
      paintsAtRun = paints.Count();
    });
    QCoreApplication::processEvents();
    QCOMPARE(runs, 0);  // not shown, not painted: nothing yet

    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QTRY_COMPARE(runs, 1);
    QVERIFY2(paintsAtRun >= 1, "the work ran before the first paint");

    widget.update();
    QTest::qWait(50);
    QCOMPARE(runs, 1);  // a later paint runs nothing again
  }

  // A widget that is never painted (hidden, a closed dock) holds the work back only for a
  // while.
  void WorkForAWidgetNeverPaintedRunsAfterAWhile() {
    QWidget widget;
    int runs = 0;
    Editor::AfterFirstPaint(widget, [&] { ++runs; });
    QTest::qWait(Editor::kFirstPaintPatienceMs / 2);
    QCOMPARE(runs, 0);
    QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 5 * Editor::kFirstPaintPatienceMs);
    QTest::qWait(50);
    QCOMPARE(runs, 1);
  }

  void WorkForAWidgetGoneRunsNever() {
    int runs = 0;
    {
      QWidget widget;
      Editor::AfterFirstPaint(widget, [&] { ++runs; });
    }
    QTest::qWait(Editor::kFirstPaintPatienceMs + 200);
    QCOMPARE(runs, 0);
  }

  // The program's start shows the window first; the copy a crashed editor left is offered
  // once the window has been painted, and restored; the recovery folder holds this editor's
  // lock from then on.
  void ALeftCopyIsOfferedOnceTheWindowIsPainted() {
    QTemporaryDir state;
    const QByteArray previousState = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    const QString folder = Editor::TRecoveryKeeper::DefaultFolder();
    QVERIFY(folder.startsWith(state.path()));
    LeaveCopy(folder);
    UseScratchSettings();
    auto log = std::make_shared<TDialogLog>();
    log->RecoveryAnswer = Editor::TRecoveryAnswer::Restore;
    auto paints = std::make_shared<int>(0);
    auto dialogs = std::make_unique<TPaintAwareDialogs>(log, paints);
    TPaintAwareDialogs& asked = *dialogs;
    {
      Editor::TEditorProgram program(std::move(dialogs));
      TPaintCount count(program.Window(), paints);
      program.Start(QString());
      QCOMPARE(log->RecoveryAsked.size(), 0);  // nothing is asked before the window shows
      QTRY_VERIFY_WITH_TIMEOUT(!log->RecoveryAsked.isEmpty(), 5000);
      QCOMPARE(log->RecoveryAsked.size(), 1);
      QVERIFY(log->RecoveryAsked.first().contains(QStringLiteral("\"menu.h\"")));
      QVERIFY2(asked.WindowShownWhenAsked, "the question came before the window");
      QVERIFY2(asked.PaintsWhenAsked >= 1, "the question came before the window's first paint");

      const Model::TMenuTreeNode* root = program.Document().Tree().Root();
      QCOMPARE(root->ChildCount(), 1);
      QCOMPARE(root->Child(0)->Caption(), std::string("Left behind"));
      // This editor's lock is in the folder, beside the restored copy it keeps.
      QVERIFY(QDir(folder).entryList({QStringLiteral("*.lock")}, QDir::Files).size() >= 1);
    }
    if (previousState.isNull()) {
      qunsetenv("XDG_STATE_HOME");
    } else {
      qputenv("XDG_STATE_HOME", previousState);
    }
  }

  // The Problems panel lists the problems of a menu it is made for once it is on screen.
  void TheProblemsPanelListsTheMenuOnceShown() {
    UseScratchSettings();
    Editor::TOpenDocument document;
    auto bad = std::make_unique<Model::TMenuTree>();
    bad->AddRootNode();
    // Two items that write the same define: an error on each.
    bad->SetDefine(bad->AddChild(bad->Root(), "Bad"), "SAME");
    bad->SetDefine(bad->AddChild(bad->Root(), "Also bad"), "SAME");
    document.Edits().ReplaceDocument(std::move(bad), Model::TMenuOptions{}, QString(),
                                     QStringLiteral("Import"));
    const Model::TMenuTree& tree = document.Tree();
    Editor::TMainWindow window(document,
                               std::make_unique<TScriptedDialogs>(std::make_shared<TDialogLog>()));
    auto* panel =
        window.findChild<Editor::TProblemsPanel*>(QLatin1String(Editor::ObjectName::ProblemsPanel));
    QVERIFY(panel);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto names = [panel](const Model::TMenuTreeNode* Node) {
      for (int i = 0; i < panel->topLevelItemCount(); ++i) {
        if (panel->NodeOfLine(i) == Node) return true;
      }
      return false;
    };
    QTRY_VERIFY2(names(tree.Root()->Child(0)),
                 "the list does not name an item whose define another writes too");
  }
};

QTEST_MAIN(StartUpTest)
#include "start_up_test.moc"

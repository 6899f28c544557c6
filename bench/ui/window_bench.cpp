// The window's cost per user action, at two menu sizes, and its start-up against an empty
// main window. Compare the pairs of one run:
//   Keystroke and Add with 10,000 items against 100 items,
//   ImportCommand against BareImport (a 10,000-item file),
//   PreviewRefresh and ExportStatusRecount with 255 rows against 10 rows,
//   StartupEditor against StartupEmptyMainWindow (whole programs, start to first window;
//   StartupOneLineOfText and StartupSameWidgetsPlainQt show where the difference comes from).
// Two menu shapes: "Grouped" (submenus of 100 items, the root expanded one level) and "Flat"
// (every item a child of the root, all of them listed in the view).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>

#include "menufile/atomic_save.h"
#include "menufile/menu_import.h"
#include "menufile/menu_writer.h"
#include "model/menu_document.h"
#include "model/menu_styles.h"
#include "ui/device_preview.h"
#include "ui/export_status.h"
#include "ui/lcd_view.h"
#include "ui/main_form.h"
#include "ui/user_dialogs.h"
#include "ui/value_list_editor.h"

namespace {

class TSilentDialogs : public Editor::IUserDialogs {
 public:
  QString ImportAnswer;
  QString AskImportFileName(QWidget*, const QString&) override { return ImportAnswer; }
  QString AskExportFileName(QWidget*, const QString&) override { return {}; }
  Editor::TUnexportedAnswer AskUnexportedChanges(QWidget*, const QString&) override {
    return Editor::TUnexportedAnswer::Discard;
  }
  void ShowMessage(QWidget*, const QString&) override {}
  void ShowError(QWidget*, const QString& Text) override { qFatal("%s", qPrintable(Text)); }
};

enum TShape { kGrouped = 0, kFlat = 1 };

// Items nodes besides the root: in submenus of 100 (the submenu nodes counted), or all
// under the root. Returns the last node added.
Model::TMenuTreeNode* AddItems(Model::TMenuTree& Tree, int Items, TShape Shape) {
  Model::TMenuTreeNode* parent = Tree.Root();
  Model::TMenuTreeNode* last = parent;
  for (int i = 0; i < Items; ++i) {
    if (Shape == kGrouped && i % 100 == 0) {
      parent = Tree.AddChild(Tree.Root(), "Submenu");
      Tree.SetStyle(parent, Model::MENU_SUMITEM);
      last = parent;
      continue;
    }
    last = Tree.AddChild(parent, "Item");
    Tree.SetStyle(last, Model::MENU_TEXT);
  }
  return last;
}

// A shown window holding Items nodes besides the root, with the last node selected.
std::unique_ptr<Editor::TForm1> WindowWithItems(int Items, TShape Shape) {
  auto form = std::make_unique<Editor::TForm1>(std::make_unique<TSilentDialogs>());
  Model::TMenuTreeNode* last = AddItems(form->Document().Tree, Items, Shape);
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get())) qFatal("window not exposed");
  form->SelectNode(last);
  QCoreApplication::processEvents();
  return form;
}

QAction* ActionOf(Editor::TForm1& Form, const char* Name) {
  return Form.findChild<QAction*>(QString::fromLatin1(Name));
}

// The per-action benchmarks run with 100 and with 10,000 items in both shapes, so that each
// size can be compared with the other.
void SmallAndLargeMenus(benchmark::internal::Benchmark* Benchmark) {
  Benchmark->ArgNames({"items", "flat"});
  for (const TShape shape : {kGrouped, kFlat}) {
    for (const int items : {100, 10000}) Benchmark->Args({items, shape});
  }
}

// One keystroke typed into the Caption cell and undone: two write-backs, with the repaint.
void BM_Keystroke(benchmark::State& State) {
  auto form = WindowWithItems(static_cast<int>(State.range(0)), TShape(State.range(1)));
  auto* grid = form->findChild<Editor::TValueListEditor*>(QStringLiteral("vet1"));
  auto* line = qobject_cast<QLineEdit*>(grid->EditValue(QStringLiteral("Caption")));
  if (!line) qFatal("no caption editor");
  line->end(false);
  Model::TMenuTreeNode* node = form->Selected();
  for (auto _ : State) {
    QTest::keyClick(line, 'x');
    QTest::keyClick(line, Qt::Key_Backspace);
    QCoreApplication::processEvents();
  }
  if (node->Caption() != "Item") State.SkipWithError("the caption did not follow");
  State.SetItemsProcessed(State.iterations() * 2);
}
BENCHMARK(BM_Keystroke)->Apply(SmallAndLargeMenus)->Unit(benchmark::kMicrosecond);

// The Device Preview after one keystroke typed into the Caption cell of the last of Rows items
// under the root: the edited row's bytes rewritten and the display redrawn. The keystroke,
// with the property editor's own work, is not timed; turns of 'x' and Backspace keep the
// caption from growing.
void BM_PreviewRefresh(benchmark::State& State) {
  auto form = WindowWithItems(static_cast<int>(State.range(0)), kFlat);
  auto* preview = form->findChild<Editor::TDevicePreview*>(QStringLiteral("preview"));
  auto* grid = form->findChild<Editor::TValueListEditor*>(QStringLiteral("vet1"));
  auto* line = qobject_cast<QLineEdit*>(grid->EditValue(QStringLiteral("Caption")));
  if (!preview || !line) qFatal("no preview or caption editor");
  line->end(false);
  preview->Refresh();
  const int rebuilds = preview->Rebuilds();
  bool typeLetter = true;
  for (auto _ : State) {
    State.PauseTiming();
    if (typeLetter) {
      QTest::keyClick(line, 'x');
    } else {
      QTest::keyClick(line, Qt::Key_Backspace);
    }
    typeLetter = !typeLetter;
    State.ResumeTiming();
    preview->Refresh();
    preview->Display()->repaint();
  }
  if (preview->Rebuilds() != rebuilds) State.SkipWithError("the preview read the tables again");
  if (!preview->DisplayLines().join(QString()).contains(QStringLiteral("Item"))) {
    State.SkipWithError("the preview does not show the edited item");
  }
}
BENCHMARK(BM_PreviewRefresh)->ArgName("rows")->Arg(10)->Arg(255)->Unit(benchmark::kMicrosecond);

// The status bar's count of what Export would refuse, for a menu of Rows items: what a burst
// of edits that can change it costs once.
void BM_ExportStatusRecount(benchmark::State& State) {
  auto form = WindowWithItems(static_cast<int>(State.range(0)), kFlat);
  auto* status = form->findChild<Editor::TExportStatus*>(QStringLiteral("lblExportStatus"));
  if (!status) qFatal("no export status");
  for (auto _ : State) status->Recount();
  if (!status->Ready()) State.SkipWithError("the menu is refused");
}
BENCHMARK(BM_ExportStatusRecount)
    ->ArgName("rows")
    ->Arg(10)
    ->Arg(255)
    ->Unit(benchmark::kMicrosecond);

// Add beside the last node, with the view's refresh; the new node is removed untimed.
void BM_Add(benchmark::State& State) {
  auto form = WindowWithItems(static_cast<int>(State.range(0)), TShape(State.range(1)));
  Model::TMenuTree& tree = form->Document().Tree;
  Model::TMenuTreeNode* selected = form->Selected();
  QAction* add = ActionOf(*form, "actAdd");
  for (auto _ : State) {
    add->trigger();
    QCoreApplication::processEvents();
    State.PauseTiming();
    tree.Delete(form->Selected());
    form->SelectNode(selected);
    QCoreApplication::processEvents();
    State.ResumeTiming();
  }
}
BENCHMARK(BM_Add)->Apply(SmallAndLargeMenus)->Unit(benchmark::kMicrosecond);

// A 10,000-item menu file of each shape, written once into a temporary folder. Export
// itself refuses a menu of more rows than firmware tables can number, so the file is
// written from the built text directly.
const std::string& LargeMenuFile(TShape Shape) {
  static QTemporaryDir folder;
  static std::string paths[2];
  std::string& path = paths[Shape];
  if (path.empty()) {
    Model::TMenuDocument document;
    AddItems(document.Tree, 10000, Shape);
    path = folder.filePath(Shape == kFlat ? "flat.h" : "grouped.h").toStdString();
    MenuFile::SaveFileAtomically(
        path, MenuFile::BuildMenuText(document.Tree, document.Options.MaxCaptionLength));
  }
  return path;
}

// The menu file library alone: read the file into a document that holds the previous read.
void BM_BareImport(benchmark::State& State) {
  const std::string& path = LargeMenuFile(TShape(State.range(0)));
  Model::TMenuDocument document;
  for (auto _ : State) {
    MenuFile::Import(document, path);
  }
  if (document.Tree.Count() != 10001) State.SkipWithError("the file did not read back");
}
BENCHMARK(BM_BareImport)->ArgName("flat")->Arg(kGrouped)->Arg(kFlat)->Unit(benchmark::kMillisecond);

// The Import command on a shown window, up to the refreshed view and property editor.
void BM_ImportCommand(benchmark::State& State) {
  const std::string& path = LargeMenuFile(TShape(State.range(0)));
  auto dialogs = std::make_unique<TSilentDialogs>();
  dialogs->ImportAnswer = QString::fromStdString(path);
  Editor::TForm1 form(std::move(dialogs));
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) qFatal("window not exposed");
  QAction* import = ActionOf(form, "actImport");
  for (auto _ : State) {
    import->trigger();
    QCoreApplication::processEvents();
  }
  if (form.Document().Tree.Count() != 10001) State.SkipWithError("the file did not read back");
}
BENCHMARK(BM_ImportCommand)
    ->ArgName("flat")
    ->Arg(kGrouped)
    ->Arg(kFlat)
    ->Unit(benchmark::kMillisecond);

// Start-up as the user meets it: from starting a whole program to its first window on
// screen. Each probe program writes one line (its processor time so far) when its window is
// shown; the clock stops there, and the program's exit is not timed.
void RunProgram(benchmark::State& State, const char* Path) {
  double cpuNanoseconds = 0;
  for (auto _ : State) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
      State.SkipWithError("no pipe");
      break;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t pid = 0;
    char* const argv[] = {const_cast<char*>(Path), nullptr};
    const int spawned = posix_spawn(&pid, Path, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    char line[64] = {};
    ssize_t got = 0;
    while (spawned == 0 && got < static_cast<ssize_t>(sizeof line) - 1) {
      const ssize_t n = read(pipeEnds[0], line + got, sizeof line - 1 - static_cast<size_t>(got));
      if (n <= 0) break;
      got += n;
      if (line[got - 1] == '\n') break;
    }

    State.PauseTiming();
    close(pipeEnds[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    State.ResumeTiming();
    if (spawned != 0 || got == 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      State.SkipWithError("the probe program failed");
      break;
    }
    cpuNanoseconds += std::strtod(line, nullptr);
  }
  // The program's own processor time until shown, which other load does not inflate.
  State.counters["program_cpu_ms"] =
      benchmark::Counter(cpuNanoseconds / 1e6 / static_cast<double>(State.iterations()));
}

void BM_StartupEditor(benchmark::State& State) { RunProgram(State, STARTUP_PROBE_EDITOR); }
BENCHMARK(BM_StartupEditor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The reference: a minimal Qt Widgets program showing an empty main window.
void BM_StartupEmptyMainWindow(benchmark::State& State) { RunProgram(State, STARTUP_PROBE_EMPTY); }
BENCHMARK(BM_StartupEmptyMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// A main window with one line of text: the font system's set-up, which the empty window
// never needs, is part of any window that shows text.
void BM_StartupOneLineOfText(benchmark::State& State) { RunProgram(State, STARTUP_PROBE_TEXT); }
BENCHMARK(BM_StartupOneLineOfText)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The editor's toolbar, tree view, grid and status bar as plain Qt widgets, with none of the
// editor's code: what those widgets cost by themselves.
void BM_StartupSameWidgetsPlainQt(benchmark::State& State) {
  RunProgram(State, STARTUP_PROBE_WIDGETS);
}
BENCHMARK(BM_StartupSameWidgetsPlainQt)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

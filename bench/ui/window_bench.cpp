// The window's cost per user action, at two menu sizes, and its start-up against an empty
// main window. Compare the pairs of one run:
//   Keystroke and Add with 10,000 items against 100 items,
//   ImportCommand against BareImport (a 10,000-item file),
//   StartupEditor against StartupEmptyMainWindow (whole programs, start to first window).
// Two menu shapes: "Grouped" (submenus of 100 items, the root expanded one level) and "Flat"
// (every item a child of the root, all of them listed in the view).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "menufile/menu_export.h"
#include "menufile/menu_import.h"
#include "model/menu_document.h"
#include "model/menu_styles.h"
#include "ui/main_form.h"
#include "ui/user_dialogs.h"
#include "ui/value_list_editor.h"

namespace {

class TSilentDialogs : public Editor::IUserDialogs {
 public:
  QString ImportAnswer;
  QString AskImportFileName(QWidget*) override { return ImportAnswer; }
  QString AskExportFileName(QWidget*) override { return {}; }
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
BENCHMARK(BM_Keystroke)
    ->ArgNames({"items", "flat"})
    ->Args({100, kGrouped})
    ->Args({10000, kGrouped})
    ->Args({100, kFlat})
    ->Args({10000, kFlat})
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
BENCHMARK(BM_Add)
    ->ArgNames({"items", "flat"})
    ->Args({100, kGrouped})
    ->Args({10000, kGrouped})
    ->Args({100, kFlat})
    ->Args({10000, kFlat})
    ->Unit(benchmark::kMicrosecond);

// A 10,000-item menu file of each shape, written once into a temporary folder.
const std::string& LargeMenuFile(TShape Shape) {
  static QTemporaryDir folder;
  static std::string paths[2];
  std::string& path = paths[Shape];
  if (path.empty()) {
    Model::TMenuDocument document;
    AddItems(document.Tree, 10000, Shape);
    path = folder.filePath(Shape == kFlat ? "flat.h" : "grouped.h").toStdString();
    MenuFile::Export(document, path);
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

// Start-up as the user meets it: a whole program run from its start to its first shown
// window. The probe programs exit right after that first window is on screen.
void RunProgram(benchmark::State& State, const char* Path) {
  for (auto _ : State) {
    pid_t pid = 0;
    char* const argv[] = {const_cast<char*>(Path), nullptr};
    if (posix_spawn(&pid, Path, nullptr, nullptr, argv, environ) != 0) {
      State.SkipWithError("cannot start the probe program");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      State.SkipWithError("the probe program failed");
      break;
    }
  }
}

void BM_StartupEditor(benchmark::State& State) { RunProgram(State, STARTUP_PROBE_EDITOR); }
BENCHMARK(BM_StartupEditor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The reference: a minimal Qt Widgets program showing an empty main window.
void BM_StartupEmptyMainWindow(benchmark::State& State) { RunProgram(State, STARTUP_PROBE_EMPTY); }
BENCHMARK(BM_StartupEmptyMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Within one running program: building and showing the window against an empty main window.
// Shows what the window's own widgets cost once Qt is loaded.
template <typename TWindow>
void ShowWindow(benchmark::State& State) {
  for (auto _ : State) {
    TWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) State.SkipWithError("window not exposed");
    QCoreApplication::processEvents();
  }
}

void BM_ShowEditorInProcess(benchmark::State& State) { ShowWindow<Editor::TForm1>(State); }
BENCHMARK(BM_ShowEditorInProcess)->Unit(benchmark::kMicrosecond);

void BM_ShowEmptyMainWindowInProcess(benchmark::State& State) { ShowWindow<QMainWindow>(State); }
BENCHMARK(BM_ShowEmptyMainWindowInProcess)->Unit(benchmark::kMicrosecond);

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

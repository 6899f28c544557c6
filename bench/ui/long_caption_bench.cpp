// The window's paths with one long caption: shown in the tree, the property editor, the
// preview and the problems list, then Down onto it, Up off it, Insert after it and Ctrl+Z.
// Each should cost time linear in the caption's length; a path that copies or lays the
// caption out once per character shows as a jump from 64 KiB (the longest a file or a copy
// may hold) to 2 MB far beyond 32 times. The long caption is put in the document directly,
// past the bound Import and Restore apply, to time the paths themselves.
//
// Usage: long_caption_bench [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTreeView>
#include <memory>
#include <string>

#include "bench_dialogs.h"
#include "model/menu_styles.h"
#include "ui/document/document_edits.h"
#include "ui/document/open_document.h"
#include "ui/main_window.h"
#include "ui/widgets/object_names.h"

namespace {

void Settle() { QCoreApplication::processEvents(); }

// A shown window, its menu "Short", the long caption, "Short" again.
struct TWindow {
  explicit TWindow(size_t CaptionBytes)
      : Doc(std::make_unique<Editor::TOpenDocument>()),
        Form(std::make_unique<Editor::TMainWindow>(*Doc, std::make_unique<TBenchDialogs>())),
        Tree(Form->findChild<QTreeView*>(QLatin1String(Editor::ObjectName::MenuTree))),
        captionBytes_(CaptionBytes) {
    if (!Tree) qFatal("no tree view");
    Form->show();
    if (!QTest::qWaitForWindowExposed(Form.get())) qFatal("window not exposed");
  }

  // The menu with the long caption, as one step of the history, shown.
  void Load() {
    auto tree = std::make_unique<Model::TMenuTree>();
    Model::TMenuTreeNode* root = tree->AddRootNode();
    tree->AddChild(root, "Short");
    Model::TMenuTreeNode* longOne = tree->AddChild(root, std::string(captionBytes_, 'c'));
    tree->SetStyle(longOne, Model::MENU_TEXT);
    tree->AddChild(root, "Short");
    Doc->Edits().ReplaceDocument(std::move(tree), Doc->Document().Options, QString(),
                                 QStringLiteral("Load"));
    Settle();
  }
  Model::TMenuTreeNode* Item(int Index) { return Doc->Tree().Root()->Child(Index); }
  void Select(int Index) {
    Doc->SetCurrentItem(Item(Index));
    Settle();
  }
  void Key(Qt::Key Key) {
    Tree->setFocus();
    QTest::keyClick(Tree, Key);
    Settle();
  }
  void Trigger(const char* Name) {
    QAction* action = Form->findChild<QAction*>(QString::fromLatin1(Name));
    if (!action) qFatal("no action %s", Name);
    action->trigger();
    Settle();
  }

  std::unique_ptr<Editor::TOpenDocument> Doc;
  std::unique_ptr<Editor::TMainWindow> Form;
  QTreeView* Tree;

 private:
  size_t captionBytes_;
};

enum TStep { kLoad, kDown, kUp, kInsert, kUndo };

void BM_LongCaption(benchmark::State& State, TStep Step) {
  TWindow window(static_cast<size_t>(State.range(0)));
  window.Load();
  for (auto _ : State) {
    State.PauseTiming();
    if (Step == kDown) window.Select(0);
    if (Step == kUp || Step == kInsert) window.Select(1);
    if (Step == kUndo) {
      window.Select(1);
      window.Trigger(Editor::ObjectName::AddAction);
    }
    State.ResumeTiming();
    switch (Step) {
      case kLoad:
        window.Load();
        break;
      case kDown:
        window.Key(Qt::Key_Down);
        break;
      case kUp:
        window.Key(Qt::Key_Up);
        break;
      case kInsert:
        window.Key(Qt::Key_Insert);
        break;
      case kUndo:
        window.Trigger(Editor::ObjectName::UndoAction);
        break;
    }
    State.PauseTiming();
    if (Step == kInsert) window.Trigger(Editor::ObjectName::UndoAction);
    State.ResumeTiming();
  }
}

void Sizes(benchmark::internal::Benchmark* Benchmark) {
  Benchmark->ArgName("bytes")->Arg(64 << 10)->Arg(2 << 20)->Iterations(2)->Unit(
      benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_LongCaption, Load, kLoad)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_LongCaption, Down, kDown)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_LongCaption, Up, kUp)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_LongCaption, Insert, kInsert)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_LongCaption, Undo, kUndo)->Apply(Sizes);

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

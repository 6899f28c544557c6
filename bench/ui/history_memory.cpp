// The resident memory of the real window as one menu file is imported again and again, each
// Import a step of the history: with the history's budget, the memory stops growing once the
// steps fill it, and the last Imports still undo. With --unbounded the budget is lifted, for
// the growth without it in the same kind of run.
//
// Usage: QT_QPA_PLATFORM=offscreen history_memory [--items N] [--imports N] [--unbounded]
// Prints one line per Import: its number, the resident memory, the steps kept and what they
// keep by the history's estimate; then the Undo of the last few.

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "bench_dialogs.h"
#include "fileio/atomic_save.h"
#include "menufile/menu_writer.h"
#include "model/menu_document.h"
#include "model/menu_styles.h"
#include "ui/dialogs/user_dialogs.h"
#include "ui/document/document_edits.h"
#include "ui/document/open_document.h"
#include "ui/main_window.h"
#include "ui/widgets/object_names.h"

namespace {

std::unique_ptr<TBenchDialogs> ImportDialogs(const QString& File) {
  auto dialogs = std::make_unique<TBenchDialogs>();
  dialogs->ImportAnswer = File;
  return dialogs;
}

// The process's resident memory in megabytes, as the system counts it.
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  }
  return -1;
}

// A flat menu of Items items with defines of their own, as a menu file.
std::string MenuText(int Items) {
  Model::TMenuDocument document;
  Model::TMenuTree& tree = document.Tree;
  for (int i = 1; i <= Items; ++i) {
    Model::TMenuTreeNode* node = tree.AddChild(tree.Root(), "Item " + std::to_string(i));
    tree.SetStyle(node, Model::MENU_TEXT);
    tree.SetDefine(node, "ITEM_" + std::to_string(i));
  }
  return MenuFile::BuildMenuText(document);
}

int Option(int Argc, char** Argv, const char* Name, int Default) {
  for (int i = 1; i + 1 < Argc; ++i) {
    if (std::strcmp(Argv[i], Name) == 0) return std::atoi(Argv[i + 1]);
  }
  return Default;
}

bool Flag(int Argc, char** Argv, const char* Name) {
  for (int i = 1; i < Argc; ++i) {
    if (std::strcmp(Argv[i], Name) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int items = Option(argc, argv, "--items", 100000);
  const int imports = Option(argc, argv, "--imports", 50);
  QTemporaryDir folder;
  // Settings of the run's own, never the user's: the standard budget, or none to speak of.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
  if (Flag(argc, argv, "--unbounded")) {
    QSettings(QStringLiteral("Quintrel"), QStringLiteral("Quintrel"))
        .setValue(QLatin1String(Editor::TDocumentEdits::kBudgetSetting), 1 << 20);
  }
  const QString file = folder.filePath(QStringLiteral("menu.h"));
  FileIO::SaveFileAtomically(file.toStdString(), MenuText(items));

  Editor::TOpenDocument document;
  Editor::TMainWindow window(document, ImportDialogs(file));
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) qFatal("window not exposed");
  QAction* import = window.findChild<QAction*>(QLatin1String(Editor::ObjectName::ImportAction));
  QAction* undo = window.findChild<QAction*>(QLatin1String(Editor::ObjectName::UndoAction));
  Editor::TEditHistory& history = document.History();
  std::printf("%d items, budget %zu MB; before: %.0f MB resident\n", items, history.Budget() >> 20,
              ResidentMegabytes());
  std::printf("import  resident_MB  steps  kept_MB\n");
  for (int i = 1; i <= imports; ++i) {
    import->trigger();
    QCoreApplication::processEvents();
    std::printf("%6d  %11.0f  %5d  %7.1f\n", i, ResidentMegabytes(), history.count(),
                static_cast<double>(history.KeptBytes()) / (1 << 20));
    std::fflush(stdout);
  }
  // The last few Imports, as many as the history still keeps, undo.
  const int kept = std::min(5, history.count());
  int undone = 0;
  for (; undone < kept && undo->isEnabled(); ++undone) {
    undo->trigger();
    QCoreApplication::processEvents();
  }
  std::printf("undone: %d of the last Imports; %.0f MB resident\n", undone, ResidentMegabytes());
  return undone == kept && kept > 0 ? 0 : 1;
}

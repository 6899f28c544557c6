// The editor program up to its first painted window, started as its main starts it: the
// program's start-up.

#include <QApplication>

#include "startup_probe_signal.h"
#include "ui/editor_program.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quintrel"));
  Editor::TEditorProgram editor;
  return ReportFirstShown(editor.Window(), [&editor] { editor.Start(QString()); });
}

// Starts the editor: one open document, shown in one window until it is closed, with a copy
// of its unexported changes kept for recovery after a crash.

#include <QApplication>

#include "ui/editor_program.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quintrel"));
  Editor::TEditorProgram editor;
  const QStringList arguments = QApplication::arguments();
  editor.Start(arguments.size() > 1 ? arguments.at(1) : QString());
  return QApplication::exec();
}

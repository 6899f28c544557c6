// A main window that shows one line of text, up to its first showing: what any window with
// text pays at start-up (the font system's set-up) beyond an empty window.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "startup_probe_signal.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setCentralWidget(new QLabel(QStringLiteral("Main Menu")));
  return ReportFirstShown(window);
}

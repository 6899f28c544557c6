// A minimal Qt Widgets program up to its first shown (empty) main window: the reference for
// the editor's start-up.

#include <QApplication>
#include <QMainWindow>

#include "startup_probe_signal.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  return ReportFirstShown(window);
}

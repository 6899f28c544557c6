// A minimal Qt Widgets program up to its first shown (empty) main window, then exit: the
// reference for the editor's start-up.

#include <QApplication>
#include <QMainWindow>
#include <QTest>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  QCoreApplication::processEvents();
  return 0;
}

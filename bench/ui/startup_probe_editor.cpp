// The editor program up to its first shown window, then exit: the program's start-up.

#include <QApplication>
#include <QTest>

#include "ui/main_form.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Quintrel"));
  Editor::TForm1 form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  QCoreApplication::processEvents();
  return 0;
}

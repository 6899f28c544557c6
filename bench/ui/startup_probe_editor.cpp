// The editor program up to its first shown window: the program's start-up.

#include <QApplication>

#include "startup_probe_signal.h"
#include "ui/main_form.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quintrel"));
  Editor::TForm1 form;
  return ReportFirstShown(form);
}

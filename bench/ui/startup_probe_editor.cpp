// The editor program up to its first shown window, as its main starts it: the program's
// start-up.

#include <QApplication>

#include "startup_probe_signal.h"
#include "ui/document/open_document.h"
#include "ui/document/recovery_keeper.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quintrel"));
  Editor::TOpenDocument document;
  Editor::TRecoveryKeeper recovery(document, Editor::TRecoveryKeeper::DefaultFolder());
  Editor::TMainWindow form(document);
  return ReportFirstShown(form);
}

// Starts the editor: one open document, shown in one window until it is closed, with a copy
// of its unexported changes kept for recovery after a crash.

#include <QApplication>
#include <QIcon>
#include <QStatusBar>

#include "ui/dialogs/qt_user_dialogs.h"
#include "ui/document/open_document.h"
#include "ui/document/recovery_keeper.h"
#include "ui/document/recovery_offer.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quintrel"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quintrel-256.png")));
  Editor::TOpenDocument document;
  Editor::TRecoveryKeeper recovery(document, Editor::TRecoveryKeeper::DefaultFolder());
  Editor::TEmergencyCopy emergency(recovery);
  Editor::TMainWindow form(document);
  QObject::connect(&recovery, &Editor::TRecoveryKeeper::Problem, &form,
                   [&form](const QString& Text) { form.statusBar()->showMessage(Text); });
  form.show();
  // Changes a crashed editor left behind come first, then a menu file named on the command
  // line (as a file manager passes it), which asks about them once they are back.
  Editor::TQtUserDialogs dialogs;
  Editor::OfferRecoveredChanges(recovery, document, dialogs, &form);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) form.OpenFile(arguments.at(1));
  return QApplication::exec();
}

// Starts the editor: one open document, shown in one window until it is closed.

#include <QApplication>
#include <QIcon>

#include "ui/main_form.h"
#include "ui/open_document.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quintrel"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quintrel-256.png")));
  Editor::TOpenDocument document;
  Editor::TForm1 form(document);
  form.show();
  // A menu file named on the command line (as a file manager passes it) is imported at once.
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) form.OpenFile(arguments.at(1));
  return QApplication::exec();
}

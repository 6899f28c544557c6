// Starts the editor: one window, shown until it is closed.

#include <QApplication>
#include <QIcon>

#include "ui/main_form.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quintrel"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quintrel-256.png")));
  Editor::TForm1 form;
  form.show();
  return QApplication::exec();
}

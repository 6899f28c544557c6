#include "ui/qt_user_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace Editor {

namespace {

// Both dialogs: menu files first, every file second; ".h" added to a name typed without one.
void SetUpMenuFileDialog(QFileDialog& Dialog) {
  Dialog.setNameFilters({QStringLiteral("Menu File (*.h)"), QStringLiteral("All File(*.*)")});
  Dialog.setDefaultSuffix(QStringLiteral("h"));
  Dialog.setSizeGripEnabled(true);
}

QString RunDialog(QFileDialog& Dialog) {
  if (Dialog.exec() != QDialog::Accepted) return QString();
  const QStringList files = Dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

}  // namespace

QString TQtUserDialogs::AskImportFileName(QWidget* Parent) {
  QFileDialog dlgOpen1(Parent);
  dlgOpen1.setObjectName(QStringLiteral("dlgOpen1"));
  SetUpMenuFileDialog(dlgOpen1);
  dlgOpen1.setAcceptMode(QFileDialog::AcceptOpen);
  dlgOpen1.setFileMode(QFileDialog::ExistingFile);
  return RunDialog(dlgOpen1);
}

QString TQtUserDialogs::AskExportFileName(QWidget* Parent) {
  QFileDialog dlgSave1(Parent);
  dlgSave1.setObjectName(QStringLiteral("dlgSave1"));
  SetUpMenuFileDialog(dlgSave1);
  dlgSave1.setAcceptMode(QFileDialog::AcceptSave);
  dlgSave1.setFileMode(QFileDialog::AnyFile);
  // An existing file is replaced without a question.
  dlgSave1.setOption(QFileDialog::DontConfirmOverwrite);
  return RunDialog(dlgSave1);
}

void TQtUserDialogs::ShowMessage(QWidget* Parent, const QString& Text) {
  QMessageBox::information(Parent, QApplication::applicationDisplayName(), Text, QMessageBox::Ok);
}

void TQtUserDialogs::ShowError(QWidget* Parent, const QString& Text) {
  QMessageBox::critical(Parent, QApplication::applicationDisplayName(), Text, QMessageBox::Ok);
}

}  // namespace Editor

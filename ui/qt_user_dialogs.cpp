#include "ui/qt_user_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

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

QString TQtUserDialogs::AskImportFileName(QWidget* Parent, const QString& StartFolder) {
  QFileDialog dlgOpen1(Parent);
  dlgOpen1.setObjectName(QStringLiteral("dlgOpen1"));
  SetUpMenuFileDialog(dlgOpen1);
  if (!StartFolder.isEmpty()) dlgOpen1.setDirectory(StartFolder);
  dlgOpen1.setAcceptMode(QFileDialog::AcceptOpen);
  dlgOpen1.setFileMode(QFileDialog::ExistingFile);
  return RunDialog(dlgOpen1);
}

QString TQtUserDialogs::AskExportFileName(QWidget* Parent, const QString& StartFile) {
  QFileDialog dlgSave1(Parent);
  dlgSave1.setObjectName(QStringLiteral("dlgSave1"));
  SetUpMenuFileDialog(dlgSave1);
  if (QFileInfo(StartFile).isDir()) {
    dlgSave1.setDirectory(StartFile);
  } else if (!StartFile.isEmpty()) {
    dlgSave1.setDirectory(QFileInfo(StartFile).absolutePath());
    dlgSave1.selectFile(StartFile);
  }
  dlgSave1.setAcceptMode(QFileDialog::AcceptSave);
  dlgSave1.setFileMode(QFileDialog::AnyFile);
  // An existing file is replaced without a question.
  dlgSave1.setOption(QFileDialog::DontConfirmOverwrite);
  return RunDialog(dlgSave1);
}

TUnexportedAnswer TQtUserDialogs::AskUnexportedChanges(QWidget* Parent, const QString& Action) {
  QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                  QStringLiteral("The menu has changes that were not exported."),
                  QMessageBox::NoButton, Parent);
  box.setObjectName(QStringLiteral("dlgUnexported"));
  box.setInformativeText(QStringLiteral("Export them before %1?").arg(Action));
  QPushButton* exportButton = box.addButton(QStringLiteral("Export"), QMessageBox::AcceptRole);
  QPushButton* discardButton = box.addButton(QMessageBox::Discard);
  QPushButton* cancelButton = box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(exportButton);
  box.setEscapeButton(cancelButton);
  box.exec();
  if (box.clickedButton() == exportButton) return TUnexportedAnswer::Export;
  if (box.clickedButton() == discardButton) return TUnexportedAnswer::Discard;
  return TUnexportedAnswer::Cancel;
}

void TQtUserDialogs::ShowMessage(QWidget* Parent, const QString& Text) {
  QMessageBox::information(Parent, QApplication::applicationDisplayName(), Text, QMessageBox::Ok);
}

void TQtUserDialogs::ShowError(QWidget* Parent, const QString& Text) {
  QMessageBox::critical(Parent, QApplication::applicationDisplayName(), Text, QMessageBox::Ok);
}

}  // namespace Editor

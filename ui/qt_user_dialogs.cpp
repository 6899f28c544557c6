#include "ui/qt_user_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPushButton>

namespace Editor {

namespace {

const QString kMenuFilesFilter = QStringLiteral("Menu File (*.h)");
const QString kAllFilesFilter = QStringLiteral("All File(*.*)");

// Both dialogs: menu files first, every file second. "*.*" is how every file is named where
// this label comes from, so it lists every file here too, those without an extension among
// them.
void SetUpMenuFileDialog(QFileDialog& Dialog) {
  Dialog.setNameFilters({kMenuFilesFilter, kAllFilesFilter});
  Dialog.setSizeGripEnabled(true);
  QObject::connect(&Dialog, &QFileDialog::filterSelected, &Dialog,
                   [&Dialog](const QString& Filter) {
                     if (Filter != kAllFilesFilter) return;
                     // The dialog has set the pattern by now; its own model then shows every file.
                     if (auto* files = Dialog.findChild<QFileSystemModel*>())
                       files->setNameFilters({});
                   });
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
  // ".h" is added to a name typed without one; an existing file is replaced only once the
  // user confirms it.
  dlgSave1.setDefaultSuffix(QStringLiteral("h"));
  return RunDialog(dlgSave1);
}

TUnexportedAnswer TQtUserDialogs::AskUnexportedChanges(QWidget* Parent, const QString& Action) {
  QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                  QStringLiteral("The menu has changes that were not exported."),
                  QMessageBox::NoButton, Parent);
  box.setObjectName(QStringLiteral("dlgUnexported"));
  box.setInformativeText(QStringLiteral("Export them before %1?").arg(Action));
  // Each button has its mnemonic: Alt+E, Alt+D, Alt+C.
  QPushButton* exportButton = box.addButton(QStringLiteral("&Export"), QMessageBox::AcceptRole);
  QPushButton* discardButton =
      box.addButton(QStringLiteral("&Discard"), QMessageBox::DestructiveRole);
  QPushButton* cancelButton = box.addButton(QStringLiteral("&Cancel"), QMessageBox::RejectRole);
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

#include "ui/dialogs/qt_user_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPushButton>

#include "ui/text/text_convert.h"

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

QString TQtUserDialogs::AskProjectFolder(QWidget* Parent, const QString& StartFolder) {
  QFileDialog dlgProject1(Parent, QStringLiteral("Export Firmware Project"));
  dlgProject1.setObjectName(QStringLiteral("dlgProject1"));
  dlgProject1.setSizeGripEnabled(true);
  if (!StartFolder.isEmpty()) dlgProject1.setDirectory(StartFolder);
  dlgProject1.setAcceptMode(QFileDialog::AcceptOpen);
  dlgProject1.setFileMode(QFileDialog::Directory);
  dlgProject1.setOption(QFileDialog::ShowDirsOnly, true);
  return RunDialog(dlgProject1);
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

TRecoveryAnswer TQtUserDialogs::AskRestoreChanges(QWidget* Parent, const QString& Question) {
  QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), Question,
                  QMessageBox::NoButton, Parent);
  box.setObjectName(QStringLiteral("dlgRestore"));
  box.setInformativeText(
      QStringLiteral("Restore brings them back; Discard throws them away for good; Later keeps "
                     "them for the next start."));
  QPushButton* restoreButton = box.addButton(QStringLiteral("&Restore"), QMessageBox::AcceptRole);
  QPushButton* discardButton =
      box.addButton(QStringLiteral("&Discard"), QMessageBox::DestructiveRole);
  // Without a button of its own, Escape would find none to press and do nothing.
  QPushButton* laterButton = box.addButton(QStringLiteral("&Later"), QMessageBox::RejectRole);
  box.setDefaultButton(restoreButton);
  box.setEscapeButton(laterButton);
  box.exec();
  if (box.clickedButton() == restoreButton) return TRecoveryAnswer::Restore;
  if (box.clickedButton() == discardButton) return TRecoveryAnswer::Discard;
  // Escape or the window's close button: asked again at the next start.
  return TRecoveryAnswer::Later;
}

namespace {

// Replace, Export As or Cancel (the default) for a file Export would replace; Text says why
// it asks.
TChangedFileAnswer AskReplaceFile(QWidget* Parent, const QString& Text, const QString& Question) {
  QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), ShownMessage(Text),
                  QMessageBox::NoButton, Parent);
  box.setObjectName(QStringLiteral("dlgChangedFile"));
  box.setInformativeText(Question);
  QPushButton* replaceButton = box.addButton(QStringLiteral("&Replace"), QMessageBox::AcceptRole);
  QPushButton* exportAsButton =
      box.addButton(QStringLiteral("Export &As\u2026"), QMessageBox::ActionRole);
  QPushButton* cancelButton = box.addButton(QStringLiteral("&Cancel"), QMessageBox::RejectRole);
  // Nothing is lost by a key pressed without reading.
  box.setDefaultButton(cancelButton);
  box.setEscapeButton(cancelButton);
  box.exec();
  if (box.clickedButton() == replaceButton) return TChangedFileAnswer::Replace;
  if (box.clickedButton() == exportAsButton) return TChangedFileAnswer::ExportAs;
  return TChangedFileAnswer::Cancel;
}

}  // namespace

TChangedFileAnswer TQtUserDialogs::AskReplaceChangedFile(QWidget* Parent, const QString& FileName) {
  return AskReplaceFile(
      Parent,
      QStringLiteral("\"%1\" was changed by another program since it was imported or exported.")
          .arg(QFileInfo(FileName).fileName()),
      QStringLiteral("Replace it with this menu, and lose the other program's changes?"));
}

TChangedFileAnswer TQtUserDialogs::AskReplaceUnknownFile(QWidget* Parent, const QString& FileName) {
  return AskReplaceFile(
      Parent,
      QStringLiteral("\"%1\" already exists, and what it holds was not imported or exported "
                     "by this menu.")
          .arg(QFileInfo(FileName).fileName()),
      QStringLiteral("Replace it with this menu, and lose what it holds now?"));
}

bool TQtUserDialogs::AskRecreateGoneFile(QWidget* Parent, const QString& FileName) {
  QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                  ShownMessage(QStringLiteral("\"%1\" is no longer there: it was moved or deleted "
                                              "since it was imported or exported.")
                                   .arg(QFileInfo(FileName).fileName())),
                  QMessageBox::NoButton, Parent);
  box.setObjectName(QStringLiteral("dlgGoneFile"));
  box.setInformativeText(
      ShownMessage(QStringLiteral("Export creates it again in \"%1\".")
                       .arg(QDir::toNativeSeparators(QFileInfo(FileName).absolutePath()))));
  QPushButton* exportButton = box.addButton(QStringLiteral("&Export"), QMessageBox::AcceptRole);
  QPushButton* cancelButton = box.addButton(QStringLiteral("&Cancel"), QMessageBox::RejectRole);
  box.setDefaultButton(exportButton);
  box.setEscapeButton(cancelButton);
  box.exec();
  return box.clickedButton() == exportButton;
}

bool TQtUserDialogs::AskWriteLookAlikes(QWidget* Parent, const QString& Question) {
  QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), Question,
                  QMessageBox::Yes | QMessageBox::No, Parent);
  box.setObjectName(QStringLiteral("dlgLookAlikes"));
  // The text changes only when the user says so: Return and Escape both keep it.
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void TQtUserDialogs::ShowMessage(QWidget* Parent, const QString& Text) {
  QMessageBox::information(Parent, QApplication::applicationDisplayName(), Text, QMessageBox::Ok);
}

void TQtUserDialogs::ShowError(QWidget* Parent, const QString& Text) {
  // An error quotes file names and typed values: none of their control characters is shown raw.
  QMessageBox::critical(Parent, QApplication::applicationDisplayName(), ShownMessage(Text),
                        QMessageBox::Ok);
}

}  // namespace Editor

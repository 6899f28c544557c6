/*
 * Carries the open document between menu files and the editor, and keeps the last folder and the
 * recent files in the settings. New, Import and Open first pass MayDiscardChanges, which may
 * itself export; Import and Open then meet in ImportFile, as Export and ExportAs do in ExportTo.
 * Each of those two does its file work first and only then marks the document saved and remembers
 * the file, so an exception from reading or writing leaves both untouched.
 */
#include "ui/file_session.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include "menufile/menu_import.h"
#include "problems/checked_export.h"
#include "ui/app_settings.h"
#include "ui/document_edits.h"
#include "ui/open_document.h"
#include "ui/recent_file_list.h"
#include "ui/skipped_rows_message.h"
#include "ui/user_dialogs.h"

namespace Editor {

namespace {

const QString kSettingsFolder = QStringLiteral("files/lastFolder");

// A chosen file's name as the file system spells it.
std::string FileSystemName(const QString& FileName) {
  return QFile::encodeName(FileName).toStdString();
}

}  // namespace

// Window, as the QObject parent, owns the session; the document and the dialogs are only referred
// to and must stay alive while it is used.
TFileSession::TFileSession(TOpenDocument& Document, IUserDialogs& Dialogs, QWidget* Window)
    : QObject(Window),
      document_(Document),
      dialogs_(Dialogs),
      window_(Window),
      recent_(LoadRecentFiles()) {}

void TFileSession::New() {
  if (!MayDiscardChanges(QStringLiteral("starting a new menu"))) return;
  auto tree = std::make_unique<Model::TMenuTree>();
  tree->AddRootNode();
  document_.Edits().ReplaceDocument(std::move(tree), Model::TOptionTreeNode{}, QString(),
                                    QStringLiteral("New Menu"));
  // Marked after the replacement, so that the new menu is the state that counts as saved.
  document_.MarkSaved(QString());
}

void TFileSession::Import() {
  if (!MayDiscardChanges(QStringLiteral("importing"))) return;
  const QString fileName =
      dialogs_.AskImportFileName(window_, AppSettings().value(kSettingsFolder).toString());
  if (!fileName.isEmpty()) ImportFile(fileName);
}

void TFileSession::Open(const QString& FileName) {
  // Asked outside the try: an export that fails while answering must not drop FileName from the
  // recent files.
  if (!MayDiscardChanges(QStringLiteral("importing"))) return;
  try {
    ImportFile(FileName);
  } catch (...) {
    // A file that cannot be imported is no longer offered among the recent ones.
    ForgetFile(FileName);
    throw;
  }
}

void TFileSession::ImportFile(const QString& FileName) {
  // All or nothing: a file that cannot be read leaves the document as it was.
  MenuFile::TParsedMenu parsed = MenuFile::ReadMenuFile(
      FileSystemName(FileName), document_.Document().Options.MaxCaptionLength);
  // Worked out before the replacement, while the document still has its old options.
  const Model::TOptionTreeNode options =
      MenuFile::OptionsAfterReading(document_.Document().Options, parsed);
  document_.Edits().ReplaceDocument(
      std::move(parsed.Tree), options, FileName,
      QStringLiteral("Import \"%1\"").arg(QFileInfo(FileName).fileName()));
  document_.MarkSaved(FileName);
  RememberFile(FileName);
  if (!parsed.Skipped.empty()) dialogs_.ShowMessage(window_, SkippedRowsMessage(parsed.Skipped));
}

bool TFileSession::Export() {
  if (document_.FileName().isEmpty()) return ExportAs();
  ExportTo(document_.FileName());
  return true;
}

bool TFileSession::ExportAs() {
  const QString start = document_.FileName().isEmpty()
                            ? AppSettings().value(kSettingsFolder).toString()
                            : document_.FileName();
  const QString fileName = dialogs_.AskExportFileName(window_, start);
  if (fileName.isEmpty()) return false;
  ExportTo(fileName);
  return true;
}

void TFileSession::ExportTo(const QString& FileName) {
  Problems::Export(document_.Document(), FileSystemName(FileName));
  document_.MarkSaved(FileName);
  RememberFile(FileName);
  dialogs_.ShowMessage(window_, QStringLiteral("Export Success"));
}

bool TFileSession::MayDiscardChanges(const QString& Action) {
  if (!document_.IsModified()) return true;
  switch (dialogs_.AskUnexportedChanges(window_, Action)) {
    case TUnexportedAnswer::Export:
      // False when the user cancels the file name. A failed export throws instead, so the caller
      // does not go on to lose the changes.
      return Export();
    case TUnexportedAnswer::Discard:
      return true;
    case TUnexportedAnswer::Cancel:
      break;
  }
  return false;
}

QStringList TFileSession::RecentFiles() const {
  QStringList recent = recent_;
  // Only the copy is filtered: a file that is missing now stays in recent_ and shows again once it
  // is back.
  recent.removeIf([](const QString& Path) { return !QFileInfo::exists(Path); });
  return recent;
}

void TFileSession::ForgetFile(const QString& FileName) {
  // Compared as an absolute path, the form RememberFile stores. A file not in the list causes no
  // write and no signal.
  if (recent_.removeAll(QFileInfo(FileName).absoluteFilePath()) == 0) return;
  if (!SaveRecentFiles(recent_)) emit SettingsNotSaved();
  emit RecentFilesChanged();
}

void TFileSession::RememberFile(const QString& FileName) {
  const QString path = QFileInfo(FileName).absoluteFilePath();
  QSettings settings = AppSettings();
  settings.setValue(kSettingsFolder, QFileInfo(path).absolutePath());
  // Written out now, so that status() below tells of a failed write.
  settings.sync();
  // Removed before it is put in front, so a path is listed once: A, B, C becomes C, A, B when C is
  // used again.
  recent_.removeAll(path);
  recent_.prepend(path);
  recent_ = recent_.mid(0, kRecentFileCount);
  const bool saved = SaveRecentFiles(recent_);
  if (!saved || settings.status() != QSettings::NoError) emit SettingsNotSaved();
  emit RecentFilesChanged();
}

}  // namespace Editor

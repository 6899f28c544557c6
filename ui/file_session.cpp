#include "ui/file_session.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include "fileio/file_error.h"
#include "fileio/file_load.h"
#include "menufile/menu_import.h"
#include "problems/checked_export.h"
#include "ui/document_edits.h"
#include "ui/open_document.h"
#include "ui/skipped_rows_message.h"
#include "ui/user_dialogs.h"

namespace Editor {

namespace {

constexpr int kRecentFileCount = 8;
// How long after the first notification about the current file it is looked at.
constexpr int kLookDelayMs = 200;

const QString kSettingsFolder = QStringLiteral("files/lastFolder");
const QString kSettingsRecent = QStringLiteral("files/recent");

// A chosen file's name as the file system spells it.
std::string FileSystemName(const QString& FileName) {
  return QFile::encodeName(FileName).toStdString();
}

QSettings Settings() { return QSettings(QStringLiteral("Quintrel"), QStringLiteral("Quintrel")); }

}  // namespace

TFileSession::TFileSession(TOpenDocument& Document, IUserDialogs& Dialogs, QWidget* Window)
    : QObject(Window),
      document_(Document),
      dialogs_(Dialogs),
      window_(Window),
      watcher_(new QFileSystemWatcher(this)),
      lookDelay_(new QTimer(this)) {
  lookDelay_->setSingleShot(true);
  lookDelay_->setInterval(kLookDelayMs);
  connect(lookDelay_, &QTimer::timeout, this, &TFileSession::LookAtCurrentFile);
  // A file replaced by a rename (as most programs save) is seen through its folder.
  connect(watcher_, &QFileSystemWatcher::fileChanged, lookDelay_, qOverload<>(&QTimer::start));
  connect(watcher_, &QFileSystemWatcher::directoryChanged, lookDelay_, qOverload<>(&QTimer::start));
  connect(&document_, &TOpenDocument::FileNameChanged, this, &TFileSession::WatchCurrentFile);
  WatchCurrentFile();
}

void TFileSession::New() {
  if (!MayDiscardChanges(QStringLiteral("starting a new menu"))) return;
  auto tree = std::make_unique<Model::TMenuTree>();
  tree->AddRootNode();
  document_.Edits().ReplaceDocument(std::move(tree), Model::TOptionTreeNode{}, QString(),
                                    QStringLiteral("New Menu"));
  document_.MarkSaved(QString());
}

void TFileSession::Import() {
  if (!MayDiscardChanges(QStringLiteral("importing"))) return;
  const QString fileName =
      dialogs_.AskImportFileName(window_, Settings().value(kSettingsFolder).toString());
  if (!fileName.isEmpty()) ImportFile(fileName);
}

void TFileSession::Open(const QString& FileName) {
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
  FileIO::TFileStamp stamp;
  MenuFile::TParsedMenu parsed = MenuFile::ReadMenuFile(
      FileSystemName(FileName), document_.Document().Options.MaxCaptionLength, false, &stamp);
  stamps_.insert(FileName, stamp);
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
  const QString fileName = document_.FileName();
  if (fileName.isEmpty()) return ExportAs();
  bool exportedElsewhere = false;
  if (!MayReplace(fileName, exportedElsewhere)) return exportedElsewhere;
  ExportTo(fileName);
  return true;
}

bool TFileSession::MayReplace(const QString& FileName, bool& ExportedElsewhere) {
  const auto stamp = stamps_.constFind(FileName);
  if (stamp == stamps_.constEnd()) return true;  // nothing known of it to compare
  switch (FileIO::ChangeSince(FileSystemName(FileName), *stamp)) {
    case FileIO::TFileChange::Same:
      return true;
    case FileIO::TFileChange::Gone:
      return dialogs_.AskRecreateGoneFile(window_, FileName);
    case FileIO::TFileChange::Changed:
      break;
  }
  switch (dialogs_.AskReplaceChangedFile(window_, FileName)) {
    case TChangedFileAnswer::Replace:
      return true;
    case TChangedFileAnswer::ExportAs:
      ExportedElsewhere = ExportAs();
      return false;
    case TChangedFileAnswer::Cancel:
      break;
  }
  return false;
}

bool TFileSession::ExportAs() {
  const QString start = document_.FileName().isEmpty()
                            ? Settings().value(kSettingsFolder).toString()
                            : document_.FileName();
  const QString fileName = dialogs_.AskExportFileName(window_, start);
  if (fileName.isEmpty()) return false;
  ExportTo(fileName);
  return true;
}

void TFileSession::ExportTo(const QString& FileName) {
  stamps_.insert(FileName, Problems::Export(document_.Document(), FileSystemName(FileName)));
  document_.MarkSaved(FileName);
  RememberFile(FileName);
  dialogs_.ShowMessage(window_, QStringLiteral("Export Success"));
}

bool TFileSession::MayDiscardChanges(const QString& Action) {
  if (!document_.IsModified()) return true;
  switch (dialogs_.AskUnexportedChanges(window_, Action)) {
    case TUnexportedAnswer::Export:
      return Export();
    case TUnexportedAnswer::Discard:
      return true;
    case TUnexportedAnswer::Cancel:
      break;
  }
  return false;
}

void TFileSession::WatchCurrentFile() {
  lookDelay_->stop();
  if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
  if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
  const QString fileName = document_.FileName();
  if (fileName.isEmpty()) return;
  watcher_->addPath(QFileInfo(fileName).absolutePath());
  if (QFileInfo::exists(fileName)) watcher_->addPath(fileName);
}

void TFileSession::LookAtCurrentFile() {
  const QString fileName = document_.FileName();
  // A file replaced by a rename is a new file to watch.
  if (!fileName.isEmpty() && !watcher_->files().contains(fileName) && QFileInfo::exists(fileName)) {
    watcher_->addPath(fileName);
  }
  const auto stamp = stamps_.constFind(fileName);
  if (fileName.isEmpty() || document_.IsModified() || stamp == stamps_.constEnd()) return;
  if (FileIO::ChangeSince(FileSystemName(fileName), *stamp) != FileIO::TFileChange::Changed) {
    return;
  }
  // Told once for each change the file went through.
  FileIO::TFileStamp now;
  try {
    now = FileIO::StampOf(FileSystemName(fileName), FileIO::LoadFile(FileSystemName(fileName)));
  } catch (const FileIO::EFileError&) {
    return;
  }
  if (now == offered_) return;
  offered_ = now;
  emit FileChangedOnDisk(fileName);
}

QStringList TFileSession::RecentFiles() const {
  // However many the settings hold, only the first few are looked at, and of those the menu
  // offers the files that are still there: a settings file grown by hand or by another
  // program costs nothing more.
  QStringList recent = Settings().value(kSettingsRecent).toStringList().mid(0, kRecentFileCount);
  recent.removeIf([](const QString& Path) { return !QFileInfo::exists(Path); });
  return recent;
}

void TFileSession::ForgetFile(const QString& FileName) {
  QSettings settings = Settings();
  QStringList recent = settings.value(kSettingsRecent).toStringList();
  if (recent.removeAll(QFileInfo(FileName).absoluteFilePath()) == 0) return;
  settings.setValue(kSettingsRecent, recent);
  emit RecentFilesChanged();
}

void TFileSession::RememberFile(const QString& FileName) {
  QSettings settings = Settings();
  const QString path = QFileInfo(FileName).absoluteFilePath();
  settings.setValue(kSettingsFolder, QFileInfo(path).absolutePath());
  QStringList recent = settings.value(kSettingsRecent).toStringList();
  recent.removeAll(path);
  recent.prepend(path);
  while (recent.size() > kRecentFileCount) recent.removeLast();
  settings.setValue(kSettingsRecent, recent);
  emit RecentFilesChanged();
}

}  // namespace Editor

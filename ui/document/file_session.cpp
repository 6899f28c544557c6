#include "ui/document/file_session.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "document/menu_export.h"
#include "document/menu_import.h"
#include "ui/dialogs/skipped_rows_message.h"
#include "ui/dialogs/user_dialogs.h"
#include "ui/document/document_edits.h"
#include "ui/document/open_document.h"
#include "ui/settings/app_settings.h"
#include "ui/settings/recent_file_list.h"
#include "ui/text/file_names.h"

namespace Editor {

namespace {

bool SameSizeAndTime(const FileIO::TFileStamp& A, const FileIO::TFileStamp& B) {
  return A.Size == B.Size && A.Modified == B.Modified;
}

// How long after the first notification about the current file it is looked at.
constexpr int kLookDelayMs = 200;

const QString kSettingsFolder = QStringLiteral("files/lastFolder");

}  // namespace

TFileSession::TFileSession(TOpenDocument& Document, IUserDialogs& Dialogs, QWidget* Window)
    : QObject(Window),
      document_(Document),
      dialogs_(Dialogs),
      window_(Window),
      recent_(LoadRecentFiles()),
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

TFileSession::~TFileSession() {
  if (!looker_) return;
  looker_->disconnect(this);
  looker_->wait();
  delete looker_;
}

void TFileSession::New() {
  if (!MayDiscardChanges(QStringLiteral("starting a new menu"))) return;
  auto tree = std::make_unique<Model::TMenuTree>();
  tree->AddRootNode();
  document_.Edits().ReplaceDocument(std::move(tree), Model::TMenuOptions{}, QString(),
                                    QStringLiteral("New Menu"));
  document_.MarkSaved(QString());
}

void TFileSession::Import() {
  if (!MayDiscardChanges(QStringLiteral("importing"))) return;
  const QString fileName =
      dialogs_.AskImportFileName(window_, AppSettings().value(kSettingsFolder).toString());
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
  MenuFile::TParsedMenu parsed = Document::ReadMenuFile(
      CoreFileName(FileName), document_.Document().Options.CaptionWidth, false, &stamp);
  document_.RememberFileStamp(FileName, stamp);
  const Model::TMenuOptions options =
      Document::OptionsAfterReading(document_.Document().Options, parsed);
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
  const FileIO::TFileStamp* stamp = document_.FileStamp(FileName);
  const std::string name = CoreFileName(FileName);
  TChangedFileAnswer answer = TChangedFileAnswer::Cancel;
  if (!stamp) {
    // Nothing known of what it holds (a recovered copy without its stamp): an existing file
    // is another program's until the user says otherwise.
    if (!FileIO::SizeAndTimeOf(name)) return true;
    answer = dialogs_.AskReplaceUnknownFile(window_, FileName);
  } else {
    switch (FileIO::ChangeSince(name, *stamp)) {
      case FileIO::TFileChange::Same:
        return true;
      case FileIO::TFileChange::Gone:
        return dialogs_.AskRecreateGoneFile(window_, FileName);
      case FileIO::TFileChange::Changed:
        break;
    }
    answer = dialogs_.AskReplaceChangedFile(window_, FileName);
  }
  switch (answer) {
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
                            ? AppSettings().value(kSettingsFolder).toString()
                            : document_.FileName();
  const QString fileName = dialogs_.AskExportFileName(window_, start);
  if (fileName.isEmpty()) return false;
  ExportTo(fileName);
  return true;
}

void TFileSession::ExportTo(const QString& FileName) {
  document_.NoteExportStarting();
  document_.RememberFileStamp(FileName,
                              Document::Export(document_.Problems(), CoreFileName(FileName)));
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
  const FileIO::TFileStamp* stamp = document_.FileStamp(fileName);
  if (fileName.isEmpty() || document_.IsModified() || !stamp) return;
  // Most notifications are about other files of the folder: the bytes are read only when
  // the file's own size or time moved since it was written, read or last looked at.
  const std::optional<FileIO::TFileStamp> now = FileIO::SizeAndTimeOf(CoreFileName(fileName));
  if (!now || SameSizeAndTime(*now, *stamp) || SameSizeAndTime(*now, looked_)) return;
  if (looker_) {  // one look at a time; the latest state is looked at once it ends
    lookAgain_ = true;
    return;
  }
  looked_ = *now;
  // Reading and hashing a large file takes a while: never on the window's thread.
  auto change = std::make_shared<FileIO::TFileChange>(FileIO::TFileChange::Same);
  looker_ = QThread::create([name = CoreFileName(fileName), stamp = *stamp, change] {
    *change = FileIO::ChangeSince(name, stamp);
  });
  connect(looker_, &QThread::finished, this, [this, fileName, stamp = *stamp, now = *now, change] {
    looker_->deleteLater();
    looker_ = nullptr;
    const FileIO::TFileStamp* current = document_.FileStamp(fileName);
    // Told once for each change the file went through: each leaves another size or time.
    if (*change == FileIO::TFileChange::Changed && fileName == document_.FileName() &&
        !document_.IsModified() && current && *current == stamp &&
        !SameSizeAndTime(now, offered_)) {
      offered_ = now;
      emit FileChangedOnDisk(fileName);
    }
    emit FileLookedAt();
    if (lookAgain_) {
      lookAgain_ = false;
      LookAtCurrentFile();
    }
  });
  looker_->start();
}

QStringList TFileSession::RecentFiles() const {
  QStringList recent = recent_;
  recent.removeIf([](const QString& Path) { return !QFileInfo::exists(Path); });
  return recent;
}

void TFileSession::ForgetFile(const QString& FileName) {
  if (recent_.removeAll(QFileInfo(FileName).absoluteFilePath()) == 0) return;
  if (!SaveRecentFiles(recent_)) emit SettingsNotSaved();
  emit RecentFilesChanged();
}

void TFileSession::RememberFile(const QString& FileName) {
  const QString path = QFileInfo(FileName).absoluteFilePath();
  QSettings settings = AppSettings();
  settings.setValue(kSettingsFolder, QFileInfo(path).absolutePath());
  settings.sync();
  recent_.removeAll(path);
  recent_.prepend(path);
  recent_ = recent_.mid(0, kRecentFileCount);
  const bool saved = SaveRecentFiles(recent_);
  if (!saved || settings.status() != QSettings::NoError) emit SettingsNotSaved();
  emit RecentFilesChanged();
}

}  // namespace Editor

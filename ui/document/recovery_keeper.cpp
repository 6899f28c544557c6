#include "ui/document/recovery_keeper.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QUuid>
#include <cstdlib>
#include <ctime>

#include "fileio/background_writer.h"
#include "fileio/file_error.h"
#include "fileio/file_output.h"
#include "fileio/file_stamp.h"
#include "fileio/termination_requests.h"
#include "model/document_snapshot.h"
#include "ui/document/document_follower.h"
#include "ui/document/open_document.h"
#include "ui/text/file_names.h"

namespace Editor {

namespace {

// The copy's and the lock's names: <id>.copy and <id>.lock.
const QString kCopySuffix = QStringLiteral(".copy");
const QString kLockSuffix = QStringLiteral(".lock");

// Makes Folder when missing, for its owner alone: the copies hold the user's menus.
bool MakePrivateFolder(const QString& Folder) {
  if (!QDir().mkpath(Folder)) return false;
  constexpr QFileDevice::Permissions kOwnerOnly =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  // One made earlier, by another program or an older editor, is closed too; one of another
  // user's stays as it is, and the lock tells whether it can be used.
  QFile::setPermissions(Folder, kOwnerOnly);
  return true;
}

}  // namespace

TRecoveryKeeper::TRecoveryKeeper(TOpenDocument& Document, const QString& Folder, QObject* Parent)
    : QObject(Parent),
      document_(Document),
      folder_(Folder),
      id_(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      lock_(QDir(Folder).filePath(id_ + kLockSuffix)),
      follower_(new TDocumentFollower(Document.Document(), this)),
      timer_(new QTimer(this)) {
  // Only a lock whose owner is gone is stale, however old it is.
  lock_.setStaleLockTime(0);
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &TRecoveryKeeper::WriteSoon);
  connect(follower_, &TDocumentFollower::ShapeChanged, this, &TRecoveryKeeper::Schedule);
  connect(follower_, &TDocumentFollower::ItemChanged, this, &TRecoveryKeeper::Schedule);
  connect(&document_, &TOpenDocument::FileNameChanged, this, &TRecoveryKeeper::Schedule);
  connect(&document_, &TOpenDocument::ModifiedChanged, this, [this](bool Modified) {
    if (Modified) {
      Schedule();
      return;
    }
    // Exported, or back to the exported state: nothing is left to recover.
    RemoveRestoredCopy();
    if (writer_) {
      timer_->stop();
      writer_->Remove();
    }
  });
  // An Export keeps the window busy until the disk has the file, which a slow disk makes
  // seconds: the copy waiting for its second goes to the writer's thread first.
  connect(&document_, &TOpenDocument::ExportStarting, this, [this] {
    if (timer_->isActive()) {
      timer_->stop();
      WriteSoon();
    }
  });
  if (document_.IsModified()) Schedule();
}

void TRecoveryKeeper::Open() {
  if (opened_) return;
  opened_ = true;
  if (MakePrivateFolder(folder_) && lock_.tryLock(0)) {
    writer_ = std::make_unique<FileIO::TBackgroundWriter>(CoreFileName(CopyPath()));
    return;
  }
  // Said once the window is there to show it.
  QTimer::singleShot(0, this, [this] {
    emit Problem(tr("Unexported changes cannot be kept for recovery: the folder \"%1\" cannot "
                    "be written.")
                     .arg(QDir::toNativeSeparators(folder_)));
  });
}

TRecoveryKeeper::~TRecoveryKeeper() {
  RemoveRestoredCopy();
  if (writer_) {
    writer_->Remove();
    writer_->Flush();
  }
  lock_.unlock();
}

QString TRecoveryKeeper::DefaultFolder() {
#ifdef Q_OS_LINUX
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  if (!QDir::isAbsolutePath(state)) state = QDir::homePath() + QStringLiteral("/.local/state");
  return state + QStringLiteral("/Quintrel/recovery");
#else
  return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
         QStringLiteral("/recovery");
#endif
}

QString TRecoveryKeeper::CopyPath() const { return QDir(folder_).filePath(id_ + kCopySuffix); }

QString TRecoveryKeeper::LockPath() const { return QDir(folder_).filePath(id_ + kLockSuffix); }

void TRecoveryKeeper::WriteNow() {
  if (!document_.IsModified()) return;
  Open();
  if (!writer_) return;
  try {
    writer_->WriteNow(Snapshot());
  } catch (const FileIO::EFileError&) {
    // The program is ending: there is no one left to tell.
  }
}

void TRecoveryKeeper::Flush() {
  Open();
  if (timer_->isActive()) {
    timer_->stop();
    WriteSoon();
  }
  if (writer_) writer_->Flush();
}

void TRecoveryKeeper::KeepRestoredCopy(const QString& CopyPath, std::unique_ptr<QLockFile> Lock) {
  RemoveRestoredCopy();
  restoredCopy_ = CopyPath;
  restoredLock_ = std::move(Lock);
}

void TRecoveryKeeper::RemoveRestoredCopy() {
  if (restoredCopy_.isEmpty()) return;
  QFile::remove(restoredCopy_);
  restoredCopy_.clear();
  restoredLock_.reset();  // removes the lock file
}

bool TRecoveryKeeper::CopyDue() const { return timer_->isActive(); }

void TRecoveryKeeper::Schedule() {
  // Counted from the first change since the last copy, so that steady typing is copied every
  // second too.
  Open();
  if (writer_ && !timer_->isActive()) timer_->start(kCopyDelayMs);
}

void TRecoveryKeeper::WriteSoon() {
  if (document_.IsModified()) {
    writer_->Write(Snapshot());
  } else {
    writer_->Remove();
  }
  const std::string error = writer_->TakeError();
  if (!error.empty() && !problemTold_) {
    problemTold_ = true;
    emit Problem(tr("Unexported changes cannot be kept for recovery: %1")
                     .arg(QString::fromStdString(error)));
  }
}

std::string TRecoveryKeeper::Snapshot() const {
  const Model::TMenuDocument& document = document_.Document();
  // What the current file held goes with the copy, so that a restored menu's Export still
  // notices another program's changes to the file.
  const QString& fileName = document_.FileName();
  const FileIO::TFileStamp* stamp = document_.FileStamp(fileName);
  return Model::WriteSnapshot(document.Tree, document.Options, CoreFileName(fileName),
                              static_cast<int64_t>(std::time(nullptr)),
                              stamp ? FileIO::StampText(*stamp) : std::string());
}

namespace {

TRecoveryKeeper* gKeeper = nullptr;

void WriteCopyAtExit() {
  if (gKeeper) gKeeper->WriteNow();
}

}  // namespace

TEmergencyCopy::TEmergencyCopy(TRecoveryKeeper& Keeper, QObject* Parent) : QObject(Parent) {
  gKeeper = &Keeper;
  // Qt ends the program with exit() when the display goes away. The copy is then written
  // through the system's file output, whose object must outlive the handler: made before the
  // handler is registered, it is destroyed after the handler runs, even when the keeper opens
  // its folder only later.
  (void)FileIO::SystemFileOutput();
  static const bool atExitRegistered = std::atexit(WriteCopyAtExit) == 0;
  (void)atExitRegistered;
  const int requests = FileIO::CatchTerminationRequests();
  if (requests < 0) return;
  auto* notifier = new QSocketNotifier(requests, QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [] {
    const int request = FileIO::TakeTerminationRequest();
    if (request == 0) return;
    if (gKeeper) gKeeper->WriteNow();
    gKeeper = nullptr;
    FileIO::EndAsRequested(request);
  });
}

TEmergencyCopy::~TEmergencyCopy() {
  gKeeper = nullptr;
  FileIO::ReleaseTerminationRequests();
}

}  // namespace Editor

#include "ui/document/recovery_offer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <memory>
#include <vector>

#include "fileio/file_error.h"
#include "fileio/file_load.h"
#include "fileio/file_stamp.h"
#include "model/document_snapshot.h"
#include "ui/dialogs/user_dialogs.h"
#include "ui/document/document_edits.h"
#include "ui/document/open_document.h"
#include "ui/document/recovery_keeper.h"
#include "ui/text/file_names.h"

namespace Editor {

namespace {

// A copy left behind, held by its lock while it is offered so that an editor started at the
// same time does not offer it too. Host names the machine whose editor holds the lock when it
// is not this one's (or its owner cannot be told): the copy is offered all the same, with
// that said.
struct TLeftCopy {
  QString CopyPath;
  std::unique_ptr<QLockFile> Lock;
  QString Host;
};

const QString kCopySuffix = QStringLiteral(".copy");
const QString kLockSuffix = QStringLiteral(".lock");

// Whether the lock Path is held by an editor that runs on this machine. Host receives the
// holder's machine when another holds it, or a word that says it cannot be told.
bool HeldHere(QLockFile& Lock, QString& Host) {
  if (Lock.tryLock(0)) return false;
  qint64 pid = 0;
  QString host;
  QString application;
  if (Lock.error() == QLockFile::LockFailedError && Lock.getLockInfo(&pid, &host, &application) &&
      (host.isEmpty() || host == QSysInfo::machineHostName())) {
    return true;
  }
  Host = host.isEmpty() ? QStringLiteral("unknown") : host;
  return false;
}

// The copy's name a temporary file of a copy's save carries: ".<id>.copy.<pid>.<n>.tmp".
QString CopyIdOfTemporary(const QString& Name) {
  const qsizetype end = Name.indexOf(kCopySuffix + QLatin1Char('.'));
  return end > 1 ? Name.mid(1, end - 1) : QString();
}

// The temporary files a copy's save left behind when its editor ended part way, where the
// file system has no unnamed files: only those of editors that no longer run.
void RemoveLeftTemporaries(const QDir& Folder) {
  const QStringList found = Folder.entryList({QStringLiteral(".*.copy.*.tmp")},
                                             QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : found) {
    const QString id = CopyIdOfTemporary(name);
    if (id.isEmpty()) continue;
    QLockFile lock(Folder.filePath(id + kLockSuffix));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) continue;  // its editor runs, and may be writing it now
    QFile::remove(Folder.filePath(name));
    lock.unlock();
  }
}

std::vector<TLeftCopy> LeftCopies(const QString& Folder) {
  const QDir folder(Folder);
  RemoveLeftTemporaries(folder);
  std::vector<TLeftCopy> copies;
  // Latest first.
  const QFileInfoList found =
      folder.entryInfoList({QStringLiteral("*.copy")}, QDir::Files, QDir::Time);
  for (const QFileInfo& copy : found) {
    auto lock = std::make_unique<QLockFile>(folder.filePath(copy.completeBaseName() + kLockSuffix));
    lock->setStaleLockTime(0);
    // Taken only when its editor is gone: a running one holds it.
    QString host;
    if (HeldHere(*lock, host)) continue;
    if (!host.isEmpty()) lock.reset();
    copies.push_back({copy.filePath(), std::move(lock), host});
  }
  // Locks of editors that ended without a copy to leave.
  for (const QFileInfo& lockFile : folder.entryInfoList({QStringLiteral("*.lock")}, QDir::Files)) {
    if (QFileInfo::exists(folder.filePath(lockFile.completeBaseName() + kCopySuffix))) continue;
    QLockFile lock(lockFile.filePath());
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) lock.unlock();  // removes it
  }
  return copies;
}

}  // namespace

QString RecoveryQuestion(const QString& FileName, qint64 TakenAt) {
  const QDateTime taken = QDateTime::fromSecsSinceEpoch(TakenAt);
  const QString when = taken.date() == QDate::currentDate()
                           ? taken.toString(QStringLiteral("HH:mm"))
                           : taken.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
  const QString name = FileName.isEmpty()
                           ? QStringLiteral("a new menu")
                           : QStringLiteral("\"%1\"").arg(QFileInfo(FileName).fileName());
  return QStringLiteral("Quintrel found unexported changes to %1 from %2.").arg(name, when);
}

void OfferRecoveredChanges(TRecoveryKeeper& Keeper, TOpenDocument& Document, IUserDialogs& Dialogs,
                           QWidget* Window) {
  // This editor's own lock goes in first: from then on no other editor takes this one's
  // copies for left ones.
  Keeper.Open();
  for (TLeftCopy& copy : LeftCopies(Keeper.Folder())) {
    Model::TDocumentSnapshot snapshot;
    try {
      snapshot = Model::ReadSnapshot(FileIO::LoadFile(CoreFileName(copy.CopyPath)));
    } catch (const std::exception& error) {
      const QString aside = copy.CopyPath + QStringLiteral(".damaged");
      QFile::remove(aside);
      QFile::rename(copy.CopyPath, aside);
      Dialogs.ShowError(
          Window, QStringLiteral("A copy of unexported changes cannot be read, and "
                                 "is kept as \"%1\".\n\n%2")
                      .arg(QDir::toNativeSeparators(aside), QString::fromStdString(error.what())));
      continue;
    }
    const QString fileName = WindowFileName(snapshot.FileName);
    QString question = RecoveryQuestion(fileName, snapshot.TakenAt);
    if (!copy.Host.isEmpty()) {
      question += QStringLiteral(
                      "\n\nIts copy \"%1\" is locked by an editor on the machine \"%2\", "
                      "which may still be running.")
                      .arg(QDir::toNativeSeparators(copy.CopyPath), copy.Host);
    }
    const TRecoveryAnswer answer = Dialogs.AskRestoreChanges(Window, question);
    if (answer == TRecoveryAnswer::Later) continue;
    if (answer == TRecoveryAnswer::Restore) {
      if (const std::optional<FileIO::TFileStamp> stamp =
              FileIO::StampFromText(snapshot.FileStamp)) {
        Document.RememberFileStamp(fileName, *stamp);
      }
      Document.Edits().ReplaceDocument(std::move(snapshot.Tree), snapshot.Options, fileName,
                                       QStringLiteral("Restore Unexported Changes"),
                                       /*MatchesFile=*/false);
      // Undo may take the document back to a state that matches a file, but the recovered
      // work is in none: it stays unexported until exported or discarded.
      Document.MarkRecovered();
      // This editor's own copy takes over; the others wait for the next start. The restored
      // copy stays until the work is exported or discarded.
      Keeper.WriteNow();
      Keeper.KeepRestoredCopy(copy.CopyPath, std::move(copy.Lock));
      return;
    }
    QFile::remove(copy.CopyPath);
  }
}

}  // namespace Editor

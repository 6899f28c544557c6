/*
 * Finds copies of unexported changes in the keeper's folder and asks the user about them one by
 * one. LeftCopies locks the copies it can and clears orphaned lock files; OfferRecoveredChanges
 * then reads each copy, words the question with RecoveryQuestion and acts on the answer. A
 * restored copy replaces the open document and ends the round; an unreadable one is renamed and
 * the next is tried.
 */
#include "ui/recovery_offer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <memory>
#include <vector>

#include "fileio/file_error.h"
#include "fileio/file_load.h"
#include "fileio/file_stamp.h"
#include "model/document_snapshot.h"
#include "ui/document_edits.h"
#include "ui/open_document.h"
#include "ui/recovery_keeper.h"
#include "ui/user_dialogs.h"

namespace Editor {

namespace {

// A copy left behind, held by its lock while it is offered so that an editor started at the
// same time does not offer it too.
struct TLeftCopy {
  QString CopyPath;
  // QLockFile can be neither copied nor moved, so a pointer lets the entry go into the vector.
  // Destroying the entry releases the lock.
  std::unique_ptr<QLockFile> Lock;
};

std::vector<TLeftCopy> LeftCopies(const QString& Folder) {
  const QDir folder(Folder);
  std::vector<TLeftCopy> copies;
  // Latest first.
  const QFileInfoList found =
      folder.entryInfoList({QStringLiteral("*.copy")}, QDir::Files, QDir::Time);
  for (const QFileInfo& copy : found) {
    auto lock = std::make_unique<QLockFile>(folder.filePath(copy.completeBaseName() + ".lock"));
    // Zero turns off expiry by age, so a lock held for hours still counts; one whose process has
    // ended can still be taken.
    lock->setStaleLockTime(0);
    // Taken only when its editor is gone: a running one holds it.
    if (lock->tryLock(0)) copies.push_back({copy.filePath(), std::move(lock)});
  }
  // Locks of editors that ended without a copy to leave.
  for (const QFileInfo& lockFile : folder.entryInfoList({QStringLiteral("*.lock")}, QDir::Files)) {
    // With a copy beside it, the lock is held in copies or could not be taken above.
    if (QFileInfo::exists(folder.filePath(lockFile.completeBaseName() + ".copy"))) continue;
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
  // The list lives as long as the loop, so later copies stay locked while earlier questions are
  // open.
  for (TLeftCopy& copy : LeftCopies(Keeper.Folder())) {
    Model::TDocumentSnapshot snapshot;
    try {
      snapshot =
          Model::ReadSnapshot(FileIO::LoadFile(QFile::encodeName(copy.CopyPath).toStdString()));
    } catch (const std::exception& error) {
      const QString aside = copy.CopyPath + QStringLiteral(".damaged");
      // QFile::rename does not overwrite, so an older file of that name has to go first. The new
      // suffix no longer matches *.copy, which keeps the file from being offered again.
      QFile::remove(aside);
      QFile::rename(copy.CopyPath, aside);
      Dialogs.ShowError(
          Window, QStringLiteral("A copy of unexported changes cannot be read, and "
                                 "is kept as \"%1\".\n\n%2")
                      .arg(QDir::toNativeSeparators(aside), QString::fromStdString(error.what())));
      continue;
    }
    const QString fileName = QString::fromStdString(snapshot.FileName);
    const TRecoveryAnswer answer =
        Dialogs.AskRestoreChanges(Window, RecoveryQuestion(fileName, snapshot.TakenAt));
    if (answer == TRecoveryAnswer::Later) continue;
    if (answer == TRecoveryAnswer::Restore) {
      if (const std::optional<FileIO::TFileStamp> stamp =
              FileIO::StampFromText(snapshot.FileStamp)) {
        Document.RememberFileStamp(fileName, *stamp);
      }
      Document.Edits().ReplaceDocument(std::move(snapshot.Tree), snapshot.Options, fileName,
                                       QStringLiteral("Restore Unexported Changes"),
                                       /*MatchesFile=*/false);
      // This editor's own copy takes over; the others wait for the next start.
      Keeper.WriteNow();
      // Deleted after WriteNow, so an end before this point leaves the old copy on disk.
      QFile::remove(copy.CopyPath);
      return;
    }
    // Reached on an answer other than Later or Restore: the copy is deleted unrestored.
    QFile::remove(copy.CopyPath);
  }
}

}  // namespace Editor

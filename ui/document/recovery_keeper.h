#pragma once
// The copy of unexported changes that survives a crash. While the document differs from its
// file, a copy of it is kept in the recovery folder, written about a second after a change
// from a thread of its own, so neither a keystroke nor the disk waits for it. A termination
// request, a hang-up or a lost display write it at once; a clean exit, an Export or a return
// to the exported state removes it. Each running editor owns its copy through a lock file,
// so a copy whose owner is gone is one a crash left behind (see recovery_offer.h). The copies
// are the user's alone: the folder is made 0700 and each copy 0600.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>
#include <string>

class QTimer;

namespace FileIO {
class TBackgroundWriter;
}

namespace Editor {

class TOpenDocument;
class TDocumentFollower;

class TRecoveryKeeper : public QObject {
  Q_OBJECT
 public:
  // How long after a change the copy is written, at the latest.
  static constexpr int kCopyDelayMs = 1000;

  // Keeps the copies of Document in Folder, made when missing. Without a folder to write to,
  // the keeper keeps nothing and says so once, through Problem. Nothing of the disk is
  // touched until Open.
  TRecoveryKeeper(TOpenDocument& Document, const QString& Folder, QObject* Parent = nullptr);
  // A clean exit: the copy and the lock are removed.
  ~TRecoveryKeeper() override;

  // The user's recovery folder: under the state folder ($XDG_STATE_HOME, else
  // ~/.local/state) on Linux, under the application data elsewhere.
  static QString DefaultFolder();

  const QString& Folder() const { return folder_; }
  // Makes the folder and takes this editor's lock in it, once; the first copy that is due
  // does it at the latest. Taking the lock waits for the disk to flush the lock file, so the
  // program does it once its window is on screen.
  void Open();
  // This editor's copy and lock file; the copy exists only while there are unexported changes
  // (a moment after them).
  QString CopyPath() const;
  QString LockPath() const;

  // Writes the copy now, on this thread, when the document has unexported changes: for a
  // program about to end. Touches nothing of the display, so it is safe where it is gone.
  void WriteNow();
  // Waits until the copy on disk is what was last asked for (for tests).
  void Flush();
  // Keeps CopyPath, a left copy that was restored into the document, with the Lock that
  // holds it (or none), until the document is exported or the editor ends cleanly: until
  // then it is the one copy of the work that Undo does not change.
  void KeepRestoredCopy(const QString& CopyPath, std::unique_ptr<QLockFile> Lock);
  // Whether a change waits for its copy to be written (for tests).
  bool CopyDue() const;

 signals:
  // Why no copy can be kept, once.
  void Problem(const QString& Text);

 private:
  void Schedule();
  void WriteSoon();
  void RemoveRestoredCopy();
  std::string Snapshot() const;

  TOpenDocument& document_;
  const QString folder_;
  const QString id_;
  QLockFile lock_;
  bool opened_ = false;
  std::unique_ptr<FileIO::TBackgroundWriter> writer_;  // null when nothing can be kept
  TDocumentFollower* follower_;
  QTimer* timer_;
  bool problemTold_ = false;
  QString restoredCopy_;
  std::unique_ptr<QLockFile> restoredLock_;
};

// Writes Keeper's copy when the program is ended by SIGTERM or SIGHUP, or by a lost display
// (Qt then ends the program with exit()), before the program ends as it would have. One
// keeper at a time; the guard lets go of it when destroyed.
class TEmergencyCopy : public QObject {
  Q_OBJECT
 public:
  explicit TEmergencyCopy(TRecoveryKeeper& Keeper, QObject* Parent = nullptr);
  ~TEmergencyCopy() override;
};

}  // namespace Editor

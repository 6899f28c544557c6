#pragma once
// The open document's life as a file: New, Import, Export and Export As, the question about
// unexported changes before any of them, and the recent files and the last folder kept in the
// settings; and what the current file held when it was last read or written, so that Export
// never overwrites another program's changes unasked and an unchanged document can be
// imported again when the file changes. Failures are raised with the message for the
// window's error box.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include "fileio/file_stamp.h"

class QFileSystemWatcher;
class QThread;
class QTimer;

class QWidget;

namespace Editor {

class IUserDialogs;
class TOpenDocument;

class TFileSession : public QObject {
  Q_OBJECT
 public:
  // Window is where the dialogs open.
  TFileSession(TOpenDocument& Document, IUserDialogs& Dialogs, QWidget* Window);
  // Waits for a look at the current file's bytes that is under way.
  ~TFileSession() override;

  // A new menu, as one step, after the question about unexported changes.
  void New();
  // Asks for a file, after the question, and imports it.
  void Import();
  // Imports FileName after the question: a file named on the command line or in Recent Files.
  void Open(const QString& FileName);
  // Imports FileName as one step; the caller has asked about unexported changes.
  void ImportFile(const QString& FileName);
  // Exports to the current file, or asks for one; false when the user cancelled. A current
  // file that another program changed or removed since it was read or written is not
  // replaced or made again without asking.
  bool Export();
  // Asks for a file and exports to it; false when the user cancelled.
  bool ExportAs();
  // Asks about unexported changes before Action ("closing", "importing", ...); true when the
  // caller may go on.
  bool MayDiscardChanges(const QString& Action);

  // The files last imported or exported that are still there, the latest first.
  QStringList RecentFiles() const;

 signals:
  void RecentFilesChanged();
  // Another program changed the current file while the document has no unexported changes:
  // it can be imported again. Said once for each change.
  void FileChangedOnDisk(const QString& FileName);
  // A look at the current file's bytes, which happens only after its size or time moved,
  // has ended.
  void FileLookedAt();
  // The last folder or the recent files could not be written to the settings folder.
  void SettingsNotSaved();

 private:
  void ExportTo(const QString& FileName);
  // Whether Export may write FileName as it is now on disk; ExportAs answers for it when the
  // user picks another file.
  bool MayReplace(const QString& FileName, bool& ExportedElsewhere);
  void WatchCurrentFile();
  void LookAtCurrentFile();
  void RememberFile(const QString& FileName);
  void ForgetFile(const QString& FileName);

  TOpenDocument& document_;
  IUserDialogs& dialogs_;
  QWidget* window_;
  // As read at the start and changed since; kept here also when it cannot be written.
  QStringList recent_;
  QFileSystemWatcher* watcher_;
  QTimer* lookDelay_;             // a burst of notifications is looked at once
  FileIO::TFileStamp offered_{};  // size and time of the change FileChangedOnDisk last told of
  FileIO::TFileStamp looked_{};   // size and time of the file when its bytes were last read
  QThread* looker_ = nullptr;     // reads and hashes the file while the window goes on
  bool lookAgain_ = false;        // the file was told of while it was looked at
};

}  // namespace Editor

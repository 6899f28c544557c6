#pragma once
// The open document's life as a file: New, Import, Export and Export As, the question about
// unexported changes before any of them, and the recent files and the last folder kept in the
// settings. Failures are raised with the message for the window's error box.

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace Editor {

class IUserDialogs;
class TOpenDocument;

class TFileSession : public QObject {
  Q_OBJECT
 public:
  // Window is where the dialogs open.
  TFileSession(TOpenDocument& Document, IUserDialogs& Dialogs, QWidget* Window);

  // A new menu, as one step, after the question about unexported changes.
  void New();
  // Asks for a file, after the question, and imports it.
  void Import();
  // Imports FileName after the question: a file named on the command line or in Recent Files.
  void Open(const QString& FileName);
  // Imports FileName as one step; the caller has asked about unexported changes.
  void ImportFile(const QString& FileName);
  // Exports to the current file, or asks for one; false when the user cancelled.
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
  // The last folder or the recent files could not be written to the settings folder.
  void SettingsNotSaved();

 private:
  void ExportTo(const QString& FileName);
  void RememberFile(const QString& FileName);
  void ForgetFile(const QString& FileName);

  TOpenDocument& document_;
  IUserDialogs& dialogs_;
  QWidget* window_;
  // As read at the start and changed since; kept here also when it cannot be written.
  QStringList recent_;
};

}  // namespace Editor

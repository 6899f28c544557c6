#pragma once
// Everything modal the window shows, behind one interface: the file dialogs and the message
// boxes. The program uses the Qt dialogs; tests put in their own answers, so they never
// wait on a modal window.

#include <QString>

class QWidget;

namespace Editor {

// The answers to "the menu has changes that were not exported".
enum class TUnexportedAnswer { Export, Discard, Cancel };
// The answers to "the file was changed by another program" before Export writes it.
enum class TChangedFileAnswer { Replace, ExportAs, Cancel };
// The answers to "Quintrel found unexported changes".
enum class TRecoveryAnswer { Restore, Discard, Later };

class IUserDialogs {
 public:
  virtual ~IUserDialogs() = default;

  // The menu file to import, or empty when the user cancels. The dialog opens in the folder
  // StartFolder when it is not empty.
  virtual QString AskImportFileName(QWidget* Parent, const QString& StartFolder) = 0;
  // The menu file to export to, or empty when the user cancels. The dialog opens on StartFile
  // (a file name or a folder) when it is not empty.
  virtual QString AskExportFileName(QWidget* Parent, const QString& StartFile) = 0;
  // The folder to write a firmware project into, or empty when the user cancels. The dialog
  // opens in StartFolder when it is not empty.
  virtual QString AskProjectFolder(QWidget* Parent, const QString& StartFolder) = 0;
  // Whether to export the unexported changes before Action ("closing", "importing", ...)
  // goes on, throw them away, or stop.
  virtual TUnexportedAnswer AskUnexportedChanges(QWidget* Parent, const QString& Action) = 0;
  // Whether to restore the unexported changes Question names (Restore, the default), throw
  // them away (Discard), or leave them for the next start (Escape).
  virtual TRecoveryAnswer AskRestoreChanges(QWidget* Parent, const QString& Question) = 0;
  // Whether Export replaces FileName, which another program changed since the editor read or
  // wrote it, exports elsewhere, or stops.
  virtual TChangedFileAnswer AskReplaceChangedFile(QWidget* Parent, const QString& FileName) = 0;
  // The same for FileName, which exists but which this document neither read nor wrote, or
  // whose content then is not known (a recovered copy without it): nothing says it holds
  // nothing of value.
  virtual TChangedFileAnswer AskReplaceUnknownFile(QWidget* Parent, const QString& FileName) = 0;
  // Whether Export creates FileName again, which is gone since the editor read or wrote it.
  virtual bool AskRecreateGoneFile(QWidget* Parent, const QString& FileName) = 0;
  // Whether a change of character set writes the look-alikes Question lists (ß as β);
  // No, the default, changes nothing.
  virtual bool AskWriteLookAlikes(QWidget* Parent, const QString& Question) = 0;
  // A message with an OK button.
  virtual void ShowMessage(QWidget* Parent, const QString& Text) = 0;
  // An error message box.
  virtual void ShowError(QWidget* Parent, const QString& Text) = 0;
};

}  // namespace Editor

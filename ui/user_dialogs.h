#pragma once
// Everything modal the window shows, behind one interface: the file dialogs and the message
// boxes. The program uses the Qt dialogs; tests put in their own answers, so they never
// wait on a modal window.

#include <QString>

class QWidget;

namespace Editor {

// The answers to "the menu has changes that were not exported".
enum class TUnexportedAnswer { Export, Discard, Cancel };

class IUserDialogs {
 public:
  virtual ~IUserDialogs() = default;

  // The menu file to import, or empty when the user cancels. The dialog opens in the folder
  // StartFolder when it is not empty.
  virtual QString AskImportFileName(QWidget* Parent, const QString& StartFolder) = 0;
  // The menu file to export to, or empty when the user cancels. The dialog opens on StartFile
  // (a file name or a folder) when it is not empty.
  virtual QString AskExportFileName(QWidget* Parent, const QString& StartFile) = 0;
  // Whether to export the unexported changes before Action ("closing", "importing", ...)
  // goes on, throw them away, or stop.
  virtual TUnexportedAnswer AskUnexportedChanges(QWidget* Parent, const QString& Action) = 0;
  // A message with an OK button.
  virtual void ShowMessage(QWidget* Parent, const QString& Text) = 0;
  // An error message box.
  virtual void ShowError(QWidget* Parent, const QString& Text) = 0;
};

}  // namespace Editor

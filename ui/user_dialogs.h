#pragma once
// Everything modal the window shows, behind one interface: the file dialogs and the message
// boxes. The program uses the Qt dialogs; tests put in their own answers, so they never
// wait on a modal window.

#include <QString>

class QWidget;

namespace Editor {

class IUserDialogs {
 public:
  virtual ~IUserDialogs() = default;

  // The menu file to import, or empty when the user cancels.
  virtual QString AskImportFileName(QWidget* Parent) = 0;
  // The menu file to export to, or empty when the user cancels.
  virtual QString AskExportFileName(QWidget* Parent) = 0;
  // A message with an OK button.
  virtual void ShowMessage(QWidget* Parent, const QString& Text) = 0;
  // An error message box.
  virtual void ShowError(QWidget* Parent, const QString& Text) = 0;
};

}  // namespace Editor

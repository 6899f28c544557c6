/*
 * Declares the Qt implementation of IUserDialogs, overriding its questions and messages so that
 * code holding only the interface reaches these dialogs through virtual calls.
 */
#pragma once
// The dialogs the program shows: Qt's file dialogs set up for menu files, and message boxes.

#include "ui/dialogs/user_dialogs.h"

namespace Editor {

// Keeps no data members: the parent window and any starting path come in with each call, so a
// caller that wants the last folder used again has to pass it in.
class TQtUserDialogs : public IUserDialogs {
 public:
  QString AskImportFileName(QWidget* Parent, const QString& StartFolder) override;
  QString AskExportFileName(QWidget* Parent, const QString& StartFile) override;
  QString AskProjectFolder(QWidget* Parent, const QString& StartFolder) override;
  TUnexportedAnswer AskUnexportedChanges(QWidget* Parent, const QString& Action) override;
  TRecoveryAnswer AskRestoreChanges(QWidget* Parent, const QString& Question) override;
  TChangedFileAnswer AskReplaceChangedFile(QWidget* Parent, const QString& FileName) override;
  TChangedFileAnswer AskReplaceUnknownFile(QWidget* Parent, const QString& FileName) override;
  bool AskRecreateGoneFile(QWidget* Parent, const QString& FileName) override;
  bool AskWriteLookAlikes(QWidget* Parent, const QString& Question) override;
  void ShowMessage(QWidget* Parent, const QString& Text) override;
  void ShowError(QWidget* Parent, const QString& Text) override;
};

}  // namespace Editor

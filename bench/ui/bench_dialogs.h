#pragma once
// Dialogs for the window benchmarks: they answer at once and never open a window. Import
// reads ImportAnswer; changes are thrown away, files replaced, and an error ends the run.

#include <QtGlobal>

#include "ui/dialogs/user_dialogs.h"

class TBenchDialogs : public Editor::IUserDialogs {
 public:
  QString ImportAnswer;
  QString AskImportFileName(QWidget*, const QString&) override { return ImportAnswer; }
  QString AskExportFileName(QWidget*, const QString&) override { return {}; }
  QString AskProjectFolder(QWidget*, const QString&) override { return {}; }
  Editor::TUnexportedAnswer AskUnexportedChanges(QWidget*, const QString&) override {
    return Editor::TUnexportedAnswer::Discard;
  }
  Editor::TRecoveryAnswer AskRestoreChanges(QWidget*, const QString&) override {
    return Editor::TRecoveryAnswer::Later;
  }
  Editor::TChangedFileAnswer AskReplaceChangedFile(QWidget*, const QString&) override {
    return Editor::TChangedFileAnswer::Replace;
  }
  Editor::TChangedFileAnswer AskReplaceUnknownFile(QWidget*, const QString&) override {
    return Editor::TChangedFileAnswer::Replace;
  }
  bool AskRecreateGoneFile(QWidget*, const QString&) override { return true; }
  bool AskWriteLookAlikes(QWidget*, const QString&) override { return false; }
  void ShowMessage(QWidget*, const QString&) override {}
  void ShowError(QWidget*, const QString& Text) override { qFatal("%s", qPrintable(Text)); }
};

#pragma once
// The editor as its program runs it: one open document, shown in one window until it is
// closed, with a copy of its unexported changes kept for recovery after a crash. The start
// shows the window first; what its first picture does not need (the window icon, the
// recovery folder, the copies a crashed editor left, a file named on the command line)
// follows once it is on screen.

#include <QString>
#include <memory>

#include "ui/dialogs/user_dialogs.h"
#include "ui/document/open_document.h"
#include "ui/document/recovery_keeper.h"
#include "ui/main_window.h"

namespace Editor {

class TEditorProgram {
 public:
  // Dialogs asks about the left copies; by default the Qt message boxes.
  explicit TEditorProgram(std::unique_ptr<IUserDialogs> Dialogs = nullptr);

  TMainWindow& Window() { return window_; }
  TOpenDocument& Document() { return document_; }

  // Shows the window. Once it is on screen, it gets its icon (":/icons/quintrel-256.png",
  // from the program's resources), the recovery folder is taken, the changes a crashed
  // editor left are offered back, and then FileName (none when empty) is imported, which
  // asks about them once they are back.
  void Start(const QString& FileName);

 private:
  TOpenDocument document_;
  TRecoveryKeeper recovery_;
  TEmergencyCopy emergency_;
  TMainWindow window_;
  std::unique_ptr<IUserDialogs> dialogs_;
};

}  // namespace Editor

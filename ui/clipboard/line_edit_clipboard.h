#pragma once
// Paste and the context menu of the property panel's value editors, through the window's
// clipboard watch. Qt's own line edit asks the clipboard's owner for its text each time its
// context menu opens, and on Paste waits up to five seconds for an owner that does not answer.

#include <QObject>

class QLineEdit;
class QPoint;

namespace Editor {

class TClipboardWatch;

class TLineEditClipboard : public QObject {
  Q_OBJECT
 public:
  // Clipboard outlives this object.
  TLineEditClipboard(TClipboardWatch& Clipboard, QObject* Parent);

  // Takes over Line's Paste keys (Ctrl+V, Shift+Insert) and its context menu.
  void Watch(QLineEdit* Line);

 signals:
  // Why a paste took nothing, for the status bar.
  void StatusMessage(const QString& Text);

 protected:
  bool eventFilter(QObject* Object, QEvent* Event) override;

 private:
  void Paste(QLineEdit* Line);
  void ShowMenu(QLineEdit* Line, const QPoint& Where);

  TClipboardWatch& clipboard_;
};

}  // namespace Editor

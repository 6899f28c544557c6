#pragma once
// Help > Keyboard Shortcuts: every key of the window beside what it does, as a table of two
// columns. It stays open beside the window while the user tries the keys.

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QTableWidget;

namespace Editor {

// A key, or keys ("Ctrl+Y, Ctrl+Shift+Z"), and what it does.
using TShortcutRow = QPair<QString, QString>;

class TShortcutsDialog : public QDialog {
  Q_OBJECT
 public:
  TShortcutsDialog(const QList<TShortcutRow>& Rows, QWidget* Parent);

  QTableWidget* Table() const { return table_; }

 private:
  QTableWidget* table_;
};

}  // namespace Editor

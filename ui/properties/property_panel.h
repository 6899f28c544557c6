#pragma once
// The property panel: a two-column grid of the current item's values (or, for the root, the
// document's options), each row known by its TPropertyId. The rows, their values and what a
// keystroke writes are the model's (TPropertyModel); the panel lays them out and takes the
// keys: F2 or typing opens a value, Up and Down go from row to row, Tab on to the next pane,
// F4 opens a value's list.

#include <QTableView>

#include "ui/properties/property_model.h"

namespace Editor {

class TClipboardWatch;
class TValueEditDelegate;
class IUserDialogs;

class TPropertyPanel : public QTableView {
  Q_OBJECT
 public:
  explicit TPropertyPanel(TOpenDocument& Document, QWidget* Parent = nullptr);
  ~TPropertyPanel() override;

  // The text in the key column: "MaxCaptionLength", "Dialect", "Character set", "Display",
  // "Target", "Keys", "ID", "MenuID", "Caption", "Style", "Define".
  static QString Label(TPropertyId Id) { return TPropertyModel::Label(Id); }

  // The row that shows Id, or -1 when the current item has none.
  int RowOf(TPropertyId Id) const { return model_->RowOf(Id); }
  // The value shown in Id's cell; empty when there is no such row.
  QString Value(TPropertyId Id) const;
  // The problem marked on Id's value (its tooltip); empty when there is none.
  QString Mark(TPropertyId Id) const;
  // What Id's cell shows after its value: for Style, the kind the item is written with when
  // that is not its style; empty otherwise.
  QString Note(TPropertyId Id) const;
  // The drop-down entries of Id; empty for a value that is typed.
  static QStringList PickList(TPropertyId Id);

  // Starts editing Id's value and returns the editor: a QComboBox for a value with a pick
  // list, a QLineEdit otherwise; nullptr for a missing or read-only row.
  QWidget* EditValue(TPropertyId Id);
  // The value editor that is open, or nullptr.
  QWidget* OpenEditor() const;
  // Closes an open editor; its cell shows the document's value.
  void FinishEditing();

  // The value editors paste through Clipboard, which outlives the panel, instead of asking
  // the clipboard's owner as Qt's line edits do.
  void UseClipboard(TClipboardWatch& Clipboard);
  // A change of character set that needs look-alikes asks Dialogs, which outlive the panel;
  // without them, such a change is refused.
  void UseDialogs(IUserDialogs& Dialogs);

  // The width that shows both columns whole.
  int PreferredWidth() const;

 signals:
  // A note for the status bar: a value put back, a character refused.
  void StatusMessage(const QString& Text);

 protected:
  void dataChanged(const QModelIndex& TopLeft, const QModelIndex& BottomRight,
                   const QList<int>& Roles) override;
  void keyPressEvent(QKeyEvent* Event) override;
  bool focusNextPrevChild(bool Next) override;

 private:
  // Starts editing the value cell Value, as EditValue does.
  QWidget* EditCell(const QModelIndex& Value);
  // Makes Row's value the current cell.
  void GoToRow(int Row);
  bool HasPickList(int Row) const;
  // Opens the list of Row's value (F4, Alt+Down, a click).
  void OpenPickList(int Row);
  // Up or Down in an editor: closes it for the row above or below.
  void LeaveEditor(QWidget* Editor, int RowStep);

  TPropertyModel* model_;
  TValueEditDelegate* delegate_;
};

}  // namespace Editor

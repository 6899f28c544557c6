#pragma once
// The in-place editors of the property panel's value column. Every keystroke goes to the model
// as the value typed; the editor keeps what the user types, and its cell shows the document's
// value once the editor closes.

#include <QPointer>
#include <QStyledItemDelegate>

namespace Editor {

class TLineEditClipboard;
class TPropertyModel;

class TValueEditDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  TValueEditDelegate(TPropertyModel& Model, QObject* Parent);

  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                        const QModelIndex& Index) const override;
  // Shows the cell's mark on the editor; the text is the editor's own from its creation on.
  void setEditorData(QWidget* Editor, const QModelIndex& Index) const override;
  // Writes nothing: each keystroke has gone to the document already.
  void setModelData(QWidget* Editor, QAbstractItemModel* Model,
                    const QModelIndex& Index) const override;
  // The view lets go of Editor: the model hears that its session is over.
  void destroyEditor(QWidget* Editor, const QModelIndex& Index) const override;

  bool eventFilter(QObject* Object, QEvent* Event) override;

  // Editors created from now on paste through Clipboard.
  void SetClipboard(TLineEditClipboard* Clipboard) { clipboard_ = Clipboard; }

  // The editor created last, while it exists.
  QWidget* CurrentEditor() const { return current_; }
  // The text in Editor, a line edit or an editable combo box.
  static QString EditorText(const QWidget* Editor);

 signals:
  void InputRefused();
  // Up or Down in Editor: the view goes to the row above (RowStep -1) or below (+1).
  void LeaveRequested(QWidget* Editor, int RowStep);

 private:
  TPropertyModel& model_;
  TLineEditClipboard* clipboard_ = nullptr;  // nullptr: the editors paste as Qt's do
  mutable QPointer<QWidget> current_;
};

}  // namespace Editor

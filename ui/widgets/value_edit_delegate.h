#pragma once
// The in-place editors of the property panel's value column. Every keystroke goes to the panel
// as the value typed; nothing is written into the cell, which shows the document's value once
// the editor closes.

#include <QPointer>
#include <QStyledItemDelegate>

namespace Editor {

class TLineEditClipboard;
class TPropertyPanel;

class TValueEditDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit TValueEditDelegate(TPropertyPanel* Panel);

  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                        const QModelIndex& Index) const override;
  // Shows the cell's mark on the editor; the text is the editor's own from its creation on.
  void setEditorData(QWidget* Editor, const QModelIndex& Index) const override;
  // Writes nothing: each keystroke has gone to the document already.
  void setModelData(QWidget* Editor, QAbstractItemModel* Model,
                    const QModelIndex& Index) const override;

  bool eventFilter(QObject* Object, QEvent* Event) override;

  // Editors created from now on paste through Clipboard.
  void SetClipboard(TLineEditClipboard* Clipboard) { clipboard_ = Clipboard; }

  // The editor created last, while it exists.
  QWidget* CurrentEditor() const { return current_; }
  // The text in Editor, a line edit or an editable combo box.
  static QString EditorText(const QWidget* Editor);

 signals:
  void InputRefused();

 private:
  TPropertyPanel* panel_;
  TLineEditClipboard* clipboard_ = nullptr;  // nullptr: the editors paste as Qt's do
  mutable QPointer<QWidget> current_;
};

}  // namespace Editor

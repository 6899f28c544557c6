#pragma once
// The in-place editors of the property grid's value column. Each editor commits on every
// change of its text, so the grid (and through it the document) follows each keystroke.

#include <QPointer>
#include <QStyledItemDelegate>

namespace Editor {

class TValueListEditor;

class TValueEditDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit TValueEditDelegate(TValueListEditor* Grid);

  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                        const QModelIndex& Index) const override;
  void setEditorData(QWidget* Editor, const QModelIndex& Index) const override;
  void setModelData(QWidget* Editor, QAbstractItemModel* Model,
                    const QModelIndex& Index) const override;

  bool eventFilter(QObject* Object, QEvent* Event) override;

  // Gives Editor the background and tooltip of its cell (a value marked as refused).
  static void ShowMark(QWidget* Editor, const QModelIndex& Index);

  // The editor created last, while it exists.
  QWidget* CurrentEditor() const { return current_; }

 signals:
  void InputRefused();

 private:
  TValueListEditor* grid_;
  mutable QPointer<QWidget> current_;
};

}  // namespace Editor

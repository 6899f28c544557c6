#include "ui/value_edit_delegate.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

#include "ui/latin1_validator.h"
#include "ui/value_list_editor.h"

namespace Editor {

namespace {

QString KeyOfRow(const QModelIndex& Index) {
  return Index.sibling(Index.row(), 0).data(Qt::DisplayRole).toString();
}

}  // namespace

TValueEditDelegate::TValueEditDelegate(TValueListEditor* Grid)
    : QStyledItemDelegate(Grid), grid_(Grid) {}

QWidget* TValueEditDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem& /*Option*/,
                                          const QModelIndex& Index) const {
  auto* self = const_cast<TValueEditDelegate*>(this);
  const QStringList pickList = grid_->PickList(KeyOfRow(Index));
  QLineEdit* line = nullptr;
  QWidget* editor = nullptr;
  if (!pickList.isEmpty()) {
    auto* combo = new QComboBox(Parent);
    combo->setEditable(true);
    combo->addItems(pickList);
    // Typed text stays exactly as typed: no completion, and nothing is added to the list.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    connect(combo, &QComboBox::currentTextChanged, self,
            [self, combo] { emit self->commitData(combo); });
    line = combo->lineEdit();
    editor = combo;
  } else {
    line = new QLineEdit(Parent);
    line->setFrame(false);
    connect(line, &QLineEdit::textEdited, self, [self, line] { emit self->commitData(line); });
    editor = line;
  }
  line->setValidator(new TLatin1Validator(line));
  connect(line, &QLineEdit::inputRejected, self, &TValueEditDelegate::InputRefused);
  current_ = editor;
  return editor;
}

bool TValueEditDelegate::eventFilter(QObject* Object, QEvent* Event) {
  // An error box opened by a keystroke takes the focus while that keystroke is still being
  // handled. Closing the editor then would destroy it under its own key handler; it stays
  // open instead, and gets the focus back when the box is closed.
  if (Event->type() == QEvent::FocusOut && QApplication::activeModalWidget()) return false;
  return QStyledItemDelegate::eventFilter(Object, Event);
}

void TValueEditDelegate::setEditorData(QWidget* Editor, const QModelIndex& Index) const {
  // The editor covers its cell, so it shows the cell's mark itself; the view calls this on
  // every change of the cell, the mark's included.
  ShowMark(Editor, Index);
  // The view hands every committed value back to the editor; setting the same text again
  // would move the cursor to the end, so only a different text is set.
  const QString value = Index.data(Qt::EditRole).toString();
  if (auto* combo = qobject_cast<QComboBox*>(Editor)) {
    if (combo->currentText() != value) combo->setEditText(value);
  } else if (auto* line = qobject_cast<QLineEdit*>(Editor)) {
    if (line->text() != value) line->setText(value);
  }
}

void TValueEditDelegate::ShowMark(QWidget* Editor, const QModelIndex& Index) {
  const QVariant background = Index.data(Qt::BackgroundRole);
  if (background.isValid()) {
    QPalette marked = Editor->palette();
    marked.setBrush(QPalette::Base, background.value<QBrush>());
    Editor->setPalette(marked);
  } else {
    Editor->setPalette(QPalette());  // nothing of its own: the grid's colours again
  }
  Editor->setToolTip(Index.data(Qt::ToolTipRole).toString());
}

void TValueEditDelegate::setModelData(QWidget* Editor, QAbstractItemModel* Model,
                                      const QModelIndex& Index) const {
  if (auto* combo = qobject_cast<QComboBox*>(Editor)) {
    Model->setData(Index, combo->currentText(), Qt::EditRole);
  } else if (auto* line = qobject_cast<QLineEdit*>(Editor)) {
    Model->setData(Index, line->text(), Qt::EditRole);
  }
}

}  // namespace Editor

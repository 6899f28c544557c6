#include "ui/properties/value_edit_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "ui/clipboard/line_edit_clipboard.h"
#include "ui/properties/property_model.h"
#include "ui/text/latin1_validator.h"

namespace Editor {

namespace {

// A value's drop-down. Its list opens on the entry the text in the box names, in any letter
// case and in part ("a02" names HD44780-A02), or else on the value the cell held, as other
// drop-downs open on their current entry: F4, Down, Return then picks the entry after the
// value, not the second of the list.
class TPickListBox : public QComboBox {
 public:
  TPickListBox(const QString& Value, QWidget* Parent) : QComboBox(Parent), value_(Value) {}

  void showPopup() override {
    const QString text = currentText();
    int entry = -1;
    for (const Qt::MatchFlags match :
         {Qt::MatchFixedString, Qt::MatchStartsWith, Qt::MatchContains}) {
      if (entry < 0 && !text.isEmpty()) entry = findText(text, match);
    }
    if (entry < 0) entry = findText(value_, Qt::MatchFixedString);
    if (entry >= 0 && entry != currentIndex()) {
      // Only the list's place moves: the text stays as typed, and nothing is picked.
      const QSignalBlocker quiet(this);
      setCurrentIndex(entry);
      setEditText(text);
    }
    QComboBox::showPopup();
  }

 private:
  const QString value_;  // the cell's value as the box opened
};

}  // namespace

TValueEditDelegate::TValueEditDelegate(TPropertyModel& Model, QObject* Parent)
    : QStyledItemDelegate(Parent), model_(Model) {}

QWidget* TValueEditDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem& /*Option*/,
                                          const QModelIndex& Index) const {
  const QString value = Index.data(Qt::EditRole).toString();
  const QStringList pickList = Index.data(TPropertyModel::kPickListRole).toStringList();
  // Each keystroke, and each pick from the list, is the value typed at once.
  const QPersistentModelIndex cell(Index);
  const auto write = [this, cell](const QString& Text) { model_.setData(cell, Text); };
  QLineEdit* line = nullptr;
  QWidget* editor = nullptr;
  if (!pickList.isEmpty()) {
    auto* combo = new TPickListBox(value, Parent);
    combo->setEditable(true);
    combo->addItems(pickList);
    // Typed text stays exactly as typed: no completion, and nothing is added to the list.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setEditText(value);
    // The arrow keys reach the combo box's line edit first.
    combo->lineEdit()->installEventFilter(const_cast<TValueEditDelegate*>(this));
    connect(combo, &QComboBox::activated, this, [write, combo] { write(combo->currentText()); });
    line = combo->lineEdit();
    editor = combo;
  } else {
    line = new QLineEdit(value, Parent);
    line->setFrame(false);
    editor = line;
  }
  // Typing into a cell replaces its value, as in other grids.
  line->selectAll();
  // A caption under a character ROM takes any character: the model marks what the ROM lacks.
  if (!Index.data(TPropertyModel::kTakesAnyCharacterRole).toBool()) {
    line->setValidator(new TLatin1Validator(line));
  }
  connect(line, &QLineEdit::textEdited, this, write);
  connect(line, &QLineEdit::inputRejected, this, &TValueEditDelegate::InputRefused);
  if (clipboard_) clipboard_->Watch(line);
  current_ = editor;
  return editor;
}

void TValueEditDelegate::destroyEditor(QWidget* Editor, const QModelIndex& Index) const {
  if (Editor == current_) current_ = nullptr;
  QStyledItemDelegate::destroyEditor(Editor, Index);
  model_.EditorClosed();
}

QString TValueEditDelegate::EditorText(const QWidget* Editor) {
  if (const auto* combo = qobject_cast<const QComboBox*>(Editor)) return combo->currentText();
  if (const auto* line = qobject_cast<const QLineEdit*>(Editor)) return line->text();
  return QString();
}

bool TValueEditDelegate::eventFilter(QObject* Object, QEvent* Event) {
  // An error box opened by a keystroke takes the focus while that keystroke is still being
  // handled. Closing the editor then would destroy it under its own key handler; it stays
  // open instead, and gets the focus back when the box is closed.
  if (Event->type() == QEvent::FocusOut && QApplication::activeModalWidget()) return false;
  QWidget* editor = current_;
  const bool inEditor = editor && (Object == editor || Object->parent() == editor);
  // The wheel never changes a value: over a drop-down it would pick the next style unseen.
  if (inEditor && Event->type() == QEvent::Wheel && qobject_cast<QComboBox*>(editor)) return true;
  if (inEditor && Event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(Event);
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Up and Down go to the row above or below, as they do outside the editor; in a drop-down
    // they would pick another entry. Alt+Down and F4 open the list.
    if (plain && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
      emit LeaveRequested(editor, key->key() == Qt::Key_Up ? -1 : 1);
      return true;
    }
  }
  // The combo box's line edit is no editor of the view's: the rest is the combo box's own.
  if (Object != editor) return false;
  return QStyledItemDelegate::eventFilter(Object, Event);
}

void TValueEditDelegate::setEditorData(QWidget* Editor, const QModelIndex& Index) const {
  // The editor covers its cell, so it shows the cell's mark itself.
  const QVariant background = Index.data(Qt::BackgroundRole);
  if (background.isValid()) {
    QPalette marked = Editor->palette();
    marked.setBrush(QPalette::Base, background.value<QBrush>());
    Editor->setPalette(marked);
  } else if (Editor->testAttribute(Qt::WA_SetPalette)) {
    Editor->setPalette(QPalette());  // nothing of its own: the grid's colours again
  }
  Editor->setToolTip(Index.data(Qt::ToolTipRole).toString());
}

void TValueEditDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

}  // namespace Editor

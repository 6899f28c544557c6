/*
 * Shows key/value rows in a table and reports the key whose value the user changed. The delegate
 * writes each edit into the model, the table raises itemChanged, and ItemChanged passes it on as
 * ValueChanged. SetRows, SetValue and MarkValue raise refilling_ while they write, so their own
 * changes stay silent. Lookups by key go through RowOfKey, so of several rows with equal keys only
 * the first is found.
 */
#include "ui/value_list_editor.h"

#include <QHeaderView>

#include "ui/value_edit_delegate.h"

namespace Editor {

namespace {

constexpr int kKeyColumn = 0;
constexpr int kValueColumn = 1;
constexpr int kKeyColumnWidth = 84;
constexpr int kValueColumnWidth = 127;
constexpr int kRowPadding = 8;
constexpr int kLightFaceShade = 106;
// Room beside a key's text for the cell's margins, and beside the columns for the frame.
constexpr int kKeyPadding = 12;
constexpr int kGridMargin = 6;

}  // namespace

TValueListEditor::TValueListEditor(QWidget* Parent)
    : QTableWidget(0, 2, Parent), delegate_(new TValueEditDelegate(this)) {
  setHorizontalHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
  setColumnWidth(kKeyColumn, kKeyColumnWidth);
  setColumnWidth(kValueColumn, kValueColumnWidth);
  verticalHeader()->hide();
  horizontalHeader()->setHighlightSections(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::AllEditTriggers);
  // The view does not take ownership of a column delegate; this one is deleted as a child of the
  // grid.
  setItemDelegateForColumn(kValueColumn, delegate_);

  // Rows as high as one line of text plus an editor's frame.
  verticalHeader()->setMinimumSectionSize(1);
  // The header holds this size to its minimum, hence the minimum of 1 set before. A font 15 pixels
  // high gives rows of 23.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + kRowPadding);

  // The light 3-D face: a shade below the button face.
  QPalette light = palette();
  // darker(106) divides the brightness by 1.06, so a grey of 240 becomes about 226.
  light.setColor(QPalette::Base, light.color(QPalette::Button).darker(kLightFaceShade));
  setPalette(light);

  connect(this, &QTableWidget::itemChanged, this, &TValueListEditor::ItemChanged);
  connect(delegate_, &TValueEditDelegate::InputRefused, this, &TValueListEditor::InputRefused);
}

void TValueListEditor::closeEditor(QWidget* Editor, QAbstractItemDelegate::EndEditHint Hint) {
  // The key is read before the base class runs: with a hint such as EditNextItem that call moves
  // the current cell, and the signal would name the wrong row.
  const QTableWidgetItem* key = item(currentRow(), kKeyColumn);
  const QString finished = key ? key->text() : QString();
  QTableWidget::closeEditor(Editor, Hint);
  if (!finished.isEmpty()) emit EditFinished(finished);
}

void TValueListEditor::FitKeyColumn(const QStringList& Keys) {
  int widest = kKeyColumnWidth;
  const QFontMetrics metrics(font());
  for (const QString& key : Keys) {
    // A key 100 pixels wide makes the column 112; keys up to 72 pixels leave it at its least
    // width, 84.
    widest = std::max(widest, metrics.horizontalAdvance(key) + kKeyPadding);
  }
  setColumnWidth(kKeyColumn, widest);
}

int TValueListEditor::PreferredWidth() const {
  // Takes the key column as FitKeyColumn left it but the value column's fixed width: 84 + 127 + 2
  // + 6 = 219 with a frame of 1.
  return columnWidth(kKeyColumn) + kValueColumnWidth + 2 * frameWidth() + kGridMargin;
}

void TValueListEditor::SetValue(const QString& Key, const QString& Value) {
  const int row = RowOfKey(Key);
  QTableWidgetItem* value = row < 0 ? nullptr : item(row, kValueColumn);
  if (!value) return;
  // The old state is put back rather than false, so a call made during another silent write does
  // not end that one's silence.
  const bool wasRefilling = refilling_;
  refilling_ = true;
  value->setText(Value);
  refilling_ = wasRefilling;
}

void TValueListEditor::SetRows(const std::vector<TValueRow>& Rows) {
  // Close an open editor first, through the view, so that it lets go of its delegate before
  // its row goes; its text is already committed keystroke by keystroke.
  if (QWidget* editor = OpenEditor()) closeEditor(editor, QAbstractItemDelegate::NoHint);
  // Raised only after the editor is closed, so EditFinished has gone out while the old rows still
  // stood.
  refilling_ = true;
  // Going through zero rows deletes the old items, and with them the marks MarkValue set.
  setRowCount(0);
  setRowCount(static_cast<int>(Rows.size()));
  int row = 0;
  for (const TValueRow& r : Rows) {
    auto* key = new QTableWidgetItem(r.Key);
    key->setFlags(Qt::ItemIsEnabled);
    auto* value = new QTableWidgetItem(r.Value);
    value->setFlags(r.ReadOnly ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                               : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    setItem(row, kKeyColumn, key);
    setItem(row, kValueColumn, value);
    ++row;
  }
  refilling_ = false;
}

int TValueListEditor::RowOfKey(const QString& Key) const {
  for (int row = 0; row < rowCount(); ++row) {
    const QTableWidgetItem* key = item(row, kKeyColumn);
    if (key && key->text().compare(Key, Qt::CaseInsensitive) == 0) return row;
  }
  return -1;
}

QString TValueListEditor::Values(const QString& Key) const {
  const int row = RowOfKey(Key);
  const QTableWidgetItem* value = row < 0 ? nullptr : item(row, kValueColumn);
  return value ? value->text() : QString();
}

QStringList TValueListEditor::PickList(const QString& Key) const {
  QStringList list;
  // Calling an empty std::function would throw; without a handler the list stays empty and the
  // delegate makes a plain line edit.
  if (pickList_) pickList_(Key, list);
  return list;
}

QWidget* TValueListEditor::EditValue(const QString& Key) {
  const int row = RowOfKey(Key);
  QTableWidgetItem* value = row < 0 ? nullptr : item(row, kValueColumn);
  if (!value || !(value->flags() & Qt::ItemIsEditable)) return nullptr;
  // The edit triggers include a change of the current cell, so this may already open the editor;
  // editItem() is for when it did not. closeEditor also relies on the current row to name the key.
  setCurrentItem(value);
  if (!OpenEditor()) editItem(value);
  return OpenEditor();
}

QWidget* TValueListEditor::OpenEditor() const {
  // A closed editor is deleted later, not at once, so the delegate may still point to it; the
  // view's state tells whether it is in use.
  return state() == QAbstractItemView::EditingState ? delegate_->CurrentEditor() : nullptr;
}

void TValueListEditor::MarkValue(const QString& Key, const QString& Problem) {
  const int row = RowOfKey(Key);
  QTableWidgetItem* value = row < 0 ? nullptr : item(row, kValueColumn);
  if (!value) return;
  // The mark is no edit: keep it from being reported as one.
  const bool wasRefilling = refilling_;
  refilling_ = true;
  // An invalid QVariant clears the role, which the delegate's ShowMark takes as the sign to
  // restore the editor's usual colours.
  value->setData(Qt::BackgroundRole,
                 Problem.isEmpty() ? QVariant() : QVariant(QBrush(kRefusedValueColor)));
  value->setData(Qt::ToolTipRole, Problem.isEmpty() ? QVariant() : QVariant(Problem));
  refilling_ = wasRefilling;
}

void TValueListEditor::ItemChanged(QTableWidgetItem* Item) {
  // itemChanged comes for every role and both columns, so marks and refills are held back here by
  // the flag.
  if (refilling_ || Item->column() != kValueColumn) return;
  if (const QTableWidgetItem* key = item(Item->row(), kKeyColumn)) emit ValueChanged(key->text());
}

}  // namespace Editor

#include "ui/properties/property_panel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

#include "ui/clipboard/line_edit_clipboard.h"
#include "ui/dialogs/user_dialogs.h"
#include "ui/properties/value_edit_delegate.h"
#include "ui/widgets/object_names.h"

namespace Editor {

namespace {

constexpr int kKeyColumn = TPropertyModel::kKeyColumn;
constexpr int kValueColumn = TPropertyModel::kValueColumn;
constexpr int kKeyColumnWidth = 84;
constexpr int kValueColumnWidth = 127;
constexpr int kRowPadding = 8;
constexpr int kLightFaceShade = 106;
// Room beside a key's text for the cell's margins, and beside the columns for the frame.
constexpr int kKeyPadding = 12;
constexpr int kGridMargin = 6;

}  // namespace

TPropertyPanel::TPropertyPanel(TOpenDocument& Document, QWidget* Parent)
    : QTableView(Parent),
      model_(new TPropertyModel(Document, this)),
      delegate_(new TValueEditDelegate(*model_, this)) {
  setObjectName(QLatin1String(ObjectName::PropertyPanel));
  setModel(model_);
  int keyWidth = kKeyColumnWidth;
  for (const TPropertyRow& row : PropertyRows()) {
    keyWidth =
        std::max(keyWidth, fontMetrics().horizontalAdvance(QLatin1String(row.Label)) + kKeyPadding);
  }
  setColumnWidth(kKeyColumn, keyWidth);
  setColumnWidth(kValueColumn, kValueColumnWidth);
  verticalHeader()->hide();
  horizontalHeader()->setHighlightSections(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Moving onto a cell opens nothing: the arrow keys go from row to row, and a value changes
  // only by typing, F2, a double click or a click on the selected cell.
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                  QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  setItemDelegateForColumn(kValueColumn, delegate_);

  // Rows as high as one line of text plus an editor's frame.
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + kRowPadding);

  // The light 3-D face: a shade below the button face.
  QPalette light = palette();
  light.setColor(QPalette::Base, light.color(QPalette::Button).darker(kLightFaceShade));
  setPalette(light);

  // The current cell is always a value: the keys are labels.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& Current) {
            if (Current.isValid() && Current.column() == kKeyColumn) GoToRow(Current.row());
          });
  // A click on a value chosen from a list opens the list at once.
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& Index) {
    if (Index.column() == kValueColumn && HasPickList(Index.row())) OpenPickList(Index.row());
  });
  connect(delegate_, &TValueEditDelegate::InputRefused, this, [this] {
    emit StatusMessage(
        QStringLiteral("Only Latin-1 characters can be typed here: captions and names are "
                       "stored as single-byte text"));
  });
  connect(delegate_, &TValueEditDelegate::LeaveRequested, this, &TPropertyPanel::LeaveEditor);
  connect(model_, &TPropertyModel::StatusMessage, this, &TPropertyPanel::StatusMessage);
  // Another item's values replace the rows: the open editor closes first, as leaving it does.
  connect(model_, &TPropertyModel::ItemAboutToChange, this, &TPropertyPanel::FinishEditing);
}

TPropertyPanel::~TPropertyPanel() = default;

void TPropertyPanel::UseClipboard(TClipboardWatch& Clipboard) {
  auto* pasting = new TLineEditClipboard(Clipboard, this);
  connect(pasting, &TLineEditClipboard::StatusMessage, this, &TPropertyPanel::StatusMessage);
  delegate_->SetClipboard(pasting);
}

void TPropertyPanel::UseDialogs(IUserDialogs& Dialogs) {
  model_->AskLookAlikesWith([this, &Dialogs](const QString& Question) {
    return Dialogs.AskWriteLookAlikes(window(), Question);
  });
}

QString TPropertyPanel::Value(TPropertyId Id) const {
  return model_->ValueIndex(Id).data(Qt::EditRole).toString();
}

QString TPropertyPanel::Mark(TPropertyId Id) const {
  return model_->ValueIndex(Id).data(Qt::ToolTipRole).toString();
}

QString TPropertyPanel::Note(TPropertyId Id) const {
  return model_->ValueIndex(Id).data(TPropertyModel::kNoteRole).toString();
}

QStringList TPropertyPanel::PickList(TPropertyId Id) {
  const TPropertyRow& row = PropertyRow(Id);
  return row.PickList ? row.PickList() : QStringList();
}

QWidget* TPropertyPanel::EditValue(TPropertyId Id) { return EditCell(model_->ValueIndex(Id)); }

QWidget* TPropertyPanel::EditCell(const QModelIndex& Value) {
  if (!(model_->flags(Value) & Qt::ItemIsEditable)) return nullptr;
  setCurrentIndex(Value);
  if (!OpenEditor()) edit(Value);
  return OpenEditor();
}

QWidget* TPropertyPanel::OpenEditor() const { return delegate_->CurrentEditor(); }

void TPropertyPanel::FinishEditing() {
  if (QWidget* editor = OpenEditor()) closeEditor(editor, QAbstractItemDelegate::NoHint);
}

int TPropertyPanel::PreferredWidth() const {
  return columnWidth(kKeyColumn) + kValueColumnWidth + 2 * frameWidth() + kGridMargin;
}

void TPropertyPanel::GoToRow(int Row) { setCurrentIndex(model_->index(Row, kValueColumn)); }

bool TPropertyPanel::HasPickList(int Row) const {
  return !model_->index(Row, kValueColumn)
              .data(TPropertyModel::kPickListRole)
              .toStringList()
              .isEmpty();
}

void TPropertyPanel::OpenPickList(int Row) {
  if (auto* combo = qobject_cast<QComboBox*>(EditCell(model_->index(Row, kValueColumn)))) {
    combo->showPopup();
  }
}

void TPropertyPanel::LeaveEditor(QWidget* Editor, int RowStep) {
  const int row = currentIndex().row();
  closeEditor(Editor, QAbstractItemDelegate::NoHint);
  const int next = row + RowStep;
  if (next >= 0 && next < model_->rowCount()) GoToRow(next);
  setFocus();
}

void TPropertyPanel::dataChanged(const QModelIndex& TopLeft, const QModelIndex& BottomRight,
                                 const QList<int>& Roles) {
  // A keystroke changes the value under its own editor, which covers the cell and keeps the
  // text typed: the cell is drawn anew once the editor closes. A new mark goes to the editor.
  const bool textOnly = !Roles.isEmpty() && std::all_of(Roles.begin(), Roles.end(), [](int Role) {
    return Role == Qt::DisplayRole || Role == Qt::EditRole || Role == TPropertyModel::kNoteRole;
  });
  if (textOnly && OpenEditor() && TopLeft == BottomRight && TopLeft == currentIndex()) return;
  QTableView::dataChanged(TopLeft, BottomRight, Roles);
}

void TPropertyPanel::keyPressEvent(QKeyEvent* Event) {
  // F4 and Alt+Down open a value's list, as they do on a closed drop-down.
  const bool listKey = Event->key() == Qt::Key_F4 ||
                       (Event->key() == Qt::Key_Down && Event->modifiers() == Qt::AltModifier);
  const int row = currentIndex().row();
  if (listKey && row >= 0 && HasPickList(row)) {
    OpenPickList(row);
    return;
  }
  QTableView::keyPressEvent(Event);
}

bool TPropertyPanel::focusNextPrevChild(bool Next) {
  // Tab goes from value to value, and on from the last to the next pane; Shift+Tab back.
  const int row = currentIndex().row();
  const int next = row + (Next ? 1 : -1);
  if (row < 0 || next < 0 || next >= model_->rowCount()) return QWidget::focusNextPrevChild(Next);
  GoToRow(next);
  return true;
}

}  // namespace Editor

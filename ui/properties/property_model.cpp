#include "ui/properties/property_model.h"

#include <QBrush>

#include "ui/document/open_document.h"
#include "ui/text/text_convert.h"

namespace Editor {

TPropertyModel::TPropertyModel(TOpenDocument& Document, QObject* Parent,
                               const std::vector<TPropertyRow>& Rows)
    : QAbstractTableModel(Parent), document_(Document), table_(Rows) {
  connect(&document_, &TOpenDocument::CurrentItemChanged, this, &TPropertyModel::ShowItem);
  // The marks show the document's list of problems as it is after each change of it.
  connect(&document_, &TOpenDocument::ProblemsChanged, this, &TPropertyModel::RefreshProblems);
  document_.Tree().AddListener(this);
  ShowItem(document_.CurrentItem());
}

TPropertyModel::~TPropertyModel() { document_.Tree().RemoveListener(this); }

QString TPropertyModel::Label(TPropertyId Id) { return QLatin1String(PropertyRow(Id).Label); }

int TPropertyModel::RowOf(TPropertyId Id) const {
  for (size_t row = 0; row < rows_.size(); ++row) {
    if (rows_[row].Row->Id == Id) return static_cast<int>(row);
  }
  return -1;
}

QModelIndex TPropertyModel::ValueIndex(TPropertyId Id) const {
  const int row = RowOf(Id);
  return row < 0 ? QModelIndex() : index(row, kValueColumn);
}

int TPropertyModel::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TPropertyModel::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : 2;
}

QVariant TPropertyModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole) {
    return QAbstractTableModel::headerData(Section, Orientation, Role);
  }
  return Section == kKeyColumn ? QStringLiteral("Property") : QStringLiteral("Value");
}

Qt::ItemFlags TPropertyModel::flags(const QModelIndex& Index) const {
  if (!Index.isValid()) return Qt::NoItemFlags;
  // The keys are labels; a value is edited when its row can write it.
  if (Index.column() == kKeyColumn) return Qt::ItemIsEnabled;
  const TPropertyRow& row = *rows_.at(static_cast<size_t>(Index.row())).Row;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable |
         (row.Write ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

QVariant TPropertyModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid()) return QVariant();
  const TShownRow& shown = rows_.at(static_cast<size_t>(Index.row()));
  if (Index.column() == kKeyColumn) {
    return Role == Qt::DisplayRole ? QVariant(QLatin1String(shown.Row->Label)) : QVariant();
  }
  switch (Role) {
    case Qt::DisplayRole: {
      // The cell shows the start of a long value; its editor holds all of it.
      QString value = shown.Value;
      if (value.size() > static_cast<qsizetype>(kShownCaptionBytes)) {
        value = value.left(static_cast<qsizetype>(kShownCaptionBytes)) + QChar(0x2026);
      }
      return shown.Note.Note.isEmpty() ? value
                                       : QStringLiteral("%1  %2").arg(value, shown.Note.Note);
    }
    case Qt::EditRole:
      return shown.Value;
    case Qt::ToolTipRole: {
      const QString mark = MarkOf(shown);
      const QString tip = mark.isEmpty() ? shown.Note.Reason : mark;
      return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case Qt::BackgroundRole:
      return MarkOf(shown).isEmpty() ? QVariant() : QVariant(QBrush(kRefusedValueColor));
    case kNoteRole:
      return shown.Note.Note;
    case kPickListRole:
      return shown.Row->PickList ? shown.Row->PickList() : QStringList();
    case kTakesAnyCharacterRole:
      return shown.Row->TakesAnyCharacter != nullptr && shown.Row->TakesAnyCharacter(Subject());
    default:
      return QVariant();
  }
}

bool TPropertyModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
  if (!item_ || !Index.isValid() || Index.column() != kValueColumn || Role != Qt::EditRole) {
    return false;
  }
  const TPropertyRow* row = rows_.at(static_cast<size_t>(Index.row())).Row;
  if (!row->Write) return false;
  const QPersistentModelIndex cell(Index);
  const QString typed = Value.toString();
  TRowEdit edit{document_,
                *item_,
                session_,
                [this](Model::TCharset Charset) {
                  return askingLookAlikes_ || declinedCharset_ == std::pair{session_, Charset};
                },
                [this](Model::TCharset Charset, const QString& Question) {
                  askingLookAlikes_ = true;
                  const bool yes = askLookAlikes_ && askLookAlikes_(Question);
                  askingLookAlikes_ = false;
                  if (!yes) declinedCharset_ = std::pair{session_, Charset};
                  return yes;
                },
                [this](const QString& Text) { emit StatusMessage(Text); }};
  QString refusal;
  QString status;
  try {
    row->Write(edit, typed);
  } catch (const EValueLetBe&) {
    return false;
  } catch (const ERefusedValue& refused) {
    refusal = refused.Reason();
    status = refused.Status();
  } catch (const std::runtime_error& error) {
    // A text the document cannot store (a character beyond Latin-1 in a name, which only a
    // caller past the editors' validators hands in) is refused like any other.
    refusal = MessageText(error.what());
  }
  // The edit may have changed what the rows show; should it have shown another item, there
  // is nothing left to mark.
  if (!cell.isValid()) return refusal.isEmpty();
  TShownRow& shown = rows_.at(static_cast<size_t>(cell.row()));
  const bool wasRefused = !shown.Refusal.isEmpty();
  shown.Refusal = refusal;
  shown.Refused = refusal.isEmpty() ? QString() : typed;
  // A refusal marks the row; a value kept after one shows the row's own mark again, even
  // when it left the document as it was.
  if (!refusal.isEmpty() || wasRefused) RefreshRow(cell.row(), true, true);
  if (!status.isEmpty()) emit StatusMessage(status);
  return refusal.isEmpty();
}

void TPropertyModel::EditorClosed() {
  ++session_;
  for (size_t row = 0; row < rows_.size(); ++row) {
    TShownRow& shown = rows_[row];
    if (shown.Refusal.isEmpty()) continue;
    // Leaving a cell that holds a value that could not be kept puts back the value in force.
    const QString typed = shown.Refused;
    shown.Refusal.clear();
    shown.Refused.clear();
    RefreshRow(static_cast<int>(row), true, true);
    const QString kept = rows_[row].Value;
    emit StatusMessage(QStringLiteral("\"%1\" could not be kept as %2; it is %3 again.")
                           .arg(typed, QLatin1String(shown.Row->Label),
                                kept.isEmpty() ? QStringLiteral("empty") : kept));
  }
}

void TPropertyModel::ShowItem(Model::TMenuTreeNode* Item) {
  emit ItemAboutToChange();
  beginResetModel();
  item_ = Item;
  rows_.clear();
  if (Item) {
    for (const TPropertyRow& row : table_) {
      if (row.Shows(*Item)) rows_.push_back(Shown(row));
    }
  }
  endResetModel();
}

TPropertyModel::TShownRow TPropertyModel::Shown(const TPropertyRow& Row) const {
  TShownRow shown{&Row, Row.Value(Subject()), QString(), {}, QString(), QString()};
  if (Row.Problem) shown.Problem = Row.Problem(Subject());
  if (Row.Note) shown.Note = Row.Note(Subject());
  return shown;
}

void TPropertyModel::FollowRowsOfItem() {
  // The rows are always the table's rows that the item has, in the table's order.
  int at = 0;
  for (const TPropertyRow& row : table_) {
    const bool shown = at < rowCount() && rows_[static_cast<size_t>(at)].Row == &row;
    const bool wanted = row.Shows(*item_);
    if (shown && !wanted) {
      beginRemoveRows(QModelIndex(), at, at);
      rows_.erase(rows_.begin() + at);
      endRemoveRows();
    } else if (!shown && wanted) {
      beginInsertRows(QModelIndex(), at, at);
      rows_.insert(rows_.begin() + at, Shown(row));
      endInsertRows();
      ++at;
    } else if (shown) {
      ++at;
    }
  }
}

void TPropertyModel::RefreshRow(int Row, bool Problem, bool MarkChanged) {
  TShownRow& shown = rows_.at(static_cast<size_t>(Row));
  const TPropertyRow& row = *shown.Row;
  const TRowSubject subject = Subject();
  bool textChanged = false;  // the value, or the note after it
  QString value = row.Value(subject);
  if (value != shown.Value) {
    shown.Value = std::move(value);
    textChanged = Problem = true;
  }
  if (row.Note) {
    TRowNote note = row.Note(subject);
    if (note.Note != shown.Note.Note) textChanged = true;
    if (note.Reason != shown.Note.Reason) MarkChanged = true;
    shown.Note = std::move(note);
  }
  if (Problem && row.Problem) {
    QString problem = row.Problem(subject);
    if (problem != shown.Problem) {
      shown.Problem = std::move(problem);
      MarkChanged = true;
    }
  }
  // The roles say what changed, so that an open editor, which keeps the text typed, is given
  // only a new mark.
  QList<int> roles;
  if (textChanged) roles << Qt::DisplayRole << Qt::EditRole << kNoteRole;
  if (MarkChanged) roles << Qt::ToolTipRole << Qt::BackgroundRole;
  if (!roles.isEmpty()) {
    const QModelIndex cell = index(Row, kValueColumn);
    emit dataChanged(cell, cell, roles);
  }
}

void TPropertyModel::Refresh(unsigned Notification, bool ProblemAlways) {
  if (!item_) return;
  for (size_t row = 0; row < rows_.size(); ++row) {
    if (rows_[row].Row->Follows & Notification) RefreshRow(static_cast<int>(row), ProblemAlways);
  }
}

void TPropertyModel::RefreshProblems() {
  if (!item_) return;
  for (size_t row = 0; row < rows_.size(); ++row) {
    TShownRow& shown = rows_[row];
    if (!shown.Row->Problem) continue;
    QString problem = shown.Row->Problem(Subject());
    if (problem == shown.Problem) continue;
    shown.Problem = std::move(problem);
    const QModelIndex cell = index(static_cast<int>(row), kValueColumn);
    emit dataChanged(cell, cell, {Qt::ToolTipRole, Qt::BackgroundRole});
  }
}

void TPropertyModel::NodeAboutToBeRemoved(Model::TMenuTreeNode* Node) {
  // The step that removes the shown item makes another one current next.
  if (item_ && (Node == item_ || Node->IsAncestorOf(item_))) ShowItem(nullptr);
}

void TPropertyModel::TreeAboutToBeReset() { ShowItem(nullptr); }

void TPropertyModel::NodeInserted(Model::TMenuTreeNode*) { Refresh(kFollowsShape); }

void TPropertyModel::NodeRemoved(Model::TMenuTreeNode*, int) { Refresh(kFollowsShape); }

void TPropertyModel::NodeMoved(Model::TMenuTreeNode*) { Refresh(kFollowsShape); }

void TPropertyModel::NodeChanged(Model::TMenuTreeNode* Node) {
  // Only what changed is checked again: a caption keystroke leaves the define's mark alone.
  if (Node == item_) {
    FollowRowsOfItem();
    Refresh(kFollowsItem, false);
  } else {
    Refresh(kFollowsOtherItems);
  }
}

void TPropertyModel::OptionsChanged() { Refresh(kFollowsOptions); }

}  // namespace Editor

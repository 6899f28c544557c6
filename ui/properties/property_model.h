#pragma once
// The values of the current item (or, for the root, the document's options) as a table of two
// columns, a label and a value, one row a property (property_rows.h). The model follows the
// document's notifications like every other view, so it shows what the document holds
// whoever changed it; setData reads a typed text and writes it through the document's edits,
// one step of the history per editor session. A text that cannot be kept is marked on its
// row until the editor closes, and the value in force is shown again.

#include <QAbstractTableModel>
#include <QColor>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "model/lcd_charset.h"
#include "model/tree_listener.h"
#include "ui/properties/property_rows.h"

namespace Editor {

class TOpenDocument;

// The background of a value that Export would refuse: a light red on which the text stays
// readable.
inline const QColor kRefusedValueColor{255, 200, 200};

class TPropertyModel : public QAbstractTableModel, private Model::TTreeListener {
  Q_OBJECT
 public:
  static constexpr int kKeyColumn = 0;
  static constexpr int kValueColumn = 1;
  // A value's roles besides Qt's: Qt::EditRole is the value in force, Qt::DisplayRole the
  // start of a long one and its note, Qt::ToolTipRole its mark (else the note's reason), and
  // Qt::BackgroundRole is kRefusedValueColor while it is marked.
  enum TRole {
    kNoteRole = Qt::UserRole + 1,  // what the cell shows after the value
    kPickListRole,                 // the drop-down's entries; empty for a value typed
    kTakesAnyCharacterRole,        // false: the editor takes Latin-1 characters only
  };

  // Shows the rows of Rows (PropertyRows() in the window) that the current item has.
  explicit TPropertyModel(TOpenDocument& Document, QObject* Parent = nullptr,
                          const std::vector<TPropertyRow>& Rows = PropertyRows());
  ~TPropertyModel() override;

  static QString Label(TPropertyId Id);
  // The row that shows Id, or -1 when the current item has none.
  int RowOf(TPropertyId Id) const;
  // Id's value cell; invalid when there is no such row.
  QModelIndex ValueIndex(TPropertyId Id) const;

  // A change of character set that needs look-alikes asks Ask; without it, such a change is
  // refused.
  void AskLookAlikesWith(std::function<bool(const QString& Question)> Ask) {
    askLookAlikes_ = std::move(Ask);
  }
  // The editor of a value closed: the next keystrokes in any cell are a step of their own,
  // and a value that could not be kept is put back, and the status bar says so.
  void EditorClosed();

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation,
                      int Role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& Index) const override;
  // Writes a typed text (Qt::EditRole) as the value; false, with the row marked, when it
  // cannot be kept.
  bool setData(const QModelIndex& Index, const QVariant& Value, int Role = Qt::EditRole) override;

 signals:
  // A note for the status bar: a value put back, a character refused.
  void StatusMessage(const QString& Text);
  // The rows are about to show another item: an open editor closes now, while the value it
  // was opened on is still the one in force.
  void ItemAboutToChange();

 private:
  // A row as shown: its description, and what it showed last.
  struct TShownRow {
    const TPropertyRow* Row;
    QString Value;
    QString Problem;
    TRowNote Note;
    QString Refusal;  // why the text typed last could not be kept; empty when it was
    QString Refused;  // that text
  };

  void ShowItem(Model::TMenuTreeNode* Item);
  TShownRow Shown(const TPropertyRow& Row) const;
  // Puts in the rows an edit of the item gave it, and takes out those it took away, leaving
  // the others (and an open editor) alone.
  void FollowRowsOfItem();
  TRowSubject Subject() const { return {document_, *item_}; }
  // Reads again what the rows that follow Notification show. With ProblemAlways false, a
  // row's problem is checked again only when its value changed.
  void Refresh(unsigned Notification, bool ProblemAlways = true);
  // Reads again row Row's value and note, and its problem when Problem or the value changed;
  // tells the views when the row shows something else, or when MarkChanged (its refusal was
  // set or cleared).
  void RefreshRow(int Row, bool Problem, bool MarkChanged = false);
  void RefreshProblems();
  QString MarkOf(const TShownRow& Shown) const {
    return Shown.Refusal.isEmpty() ? Shown.Problem : Shown.Refusal;
  }

  // The tree's notifications.
  void NodeAboutToBeRemoved(Model::TMenuTreeNode* Node) override;
  void TreeAboutToBeReset() override;
  void NodeInserted(Model::TMenuTreeNode* Node) override;
  void NodeRemoved(Model::TMenuTreeNode* FormerParent, int FormerRow) override;
  void NodeMoved(Model::TMenuTreeNode* Node) override;
  void NodeChanged(Model::TMenuTreeNode* Node) override;
  void OptionsChanged() override;

  TOpenDocument& document_;
  const std::vector<TPropertyRow>& table_;
  Model::TMenuTreeNode* item_ = nullptr;  // the item whose values are shown
  std::vector<TShownRow> rows_;
  // Keystrokes merge into one step while they belong to one editor of one cell.
  int session_ = 0;
  std::function<bool(const QString& Question)> askLookAlikes_;
  // The character set whose look-alikes the user declined, and in which editor session.
  std::optional<std::pair<int, Model::TCharset>> declinedCharset_;
  bool askingLookAlikes_ = false;  // the question about look-alikes is open
};

}  // namespace Editor

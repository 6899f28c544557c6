#pragma once
// A two-column grid of key/value rows. Keys are fixed; values are typed in place, or picked
// from a drop-down list for keys that have one, and every keystroke is applied to the row at
// once and reported through ValueChanged().

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QTableWidget>
#include <functional>
#include <vector>

namespace Editor {

class TValueEditDelegate;

// The background of a value that Export would refuse: a light red on which the text stays
// readable.
inline const QColor kRefusedValueColor{255, 200, 200};

struct TValueRow {
  QString Key;
  QString Value;
  bool ReadOnly = false;
};

class TValueListEditor : public QTableWidget {
  Q_OBJECT
 public:
  // Fills List with the drop-down entries of Key; an empty list means a free-typed value.
  using TPickListHandler = std::function<void(const QString& Key, QStringList& List)>;

  explicit TValueListEditor(QWidget* Parent = nullptr);

  // Replaces every row. Reports no change: the values shown are the document's already.
  void SetRows(const std::vector<TValueRow>& Rows);
  // Sets the value of Key's row without reporting a change.
  void SetValue(const QString& Key, const QString& Value);

  // Makes the key column wide enough for every one of Keys.
  void FitKeyColumn(const QStringList& Keys);
  // The width that shows both columns whole.
  int PreferredWidth() const;

  // The value of the first row whose key equals Key, letter case ignored; empty when none.
  QString Values(const QString& Key) const;
  // The row of Key as Values() finds it, or -1.
  int RowOfKey(const QString& Key) const;

  // Marks the value of Key as one that Export would refuse: a red background, and Problem as
  // its tooltip; an open editor of that value shows the same. An empty Problem clears the
  // mark. Reports no change.
  void MarkValue(const QString& Key, const QString& Problem);

  void SetPickListHandler(TPickListHandler Handler) { pickList_ = std::move(Handler); }
  QStringList PickList(const QString& Key) const;

  // Starts editing the value of Key's row and returns the editor: a QComboBox for a key with
  // a pick list, a QLineEdit otherwise; nullptr for a missing or read-only row.
  QWidget* EditValue(const QString& Key);
  // The value editor that is open, or nullptr.
  QWidget* OpenEditor() const;

 signals:
  // The value of Key changed through editing.
  void ValueChanged(const QString& Key);
  // The editor of Key's value closed.
  void EditFinished(const QString& Key);
  // A keystroke or paste was refused because it held a character the values cannot store.
  void InputRefused();

 protected:
  void closeEditor(QWidget* Editor, QAbstractItemDelegate::EndEditHint Hint) override;

 private:
  void ItemChanged(QTableWidgetItem* Item);

  TValueEditDelegate* delegate_;
  TPickListHandler pickList_;
  bool refilling_ = false;
};

}  // namespace Editor

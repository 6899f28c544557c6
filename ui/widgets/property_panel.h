#pragma once
// The property panel: a two-column grid of the current item's values (or, for the root, the
// document's options), each row known by its TPropertyId. A keystroke in a value's editor goes
// straight to the document as one step of the history; the panel follows the document's
// notifications like every other view, so it shows what the document holds whoever changed it.
// The open editor shows what the user types; its cell shows the document's value again once
// the editor closes.

#include <QColor>
#include <QTableWidget>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "model/tree_listener.h"
#include "ui/document/edit_commands.h"

namespace Editor {

class TOpenDocument;
class TClipboardWatch;
class TValueEditDelegate;
class IUserDialogs;

// The background of a value that Export would refuse: a light red on which the text stays
// readable.
inline const QColor kRefusedValueColor{255, 200, 200};

// A row of the panel. The root shows the options; an item its place in the tree (ID), the
// number the firmware knows it by (MenuID), and its values.
enum class TPropertyId {
  CaptionWidth,
  Dialect,
  Charset,
  Display,
  Target,
  Keys,
  Id,
  MenuId,
  Caption,
  Style,
  Define
};

class TPropertyPanel : public QTableWidget, private Model::TTreeListener {
  Q_OBJECT
 public:
  explicit TPropertyPanel(TOpenDocument& Document, QWidget* Parent = nullptr);
  ~TPropertyPanel() override;

  // The text in the key column: "MaxCaptionLength", "Dialect", "Character set", "Display",
  // "Target", "Keys", "ID", "MenuID", "Caption", "Style", "Define".
  static QString Label(TPropertyId Id);

  // The row that shows Id, or -1 when the current item has none.
  int RowOf(TPropertyId Id) const;
  TPropertyId IdOfRow(int Row) const { return rows_.at(static_cast<size_t>(Row)); }
  // The value shown in Id's cell; empty when there is no such row.
  QString Value(TPropertyId Id) const;
  // The problem marked on Id's value (its tooltip); empty when there is none.
  QString Mark(TPropertyId Id) const;
  // What Id's cell shows after its value: for Style, the kind the item is written with when
  // that is not its style; empty otherwise.
  QString Note(TPropertyId Id) const;
  // The drop-down entries of Id; empty for a value that is typed.
  QStringList PickList(TPropertyId Id) const;
  // Whether Id's editor takes Latin-1 characters only: every value but a caption under a
  // display's character ROM, whose characters the ROM decides.
  bool TakesLatin1Only(TPropertyId Id) const;

  // Starts editing Id's value and returns the editor: a QComboBox for a value with a pick
  // list, a QLineEdit otherwise; nullptr for a missing or read-only row.
  QWidget* EditValue(TPropertyId Id);
  // The value editor that is open, or nullptr.
  QWidget* OpenEditor() const;
  // Closes an open editor; its cell shows the document's value.
  void FinishEditing();

  // The value editors paste through Clipboard, which outlives the panel, instead of asking
  // the clipboard's owner as Qt's line edits do.
  void UseClipboard(TClipboardWatch& Clipboard);
  // A change of character set that needs look-alikes asks Dialogs, which outlive the panel;
  // without them, such a change is refused.
  void UseDialogs(IUserDialogs& Dialogs) { dialogs_ = &Dialogs; }

  // The width that shows both columns whole.
  int PreferredWidth() const;

  // From the value editors: Text was typed into Id's editor.
  void ValueTyped(TPropertyId Id, const QString& Text);
  // From the value editors: an editor opened on Row.
  void EditorOpened(int Row);
  // From the value editors: Up or Down leaves the editor for the row above or below.
  void LeaveEditor(QWidget* Editor, int RowStep);

 signals:
  // A note for the status bar: a value put back, a character refused.
  void StatusMessage(const QString& Text);

 protected:
  void closeEditor(QWidget* Editor, QAbstractItemDelegate::EndEditHint Hint) override;
  void keyPressEvent(QKeyEvent* Event) override;
  bool focusNextPrevChild(bool Next) override;

 private:
  // Fills the rows for Item: the options for the root, the values for an item.
  void ShowItem(Model::TMenuTreeNode* Item);
  void AddRow(TPropertyId Id, const QString& Value, bool ReadOnly = false);
  // Writes the document's value into Id's cell, unless its editor is open.
  void ShowValue(TPropertyId Id, const QString& Value);
  // The document's value for Id's cell.
  QString ValueInForce(TPropertyId Id) const;
  void MarkValue(TPropertyId Id, const QString& Problem);
  void MarkCaption();
  void MarkDefine();
  void MarkCaptionWidth();
  void MarkDisplay();
  // Marks the shown item's values (or the document's, for the root) as the list of
  // problems has them.
  void MarkProblems();
  // Notes on the Style cell the kind the item is written with, when its children or its
  // style make the file say something other than the style.
  void NoteWrittenKind();
  // Marks Id as holding Typed, which is no Kind, so the Subject stays as it was.
  void Refuse(TPropertyId Id, const QString& Typed, const char* Kind, const char* Subject);
  // Marks Id as holding a value that could not be kept, for Reason.
  void RefuseFor(TPropertyId Id, const QString& Reason);
  void WriteOption(TPropertyId Id, const std::string& Text);
  // The character set and the display size, named by the user.
  void WriteDisplayOption(TPropertyId Id, const QString& Text);
  void WriteItemValue(TPropertyId Id, const std::string& Text);
  // A caption typed: its bytes in the display's character set, or a mark for what it lacks.
  void WriteCaption(const QString& Text);
  // Opens the Style list (F4, Alt+Down, a click).
  void OpenPickList(int Row);

  // The tree's notifications.
  void NodeAboutToBeRemoved(Model::TMenuTreeNode* Node) override;
  void TreeAboutToBeReset() override;
  void NodeInserted(Model::TMenuTreeNode* Node) override;
  void NodeRemoved(Model::TMenuTreeNode* FormerParent, int FormerRow) override;
  void NodeMoved(Model::TMenuTreeNode* Node) override;
  void NodeChanged(Model::TMenuTreeNode* Node) override;
  void OptionsChanged() override;
  // The ID is the item's place in the tree and the MenuID its row in the tables: both move
  // with every change of shape, and so may the kind a parent is written with.
  void ShowShape();

  TOpenDocument& document_;
  TValueEditDelegate* delegate_;
  IUserDialogs* dialogs_ = nullptr;
  // The character set whose look-alikes the user declined, and in which editor session.
  std::optional<std::pair<int, Model::TCharset>> declinedCharset_;
  bool askingLookAlikes_ = false;         // the question about look-alikes is open
  Model::TMenuTreeNode* item_ = nullptr;  // the item whose values are shown
  TItemValues shown_;                     // its values as the cells show them
  std::vector<TPropertyId> rows_;
  // The row whose editor is open, or -1.
  int editingRow_ = -1;
  // Keystrokes merge into one step while they belong to one editor of one cell.
  int session_ = 0;
  // Values typed that could not be kept (a width that is no number, a name that is no style).
  std::set<TPropertyId> refused_;
};

}  // namespace Editor

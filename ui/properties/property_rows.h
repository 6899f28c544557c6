#pragma once
// The rows the property panel can show, each described once: its label, the items it belongs
// to, its value as the cell shows it, the list it is picked from, how a typed text is read and
// written to the document, and what marks it. A new property is its TPropertyId and one more
// description in PropertyRows() (and the edit it writes with, in TDocumentEdits, when none
// of the existing ones fits).

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

#include "model/lcd_charset.h"

namespace Model {
class TMenuTreeNode;
}

namespace Editor {

class TOpenDocument;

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

// What a row reads: the open document and the item whose values are shown (the root for the
// options).
struct TRowSubject {
  const TOpenDocument& Document;
  const Model::TMenuTreeNode& Item;
};

// What a row writes with: the document's edits, the item shown, and the editor session whose
// keystrokes merge into one step of the history.
struct TRowEdit {
  TOpenDocument& Document;
  Model::TMenuTreeNode& Item;
  int Session;
  // Whether the question about writing Charset with look-alikes is open, or was answered No
  // in this editor session: the drop-down hands its text in again as it loses the focus.
  std::function<bool(Model::TCharset Charset)> LookAlikesAsked;
  // Asks the user whether Charset may be written with look-alikes; false when nobody can be
  // asked.
  std::function<bool(Model::TCharset Charset, const QString& Question)> AskLookAlikes;
  // Says something in the status bar (a width that the display cannot show).
  std::function<void(const QString& Text)> Tell;
};

// A text typed that cannot be kept: the cell is marked with Reason, and Status (when not
// empty) goes to the status bar.
class ERefusedValue : public std::runtime_error {
 public:
  explicit ERefusedValue(const QString& Reason, const QString& Status = QString())
      : std::runtime_error(Reason.toStdString()), reason_(Reason), status_(Status) {}
  const QString& Reason() const { return reason_; }
  const QString& Status() const { return status_; }

 private:
  QString reason_;
  QString status_;
};

// A text typed that is let be: neither written nor marked (its question is open, or was
// answered already).
class EValueLetBe : public std::exception {};

// The note a cell shows after its value ("→ MENU_SUBITEM"), and why, for its tooltip.
struct TRowNote {
  QString Note;
  QString Reason;
};

// Which notifications change what a row shows.
// A row's value, note and problem are read again after these; its problem also whenever the
// list of problems changes.
enum TRowFollows : unsigned {
  kFollowsItem = 1u,        // an edit of the item shown
  kFollowsOtherItems = 2u,  // an edit of any other item
  kFollowsShape = 4u,       // an item added, removed or moved anywhere
  kFollowsOptions = 8u,     // the document's options
};

struct TPropertyRow {
  TPropertyId Id;
  const char* Label;  // the text in the key column
  unsigned Follows;   // TRowFollows
  // Whether Item (an item, or the root) has this row.
  bool (*Shows)(const Model::TMenuTreeNode& Item);
  // The value in force, as its editor opens on it.
  QString (*Value)(const TRowSubject& Subject);
  // Reads Typed and writes it as one edit; throws ERefusedValue for a text that cannot be
  // kept. nullptr for a value that is only shown.
  void (*Write)(TRowEdit& Edit, const QString& Typed) = nullptr;
  // The entries of its drop-down; nullptr for a value that is typed.
  QStringList (*PickList)() = nullptr;
  // What Export would refuse or cut in the value in force; nullptr for a value never marked.
  QString (*Problem)(const TRowSubject& Subject) = nullptr;
  // The note after the value; nullptr for none.
  TRowNote (*Note)(const TRowSubject& Subject) = nullptr;
  // Whether its editor takes every character (a caption under a character ROM, which decides
  // what it can show); nullptr: Latin-1 only, as captions and names are stored.
  bool (*TakesAnyCharacter)(const TRowSubject& Subject) = nullptr;
};

// Every row, in the order the panel shows them.
const std::vector<TPropertyRow>& PropertyRows();
// The description of Id.
const TPropertyRow& PropertyRow(TPropertyId Id);

}  // namespace Editor

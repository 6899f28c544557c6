#include "ui/widgets/property_panel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <optional>

#include "document/document_problems.h"
#include "menufile/row_kind.h"
#include "model/display_size.h"
#include "model/firmware_target.h"
#include "model/lcd_charset.h"
#include "model/menu_dialect.h"
#include "model/menu_id.h"
#include "model/menu_keys.h"
#include "model/menu_styles.h"
#include "strtools/strict_int.h"
#include "ui/clipboard/line_edit_clipboard.h"
#include "ui/dialogs/user_dialogs.h"
#include "ui/document/document_edits.h"
#include "ui/document/open_document.h"
#include "ui/text/text_convert.h"
#include "ui/widgets/object_names.h"
#include "ui/widgets/value_edit_delegate.h"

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

constexpr TPropertyId kAllIds[] = {
    TPropertyId::CaptionWidth, TPropertyId::Dialect, TPropertyId::Charset, TPropertyId::Display,
    TPropertyId::Target,       TPropertyId::Keys,    TPropertyId::Id,      TPropertyId::MenuId,
    TPropertyId::Caption,      TPropertyId::Style,   TPropertyId::Define};

// A value cell that may show a note after its value. The note is only displayed: the value
// an editor opens with, and the one read back, is the value alone.
class TValueCell : public QTableWidgetItem {
 public:
  static constexpr int kNoteRole = Qt::UserRole + 1;
  using QTableWidgetItem::QTableWidgetItem;
  void SetNote(const QString& Note) {
    if (this->Note() != Note) setData(kNoteRole, Note.isEmpty() ? QVariant() : QVariant(Note));
  }
  QString Note() const { return QTableWidgetItem::data(kNoteRole).toString(); }
  QVariant data(int Role) const override {
    if (Role != Qt::DisplayRole) return QTableWidgetItem::data(Role);
    // The cell shows the start of a long value; its editor holds all of it.
    QString value = QTableWidgetItem::data(Qt::EditRole).toString();
    if (value.size() > static_cast<qsizetype>(kShownCaptionBytes)) {
      value = value.left(static_cast<qsizetype>(kShownCaptionBytes)) + QChar(0x2026);
    }
    const QString note = Note();
    return note.isEmpty() ? value : QStringLiteral("%1  %2").arg(value, note);
  }
};

// The note on the Style cell of Node: "→ MENU_SUBITEM" when the file writes another kind than
// the style, with the reason for its tooltip; empty when the style is what is written.
struct TKindNote {
  QString Note;
  QString Reason;
};
TKindNote WrittenKindNote(const Model::TMenuTreeNode& Node) {
  const MenuFile::TRowKind kind = MenuFile::RowKindOf(Node);
  const int32_t style = Node.Style();
  if (kind.SubItem ? style == Model::MENU_SUMITEM : kind.RowStyle == style) return {};
  const QString written =
      QString::fromLatin1(kind.KindName.data(), static_cast<int>(kind.KindName.size()));
  const QString reason =
      kind.SubItem ? QStringLiteral(
                         "An item with children is a submenu in the tables, whatever "
                         "its style; only a MENU_RADIOMENU keeps its kind.")
      : style == Model::MENU_SUMITEM
          ? QStringLiteral("A MENU_SUMITEM without children has no submenu to open.")
          : QStringLiteral(
                "A style without a name is written as the plain item the firmware "
                "can show.");
  return {QStringLiteral("\u2192 %1").arg(written),
          QStringLiteral("Written as %1. %2").arg(written, reason)};
}

// The tooltip of a value Export would refuse: "Export will refuse this <What>: <reason>;
// <reason>."; empty when there is no reason.
QString RefusalTip(const QString& What, const std::vector<std::string>& Reasons) {
  if (Reasons.empty()) return QString();
  QStringList reasons;
  for (const std::string& reason : Reasons) reasons.append(FromUtf8(reason));
  return QStringLiteral("Export will refuse this %1: %2.")
      .arg(What, reasons.join(QStringLiteral("; ")));
}

QString DialectText(Model::TMenuDialect Dialect) {
  return FromLatin1(std::string(Model::DialectName(Dialect)));
}

QString CharsetText(Model::TCharset Charset) {
  return FromLatin1(std::string(Model::CharsetName(Charset)));
}

// The names the user sees, as the lists offer them.
QString TargetText(Model::TTarget Target) {
  return FromLatin1(std::string(Model::TargetName(Target)));
}

QString KeysText(Model::TKeys Keys) { return FromLatin1(std::string(Model::KeysName(Keys))); }

// "16x2"; empty while the size is derived from the caption width.
QString DisplayText(const Model::TDisplaySize& Display) {
  return FromLatin1(Model::DisplaySizeName(Display));
}

}  // namespace

TPropertyPanel::TPropertyPanel(TOpenDocument& Document, QWidget* Parent)
    : QTableWidget(0, 2, Parent), document_(Document), delegate_(new TValueEditDelegate(this)) {
  setObjectName(QLatin1String(ObjectName::PropertyPanel));
  setHorizontalHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
  int keyWidth = kKeyColumnWidth;
  for (const TPropertyId id : kAllIds) {
    keyWidth = std::max(keyWidth, fontMetrics().horizontalAdvance(Label(id)) + kKeyPadding);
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
  connect(this, &QTableWidget::currentCellChanged, this, [this](int Row, int Column) {
    if (Row >= 0 && Column == kKeyColumn) setCurrentCell(Row, kValueColumn);
  });
  // A click on the Style value opens its list at once.
  connect(this, &QTableWidget::cellClicked, this, [this](int Row, int Column) {
    if (Column == kValueColumn && !PickList(IdOfRow(Row)).isEmpty()) OpenPickList(Row);
  });
  connect(delegate_, &TValueEditDelegate::InputRefused, this, [this] {
    emit StatusMessage(
        QStringLiteral("Only Latin-1 characters can be typed here: captions and names are "
                       "stored as single-byte text"));
  });
  connect(&document_, &TOpenDocument::CurrentItemChanged, this, &TPropertyPanel::ShowItem);
  // The marks show the document's list of problems as it is after each change of it.
  connect(&document_, &TOpenDocument::ProblemsChanged, this, &TPropertyPanel::MarkProblems);
  document_.Tree().AddListener(this);
  ShowItem(document_.CurrentItem());
}

TPropertyPanel::~TPropertyPanel() { document_.Tree().RemoveListener(this); }

void TPropertyPanel::UseClipboard(TClipboardWatch& Clipboard) {
  auto* pasting = new TLineEditClipboard(Clipboard, this);
  connect(pasting, &TLineEditClipboard::StatusMessage, this, &TPropertyPanel::StatusMessage);
  delegate_->SetClipboard(pasting);
}

QString TPropertyPanel::Label(TPropertyId Id) {
  switch (Id) {
    case TPropertyId::CaptionWidth:
      return QStringLiteral("MaxCaptionLength");
    case TPropertyId::Dialect:
      return QStringLiteral("Dialect");
    case TPropertyId::Charset:
      return QStringLiteral("Character set");
    case TPropertyId::Display:
      return QStringLiteral("Display");
    case TPropertyId::Target:
      return QStringLiteral("Target");
    case TPropertyId::Keys:
      return QStringLiteral("Keys");
    case TPropertyId::Id:
      return QStringLiteral("ID");
    case TPropertyId::MenuId:
      return QStringLiteral("MenuID");
    case TPropertyId::Caption:
      return QStringLiteral("Caption");
    case TPropertyId::Style:
      return QStringLiteral("Style");
    case TPropertyId::Define:
      return QStringLiteral("Define");
  }
  return QString();
}

int TPropertyPanel::RowOf(TPropertyId Id) const {
  const auto found = std::find(rows_.begin(), rows_.end(), Id);
  return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

QString TPropertyPanel::Value(TPropertyId Id) const {
  const int row = RowOf(Id);
  const QTableWidgetItem* value = row < 0 ? nullptr : item(row, kValueColumn);
  return value ? value->data(Qt::EditRole).toString() : QString();
}

QString TPropertyPanel::Mark(TPropertyId Id) const {
  const int row = RowOf(Id);
  const QTableWidgetItem* value = row < 0 ? nullptr : item(row, kValueColumn);
  return value ? value->toolTip() : QString();
}

QString TPropertyPanel::Note(TPropertyId Id) const {
  const int row = RowOf(Id);
  const auto* value = row < 0 ? nullptr : dynamic_cast<const TValueCell*>(item(row, kValueColumn));
  return value ? value->Note() : QString();
}

QStringList TPropertyPanel::PickList(TPropertyId Id) const {
  QStringList list;
  if (Id == TPropertyId::Dialect) {
    for (const Model::TMenuDialect dialect : Model::kDialects) list.append(DialectText(dialect));
  } else if (Id == TPropertyId::Charset) {
    for (const Model::TCharset charset : Model::kCharsets) list.append(CharsetText(charset));
  } else if (Id == TPropertyId::Display) {
    for (const Model::TDisplaySize& size : Model::kOfferedDisplaySizes) {
      list.append(DisplayText(size));
    }
  } else if (Id == TPropertyId::Target) {
    for (const Model::TTarget target : Model::kTargets) list.append(TargetText(target));
  } else if (Id == TPropertyId::Keys) {
    for (const Model::TKeys keys : Model::kKeysInputs) list.append(KeysText(keys));
  } else if (Id == TPropertyId::Style) {
    // The styles an item can have: the end and root marks belong to the tables alone.
    for (int32_t style = Model::MENU_TEXT; style < Model::kStyleCount; ++style) {
      list.append(QString::fromLatin1(Model::MenuStyleNames[static_cast<size_t>(style)]));
    }
  }
  return list;
}

bool TPropertyPanel::TakesLatin1Only(TPropertyId Id) const {
  return Id != TPropertyId::Caption ||
         document_.Document().Options.Charset == Model::TCharset::Latin1;
}

QWidget* TPropertyPanel::EditValue(TPropertyId Id) {
  const int row = RowOf(Id);
  QTableWidgetItem* value = row < 0 ? nullptr : item(row, kValueColumn);
  if (!value || !(value->flags() & Qt::ItemIsEditable)) return nullptr;
  setCurrentItem(value);
  if (!OpenEditor()) editItem(value);
  return OpenEditor();
}

QWidget* TPropertyPanel::OpenEditor() const {
  return editingRow_ >= 0 ? delegate_->CurrentEditor() : nullptr;
}

void TPropertyPanel::FinishEditing() {
  if (QWidget* editor = OpenEditor()) closeEditor(editor, QAbstractItemDelegate::NoHint);
}

int TPropertyPanel::PreferredWidth() const {
  return columnWidth(kKeyColumn) + kValueColumnWidth + 2 * frameWidth() + kGridMargin;
}

void TPropertyPanel::ShowItem(Model::TMenuTreeNode* Item) {
  FinishEditing();
  item_ = Item;
  refused_.clear();
  rows_.clear();
  setRowCount(0);
  if (Item && Item->Parent()) {
    shown_ = TItemValues::Of(*Item);
    AddRow(TPropertyId::Id, ValueInForce(TPropertyId::Id), true);
    AddRow(TPropertyId::MenuId, ValueInForce(TPropertyId::MenuId), true);
    AddRow(TPropertyId::Caption, ValueInForce(TPropertyId::Caption));
    AddRow(TPropertyId::Style, FromLatin1(Model::StyleName(shown_.Style)));
    AddRow(TPropertyId::Define, FromLatin1(shown_.Define));
    MarkCaption();
    MarkDefine();
    NoteWrittenKind();
  } else if (Item) {
    const Model::TMenuOptions& options = document_.Document().Options;
    AddRow(TPropertyId::CaptionWidth, QString::number(options.CaptionWidth));
    AddRow(TPropertyId::Dialect, DialectText(options.Dialect));
    AddRow(TPropertyId::Charset, CharsetText(options.Charset));
    AddRow(TPropertyId::Display, DisplayText(options.Display));
    AddRow(TPropertyId::Target, TargetText(options.Target));
    AddRow(TPropertyId::Keys, KeysText(options.Keys));
    MarkCaptionWidth();
    MarkDisplay();
  }
}

void TPropertyPanel::AddRow(TPropertyId Id, const QString& Value, bool ReadOnly) {
  const int row = rowCount();
  setRowCount(row + 1);
  rows_.push_back(Id);
  auto* key = new QTableWidgetItem(Label(Id));
  key->setFlags(Qt::ItemIsEnabled);
  auto* value = new TValueCell(Value);
  value->setFlags(ReadOnly ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                           : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
  setItem(row, kKeyColumn, key);
  setItem(row, kValueColumn, value);
}

void TPropertyPanel::ShowValue(TPropertyId Id, const QString& Value) {
  const int row = RowOf(Id);
  if (row < 0 || row == editingRow_) return;
  item(row, kValueColumn)->setText(Value);
}

QString TPropertyPanel::ValueInForce(TPropertyId Id) const {
  const Model::TMenuOptions& options = document_.Document().Options;
  switch (Id) {
    case TPropertyId::CaptionWidth:
      return QString::number(options.CaptionWidth);
    case TPropertyId::Dialect:
      return DialectText(options.Dialect);
    case TPropertyId::Charset:
      return CharsetText(options.Charset);
    case TPropertyId::Display:
      return DisplayText(options.Display);
    case TPropertyId::Target:
      return TargetText(options.Target);
    case TPropertyId::Keys:
      return KeysText(options.Keys);
    case TPropertyId::Id:
      return item_ ? QString::number(document_.Tree().AbsoluteIndex(item_)) : QString();
    case TPropertyId::MenuId:
      return item_ ? QString::number(Model::MenuIdOf(document_.Tree(), *item_)) : QString();
    case TPropertyId::Caption:
      return item_ ? CaptionText(item_->Caption(), options.Charset) : QString();
    case TPropertyId::Style:
      return item_ ? FromLatin1(Model::StyleName(item_->Style())) : QString();
    case TPropertyId::Define:
      return item_ ? FromLatin1(item_->Define()) : QString();
  }
  return QString();
}

void TPropertyPanel::MarkValue(TPropertyId Id, const QString& Problem) {
  const int row = RowOf(Id);
  QTableWidgetItem* value = row < 0 ? nullptr : item(row, kValueColumn);
  if (!value) return;
  // The open editor covers the cell; the delegate shows it the same mark.
  value->setData(Qt::BackgroundRole,
                 Problem.isEmpty() ? QVariant() : QVariant(QBrush(kRefusedValueColor)));
  value->setData(Qt::ToolTipRole, Problem.isEmpty() ? QVariant() : QVariant(Problem));
}

void TPropertyPanel::MarkCaption() {
  if (!item_ || refused_.count(TPropertyId::Caption)) return;
  const Document::TFieldProblems problems =
      document_.Problems().FieldProblems(item_, Document::TField::Caption);
  if (!problems.Errors.empty()) {
    MarkValue(TPropertyId::Caption, RefusalTip(QStringLiteral("caption"), problems.Errors));
    return;
  }
  QString warning = FromUtf8(problems.Warning);
  if (!warning.isEmpty()) warning[0] = warning[0].toUpper();
  MarkValue(TPropertyId::Caption, warning);
}

void TPropertyPanel::MarkDefine() {
  if (!item_ || refused_.count(TPropertyId::Define)) return;
  MarkValue(TPropertyId::Define,
            RefusalTip(QStringLiteral("define"),
                       document_.Problems().FieldProblems(item_, Document::TField::Define).Errors));
}

void TPropertyPanel::MarkCaptionWidth() {
  if (refused_.count(TPropertyId::CaptionWidth)) return;
  MarkValue(
      TPropertyId::CaptionWidth,
      RefusalTip(
          QStringLiteral("width"),
          document_.Problems().FieldProblems(nullptr, Document::TField::CaptionWidth).Errors));
}

void TPropertyPanel::MarkDisplay() {
  if (refused_.count(TPropertyId::Display)) return;
  MarkValue(
      TPropertyId::Display,
      RefusalTip(QStringLiteral("display"),
                 document_.Problems().FieldProblems(nullptr, Document::TField::Display).Errors));
}

void TPropertyPanel::MarkProblems() {
  if (!item_) return;
  if (item_->Parent()) {
    MarkCaption();
    MarkDefine();
  } else {
    MarkCaptionWidth();
    MarkDisplay();
  }
}

void TPropertyPanel::NoteWrittenKind() {
  const int row = RowOf(TPropertyId::Style);
  auto* value = row < 0 ? nullptr : dynamic_cast<TValueCell*>(item(row, kValueColumn));
  if (!value || !item_) return;
  const TKindNote note = WrittenKindNote(*item_);
  value->SetNote(note.Note);
  if (!refused_.count(TPropertyId::Style)) {
    value->setData(Qt::ToolTipRole, note.Reason.isEmpty() ? QVariant() : QVariant(note.Reason));
  }
}

void TPropertyPanel::Refuse(TPropertyId Id, const QString& Typed, const char* Kind,
                            const char* Subject) {
  RefuseFor(Id, QStringLiteral("\"%1\" is not a %2; the %3 stays %4.")
                    .arg(Typed, QLatin1String(Kind), QLatin1String(Subject), ValueInForce(Id)));
}

void TPropertyPanel::RefuseFor(TPropertyId Id, const QString& Reason) {
  refused_.insert(Id);
  MarkValue(Id, Reason);
}

void TPropertyPanel::ValueTyped(TPropertyId Id, const QString& Text) {
  if (!item_) return;
  if (Id == TPropertyId::Caption) return WriteCaption(Text);
  if (Id == TPropertyId::Charset || Id == TPropertyId::Display) {
    return WriteDisplayOption(Id, Text);
  }
  const std::string text = ToLatin1(Text);
  if (item_->Parent()) {
    WriteItemValue(Id, text);
  } else {
    WriteOption(Id, text);
  }
}

void TPropertyPanel::WriteCaption(const QString& Text) {
  if (!item_->Parent()) return;
  const TTypedCaption typed = CaptionBytes(Text, document_.Document().Options.Charset);
  if (!typed.Missing.isEmpty()) {
    // The display could not show it: the caption keeps its bytes, and the cell says why.
    RefuseFor(TPropertyId::Caption, QStringLiteral("%1; the caption stays \"%2\".")
                                        .arg(typed.Missing, ValueInForce(TPropertyId::Caption)));
    emit StatusMessage(typed.Missing);
    return;
  }
  if (refused_.erase(TPropertyId::Caption) != 0) MarkValue(TPropertyId::Caption, QString());
  document_.Edits().SetCaption(item_, typed.Bytes, session_);
  MarkCaption();  // the bytes may be the same: the mark must follow the text all the same
}

void TPropertyPanel::WriteDisplayOption(TPropertyId Id, const QString& Text) {
  if (item_->Parent()) return;
  const std::string text = Text.toStdString();
  if (Id == TPropertyId::Charset) {
    // Any of a set's names, in any letter case; a change that would lose a character of a
    // caption is refused whole, and the set stays; look-alikes are written only when the
    // user says so.
    const std::optional<Model::TCharset> charset = Model::CharsetFromName(text);
    if (!charset) return Refuse(Id, Text, "character set", "character set");
    // The drop-down hands its text in again when the editor loses the focus: to the open
    // question, which is answered once, and as the editor closes, after which a No stands.
    const std::pair<int, Model::TCharset> asked{session_, *charset};
    if (askingLookAlikes_ || declinedCharset_ == asked) return;
    const QString refusal = document_.Edits().SetCharset(*charset, [&](const QString& Question) {
      askingLookAlikes_ = true;
      const bool yes = dialogs_ != nullptr && dialogs_->AskWriteLookAlikes(window(), Question);
      askingLookAlikes_ = false;
      if (!yes) declinedCharset_ = asked;
      return yes;
    });
    if (!refusal.isEmpty()) {
      RefuseFor(Id, refusal);
      emit StatusMessage(QString(refusal).replace(QLatin1Char('\n'), QLatin1Char(' ')));
      return;
    }
  } else {
    Model::TMenuOptions options = document_.Document().Options;
    try {
      options.Display = Model::ParseDisplaySize(text);
    } catch (const Model::EDisplaySizeError& error) {
      return RefuseFor(
          Id, QStringLiteral("%1; the display stays %2.")
                  .arg(MessageText(error.what()),
                       options.Display.IsSet() ? ValueInForce(Id) : QStringLiteral("derived")));
    }
    document_.Edits().SetOptions(options, session_);
    // A display the caption width does not fit refuses Export; the status bar offers the
    // width that fits. The width is not changed here: a narrower width cuts captions in the
    // exported file, which is the user's call.
    constexpr int32_t kMarkColumns = 2;  // the cursor's column and the mark's
    const int32_t fits = options.Display.Columns - kMarkColumns;
    if (options.Display.IsSet() && fits >= 1 && options.CaptionWidth > fits) {
      emit StatusMessage(QStringLiteral("A %1 display shows a caption width of %2 at most; "
                                        "MaxCaptionLength is %3.")
                             .arg(DisplayText(options.Display))
                             .arg(fits)
                             .arg(options.CaptionWidth));
    }
  }
  if (refused_.erase(Id) != 0) MarkValue(Id, QString());
  if (Id == TPropertyId::Display) MarkDisplay();
}

void TPropertyPanel::WriteOption(TPropertyId Id, const std::string& Text) {
  Model::TMenuOptions options = document_.Document().Options;
  if (Id == TPropertyId::Dialect) {
    // Any letter case; a text that names no dialect is marked, and the dialect stays.
    const std::optional<Model::TMenuDialect> dialect = Model::DialectFromName(Text);
    if (!dialect) return Refuse(Id, FromLatin1(Text), "dialect", "dialect");
    options.Dialect = *dialect;
  } else if (Id == TPropertyId::Target) {
    // Either of a target's names, in any letter case; the dialect its compiler takes comes
    // with it, in the same step.
    const std::optional<Model::TTarget> target = Model::TargetFromName(Text);
    if (!target) return Refuse(Id, FromLatin1(Text), "target", "target");
    options = Model::WithTarget(options, *target);
  } else if (Id == TPropertyId::Keys) {
    const std::optional<Model::TKeys> keys = Model::KeysFromName(Text);
    if (!keys) return Refuse(Id, FromLatin1(Text), "set of keys", "set of keys");
    options.Keys = *keys;
  } else if (Id == TPropertyId::CaptionWidth) {
    if (!StrTools::TryStrToInt(Text, options.CaptionWidth)) {
      return Refuse(Id, FromLatin1(Text), "whole number", "caption width");
    }
  } else {
    return;
  }
  if (refused_.erase(Id) != 0) MarkValue(Id, QString());
  document_.Edits().SetOptions(options, session_);
}

void TPropertyPanel::WriteItemValue(TPropertyId Id, const std::string& Text) {
  TDocumentEdits& edits = document_.Edits();
  switch (Id) {
    case TPropertyId::Caption:
      edits.SetCaption(item_, Text, session_);
      break;
    case TPropertyId::Style: {
      // Any letter case; a text that names no style is marked, and the style stays.
      const int32_t style = Model::StyleFromName(Text);
      if (style < 0) return Refuse(Id, FromLatin1(Text), "style", "style");
      if (refused_.erase(Id) != 0) {
        MarkValue(Id, QString());
        NoteWrittenKind();
      }
      edits.SetStyle(item_, style, session_);
      break;
    }
    case TPropertyId::Define:
      edits.SetDefine(item_, Text, session_);
      break;
    default:
      break;
  }
}

void TPropertyPanel::closeEditor(QWidget* Editor, QAbstractItemDelegate::EndEditHint Hint) {
  const int row = editingRow_;
  editingRow_ = -1;
  QTableWidget::closeEditor(Editor, Hint);
  // The next keystrokes in any cell are a step of their own.
  ++session_;
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  const TPropertyId id = IdOfRow(row);
  const QString kept = ValueInForce(id);
  item(row, kValueColumn)->setText(kept);
  // Leaving a cell that holds a value that could not be kept puts back the value in force.
  if (refused_.erase(id) == 0) return;
  MarkValue(id, QString());
  if (id == TPropertyId::CaptionWidth) MarkCaptionWidth();
  if (id == TPropertyId::Display) MarkDisplay();
  if (id == TPropertyId::Caption) MarkCaption();
  if (id == TPropertyId::Style) NoteWrittenKind();
  emit StatusMessage(QStringLiteral("\"%1\" could not be kept as %2; it is %3 again.")
                         .arg(TValueEditDelegate::EditorText(Editor), Label(id),
                              kept.isEmpty() ? QStringLiteral("empty") : kept));
}

void TPropertyPanel::EditorOpened(int Row) { editingRow_ = Row; }

void TPropertyPanel::LeaveEditor(QWidget* Editor, int RowStep) {
  const int row = currentRow();
  closeEditor(Editor, QAbstractItemDelegate::NoHint);
  const int next = row + RowStep;
  if (next >= 0 && next < rowCount()) setCurrentCell(next, kValueColumn);
  setFocus();
}

void TPropertyPanel::OpenPickList(int Row) {
  if (auto* combo = qobject_cast<QComboBox*>(EditValue(IdOfRow(Row)))) combo->showPopup();
}

void TPropertyPanel::keyPressEvent(QKeyEvent* Event) {
  // F4 and Alt+Down open a value's list, as they do on a closed drop-down.
  const bool listKey = Event->key() == Qt::Key_F4 ||
                       (Event->key() == Qt::Key_Down && Event->modifiers() == Qt::AltModifier);
  const int row = currentRow();
  if (listKey && row >= 0 && !PickList(IdOfRow(row)).isEmpty()) {
    OpenPickList(row);
    return;
  }
  QTableWidget::keyPressEvent(Event);
}

bool TPropertyPanel::focusNextPrevChild(bool Next) {
  // Tab goes from value to value, and on from the last to the next pane; Shift+Tab back.
  const int next = currentRow() + (Next ? 1 : -1);
  if (currentRow() < 0 || next < 0 || next >= rowCount()) return QWidget::focusNextPrevChild(Next);
  setCurrentCell(next, kValueColumn);
  return true;
}

void TPropertyPanel::NodeAboutToBeRemoved(Model::TMenuTreeNode* Node) {
  // The step that removes the shown item makes another one current next.
  if (item_ && (Node == item_ || Node->IsAncestorOf(item_))) ShowItem(nullptr);
}

void TPropertyPanel::TreeAboutToBeReset() { ShowItem(nullptr); }

void TPropertyPanel::NodeInserted(Model::TMenuTreeNode*) {
  ShowShape();
  MarkDefine();  // the new items may write the shown item's name
}

void TPropertyPanel::NodeRemoved(Model::TMenuTreeNode*, int) {
  ShowShape();
  MarkDefine();
}

void TPropertyPanel::NodeMoved(Model::TMenuTreeNode*) { ShowShape(); }

void TPropertyPanel::ShowShape() {
  if (!item_ || !item_->Parent()) return;
  ShowValue(TPropertyId::Id, ValueInForce(TPropertyId::Id));
  ShowValue(TPropertyId::MenuId, ValueInForce(TPropertyId::MenuId));
  NoteWrittenKind();
}

void TPropertyPanel::NodeChanged(Model::TMenuTreeNode* Node) {
  if (!item_ || !item_->Parent()) return;
  if (Node != item_) {
    MarkDefine();  // another item may have taken or left the shown item's name
    return;
  }
  // Only what changed is shown and checked again: a caption keystroke leaves the define alone.
  const TItemValues values = TItemValues::Of(*Node);
  if (values.Caption != shown_.Caption) {
    ShowValue(TPropertyId::Caption, ValueInForce(TPropertyId::Caption));
    MarkCaption();
  }
  if (values.Style != shown_.Style) {
    ShowValue(TPropertyId::Style, FromLatin1(Model::StyleName(values.Style)));
    NoteWrittenKind();
  }
  if (values.Define != shown_.Define) {
    ShowValue(TPropertyId::Define, FromLatin1(values.Define));
    MarkDefine();
  }
  shown_ = values;
}

void TPropertyPanel::OptionsChanged() {
  if (!item_) return;
  if (item_->Parent()) {
    // The width decides where a caption is cut, the character set what its bytes show.
    ShowValue(TPropertyId::Caption, ValueInForce(TPropertyId::Caption));
    MarkCaption();
    return;
  }
  for (const TPropertyId id :
       {TPropertyId::CaptionWidth, TPropertyId::Dialect, TPropertyId::Charset, TPropertyId::Display,
        TPropertyId::Target, TPropertyId::Keys}) {
    ShowValue(id, ValueInForce(id));
  }
  MarkCaptionWidth();
  MarkDisplay();
}

}  // namespace Editor

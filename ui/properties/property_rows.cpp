#include "ui/properties/property_rows.h"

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
#include "ui/document/document_edits.h"
#include "ui/document/open_document.h"
#include "ui/text/text_convert.h"

namespace Editor {

namespace {

const Model::TMenuOptions& OptionsOf(const TRowSubject& Subject) {
  return Subject.Document.Document().Options;
}

bool IsRoot(const Model::TMenuTreeNode& Item) { return Item.Parent() == nullptr; }
bool IsItem(const Model::TMenuTreeNode& Item) { return Item.Parent() != nullptr; }

// Marks a text that names no Kind: "\"pic\" is not a target; the target stays Arduino AVR."
[[noreturn]] void RefuseAsNo(const TRowEdit& Edit, TPropertyId Id, const QString& Typed,
                             const char* Kind, const char* Subject) {
  const QString kept = PropertyRow(Id).Value({Edit.Document, Edit.Item});
  throw ERefusedValue(QStringLiteral("\"%1\" is not a %2; the %3 stays %4.")
                          .arg(Typed, QLatin1String(Kind), QLatin1String(Subject), kept));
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

QString ErrorsOf(const TRowSubject& Subject, const Model::TMenuTreeNode* Node,
                 Document::TField Field, const char* What) {
  return RefusalTip(QLatin1String(What),
                    Subject.Document.Problems().FieldProblems(Node, Field).Errors);
}

// The names the user sees, as the lists offer them.
QString DialectText(Model::TMenuDialect Dialect) {
  return FromLatin1(std::string(Model::DialectName(Dialect)));
}
QString CharsetText(Model::TCharset Charset) {
  return FromLatin1(std::string(Model::CharsetName(Charset)));
}
QString TargetText(Model::TTarget Target) {
  return FromLatin1(std::string(Model::TargetName(Target)));
}
QString KeysText(Model::TKeys Keys) { return FromLatin1(std::string(Model::KeysName(Keys))); }
// "16x2"; empty while the size is derived from the caption width.
QString DisplayText(const Model::TDisplaySize& Display) {
  return FromLatin1(Model::DisplaySizeName(Display));
}

// The note on the Style cell: "→ MENU_SUBITEM" when the file writes another kind than the
// style, with the reason; empty when the style is what is written.
TRowNote WrittenKindNote(const TRowSubject& Subject) {
  const Model::TMenuTreeNode& node = Subject.Item;
  const MenuFile::TRowKind kind = MenuFile::RowKindOf(node);
  const int32_t style = node.Style();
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

// The options with Change made to a copy of them, written as one step.
template <typename TChange>
void WriteOptions(TRowEdit& Edit, TChange Change) {
  Model::TMenuOptions options = Edit.Document.Document().Options;
  Change(options);
  Edit.Document.Edits().SetOptions(options, Edit.Session);
}

void WriteCaptionWidth(TRowEdit& Edit, const QString& Typed) {
  int32_t width = 0;
  if (!StrTools::TryStrToInt(ToLatin1(Typed), width)) {
    RefuseAsNo(Edit, TPropertyId::CaptionWidth, Typed, "whole number", "caption width");
  }
  WriteOptions(Edit, [width](Model::TMenuOptions& Options) { Options.CaptionWidth = width; });
}

void WriteDialect(TRowEdit& Edit, const QString& Typed) {
  // Any letter case; a text that names no dialect is marked, and the dialect stays.
  const std::optional<Model::TMenuDialect> dialect = Model::DialectFromName(ToLatin1(Typed));
  if (!dialect) RefuseAsNo(Edit, TPropertyId::Dialect, Typed, "dialect", "dialect");
  WriteOptions(Edit, [&](Model::TMenuOptions& Options) { Options.Dialect = *dialect; });
}

void WriteCharset(TRowEdit& Edit, const QString& Typed) {
  // Any of a set's names, in any letter case; a change that would lose a character of a
  // caption is refused whole, and the set stays; look-alikes are written only when the user
  // says so.
  const std::optional<Model::TCharset> charset = Model::CharsetFromName(Typed.toStdString());
  if (!charset) RefuseAsNo(Edit, TPropertyId::Charset, Typed, "character set", "character set");
  if (Edit.LookAlikesAsked(*charset)) throw EValueLetBe();
  const QString refusal = Edit.Document.Edits().SetCharset(
      *charset, [&](const QString& Question) { return Edit.AskLookAlikes(*charset, Question); });
  if (!refusal.isEmpty()) {
    throw ERefusedValue(refusal, QString(refusal).replace(QLatin1Char('\n'), QLatin1Char(' ')));
  }
}

void WriteDisplay(TRowEdit& Edit, const QString& Typed) {
  Model::TMenuOptions options = Edit.Document.Document().Options;
  try {
    options.Display = Model::ParseDisplaySize(Typed.toStdString());
  } catch (const Model::EDisplaySizeError& error) {
    throw ERefusedValue(QStringLiteral("%1; the display stays %2.")
                            .arg(MessageText(error.what()), options.Display.IsSet()
                                                                ? DisplayText(options.Display)
                                                                : QStringLiteral("derived")));
  }
  Edit.Document.Edits().SetOptions(options, Edit.Session);
  // A display the caption width does not fit refuses Export; the status bar offers the width
  // that fits. The width is not changed here: a narrower width cuts captions in the exported
  // file, which is the user's call.
  constexpr int32_t kMarkColumns = 2;  // the cursor's column and the mark's
  const int32_t fits = options.Display.Columns - kMarkColumns;
  if (options.Display.IsSet() && fits >= 1 && options.CaptionWidth > fits) {
    Edit.Tell(QStringLiteral("A %1 display shows a caption width of %2 at most; "
                             "MaxCaptionLength is %3.")
                  .arg(DisplayText(options.Display))
                  .arg(fits)
                  .arg(options.CaptionWidth));
  }
}

void WriteTarget(TRowEdit& Edit, const QString& Typed) {
  // Either of a target's names, in any letter case; the dialect its compiler takes comes with
  // it, in the same step.
  const std::optional<Model::TTarget> target = Model::TargetFromName(ToLatin1(Typed));
  if (!target) RefuseAsNo(Edit, TPropertyId::Target, Typed, "target", "target");
  WriteOptions(
      Edit, [&](Model::TMenuOptions& Options) { Options = Model::WithTarget(Options, *target); });
}

void WriteKeys(TRowEdit& Edit, const QString& Typed) {
  const std::optional<Model::TKeys> keys = Model::KeysFromName(ToLatin1(Typed));
  if (!keys) RefuseAsNo(Edit, TPropertyId::Keys, Typed, "set of keys", "set of keys");
  WriteOptions(Edit, [&](Model::TMenuOptions& Options) { Options.Keys = *keys; });
}

void WriteCaption(TRowEdit& Edit, const QString& Typed) {
  const TTypedCaption typed = CaptionBytes(Typed, Edit.Document.Document().Options.Charset);
  if (!typed.Missing.isEmpty()) {
    // The display could not show it: the caption keeps its bytes, and the cell says why.
    const QString kept = PropertyRow(TPropertyId::Caption).Value({Edit.Document, Edit.Item});
    throw ERefusedValue(QStringLiteral("%1; the caption stays \"%2\".").arg(typed.Missing, kept),
                        typed.Missing);
  }
  Edit.Document.Edits().SetCaption(&Edit.Item, typed.Bytes, Edit.Session);
}

void WriteStyle(TRowEdit& Edit, const QString& Typed) {
  // Any letter case; a text that names no style is marked, and the style stays.
  const int32_t style = Model::StyleFromName(ToLatin1(Typed));
  if (style < 0) RefuseAsNo(Edit, TPropertyId::Style, Typed, "style", "style");
  Edit.Document.Edits().SetStyle(&Edit.Item, style, Edit.Session);
}

void WriteDefine(TRowEdit& Edit, const QString& Typed) {
  Edit.Document.Edits().SetDefine(&Edit.Item, ToLatin1(Typed), Edit.Session);
}

// The texts of Values, in their order, as a list offers them.
template <typename TValues, typename TTextOf>
QStringList TextsOf(const TValues& Values, TTextOf TextOf) {
  QStringList list;
  for (const auto& value : Values) list.append(TextOf(value));
  return list;
}

QStringList Dialects() {
  return TextsOf(Model::kDialects, [](Model::TMenuDialect D) { return DialectText(D); });
}

QStringList Charsets() {
  return TextsOf(Model::kCharsets, [](Model::TCharset C) { return CharsetText(C); });
}

QStringList DisplaySizes() {
  return TextsOf(Model::kOfferedDisplaySizes,
                 [](const Model::TDisplaySize& S) { return DisplayText(S); });
}

QStringList Targets() {
  return TextsOf(Model::kTargets, [](Model::TTarget T) { return TargetText(T); });
}

QStringList KeysInputs() {
  return TextsOf(Model::kKeysInputs, [](Model::TKeys K) { return KeysText(K); });
}

// The styles an item can have: the end and root marks belong to the tables alone.
QStringList Styles() {
  QStringList list;
  for (int32_t style = Model::MENU_TEXT; style < Model::kStyleCount; ++style) {
    list.append(QString::fromLatin1(Model::MenuStyleNames[static_cast<size_t>(style)]));
  }
  return list;
}

QString CaptionProblem(const TRowSubject& Subject) {
  const Document::TFieldProblems problems =
      Subject.Document.Problems().FieldProblems(&Subject.Item, Document::TField::Caption);
  if (!problems.Errors.empty()) return RefusalTip(QStringLiteral("caption"), problems.Errors);
  QString warning = FromUtf8(problems.Warning);
  if (!warning.isEmpty()) warning[0] = warning[0].toUpper();
  return warning;
}

std::vector<TPropertyRow> MakeRows() {
  std::vector<TPropertyRow> rows;
  const auto add = [&rows](TPropertyRow Row) { rows.push_back(Row); };

  // The options, on the root.
  add({TPropertyId::CaptionWidth, "MaxCaptionLength", kFollowsOptions, IsRoot,
       [](const TRowSubject& S) { return QString::number(OptionsOf(S).CaptionWidth); },
       WriteCaptionWidth, nullptr,
       [](const TRowSubject& S) {
         return ErrorsOf(S, nullptr, Document::TField::CaptionWidth, "width");
       }});
  add({TPropertyId::Dialect, "Dialect", kFollowsOptions, IsRoot,
       [](const TRowSubject& S) { return DialectText(OptionsOf(S).Dialect); }, WriteDialect,
       Dialects});
  add({TPropertyId::Charset, "Character set", kFollowsOptions, IsRoot,
       [](const TRowSubject& S) { return CharsetText(OptionsOf(S).Charset); }, WriteCharset,
       Charsets});
  add({TPropertyId::Display, "Display", kFollowsOptions, IsRoot,
       [](const TRowSubject& S) { return DisplayText(OptionsOf(S).Display); }, WriteDisplay,
       DisplaySizes,
       [](const TRowSubject& S) {
         return ErrorsOf(S, nullptr, Document::TField::Display, "display");
       }});
  add({TPropertyId::Target, "Target", kFollowsOptions, IsRoot,
       [](const TRowSubject& S) { return TargetText(OptionsOf(S).Target); }, WriteTarget, Targets});
  add({TPropertyId::Keys, "Keys", kFollowsOptions, IsRoot,
       [](const TRowSubject& S) { return KeysText(OptionsOf(S).Keys); }, WriteKeys, KeysInputs});

  // An item: its place in the tree and in the tables, then its values.
  add({TPropertyId::Id, "ID", kFollowsShape, IsItem, [](const TRowSubject& S) {
         return QString::number(S.Document.Document().Tree.AbsoluteIndex(&S.Item));
       }});
  add({TPropertyId::MenuId, "MenuID", kFollowsShape, IsItem, [](const TRowSubject& S) {
         return QString::number(Model::MenuIdOf(S.Document.Document().Tree, S.Item));
       }});
  // The width decides where a caption is cut, the character set what its bytes show.
  add({TPropertyId::Caption, "Caption", kFollowsItem | kFollowsOptions, IsItem,
       [](const TRowSubject& S) { return CaptionText(S.Item.Caption(), OptionsOf(S).Charset); },
       WriteCaption, nullptr, CaptionProblem, nullptr,
       [](const TRowSubject& S) { return OptionsOf(S).Charset != Model::TCharset::Latin1; }});
  // Its children, or their loss, may make the file write another kind than the style.
  add({TPropertyId::Style, "Style", kFollowsItem | kFollowsShape, IsItem,
       [](const TRowSubject& S) { return FromLatin1(Model::StyleName(S.Item.Style())); },
       WriteStyle, Styles, nullptr, WrittenKindNote});
  // Another item may take or leave the name.
  add({TPropertyId::Define, "Define", kFollowsItem | kFollowsOtherItems | kFollowsShape, IsItem,
       [](const TRowSubject& S) { return FromLatin1(S.Item.Define()); }, WriteDefine, nullptr,
       [](const TRowSubject& S) {
         return ErrorsOf(S, &S.Item, Document::TField::Define, "define");
       }});
  return rows;
}

}  // namespace

const std::vector<TPropertyRow>& PropertyRows() {
  static const std::vector<TPropertyRow> rows = MakeRows();
  return rows;
}

const TPropertyRow& PropertyRow(TPropertyId Id) {
  for (const TPropertyRow& row : PropertyRows()) {
    if (row.Id == Id) return row;
  }
  throw std::logic_error("a property without a row");
}

}  // namespace Editor

/*
 * Turns each requested edit into a command and pushes it onto the undo history; the change to the
 * document itself is made by the command, not here. A method first checks whether the edit is
 * possible or changes anything, then takes the step's text and the old state from the document as
 * it still is, and pushes last. A refusal or an exception from the depth checks therefore leaves
 * both document and history as they were. The static Can functions hold the conditions for the
 * reordering methods, which test them again before acting.
 */
#include "ui/document/document_edits.h"

#include <algorithm>

#include "model/menu_styles.h"
#include "model/tree_depth.h"
#include "strtools/trim_format.h"
#include "ui/document/open_document.h"
#include "ui/settings/app_settings.h"
#include "ui/text/text_convert.h"

namespace Editor {

namespace {

// Indexed by the integer value of TItemValue, so the order must follow that enum: Caption 0, Style
// 1, Define 2.
const char* const kValueNames[] = {"Caption", "Style", "Define"};

constexpr size_t kMegabyte = size_t{1} << 20;

// The history's budget as the settings give it.
size_t BudgetSetting() {
  const QSettings settings = AppSettings();
  bool valid = false;
  const qlonglong megabytes =
      settings.value(QLatin1String(TDocumentEdits::kBudgetSetting)).toLongLong(&valid);
  // Far beyond any memory, and beyond what a size holds on a 32-bit system.
  constexpr qlonglong kMostMegabytes = 1 << 20;
  // A missing key or a text that is no number leaves valid false, so it ends in the default just
  // as zero and negative numbers do.
  if (!valid || megabytes <= 0) return TEditHistory::kDefaultBudget;
  return static_cast<size_t>(std::min(megabytes, kMostMegabytes)) * kMegabyte;
}

}  // namespace

const char TDocumentEdits::kBudgetSetting[] = "history/budgetMegabytes";

TDocumentEdits::TDocumentEdits(TOpenDocument& Target)
    : target_(Target), history_(std::make_unique<TEditHistory>()) {
  history_->SetBudget(BudgetSetting());
}

TDocumentEdits::~TDocumentEdits() = default;

// The root is the node without a parent, so it can be neither removed nor moved. The other checks
// except CanAddChild build on this one and take their null test from it.
bool TDocumentEdits::CanRemove(const Model::TMenuTreeNode* Node) { return Node && Node->Parent(); }

bool TDocumentEdits::CanMoveUp(const Model::TMenuTreeNode* Node) {
  return CanRemove(Node) && Node->SiblingIndex() > 0;
}

bool TDocumentEdits::CanMoveDown(const Model::TMenuTreeNode* Node) {
  return CanRemove(Node) && Node->NextSibling() != nullptr;
}

// Indenting needs a previous sibling to become the parent, which is the condition CanMoveUp tests.
bool TDocumentEdits::CanIndent(const Model::TMenuTreeNode* Node) {
  return CanMoveUp(Node) && Model::LevelOf(*Node) < Model::kDeepestLevel;
}

// Asks for no parent, so unlike the reordering checks it does not rule out the root.
bool TDocumentEdits::CanAddChild(const Model::TMenuTreeNode* Node) {
  return Node && Model::LevelOf(*Node) < Model::kDeepestLevel;
}

// A child of the root has no grandparent to move to.
bool TDocumentEdits::CanOutdent(const Model::TMenuTreeNode* Node) {
  return CanRemove(Node) && Node->Parent()->Parent() != nullptr;
}

QString TDocumentEdits::StepText(const QString& StepName, const Model::TMenuTreeNode& Node) const {
  const Model::TCharset charset = target_.Document().Options.Charset;
  return StepName + QStringLiteral(" \"") + ShownCaption(Node.Caption(), charset) +
         QLatin1Char('"');
}

Model::TMenuTreeNode* TDocumentEdits::AddItem(Model::TMenuTreeNode* Parent,
                                              const QString& StepName) {
  // Named by its 1-based place among its siblings: "New Item01", "New Item02", ...
  Model::TNodeRecord item;
  // The number comes from the count of children, not from their captions, so a name can occur
  // twice: with New Item01 to 03 present and the first deleted, two remain and the next is New
  // Item03 again.
  item.Caption = "New Item" + StrTools::IncNumSuffix("00", Parent->ChildCount() + 1);
  item.Style = Model::MENU_TEXT;
  return Insert({item}, Parent, Parent->ChildCount(), StepName);
}

Model::TMenuTreeNode* TDocumentEdits::Insert(const std::vector<Model::TNodeRecord>& Records,
                                             Model::TMenuTreeNode* Parent, int Row,
                                             const QString& StepName) {
  // The top record lands one level below Parent. The records are measured before a node is built
  // or a step pushed.
  if (!Model::FitsAt(Records, Model::LevelOf(*Parent) + 1)) throw Model::ETooDeep();
  std::unique_ptr<Model::TMenuTreeNode> subtree = Model::BuildSubtree(Records);
  const QString text = StepText(StepName, *subtree);
  auto command = std::make_unique<TInsertCommand>(target_, text, std::move(subtree), Parent, Row,
                                                  target_.CurrentItem());
  // Fetched before Push, which hands the command to the history and leaves this pointer null.
  Model::TMenuTreeNode* node = command->Node();
  Push(std::move(command));
  return node;
}

void TDocumentEdits::Remove(Model::TMenuTreeNode* Node, const QString& StepName) {
  if (!CanRemove(Node)) return;
  // Picked while Node is still in its place, as the command takes it out of the tree. The search
  // cannot end in null, because CanRemove has made sure of a parent.
  Model::TMenuTreeNode* neighbour = Node->NextSibling();
  if (!neighbour) neighbour = Node->PrevSibling();
  if (!neighbour) neighbour = Node->Parent();
  Push(std::make_unique<TRemoveCommand>(target_, StepText(StepName, *Node), Node, neighbour));
}

bool TDocumentEdits::Move(Model::TMenuTreeNode* Node, Model::TMenuTreeNode* Parent, int Row,
                          const QString& StepName) {
  if (!Model::TMenuTree::CanMoveTo(Node, Parent, Row)) return false;
  // Only a move down a level can pass the bound, and only the moved subtree is measured.
  const int level = Model::LevelOf(*Parent) + 1;
  // Moving a level 2 item under a level 1 parent keeps it at level 2 and measures nothing; under a
  // level 3 parent it would be at level 4, so its subtree is measured from there.
  if (level > Model::LevelOf(*Node) && !Model::FitsAt(*Node, level)) throw Model::ETooDeep();
  Push(std::make_unique<TMoveCommand>(target_, StepText(StepName, *Node), Node, Parent, Row));
  return true;
}

void TDocumentEdits::MoveUp(Model::TMenuTreeNode* Node) {
  if (CanMoveUp(Node)) {
    Move(Node, Node->Parent(), Node->SiblingIndex() - 1, QStringLiteral("Move Up"));
  }
}

void TDocumentEdits::MoveDown(Model::TMenuTreeNode* Node) {
  if (CanMoveDown(Node)) {
    Move(Node, Node->Parent(), Node->SiblingIndex() + 1, QStringLiteral("Move Down"));
  }
}

void TDocumentEdits::Indent(Model::TMenuTreeNode* Node) {
  if (!CanIndent(Node)) return;
  Model::TMenuTreeNode* newParent = Node->PrevSibling();
  Move(Node, newParent, newParent->ChildCount(), QStringLiteral("Indent"));
}

void TDocumentEdits::Outdent(Model::TMenuTreeNode* Node) {
  if (!CanOutdent(Node)) return;
  Model::TMenuTreeNode* parent = Node->Parent();
  // With the parent at row 2 of the grandparent, Node goes to row 3. Siblings that followed Node
  // stay with the old parent.
  Move(Node, parent->Parent(), parent->SiblingIndex() + 1, QStringLiteral("Outdent"));
}

void TDocumentEdits::SetCaption(Model::TMenuTreeNode* Node, const std::string& Caption,
                                int Session) {
  // Starts from all the current values, so that only the caption can differ; the command writes
  // back all three.
  TItemValues values = TItemValues::Of(*Node);
  values.Caption = Caption;
  SetItemValues(Node, values, TItemValue::Caption, Session);
}

void TDocumentEdits::SetStyle(Model::TMenuTreeNode* Node, int32_t Style, int Session) {
  TItemValues values = TItemValues::Of(*Node);
  values.Style = Style;
  SetItemValues(Node, values, TItemValue::Style, Session);
}

void TDocumentEdits::SetDefine(Model::TMenuTreeNode* Node, const std::string& Define, int Session) {
  TItemValues values = TItemValues::Of(*Node);
  values.Define = Define;
  SetItemValues(Node, values, TItemValue::Define, Session);
}

void TDocumentEdits::SetItemValues(Model::TMenuTreeNode* Node, const TItemValues& Values,
                                   TItemValue Changed, int Session) {
  // An edit that changes nothing makes no step, so Undo never meets one without effect from here.
  if (Values == TItemValues::Of(*Node)) return;
  // Made before the push, so a caption edit is named after the old caption.
  const QString text = StepText(
      QStringLiteral("Edit %1 of").arg(QLatin1String(kValueNames[static_cast<int>(Changed)])),
      *Node);
  Push(std::make_unique<TItemValuesCommand>(target_, text, Node, Values, Changed, Session));
}

void TDocumentEdits::SetOptions(const Model::TMenuOptions& Options, int Session) {
  const Model::TMenuOptions& current = target_.Document().Options;
  Model::TMenuOptions options = Options;
  // A different character set in Options is dropped without notice. Taking it over here would
  // leave the caption bytes in the codes of the old set.
  options.Charset = current.Charset;
  if (options == current) return;
  // The first difference in this order names the step: if target and keys both change, it reads
  // "Edit Target". What none of the tests catches is called a caption width edit.
  const QString step = options.Target != current.Target     ? QStringLiteral("Edit Target")
                       : options.Keys != current.Keys       ? QStringLiteral("Edit Keys")
                       : options.Dialect != current.Dialect ? QStringLiteral("Edit Dialect")
                       : options.Display != current.Display ? QStringLiteral("Edit Display")
                                                            : QStringLiteral("Edit Caption Width");
  Push(std::make_unique<TOptionsCommand>(target_, step, options, Session));
}

QString TDocumentEdits::SetCharset(
    Model::TCharset Charset, const std::function<bool(const QString& Question)>& ChooseLookAlikes) {
  Model::TMenuDocument& document = target_.Document();
  if (Charset == document.Options.Charset) return QString();
  // The plan describes the captions as they are now, so ChooseLookAlikes must not change the
  // document before the step is pushed.
  Model::TCharsetChange change =
      Model::PlanCharsetChange(document.Tree, document.Options.Charset, Charset);
  Model::TLookAlikeChoice choice = Model::TLookAlikeChoice::Refuse;
  // Look-alikes cannot make up for a shortfall, so the user is asked only when there is none. In
  // the other cases the choice stays Refuse.
  if (change.Shortfalls.empty() && !change.LookAlikes.empty() &&
      ChooseLookAlikes(FromUtf8(Model::LookAlikeQuestion(change)))) {
    choice = Model::TLookAlikeChoice::Substitute;
  }
  if (!change.Allowed(choice)) return FromUtf8(Model::CharsetChangeRefusal(change));
  Push(std::make_unique<TCharsetCommand>(target_, QStringLiteral("Edit Character Set"),
                                         std::move(change), choice));
  return QString();
}

void TDocumentEdits::ReplaceDocument(std::unique_ptr<Model::TMenuTree> Tree,
                                     const Model::TMenuOptions& Options, const QString& FileName,
                                     const QString& StepName, bool MatchesFile) {
  // Nothing is compared with the current document, so importing the same content again still makes
  // a step.
  Push(std::make_unique<TReplaceDocumentCommand>(target_, StepName, std::move(Tree), Options,
                                                 FileName, MatchesFile));
}

}  // namespace Editor

#include "document/document_problems.h"

#include <algorithm>
#include <string_view>

#include "document/document_tables.h"
#include "menufile/define_name_index.h"
#include "menufile/export_check.h"
#include "menufile/table_image.h"
#include "menusim/menu_layout.h"
#include "model/item_label.h"
#include "model/menu_id.h"
#include "model/menu_styles.h"

namespace Document {

namespace {

constexpr std::string_view kTheMenu = "The menu";
// What a fault of the device's tables opens with, after its item or for the menu.
constexpr std::string_view kDeviceFaultOfItem = "the device tables: ";
constexpr std::string_view kDeviceFaultOfMenu = "The device tables: ";
// An edit whose define name many items share re-checks them all; beyond this many, the list
// is read again as a whole instead, once, when its owner refreshes it.
constexpr size_t kMostRecheckedItems = 64;

TProblem Problem(TProblemKind Kind, const Model::TMenuTreeNode* Node, std::string Label,
                 std::string Detail, std::string Text) {
  return {SeverityOf(Kind), Kind, Node, std::move(Label), std::move(Detail), std::move(Text)};
}

// "<reason>; <reason>."
std::string Sentence(const std::vector<std::string>& Reasons) {
  std::string text;
  for (const std::string& reason : Reasons) {
    if (!text.empty()) text += "; ";
    text += reason;
  }
  return text + ".";
}

}  // namespace

bool TDocumentProblems::TItemEntry::operator==(const TItemEntry& Other) const {
  return Order == Other.Order && MenuID == Other.MenuID && Structure == Other.Structure &&
         Caption == Other.Caption && Define == Other.Define && Faults == Other.Faults &&
         Cut == Other.Cut;
}

TDocumentProblems::TDocumentProblems(Model::TMenuDocument& Document)
    : document_(Document), names_(std::make_unique<MenuFile::TDefineNameIndex>(Document.Tree)) {
  // After the index, so that it has taken in an edit before the rules ask it.
  document_.Tree.AddListener(this);
  Refresh();
}

TDocumentProblems::~TDocumentProblems() { document_.Tree.RemoveListener(this); }

void TDocumentProblems::MarkStale() {
  listed_ = false;
  if (stale_) return;
  stale_ = true;
  if (observer_) observer_->ListStale();
}

void TDocumentProblems::Changed(const std::vector<const Model::TMenuTreeNode*>& Items, bool Whole) {
  listed_ = false;
  if (observer_) observer_->ListChanged(Items, Whole);
}

void TDocumentProblems::Refresh() {
  if (!stale_) return;
  stale_ = false;
  ++refreshes_;
  const Model::TMenuTree& tree = document_.Tree;
  const MenuFile::TTableImage image(document_);
  menuReasons_.clear();
  menuFaults_.clear();
  figures_ = {};
  TEntries entries;
  if (tree.Root() != nullptr) {
    menuReasons_ = MenuFile::MenuReasons(image);
    figures_ = {static_cast<long long>(image.Rows().size()), image.MenuTableSize(),
                image.SubMenuTableSize()};
  }
  // Under a width that is itself refused, every caption would be cut: the one error says it.
  cutsWarned_ = MenuFile::CaptionWidthReasons(image).empty();
  // Likewise the width the project's display cuts: a width refused already is said once.
  menuWarnings_.clear();
  if (cutsWarned_) {
    menuWarnings_ =
        MenuFile::DisplayFitWarnings(document_.Options.CaptionWidth, document_.Options.Display);
  }

  bool countsFit = figures_.Rows <= MenuFile::kLargestByte;
  if (tree.Root() != nullptr) {
    TItemEntry root;
    root.Structure = MenuFile::StructureReasons(*tree.Root(), nullptr);
    countsFit = countsFit && root.Structure.empty();
    if (!root.Empty()) entries.emplace(tree.Root(), std::move(root));
  }
  for (size_t r = 0; r < image.Rows().size(); ++r) {
    const MenuFile::TTableRow& row = image.Rows()[r];
    TItemEntry entry;
    entry.Order = row.AbsoluteIndex;
    entry.MenuID = static_cast<int>(r) + 1;
    entry.Structure = MenuFile::StructureReasons(*row.Node, &row);
    countsFit = countsFit && entry.Structure.empty();
    CheckCaptionAndDefine(*row.Node, cutsWarned_, entry);
    if (!entry.Empty()) entries.emplace(row.Node, std::move(entry));
  }
  // The device reads only tables that can be made as designed: see the header.
  if (tree.Root() != nullptr && countsFit && TablesFit(image)) {
    AddDeviceFaults(image, entries);
  }

  std::vector<const Model::TMenuTreeNode*> changed;
  for (const auto& [node, entry] : entries) {
    const auto before = entries_.find(node);
    if (before == entries_.end() || !(before->second == entry)) changed.push_back(node);
  }
  for (const auto& [node, entry] : entries_) {
    if (entries.count(node) == 0) changed.push_back(node);
  }
  entries_ = std::move(entries);
  Order();
  Changed(changed, true);
}

void TDocumentProblems::CheckCaptionAndDefine(const Model::TMenuTreeNode& Node, bool CutsWarned,
                                              TItemEntry& Entry) const {
  CheckCaption(Node, CutsWarned, Entry);
  CheckDefine(Node, Entry);
}

void TDocumentProblems::CheckCaption(const Model::TMenuTreeNode& Node, bool CutsWarned,
                                     TItemEntry& Entry) const {
  if (Node.Parent() == nullptr) return;
  const Model::TMenuOptions& options = document_.Options;
  const size_t bytes = MenuFile::TTableImage::CaptionBytesFor(options.CaptionWidth);
  Entry.Caption = MenuFile::CaptionCharsetReasons(
      std::string_view(Node.Caption()).substr(0, std::min(bytes, Node.Caption().size())),
      options.Charset);
  Entry.Cut = CutsWarned ? MenuFile::CaptionCutReason(Node, options.CaptionWidth, options.Charset)
                         : std::string();
}

void TDocumentProblems::CheckDefine(const Model::TMenuTreeNode& Node, TItemEntry& Entry) const {
  if (Node.Parent() == nullptr) return;
  Entry.Define = MenuFile::DefineProblems(document_.Tree, *names_, Node, document_.Options.Charset);
}

void TDocumentProblems::AddDeviceFaults(const MenuFile::TTableImage& Image, TEntries& Entries) {
  const MenuSim::TMenuLayout layout(TablesOf(Image));
  const std::vector<std::string>& faults = layout.Faults();
  const std::vector<int>& rows = layout.FaultRows();
  const auto entryOf = [&Image, &Entries](size_t Row) -> TItemEntry& {
    const MenuFile::TTableRow& row = Image.Rows()[Row];
    TItemEntry& entry = Entries[row.Node];
    entry.Order = row.AbsoluteIndex;
    entry.MenuID = static_cast<int>(Row) + 1;
    return entry;
  };
  for (size_t f = 0; f < faults.size(); ++f) {
    const int row = rows[f];
    if (row < 0 || static_cast<size_t>(row) >= Image.Rows().size()) {
      menuFaults_.push_back(faults[f]);
    } else {
      entryOf(static_cast<size_t>(row)).Faults.push_back(faults[f]);
    }
  }
  // The bytes cannot tell which radio menu lacks items, so the faults above name rows no
  // level leads to; the document knows the radio menus to blame.
  if (layout.RadioLinks() == MenuSim::TRadioLinks::Ambiguous) {
    for (size_t r = 0; r < Image.Rows().size(); ++r) {
      const MenuFile::TTableRow& row = Image.Rows()[r];
      if (row.RowStyle == Model::MENU_RADIOMENU && !row.Node->HasChildren()) {
        entryOf(r).Faults.push_back(
            "this radio menu has no items while other radio menus have some, so the tables "
            "cannot say which items each radio menu opens; give it items or another style");
      }
    }
  }
}

void TDocumentProblems::Order() {
  order_.clear();
  for (const auto& [node, entry] : entries_) order_.emplace(entry.Order, node);
}

bool TDocumentProblems::Recheck(const Model::TMenuTreeNode& Node, bool Caption, bool Define) {
  const auto found = entries_.find(&Node);
  TItemEntry entry = found == entries_.end() ? TItemEntry{} : found->second;
  if (Caption) CheckCaption(Node, cutsWarned_, entry);
  if (Define) CheckDefine(Node, entry);
  if (found != entries_.end()) {
    if (entry == found->second) return false;
    if (entry.Empty()) {
      order_.erase(entry.Order);
      entries_.erase(found);
    } else {
      found->second = std::move(entry);
    }
    return true;
  }
  if (entry.Empty()) return false;
  // Numbered as Refresh numbers it: nothing moved since.
  entry.Order = document_.Tree.AbsoluteIndex(&Node);
  entry.MenuID = Model::MenuIdOf(document_.Tree, Node);
  order_.emplace(entry.Order, &Node);
  entries_.emplace(&Node, std::move(entry));
  return true;
}

void TDocumentProblems::NodeInserted(Model::TMenuTreeNode*) { MarkStale(); }

void TDocumentProblems::NodeAboutToBeRemoved(Model::TMenuTreeNode* Node) {
  // The items may be freed before the next Refresh: they leave the list now.
  bool removed = false;
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    if (Node->IsSelfOrAncestorOf(entry->first)) {
      order_.erase(entry->second.Order);
      entry = entries_.erase(entry);
      removed = true;
    } else {
      ++entry;
    }
  }
  MarkStale();
  if (removed) Changed({}, true);
}

void TDocumentProblems::NodeMoved(Model::TMenuTreeNode*) { MarkStale(); }

void TDocumentProblems::NodeAboutToChange(Model::TMenuTreeNode* Node) {
  changing_ = Node;
  oldCaption_ = Node->Caption();
  oldDefine_ = Node->Define();
  oldStyle_ = Node->Style();
}

void TDocumentProblems::NodeChanged(Model::TMenuTreeNode* Node) {
  if (Node != changing_) return MarkStale();
  changing_ = nullptr;
  // A style changes the kinds the tables hold, and with them what the device finds.
  if (stale_ || Node->Style() != oldStyle_) return MarkStale();
  const bool captionChanged = Node->Caption() != oldCaption_;
  const bool defineChanged = Node->Define() != oldDefine_;
  if (!captionChanged && !defineChanged) return;

  // The items whose messages the edit can change: Node, and those that share its name before
  // or after, whose clash quotes its caption or counts it.
  std::vector<const Model::TMenuTreeNode*> affected{Node};
  const auto addSharing = [this, Node, &affected](const std::string& Define) {
    if (Define.empty() || Node->Parent() == nullptr) return;
    for (const Model::TMenuTreeNode* item : names_->ItemsWriting(MenuFile::DefineName(Define))) {
      if (item != Node) affected.push_back(item);
    }
  };
  if (defineChanged) addSharing(oldDefine_);
  addSharing(Node->Define());
  if (affected.size() > kMostRecheckedItems) return MarkStale();
  std::sort(affected.begin(), affected.end());
  affected.erase(std::unique(affected.begin(), affected.end()), affected.end());
  std::vector<const Model::TMenuTreeNode*> changed;
  for (const Model::TMenuTreeNode* item : affected) {
    // Node's own define rules do not quote its caption; those of the items sharing its name do.
    const bool own = item == Node;
    // An item with problems is named by its caption: a new caption is a new message.
    const bool renamed = own && captionChanged && entries_.count(Node) != 0;
    if (Recheck(*item, own && captionChanged, !own || defineChanged) || renamed) {
      changed.push_back(item);
    }
  }
  if (!changed.empty()) Changed(changed, false);
}

void TDocumentProblems::OptionsChanged() { MarkStale(); }

void TDocumentProblems::TreeAboutToBeReset() {
  const bool removed = !entries_.empty();
  entries_.clear();
  order_.clear();
  MarkStale();
  if (removed) Changed({}, true);
}

void TDocumentProblems::TreeReset() { MarkStale(); }

std::string TDocumentProblems::LabelOf(const Model::TMenuTreeNode& Node,
                                       const TItemEntry& Entry) const {
  return Model::ItemLabel(Node, Entry.MenuID, document_.Options.Charset);
}

void TDocumentProblems::AppendProblems(const Model::TMenuTreeNode& Node, const TItemEntry& Entry,
                                       TSeverity Severity, std::vector<TProblem>& Out) const {
  const std::string label = LabelOf(Node, Entry);
  const auto add = [&](TProblemKind Kind, std::string Detail) {
    std::string text = label + ": " + Detail;
    Out.push_back(Problem(Kind, &Node, label, std::move(Detail), std::move(text)));
  };
  if (Severity == TSeverity::Warning) {
    if (!Entry.Cut.empty()) add(TProblemKind::Cut, Entry.Cut);
    return;
  }
  if (!Entry.Structure.empty() || !Entry.Caption.empty() || !Entry.Define.empty()) {
    std::vector<std::string> reasons = Entry.Structure;
    reasons.insert(reasons.end(), Entry.Caption.begin(), Entry.Caption.end());
    reasons.insert(reasons.end(), Entry.Define.begin(), Entry.Define.end());
    add(TProblemKind::Compile, Sentence(reasons));
  }
  for (const std::string& fault : Entry.Faults) {
    add(TProblemKind::DeviceFault, std::string(kDeviceFaultOfItem) + fault);
  }
}

void TDocumentProblems::AppendMenuProblems(std::vector<TProblem>& Out) const {
  const std::string label(kTheMenu);
  if (!menuReasons_.empty()) {
    std::string detail = Sentence(menuReasons_);
    Out.push_back(Problem(TProblemKind::Compile, nullptr, label, detail, label + ": " + detail));
  }
  for (const std::string& fault : menuFaults_) {
    const std::string text = std::string(kDeviceFaultOfMenu) + fault;
    Out.push_back(Problem(TProblemKind::DeviceFault, nullptr, label, text, text));
  }
}

const std::vector<TProblem>& TDocumentProblems::List() const {
  if (listed_) return list_;
  list_.clear();
  AppendMenuProblems(list_);
  for (const auto& [order, node] : order_) {
    AppendProblems(*node, entries_.at(node), TSeverity::Error, list_);
  }
  errors_ = list_.size();
  const std::string menu(kTheMenu);
  for (const std::string& warning : menuWarnings_) {
    list_.push_back(Problem(TProblemKind::Cut, nullptr, menu, warning, menu + ": " + warning));
  }
  for (const auto& [order, node] : order_) {
    AppendProblems(*node, entries_.at(node), TSeverity::Warning, list_);
  }
  listed_ = true;
  return list_;
}

size_t TDocumentProblems::ErrorCount() const {
  List();
  return errors_;
}

std::vector<TProblem> TDocumentProblems::ProblemsOf(const Model::TMenuTreeNode* Node) const {
  std::vector<TProblem> problems;
  if (Node == nullptr) {
    AppendMenuProblems(problems);
    return problems;
  }
  const auto found = entries_.find(Node);
  if (found == entries_.end()) return problems;
  AppendProblems(*Node, found->second, TSeverity::Error, problems);
  AppendProblems(*Node, found->second, TSeverity::Warning, problems);
  return problems;
}

const TSeverity* TDocumentProblems::WorstOf(const Model::TMenuTreeNode* Node) const {
  static constexpr TSeverity kError = TSeverity::Error, kWarning = TSeverity::Warning;
  const auto found = entries_.find(Node);
  if (found == entries_.end()) return nullptr;
  return found->second.HasError() ? &kError : &kWarning;
}

TFieldProblems TDocumentProblems::FieldProblems(const Model::TMenuTreeNode* Node,
                                                TField Field) const {
  // A field is answered from its rules as they apply now, even while the list waits for a
  // Refresh: the rules of one field cost no more than the field's own text (and the count of
  // rows), never a read of the menu.
  const Model::TMenuOptions& options = document_.Options;
  TFieldProblems problems;
  switch (Field) {
    case TField::CaptionWidth:
      problems.Errors =
          MenuFile::CaptionWidthProblems(document_.Tree, options.CaptionWidth, options.Display);
      return problems;
    case TField::Display:
      problems.Errors = MenuFile::DisplayReasons(options.CaptionWidth, options.Display);
      return problems;
    case TField::Caption:
    case TField::Define:
      break;
  }
  if (Node == nullptr || Node->Parent() == nullptr) return problems;
  TItemEntry entry;
  if (Field == TField::Define) {
    CheckDefine(*Node, entry);
    problems.Errors = std::move(entry.Define);
    return problems;
  }
  // The width's validity as of the last Refresh holds while no option changed since.
  const bool cutsWarned =
      stale_ ? MenuFile::CaptionWidthProblems(document_.Tree, options.CaptionWidth).empty()
             : cutsWarned_;
  CheckCaption(*Node, cutsWarned, entry);
  problems.Errors = std::move(entry.Caption);
  problems.Warning = std::move(entry.Cut);
  return problems;
}

std::string TDocumentProblems::RefusalMessage() const { return Document::RefusalMessage(List()); }

std::vector<TProblem> ListProblems(Model::TMenuDocument& Document) {
  const TDocumentProblems problems(Document);
  return problems.List();
}

bool HasErrors(const std::vector<TProblem>& Problems) { return ErrorCount(Problems) > 0; }

size_t ErrorCount(const std::vector<TProblem>& Problems) {
  return static_cast<size_t>(std::count_if(Problems.begin(), Problems.end(), [](const TProblem& P) {
    return P.Severity == TSeverity::Error;
  }));
}

std::string RefusalMessage(const std::vector<TProblem>& Problems) {
  std::vector<std::string> sentences;
  bool compileError = false;
  size_t count = 0;
  for (const TProblem& problem : Problems) {
    if (problem.Severity != TSeverity::Error) continue;
    ++count;
    if (sentences.size() < MenuFile::kListedProblems) sentences.push_back(problem.Text);
    compileError = compileError || problem.Kind == TProblemKind::Compile;
  }
  // A header that would not compile is the first thing to fix; tables that compile but that
  // the device cannot use, the next.
  return MenuFile::RefusalMessage(
      compileError ? MenuFile::kCompileRefusal
                   : "Export refused: firmware could not use the tables this menu would write.",
      sentences, count);
}

}  // namespace Document

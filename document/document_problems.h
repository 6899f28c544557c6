#pragma once
// The one list of what is wrong with a document, kept current as the document changes: Export,
// quintrel-cli check, the status bar, the Problems panel, the tree's marks and the property
// editor's marks all read it, so that what the firmware cannot use is refused everywhere or
// nowhere, and what the window says is what Export would say.
//
// The list holds every problem at once:
// - what keeps the header from compiling into the designed tables (the caption width, table
//   sizes, counts beyond one byte, define names, caption bytes no display shows);
// - every fault the simulated device finds in the tables Export would write, tied to the item
//   of the row when one row is to blame. They are looked for whenever the tables can be made
//   as designed: while they fit a compiler's table (at most 32767 bytes, so a width typed by
//   mistake never makes gigabytes of them) and no count is cut to one byte (a device reading
//   cut kinds would only echo that error);
// - warnings: a caption longer than the width, which Export cuts.
// Errors come first, then warnings; within each, the menu's own first, then the items in
// pre-order (an item's compile problem before the device's faults of it).
//
// Keeping it current: an edit of one item's caption or define re-checks only the rules that
// edit can change (that item's caption rules, and the define rules of the items that share its
// old or new define name, whose messages quote it). An edit that can change the tables'
// numbering or kinds (items added, removed or moved, a style, an option) leaves the list to
// be read again as a whole by Refresh, which the owner calls when it suits it: a window once
// the user pauses on a large menu, a command line at once.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/menu_document.h"
#include "model/tree_listener.h"

namespace MenuFile {
class TDefineNameIndex;
class TTableImage;
}  // namespace MenuFile

namespace Document {

enum class TSeverity {
  Error,    // Export refuses the menu: firmware would not compile or could not use it
  Warning,  // Export writes it, but not quite as it stands (a caption it cuts)
};

// What a problem keeps from working, which gives its severity and words Export's refusal.
enum class TProblemKind {
  Compile,      // the header would not compile into the designed tables
  DeviceFault,  // the tables compile, but the device cannot use them
  Cut,          // written shorter than it stands: a caption Export cuts, rows the display cuts
};

constexpr TSeverity SeverityOf(TProblemKind Kind) {
  return Kind == TProblemKind::Cut ? TSeverity::Warning : TSeverity::Error;
}

struct TProblem {
  TSeverity Severity;  // SeverityOf(Kind)
  TProblemKind Kind;
  const Model::TMenuTreeNode* Node;  // the item it names; nullptr for the menu as a whole
  // How the problem names its item: "\"<caption>\" (MenuID <n>)", or "The menu".
  std::string Label;
  // What is wrong, as a sentence that follows the label: "its define ...", "the device tables:
  // ...".
  std::string Detail;
  // One sentence, as Export's refusal lists it: "<Label>: <Detail>", or Detail alone for a
  // sentence about the menu that names its subject ("The device tables: ...").
  std::string Text;
};

// The property editor's values that a problem can be about.
enum class TField {
  CaptionWidth,  // the document's width, with the rows and tables it makes
  Display,       // the display size the document is made for
  Caption,       // an item's caption
  Define,        // an item's define
};

// What is wrong with one field: the errors' reasons ("its define writes the name ..."), and
// a warning's reason (a caption Export cuts), empty when none.
struct TFieldProblems {
  std::vector<std::string> Errors;
  std::string Warning;
};

// The figures of the tables Export would write, as of the last Refresh.
struct TTableFigures {
  long long Rows = 0;
  long long MenuBytes = 0;
  long long SubMenuBytes = 0;
};

// Told of every change of the list.
class TProblemsObserver {
 public:
  virtual ~TProblemsObserver() = default;
  // The list changed. Items are the items in the tree whose own problems (or whose names in
  // them) changed; items that left the tree are not among them. Whole: the list was read
  // again, or items left it.
  virtual void ListChanged(const std::vector<const Model::TMenuTreeNode*>& Items, bool Whole) = 0;
  // An edit needs a Refresh before the list is true again. Until then the list is the last
  // one, less the items that left the tree.
  virtual void ListStale() = 0;
};

class TDocumentProblems : private Model::TTreeListener {
 public:
  // Lists Document's problems and follows it from now on, until destroyed; Document must
  // outlive the list. The list keeps its own index of define names (DefineNames).
  explicit TDocumentProblems(Model::TMenuDocument& Document);
  ~TDocumentProblems() override;
  TDocumentProblems(const TDocumentProblems&) = delete;
  TDocumentProblems& operator=(const TDocumentProblems&) = delete;

  const Model::TMenuDocument& Document() const { return document_; }

  // At most one observer; nullptr for none.
  void SetObserver(TProblemsObserver* Observer) { observer_ = Observer; }

  // Reads the whole document again if an edit left the list out of date; tells the observer.
  void Refresh();
  bool Stale() const { return stale_; }
  // How many times the whole document was read: for tests of what an edit costs.
  int Refreshes() const { return refreshes_; }

  // Every problem, in the order above.
  const std::vector<TProblem>& List() const;
  bool HasErrors() const { return ErrorCount() > 0; }
  size_t ErrorCount() const;
  // The problems of Node (nullptr: of the menu as a whole), in the list's order.
  std::vector<TProblem> ProblemsOf(const Model::TMenuTreeNode* Node) const;
  // Whether Node has an error, a warning, or neither (nullptr).
  const TSeverity* WorstOf(const Model::TMenuTreeNode* Node) const;
  // What is wrong with Field of Node (of the document for CaptionWidth and Display), as the
  // rules say now: exact even while the list waits for a Refresh.
  TFieldProblems FieldProblems(const Model::TMenuTreeNode* Node, TField Field) const;
  const TTableFigures& Figures() const { return figures_; }

  // The message that refuses an export for the errors of the list: an opening, the first
  // errors one a line, how many more, "Nothing was written.".
  std::string RefusalMessage() const;

  // The index of define names that the list follows the tree with, for whoever else looks up
  // names (Paste numbers its defines past them).
  const MenuFile::TDefineNameIndex& DefineNames() const { return *names_; }

 private:
  // What is wrong with one item, by rule.
  struct TItemEntry {
    int Order = 0;                       // its place in pre-order, by which the list is sorted
    int MenuID = 0;                      // its row; 0 for the root
    std::vector<std::string> Structure;  // counts and kinds (from Refresh)
    std::vector<std::string> Caption;    // bytes its display does not show
    std::vector<std::string> Define;
    std::vector<std::string> Faults;  // the device's, of its row (from Refresh)
    std::string Cut;                  // the warning of a caption Export cuts

    bool Empty() const {
      return Structure.empty() && Caption.empty() && Define.empty() && Faults.empty() &&
             Cut.empty();
    }
    bool HasError() const {
      return !Structure.empty() || !Caption.empty() || !Define.empty() || !Faults.empty();
    }
    bool operator==(const TItemEntry& Other) const;
  };
  using TEntries = std::unordered_map<const Model::TMenuTreeNode*, TItemEntry>;

  void NodeInserted(Model::TMenuTreeNode* Node) override;
  void NodeAboutToBeRemoved(Model::TMenuTreeNode* Node) override;
  void NodeMoved(Model::TMenuTreeNode* Node) override;
  void NodeAboutToChange(Model::TMenuTreeNode* Node) override;
  void NodeChanged(Model::TMenuTreeNode* Node) override;
  void OptionsChanged() override;
  void TreeAboutToBeReset() override;
  void TreeReset() override;

  void MarkStale();
  // Applies the caption rules (Caption) and the define rules (Define) to Node again; true
  // when its problems changed.
  bool Recheck(const Model::TMenuTreeNode& Node, bool Caption, bool Define);
  // The caption and define rules' reasons for Node, into Entry; CutsWarned: the width is
  // valid, so a caption longer than it is a warning.
  void CheckCaptionAndDefine(const Model::TMenuTreeNode& Node, bool CutsWarned,
                             TItemEntry& Entry) const;
  void CheckCaption(const Model::TMenuTreeNode& Node, bool CutsWarned, TItemEntry& Entry) const;
  void CheckDefine(const Model::TMenuTreeNode& Node, TItemEntry& Entry) const;
  void Changed(const std::vector<const Model::TMenuTreeNode*>& Items, bool Whole);
  void AddDeviceFaults(const MenuFile::TTableImage& Image, TEntries& Entries);
  // Entries keyed by their place in pre-order.
  void Order();
  std::string LabelOf(const Model::TMenuTreeNode& Node, const TItemEntry& Entry) const;
  // Appends Node's problems (Severity's only) to Out.
  void AppendProblems(const Model::TMenuTreeNode& Node, const TItemEntry& Entry, TSeverity Severity,
                      std::vector<TProblem>& Out) const;
  void AppendMenuProblems(std::vector<TProblem>& Out) const;

  Model::TMenuDocument& document_;
  std::unique_ptr<MenuFile::TDefineNameIndex> names_;
  TProblemsObserver* observer_ = nullptr;
  bool stale_ = true;
  int refreshes_ = 0;

  // As of the last Refresh.
  std::vector<std::string> menuReasons_;   // the menu's compile problems
  std::vector<std::string> menuFaults_;    // the device's faults of no one row
  std::vector<std::string> menuWarnings_;  // the menu's warnings: a width the display cuts
  bool cutsWarned_ = false;                // the width is valid, so cuts are warnings
  TTableFigures figures_;

  TEntries entries_;                                  // items with problems
  std::map<int, const Model::TMenuTreeNode*> order_;  // the same, by Order

  // The item whose caption, style or define is changing, as it was.
  const Model::TMenuTreeNode* changing_ = nullptr;
  std::string oldCaption_, oldDefine_;
  int32_t oldStyle_ = 0;

  mutable std::vector<TProblem> list_;
  mutable size_t errors_ = 0;
  mutable bool listed_ = false;  // list_ is current
};

// Every problem of Document as it stands: a list made and dropped, for a command that reads
// it once. Leaves Document unchanged.
std::vector<TProblem> ListProblems(Model::TMenuDocument& Document);

bool HasErrors(const std::vector<TProblem>& Problems);
size_t ErrorCount(const std::vector<TProblem>& Problems);
// The message that refuses an export for the errors among Problems.
std::string RefusalMessage(const std::vector<TProblem>& Problems);

}  // namespace Document

// Random sequences of edits through the history, every kind of command included, checked
// step by step against a plain reference tree; then all undone, which must give back the
// exported bytes of the start, and all redone, which must give those of the end.

#include <QTest>
#include <functional>
#include <random>

#include "menufile/menu_writer.h"
#include "menufile/table_image.h"
#include "model/menu_document.h"
#include "model/menu_styles.h"
#include "ui/document/document_edits.h"
#include "ui/document/open_document.h"

using Model::TMenuTreeNode;

namespace {

// The reference: values and children, nothing else, changed by the plainest code.
struct TRefNode {
  // The order of the fields matters: nodes are built below as {caption, style, define, children}.
  std::string Caption;
  int32_t Style = 0;
  std::string Define;
  // Held by value, so copying a node copies its subtree, and adding or removing children can
  // invalidate pointers and references to them.
  std::vector<TRefNode> Children;
};

// These defaults must equal a newly opened document and a fresh root from AddRootNode, since the
// comparison starts from them and an import starts from them again.
struct TRefDocument {
  TRefNode Root{"Main Menu", Model::MENU_ROOT, "", {}};
  int32_t Width = 16;
};

using TPath = std::vector<int>;  // sibling indices from the root down

// Climbs to the root, putting each index in front. The second child of the root's first child
// gives {0, 1}; the root gives an empty path.
TPath PathOf(const TMenuTreeNode* Node) {
  TPath path;
  for (; Node->Parent(); Node = Node->Parent()) path.insert(path.begin(), Node->SiblingIndex());
  return path;
}

// The reference returned holds only until a child list on the way to it changes.
TRefNode& At(TRefNode& Root, const TPath& Path) {
  TRefNode* node = &Root;
  for (int i : Path) node = &node->Children[static_cast<size_t>(i)];
  return *node;
}

// Path must not be empty: the root has no parent.
TPath ParentPath(TPath Path) {
  Path.pop_back();
  return Path;
}

// Moves the subtree out before erasing its slot. Later siblings then shift down by one, so paths
// computed earlier may need correcting.
TRefNode Take(TRefNode& Root, const TPath& Path) {
  auto& siblings = At(Root, ParentPath(Path)).Children;
  TRefNode node = std::move(siblings[static_cast<size_t>(Path.back())]);
  siblings.erase(siblings.begin() + Path.back());
  return node;
}

// Row may equal the number of children, which appends. It counts the list as it is now, after any
// Take.
void Put(TRefNode& Root, const TPath& ParentPath, int Row, TRefNode Node) {
  auto& children = At(Root, ParentPath).Children;
  children.insert(children.begin() + Row, std::move(Node));
}

// One line per node in pre-order, as depth|caption|style|define. The overload for the real tree
// must write exactly the same form, or equal trees would compare as different.
std::string Describe(const TRefNode& Node, int Depth = 0) {
  std::string text = std::to_string(Depth) + "|" + Node.Caption + "|" + std::to_string(Node.Style) +
                     "|" + Node.Define + "\n";
  for (const TRefNode& child : Node.Children) text += Describe(child, Depth + 1);
  return text;
}

std::string Describe(const TMenuTreeNode* Node) {
  std::string text;
  for (const TMenuTreeNode* n = Node; n; n = n->NextInPreOrder()) {
    int depth = 0;
    for (const TMenuTreeNode* p = n->Parent(); p; p = p->Parent()) ++depth;
    text += std::to_string(depth) + "|" + n->Caption() + "|" + std::to_string(n->Style()) + "|" +
            n->Define() + "\n";
  }
  return text;
}

// Rebuilds a subtree from records in pre-order, the first being its top. path holds the latest
// node at each depth, so its last entry, after the cut, is the parent. For depths 0, 1, 2, 1 the
// fourth record cuts path to one entry and lands under the top.
TRefNode FromRecords(const std::vector<Model::TNodeRecord>& Records) {
  TRefNode top{Records[0].Caption, Records[0].Style, Records[0].Define, {}};
  std::vector<TRefNode*> path{&top};
  for (size_t i = 1; i < Records.size(); ++i) {
    path.resize(static_cast<size_t>(Records[i].Depth));
    auto& children = path.back()->Children;
    // push_back may move the siblings in memory, but the resize has already dropped the pointers
    // to them.
    children.push_back({Records[i].Caption, Records[i].Style, Records[i].Define, {}});
    path.push_back(&children.back());
  }
  return top;
}

// The document, its history, and the reference, edited side by side.
class TRandomEditor {
 public:
  explicit TRandomEditor(unsigned Seed)
      : random_(Seed), document_(open_.Document()), edits_(open_.Edits()) {}

  std::string State() {
    return Describe(document_.Tree.Root()) + std::to_string(document_.Options.CaptionWidth);
  }
  std::string RefState() const { return Describe(ref_.Root) + std::to_string(ref_.Width); }
  // The exported form of the document. It is compared only at the two ends of the history, while
  // State is compared at each step.
  std::string Bytes() {
    return MenuFile::BuildMenuText(
        MenuFile::TTableImage(document_.Tree, document_.Options.CaptionWidth),
        Model::TMenuDialect::Flash);
  }
  Editor::TEditHistory& Stack() { return edits_.History(); }

  // One random edit, made on both; returns its name for messages.
  std::string Step() {
    Model::TMenuTree& tree = document_.Tree;
    TMenuTreeNode* node = tree.NodeAtAbsoluteIndex(Pick(tree.Count()));
    // Taken before the edit, because the edit may move or delete the node.
    const TPath path = PathOf(node);
    // Twelve equally likely draws. Property changes own two of them, and 11 falls to the default,
    // the import.
    switch (Pick(12)) {
      case 0: {
        edits_.AddItem(node, QStringLiteral("Add"));
        TRefNode& parent = At(ref_.Root, path);
        parent.Children.push_back(
            {"New Item" + Suffix(static_cast<int>(parent.Children.size()) + 1),
             Model::MENU_TEXT,
             "",
             {}});
        return "add";
      }
      case 1:
        if (!node->Parent()) return "delete (root: none)";
        edits_.Remove(node, QStringLiteral("Delete"));
        Take(ref_.Root, path);
        return "delete";
      case 2:
        if (!Editor::TDocumentEdits::CanMoveUp(node)) return "move up (none)";
        edits_.MoveUp(node);
        MoveRef(path, ParentPath(path), path.back() - 1);
        return "move up";
      case 3:
        if (!Editor::TDocumentEdits::CanMoveDown(node)) return "move down (none)";
        edits_.MoveDown(node);
        // The row counts the list without the node: from index 1, row 2 puts it behind the sibling
        // that followed it.
        MoveRef(path, ParentPath(path), path.back() + 1);
        return "move down";
      case 4: {
        if (!Editor::TDocumentEdits::CanIndent(node)) return "indent (none)";
        TPath newParent = path;
        // The previous sibling becomes the parent: a node at {1, 2} goes under {1, 1}.
        --newParent.back();
        // Read before the edit, while the node is not yet among those children, so it is the row
        // at their end.
        const int row = node->PrevSibling()->ChildCount();
        edits_.Indent(node);
        MoveRef(path, newParent, row);
        return "indent";
      }
      case 5: {
        if (!Editor::TDocumentEdits::CanOutdent(node)) return "outdent (none)";
        const TPath parent = ParentPath(path);
        edits_.Outdent(node);
        // The node lands right behind its old parent: {0, 1} becomes row 1 of the root.
        MoveRef(path, ParentPath(parent), parent.back() + 1);
        return "outdent";
      }
      case 6: {  // a drag to any place the tree takes
        // May be the node itself or lie inside its subtree. Move then refuses, and the reference
        // is left alone too.
        TMenuTreeNode* parent = tree.NodeAtAbsoluteIndex(Pick(tree.Count()));
        const int row = Pick(parent->ChildCount() + 1);
        // Also taken before the move; MoveRef expects both paths as they were before it.
        const TPath parentPath = PathOf(parent);
        if (!edits_.Move(node, parent, row, QStringLiteral("Move"))) return "drag (refused)";
        MoveRef(path, parentPath, row);
        return "drag";
      }
      case 7: {  // duplicate or paste a copy of a subtree anywhere
        TMenuTreeNode* parent = tree.NodeAtAbsoluteIndex(Pick(tree.Count()));
        const int row = Pick(parent->ChildCount() + 1);
        // Recorded before anything is inserted, since the target may lie inside the copied
        // subtree.
        const std::vector<Model::TNodeRecord> records = Model::RecordSubtree(*node);
        Put(ref_.Root, PathOf(parent), row, FromRecords(records));
        edits_.Insert(records, parent, row, QStringLiteral("Paste"));
        return "paste";
      }
      case 8:
      case 9: {  // a keystroke's worth of caption, style or define; sessions repeat to merge
        if (!node->Parent()) return "property (root: none)";
        const int value = Pick(3);
        // About one time in four the text is the current caption, so setting a caption to the
        // value it already has is tried too.
        const std::string text = Pick(4) == 0 ? node->Caption() : RandomText();
        const int32_t style = Pick(8);
        const int session = Pick(3);
        TRefNode& ref = At(ref_.Root, path);
        if (value == 0) {
          edits_.SetCaption(node, text, session);
          ref.Caption = text;
        } else if (value == 1) {
          edits_.SetStyle(node, style, session);
          ref.Style = style;
        } else {
          edits_.SetDefine(node, text, session);
          ref.Define = text;
        }
        return "property";
      }
      case 10: {
        Model::TMenuOptions options;
        options.CaptionWidth = Pick(20);
        edits_.SetOptions(options, Pick(3));
        ref_.Width = options.CaptionWidth;
        return "width";
      }
      default: {  // an import: a small tree of its own
        auto other = std::make_unique<Model::TMenuTree>();
        TMenuTreeNode* root = other->AddRootNode();
        TRefDocument imported;
        for (int i = Pick(4); i > 0; --i) {
          const std::string caption = RandomText();
          other->SetDefine(other->AddChild(root, caption), "x");
          // Style 0 is what AddChild must leave on a new node for the two sides to agree.
          imported.Root.Children.push_back({caption, 0, "x", {}});
        }
        Model::TMenuOptions options;
        options.CaptionWidth = imported.Width = 4 + Pick(8);
        edits_.ReplaceDocument(std::move(other), options, QStringLiteral("imported.h"),
                               QStringLiteral("Import"));
        ref_ = imported;
        return "import";
      }
    }
  }

 private:
  // Both bounds of the distribution are inclusive, hence Below - 1; Below must be at least 1. The
  // fixed seed makes a failing run repeatable.
  int Pick(int Below) { return std::uniform_int_distribution<int>(0, Below - 1)(random_); }
  std::string RandomText() {
    // Zero to five letters, so empty captions and defines occur.
    std::string text;
    for (int i = Pick(6); i > 0; --i) text += static_cast<char>('a' + Pick(26));
    return text;
  }
  static std::string Suffix(int N) { return N < 10 ? "0" + std::to_string(N) : std::to_string(N); }
  void MoveRef(const TPath& From, TPath ToParent, int Row) {
    // Taking the node out shifts a later sibling of it on the way to the new parent.
    const TPath fromParent = ParentPath(From);
    // Only a path that runs through a later sibling changes. Moving {0} under {1, 2} shifts that
    // parent to {0, 2} once the node is out. The length is tested first, so that equal and the
    // index stay within ToParent.
    if (ToParent.size() > fromParent.size() &&
        std::equal(fromParent.begin(), fromParent.end(), ToParent.begin()) &&
        ToParent[fromParent.size()] > From.back()) {
      --ToParent[fromParent.size()];
    }
    // Out first, then in: Row counts the new parent's children without the node.
    TRefNode node = Take(ref_.Root, From);
    Put(ref_.Root, ToParent, Row, std::move(node));
  }

  std::mt19937 random_;
  // Must stay above document_ and edits_, which are references into it and are bound in this
  // order.
  Editor::TOpenDocument open_;
  Model::TMenuDocument& document_;
  Editor::TDocumentEdits& edits_;
  TRefDocument ref_;
};

}  // namespace

// Drives TRandomEditor through long runs and then walks its history back and forth, comparing
// against the states noted on the way.
class UndoRandomTest : public QObject {
  Q_OBJECT

 private slots:
  void RandomEditsUndoAndRedoExactly() {
    for (unsigned seed = 1; seed <= 12; ++seed) {
      TRandomEditor editor(seed);
      const std::string startBytes = editor.Bytes();
      // The state after each step of the history, by its index there.
      std::vector<std::string> states{editor.State()};
      for (int i = 0; i < 300; ++i) {
        const std::string step = editor.Step();
        QVERIFY2(
            editor.State() == editor.RefState(),
            qPrintable(QStringLiteral("seed %1, edit %2: %3").arg(seed).arg(i).arg(step.c_str())));
        // A new command raises the index by one and adds an entry. A merged edit or a step that
        // did nothing keeps the index, so the last entry is overwritten: at index 5, a merge
        // rewrites states[5], while a new command makes states[6].
        states.resize(static_cast<size_t>(editor.Stack().index()) + 1);
        states.back() = editor.State();
      }
      const std::string endBytes = editor.Bytes();
      // Some steps do nothing and others merge, so this makes sure enough commands remain for the
      // walk to mean something.
      QVERIFY(editor.Stack().count() > 100);

      while (editor.Stack().canUndo()) {
        editor.Stack().undo();
        // After the undo, the index names the state to expect; states[0] is the untouched
        // document.
        QVERIFY2(editor.State() == states[static_cast<size_t>(editor.Stack().index())],
                 qPrintable(
                     QStringLiteral("seed %1, undo to %2").arg(seed).arg(editor.Stack().index())));
      }
      // The export must match as well, byte for byte, not just the values State lists.
      QVERIFY(editor.Bytes() == startBytes);
      while (editor.Stack().canRedo()) {
        editor.Stack().redo();
        QVERIFY2(editor.State() == states[static_cast<size_t>(editor.Stack().index())],
                 qPrintable(
                     QStringLiteral("seed %1, redo to %2").arg(seed).arg(editor.Stack().index())));
      }
      QVERIFY(editor.Bytes() == endBytes);
    }
  }
};

QTEST_MAIN(UndoRandomTest)
#include "undo_random_test.moc"

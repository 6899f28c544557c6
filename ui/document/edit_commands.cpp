/*
 * Carries out the undo steps: redo and undo call the command's own Do or Undo, note which state it
 * is in, and then set the current item. Inserting and removing pass ownership of one subtree back
 * and forth between the tree and the command, so the node keeps its address. That lets commands
 * hold plain node pointers, provided steps are undone and redone strictly in order.
 */
#include "ui/document/edit_commands.h"

#include <utility>

#include "model/tree_memory.h"

namespace Editor {

namespace {

// Command ids for merging: one per kind of mergeable edit.
constexpr int kItemValuesId = 1;
constexpr int kOptionsId = 2;

// A command's own fields, its Qt part and the allocator's bookkeeping, all told.
constexpr size_t kStepBytes = 256;

size_t TextBytes(const std::string& Text) { return Model::StringHeapBytes(Text); }

}  // namespace

// The current item is set last because it may be a node that only Do puts into the tree, as with
// an insert. The flag is set before that, so KeptBytes already counts the new state.
void TEditCommand::redo() {
  Do();
  done_ = true;
  target_.SetCurrentItem(CurrentAfterDo());
}

void TEditCommand::undo() {
  Undo();
  done_ = false;
  target_.SetCurrentItem(CurrentAfterUndo());
}

// A step text of 20 characters takes 40 bytes, so with kStepBytes the sum is 296 before HeldBytes
// is added.
size_t TEditCommand::KeptBytes() const {
  return kStepBytes + static_cast<size_t>(text().size()) * sizeof(QChar) + HeldBytes(done_);
}

Model::TMenuDocument& TEditCommand::Document() const { return target_.Document(); }

Model::TMenuTree& TEditCommand::Tree() const { return target_.Tree(); }

// Members are initialised in the order of their declaration, so detached_ must stay declared
// before subtreeBytes_ and node_, which read the subtree through it.
TInsertCommand::TInsertCommand(TOpenDocument& Target, const QString& Text,
                               std::unique_ptr<Model::TMenuTreeNode> Subtree,
                               Model::TMenuTreeNode* Parent, int Row,
                               Model::TMenuTreeNode* CurrentBefore)
    : TEditCommand(Target, Text),
      detached_(std::move(Subtree)),
      subtreeBytes_(Model::EstimatedBytes(*detached_)),
      node_(detached_.get()),
      parent_(Parent),
      row_(Row),
      currentBefore_(CurrentBefore) {}

// Leaves detached_ null until Undo fills it again; node_ still points to the same node, now owned
// by the tree.
void TInsertCommand::Do() { Tree().Attach(std::move(detached_), parent_, row_); }

void TInsertCommand::Undo() { detached_ = Tree().Detach(node_); }

// Parent and row are read here, while Node is still in the tree, because Undo needs them to put it
// back.
TRemoveCommand::TRemoveCommand(TOpenDocument& Target, const QString& Text,
                               Model::TMenuTreeNode* Node, Model::TMenuTreeNode* CurrentAfter)
    : TEditCommand(Target, Text),
      subtreeBytes_(Model::EstimatedBytes(*Node)),
      node_(Node),
      parent_(Node->Parent()),
      row_(Node->SiblingIndex()),
      currentAfter_(CurrentAfter) {}

void TRemoveCommand::Do() { detached_ = Tree().Detach(node_); }

void TRemoveCommand::Undo() { Tree().Attach(std::move(detached_), parent_, row_); }

// The old place has to be recorded before the first Do, as the node itself no longer tells it
// afterwards.
TMoveCommand::TMoveCommand(TOpenDocument& Target, const QString& Text, Model::TMenuTreeNode* Node,
                           Model::TMenuTreeNode* Parent, int Row)
    : TEditCommand(Target, Text),
      node_(Node),
      oldParent_(Node->Parent()),
      oldRow_(Node->SiblingIndex()),
      newParent_(Parent),
      newRow_(Row) {}

void TMoveCommand::Do() { Tree().MoveTo(node_, newParent_, newRow_); }

void TMoveCommand::Undo() { Tree().MoveTo(node_, oldParent_, oldRow_); }

TItemValuesCommand::TItemValuesCommand(TOpenDocument& Target, const QString& Text,
                                       Model::TMenuTreeNode* Node, const TItemValues& NewValues,
                                       TItemValue Changed, int Session)
    : TEditCommand(Target, Text),
      node_(Node),
      old_(TItemValues::Of(*Node)),
      new_(NewValues),
      changed_(Changed),
      session_(Session) {}

int TItemValuesCommand::id() const { return kItemValuesId; }

// QUndoStack has already run the redo of Other when it asks for a merge, so only the final values
// are taken over and nothing is applied again.
bool TItemValuesCommand::mergeWith(const QUndoCommand* Other) {
  // Qt offers only commands with the same id, so this cast holds as long as no other class returns
  // kItemValuesId.
  const auto* other = static_cast<const TItemValuesCommand*>(Other);
  if (other->node_ != node_ || other->changed_ != changed_ || other->session_ != session_) {
    return false;
  }
  new_ = other->new_;
  // Typing "File" to "Files" and back to "File" leaves new_ equal to old_, and QUndoStack then
  // deletes the step.
  setObsolete(new_ == old_);
  return true;
}

size_t TItemValuesCommand::HeldBytes(bool) const {
  return TextBytes(old_.Caption) + TextBytes(old_.Define) + TextBytes(new_.Caption) +
         TextBytes(new_.Define);
}

void TItemValuesCommand::Do() { Apply(new_); }

void TItemValuesCommand::Undo() { Apply(old_); }

// Writes all three values though only one changed: steps merge within one value only, so old_ and
// new_ agree on the other two.
void TItemValuesCommand::Apply(const TItemValues& Values) {
  Tree().SetCaption(node_, Values.Caption);
  Tree().SetStyle(node_, Values.Style);
  Tree().SetDefine(node_, Values.Define);
}

TOptionsCommand::TOptionsCommand(TOpenDocument& Target, const QString& Text,
                                 const Model::TMenuOptions& Options, int Session)
    : TEditCommand(Target, Text),
      old_(Target.Document().Options),
      new_(Options),
      session_(Session) {}

int TOptionsCommand::id() const { return kOptionsId; }

bool TOptionsCommand::mergeWith(const QUndoCommand* Other) {
  const auto* other = static_cast<const TOptionsCommand*>(Other);
  // Only the session is compared, so edits to different options in one session become one step,
  // which keeps the text of the first.
  if (other->session_ != session_) return false;
  new_ = other->new_;
  setObsolete(new_ == old_);
  return true;
}

TCharsetCommand::TCharsetCommand(TOpenDocument& Target, const QString& Text,
                                 Model::TCharsetChange Change, Model::TLookAlikeChoice Choice)
    : TEditCommand(Target, Text), change_(std::move(Change)), choice_(Choice), changeBytes_(0) {
  // Goes through change_, since Change has been moved from by now.
  for (const Model::TCharsetChange::TCaption& caption : change_.Captions) {
    changeBytes_ += sizeof caption + TextBytes(caption.Bytes) + TextBytes(caption.OldBytes);
  }
}

// The replaced document's size, its file name and its clean state are read here, before the first
// Do, while the target still holds it.
TReplaceDocumentCommand::TReplaceDocumentCommand(TOpenDocument& Target, const QString& Text,
                                                 std::unique_ptr<Model::TMenuTree> Tree,
                                                 const Model::TMenuOptions& Options,
                                                 const QString& FileName, bool MatchesFile)
    : TEditCommand(Target, Text),
      other_(std::move(Tree)),
      replacedBytes_(Model::EstimatedBytes(Target.Tree())),
      replacementBytes_(Model::EstimatedBytes(*other_)),
      otherOptions_(Options),
      fileNameDone_(FileName),
      fileNameUndone_(Target.FileName()),
      cleanBefore_(!Target.IsModified()),
      matchesFile_(MatchesFile) {}

void TReplaceDocumentCommand::Do() {
  Swap();
  Target().SetFileName(fileNameDone_);
}

void TReplaceDocumentCommand::Undo() {
  Swap();
  Target().SetFileName(fileNameUndone_);
}

// The document matches the file it was read from only while that is still its file: an
// Export elsewhere since then made another file the current one.
bool TReplaceDocumentCommand::CleanAfterDo() const {
  return matchesFile_ && Target().FileName() == fileNameDone_;
}

// Uses the state recorded at construction, as IsModified would by now tell of the document after
// later steps.
bool TReplaceDocumentCommand::CleanAfterUndo() const {
  return cleanBefore_ && Target().FileName() == fileNameUndone_;
}

// Serves both directions, as a second call puts everything back. The target's tree object stays
// and only trades nodes with other_. The options are copied first because SetOptions overwrites
// them.
void TReplaceDocumentCommand::Swap() {
  const Model::TMenuOptions options = Document().Options;
  Tree().SwapNodes(*other_);
  Document().SetOptions(otherOptions_);
  otherOptions_ = options;
}

}  // namespace Editor

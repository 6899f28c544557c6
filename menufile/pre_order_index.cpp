#include "menufile/pre_order_index.h"

#include <algorithm>

#include "model/menu_tree.h"

namespace MenuFile {

TPreOrderIndex::TPreOrderIndex() {
  leaves_.emplace_back();
  Leaf(0).Entries[0] = 0;
  Leaf(0).Entries[1] = 1;
  Leaf(0).Size = 2;
  leafOf_ = {0, 0};
}

int TPreOrderIndex::RowAt(int Index) const {
  if (Index < 0 || Index >= Count()) throw Model::EInvalidIndex();
  int32_t node = top_;
  int32_t wanted = Index;
  for (int level = height_; level > 0; --level) {
    const TBranch& branch = Branch(node);
    int slot = 0;
    while (wanted >= branch.Opens[slot]) wanted -= branch.Opens[slot++];
    node = branch.Children[slot];
  }
  for (const int32_t entry : Leaf(node).Entries) {
    if (IsOpen(entry) && wanted-- == 0) return entry / 2;
  }
  throw Model::EInvalidIndex();  // counts out of step: not reached
}

int TPreOrderIndex::AddLastChild(int Parent) {
  const int32_t parentClose = 2 * Parent + 1;
  if (Leaf(LeafOf(parentClose)).Size + 2 > kLeafSize) SplitLeaf(LeafOf(parentClose));
  const int32_t leafId = LeafOf(parentClose);
  const int32_t open = static_cast<int32_t>(leafOf_.size());
  TLeaf& leaf = Leaf(leafId);
  int32_t* const end = leaf.Entries + leaf.Size;
  int32_t* const at = std::find(leaf.Entries, end, parentClose);
  std::copy_backward(at, end, end + 2);
  at[0] = open;
  at[1] = open + 1;
  leaf.Size += 2;
  leafOf_.push_back(leafId);
  leafOf_.push_back(leafId);
  // One more open under every branch above the leaf.
  int32_t child = leafId;
  for (int32_t up = leaf.Up; up >= 0; child = up, up = Branch(up).Up) {
    TBranch& branch = Branch(up);
    ++branch.Opens[std::find(branch.Children, branch.Children + branch.Size, child) -
                   branch.Children];
  }
  return open / 2;
}

int32_t TPreOrderIndex::LeafOpens(int32_t Id) const {
  const TLeaf& leaf = Leaf(Id);
  return static_cast<int32_t>(
      std::count_if(leaf.Entries, leaf.Entries + leaf.Size, [](int32_t e) { return IsOpen(e); }));
}

int32_t TPreOrderIndex::BranchOpens(int32_t Id) const {
  const TBranch& branch = Branch(Id);
  int32_t opens = 0;
  for (int slot = 0; slot < branch.Size; ++slot) opens += branch.Opens[slot];
  return opens;
}

int32_t& TPreOrderIndex::UpOf(int32_t Node, int Level) {
  return Level == 0 ? Leaf(Node).Up : Branch(Node).Up;
}

void TPreOrderIndex::SplitLeaf(int32_t Id) {
  const int32_t right = static_cast<int32_t>(leaves_.size());
  leaves_.emplace_back();
  TLeaf& old = Leaf(Id);
  TLeaf& fresh = Leaf(right);
  const int half = old.Size / 2;
  std::copy(old.Entries + half, old.Entries + old.Size, fresh.Entries);
  fresh.Size = old.Size - half;
  old.Size = half;
  for (int i = 0; i < fresh.Size; ++i) LeafOf(fresh.Entries[i]) = right;
  fresh.Up = old.Up;
  InsertAfter(Id, right, 0);
}

void TPreOrderIndex::SplitBranch(int32_t Id, int Level) {
  const int32_t right = static_cast<int32_t>(branches_.size());
  branches_.emplace_back();
  TBranch& old = Branch(Id);
  TBranch& fresh = Branch(right);
  const int half = old.Size / 2;
  std::copy(old.Children + half, old.Children + old.Size, fresh.Children);
  std::copy(old.Opens + half, old.Opens + old.Size, fresh.Opens);
  fresh.Size = old.Size - half;
  old.Size = half;
  fresh.Up = old.Up;
  for (int i = 0; i < fresh.Size; ++i) UpOf(fresh.Children[i], Level - 1) = right;
  InsertAfter(Id, right, Level);
}

void TPreOrderIndex::InsertAfter(int32_t Left, int32_t Right, int Level) {
  int32_t up = UpOf(Left, Level);
  if (up < 0) {
    up = static_cast<int32_t>(branches_.size());
    branches_.emplace_back();
    TBranch& root = Branch(up);
    root.Children[0] = Left;
    root.Size = 1;
    UpOf(Left, Level) = up;
    top_ = up;
    ++height_;
  }
  if (Branch(up).Size == kBranchSize) {
    SplitBranch(up, Level + 1);
    up = UpOf(Left, Level);
  }
  TBranch& branch = Branch(up);
  const int slot = static_cast<int>(
      std::find(branch.Children, branch.Children + branch.Size, Left) - branch.Children);
  std::copy_backward(branch.Children + slot + 1, branch.Children + branch.Size,
                     branch.Children + branch.Size + 1);
  std::copy_backward(branch.Opens + slot + 1, branch.Opens + branch.Size,
                     branch.Opens + branch.Size + 1);
  ++branch.Size;
  branch.Children[slot + 1] = Right;
  UpOf(Right, Level) = up;
  branch.Opens[slot] = Level == 0 ? LeafOpens(Left) : BranchOpens(Left);
  branch.Opens[slot + 1] = Level == 0 ? LeafOpens(Right) : BranchOpens(Right);
}

}  // namespace MenuFile

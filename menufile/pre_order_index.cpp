#include "menufile/pre_order_index.h"

#include <algorithm>

#include "model/menu_tree.h"

namespace MenuFile {

TPreOrderIndex::TPreOrderIndex() {
  rows_.emplace_back(-1);
  path_.emplace_back(0, 0);
}

int TPreOrderIndex::RowAt(int Index) {
  if (Index < 0 || Index >= Count()) throw Model::EInvalidIndex();
  KeepWalk();
  SettleCounts();
  return Entry(OpenAt(Index)) / 2;
}

void TPreOrderIndex::KeepWalk() {
  if (walkKept_) return;
  // The root alone, then every row after it in the order read.
  leaves_.emplace_back();
  Leaf(0).Entries[0] = 0;
  Leaf(0).Entries[1] = 1;
  Leaf(0).Size = 2;
  leafOf_ = {0, 0};
  for (int32_t row = 1; row < Count(); ++row) {
    InsertIntoWalk(rows_[static_cast<size_t>(row)].Parent, row);
  }
  walkKept_ = true;
}

void TPreOrderIndex::SettleCounts() {
  for (const int32_t leafId : unsettled_) {
    TLeaf& leaf = Leaf(leafId);
    int32_t slot = leaf.UpSlot;
    for (int32_t up = leaf.Up; up >= 0;) {
      TBranch& branch = Branch(up);
      branch.Opens[slot] += leaf.Unsettled;
      slot = branch.UpSlot;
      up = branch.Up;
    }
    leaf.Unsettled = 0;
  }
  unsettled_.clear();
}

TPreOrderIndex::TPlace TPreOrderIndex::OpenAt(int Index) const {
  if (Index < 0 || Index >= Count()) throw Model::EInvalidIndex();
  int32_t node = top_;
  int32_t wanted = Index;
  for (int level = height_; level > 0; --level) {
    const TBranch& branch = Branch(node);
    int slot = 0;
    while (wanted >= branch.Opens[slot]) wanted -= branch.Opens[slot++];
    node = branch.Children[slot];
  }
  const TLeaf& leaf = Leaf(node);
  for (int32_t slot = 0; slot < leaf.Size; ++slot) {
    if (IsOpen(leaf.Entries[slot]) && wanted-- == 0) return {node, slot};
  }
  throw Model::EInvalidIndex();  // counts out of step: not reached
}

int TPreOrderIndex::FindParentFurther(int Index) {
  // The positions on the path grow from the root side down.
  const size_t size = path_.size();
  size_t level = size;
  const auto found =
      std::lower_bound(path_.begin(), path_.end(), Index,
                       [](const TPathRow& Row, int Wanted) { return Row.Index < Wanted; });
  if (found != path_.end() && found->Index == Index) {
    level = static_cast<size_t>(found - path_.begin());
  }
  if (level == size) {
    if (Index < 0 || Index >= Count()) throw Model::EInvalidIndex();
    const int32_t child = ChildOffPath(Index);
    if (child >= 0) return child;
    // Anywhere else: the path starts again from the parent, found by its position.
    KeepWalk();
    SettleCounts();
    const TPlace open = OpenAt(Index);
    const int32_t row = Entry(open) / 2;
    path_.assign(1, TPathRow(Index, row));
    pathEnd_ = Index + 1 + OpensInSubtree(open);
    return row;
  }
  const size_t keep = level + 1;
  // The rows below the parent leave the path; the ends above them are kept as distances.
  while (path_.size() > keep) {
    path_.pop_back();
    pathEnd_ += path_.back().EndGap;
  }
  return path_.back().Row;
}

int32_t TPreOrderIndex::ChildOffPath(int Index) {
  // The levels from the last row up, each with the end of its subtree, to the deepest whose
  // subtree holds Index. Every level passed leaves the path below, so the steps are paid for
  // by the additions that put them there.
  int32_t end = pathEnd_;
  for (size_t level = path_.size() - 1;; --level) {
    if (path_[level].Index < Index && Index < end) return ChildOf(level, end, Index);
    if (level == 0) return -1;
    end += path_[level - 1].EndGap;
  }
}

int32_t TPreOrderIndex::ChildOf(size_t Level, int32_t End, int Index) {
  const TPathRow& parent = path_[Level];
  const TRowLinks& links = rows_[static_cast<size_t>(parent.Row)];
  if (links.FirstChild < 0) return -1;  // no children, or not read one after another
  // Index is a child of the level's row where the children on its side of the path are all
  // without children of their own: then each takes one position.
  int32_t child = 0;
  if (Level + 1 == path_.size()) {
    if (End - parent.Index - 1 != links.ChildCount) return -1;
    child = Index - parent.Index - 1;
  } else {
    const TPathRow& next = path_[Level + 1];
    const int32_t nextChild = next.Row - links.FirstChild;
    const int32_t nextEnd = End - parent.EndGap;
    if (Index < next.Index) {
      if (next.Index != parent.Index + 1 + nextChild) return -1;
      child = Index - parent.Index - 1;
    } else {
      if (parent.EndGap != links.ChildCount - 1 - nextChild) return -1;
      child = nextChild + 1 + (Index - nextEnd);
    }
  }
  const int32_t row = links.FirstChild + child;
  path_.erase(path_.begin() + static_cast<std::ptrdiff_t>(Level) + 1, path_.end());
  path_.back().EndGap = End - (Index + 1);
  path_.emplace_back(Index, row);
  pathEnd_ = Index + 1;
  return row;
}

int TPreOrderIndex::AddLastChild(int Parent) {
  const int32_t row = Count();
  if (path_.back().Row != Parent) {
    // A parent off the path: the path starts again from it.
    KeepWalk();
    SettleCounts();
    path_.assign(1, TPathRow(OpensBefore(2 * Parent), Parent));
    pathEnd_ = OpensBefore(2 * Parent + 1);
  }
  TRowLinks& parent = rows_[static_cast<size_t>(Parent)];
  if (parent.ChildCount == 0) {
    parent.FirstChild = row;
  } else if (parent.FirstChild != row - parent.ChildCount) {
    parent.FirstChild = kScattered;
  }
  ++parent.ChildCount;
  rows_.emplace_back(Parent);
  if (walkKept_) InsertIntoWalk(Parent, row);
  // The new row takes the first position after its parent's subtree, and ends it.
  const int32_t position = pathEnd_;
  path_.back().EndGap = 0;
  path_.emplace_back(position, row);
  pathEnd_ = position + 1;
  return row;
}

void TPreOrderIndex::InsertIntoWalk(int32_t Parent, int32_t Row) {
  const int32_t parentClose = 2 * Parent + 1;
  // The new row goes just before its parent's close. The row before it was added there
  // too: the place after it serves a sibling, the place before its own close a child.
  TPlace place;
  if (Parent == lastParent_) {
    place = {lastLeaf_, lastSlot_};
  } else if (Parent == lastRow_) {
    place = {lastLeaf_, lastSlot_ - 1};
  } else {
    const TLeaf& leaf = Leaf(LeafOf(parentClose));
    const int32_t* const found = std::find(leaf.Entries, leaf.Entries + leaf.Size, parentClose);
    place = {LeafOf(parentClose), static_cast<int32_t>(found - leaf.Entries)};
  }
  if (Leaf(place.Leaf).Size + 2 > kLeafSize) place = MakeRoom(place);
  const int32_t open = 2 * Row;
  TLeaf& leaf = Leaf(place.Leaf);
  int32_t* const at = leaf.Entries + place.Slot;
  int32_t* const end = leaf.Entries + leaf.Size;
  // Rows added one after another go before their parent's close alone, or a close or two.
  switch (end - at) {
    case 0:
      break;
    case 1:
      at[2] = at[0];
      break;
    case 2:
      at[3] = at[1];
      at[2] = at[0];
      break;
    default:
      std::copy_backward(at, end, end + 2);
  }
  at[0] = open;
  at[1] = open + 1;
  leaf.Size += 2;
  leafOf_.push_back(place.Leaf);
  leafOf_.push_back(place.Leaf);
  lastLeaf_ = place.Leaf;
  lastSlot_ = place.Slot + 2;
  lastParent_ = Parent;
  lastRow_ = Row;
  // One more open under every branch above the leaf, counted when it is needed.
  if (leaf.Unsettled++ == 0) unsettled_.push_back(place.Leaf);
}

TPreOrderIndex::TPlace TPreOrderIndex::MakeRoom(TPlace Place) {
  // Split where the rows go when that keeps at least half the leaf, so that rows added one
  // after another at the same place fill whole leaves; else in the middle.
  const int32_t keep = std::max(Place.Slot, kLeafSize / 2);
  const int32_t right = SplitLeaf(Place.Leaf, keep);
  if (Place.Slot < keep || Leaf(Place.Leaf).Size + 2 <= kLeafSize) return Place;
  return {right, Place.Slot - keep};
}

int32_t TPreOrderIndex::OpensInSubtree(TPlace Open) const {
  // A subtree that ends in the leaf where it starts is counted there; most do.
  const TLeaf& leaf = Leaf(Open.Leaf);
  const int32_t close = leaf.Entries[Open.Slot] + 1;
  int32_t opens = 0;
  for (int32_t slot = Open.Slot + 1; slot < leaf.Size; ++slot) {
    if (leaf.Entries[slot] == close) return opens;
    opens += IsOpen(leaf.Entries[slot]) ? 1 : 0;
  }
  return OpensBefore(close) - OpensBefore(leaf.Entries[Open.Slot]) - 1;
}

int32_t TPreOrderIndex::OpensBefore(int32_t Entry) const {
  const int32_t leafId = LeafOf(Entry);
  const TLeaf& leaf = Leaf(leafId);
  const int32_t* const at = std::find(leaf.Entries, leaf.Entries + leaf.Size, Entry);
  int32_t opens =
      static_cast<int32_t>(std::count_if(leaf.Entries, at, [](int32_t e) { return IsOpen(e); }));
  int32_t slot = leaf.UpSlot;
  for (int32_t up = leaf.Up; up >= 0;) {
    const TBranch& branch = Branch(up);
    for (int s = 0; s < slot; ++s) opens += branch.Opens[s];
    slot = branch.UpSlot;
    up = branch.Up;
  }
  return opens;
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

int32_t& TPreOrderIndex::UpSlotOf(int32_t Node, int Level) {
  return Level == 0 ? Leaf(Node).UpSlot : Branch(Node).UpSlot;
}

int32_t TPreOrderIndex::SplitLeaf(int32_t Id, int32_t Keep) {
  SettleCounts();
  const int32_t right = static_cast<int32_t>(leaves_.size());
  leaves_.emplace_back();
  TLeaf& old = Leaf(Id);
  TLeaf& fresh = Leaf(right);
  const int half = Keep;
  std::copy(old.Entries + half, old.Entries + old.Size, fresh.Entries);
  fresh.Size = old.Size - half;
  old.Size = half;
  for (int i = 0; i < fresh.Size; ++i) LeafOf(fresh.Entries[i]) = right;
  fresh.Up = old.Up;
  InsertAfter(Id, right, 0);
  return right;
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
  for (int i = 0; i < fresh.Size; ++i) {
    UpOf(fresh.Children[i], Level - 1) = right;
    UpSlotOf(fresh.Children[i], Level - 1) = i;
  }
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
    UpSlotOf(Left, Level) = 0;
    top_ = up;
    ++height_;
  }
  if (Branch(up).Size == kBranchSize) {
    SplitBranch(up, Level + 1);
    up = UpOf(Left, Level);
  }
  TBranch& branch = Branch(up);
  const int slot = UpSlotOf(Left, Level);
  std::copy_backward(branch.Children + slot + 1, branch.Children + branch.Size,
                     branch.Children + branch.Size + 1);
  std::copy_backward(branch.Opens + slot + 1, branch.Opens + branch.Size,
                     branch.Opens + branch.Size + 1);
  ++branch.Size;
  branch.Children[slot + 1] = Right;
  UpOf(Right, Level) = up;
  for (int s = slot + 1; s < branch.Size; ++s) UpSlotOf(branch.Children[s], Level) = s;
  branch.Opens[slot] = Level == 0 ? LeafOpens(Left) : BranchOpens(Left);
  branch.Opens[slot + 1] = Level == 0 ? LeafOpens(Right) : BranchOpens(Right);
}

}  // namespace MenuFile

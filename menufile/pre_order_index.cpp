#include "menufile/pre_order_index.h"

#include <random>

#include "model/menu_tree.h"

namespace MenuFile {

TPreOrderIndex::TPreOrderIndex() {
  // Priorities no file can foresee, so that no order of rows can unbalance the treap.
  random_ = std::random_device{}() | 1u;
  const int32_t open = NewEntry();
  const int32_t close = NewEntry();
  top_ = open;
  InsertAfter(close, open);
}

uint32_t TPreOrderIndex::NextPriority() {
  // xorshift32: cheap and good enough to balance a treap.
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  return random_;
}

int32_t TPreOrderIndex::NewEntry() {
  TEntry entry;
  entry.Priority = NextPriority();
  entry.Opens = IsOpen(static_cast<int32_t>(entries_.size())) ? 1 : 0;
  entries_.push_back(entry);
  return static_cast<int32_t>(entries_.size() - 1);
}

int TPreOrderIndex::RowAt(int Index) const {
  if (Index < 0 || Index >= Count()) throw Model::EInvalidIndex();
  int32_t at = top_;
  int32_t wanted = Index;
  for (;;) {
    const TEntry& entry = entries_[at];
    const int32_t before = OpensIn(entry.Left);
    if (wanted < before) {
      at = entry.Left;
    } else if (wanted == before && IsOpen(at)) {
      return at / 2;
    } else {
      wanted -= before + (IsOpen(at) ? 1 : 0);
      at = entry.Right;
    }
  }
}

int TPreOrderIndex::AddLastChild(int Parent) {
  const int32_t open = NewEntry();
  const int32_t close = NewEntry();
  InsertBefore(open, 2 * Parent + 1);
  InsertAfter(close, open);
  return open / 2;
}

void TPreOrderIndex::InsertBefore(int32_t Entry, int32_t Next) {
  // Entry becomes the last entry of Next's left subtree.
  int32_t at = entries_[Next].Left;
  if (at < 0) return Attach(Entry, Next, true);
  while (entries_[at].Right >= 0) at = entries_[at].Right;
  Attach(Entry, at, false);
}

void TPreOrderIndex::InsertAfter(int32_t Entry, int32_t Previous) {
  // Entry becomes the first entry of Previous's right subtree.
  int32_t at = entries_[Previous].Right;
  if (at < 0) return Attach(Entry, Previous, false);
  while (entries_[at].Left >= 0) at = entries_[at].Left;
  Attach(Entry, at, true);
}

void TPreOrderIndex::Attach(int32_t Entry, int32_t Parent, bool AsLeft) {
  (AsLeft ? entries_[Parent].Left : entries_[Parent].Right) = Entry;
  entries_[Entry].Up = Parent;
  if (IsOpen(Entry)) {
    for (int32_t up = Parent; up >= 0; up = entries_[up].Up) ++entries_[up].Opens;
  }
  while (entries_[Entry].Up >= 0 &&
         entries_[Entry].Priority > entries_[entries_[Entry].Up].Priority) {
    RotateUp(Entry);
  }
}

void TPreOrderIndex::RotateUp(int32_t Entry) {
  TEntry& child = entries_[Entry];
  const int32_t parentEntry = child.Up;
  TEntry& parent = entries_[parentEntry];
  const int32_t grandparent = parent.Up;
  if (parent.Left == Entry) {
    parent.Left = child.Right;
    if (child.Right >= 0) entries_[child.Right].Up = parentEntry;
    child.Right = parentEntry;
  } else {
    parent.Right = child.Left;
    if (child.Left >= 0) entries_[child.Left].Up = parentEntry;
    child.Left = parentEntry;
  }
  parent.Up = Entry;
  child.Up = grandparent;
  if (grandparent < 0) {
    top_ = Entry;
  } else if (entries_[grandparent].Left == parentEntry) {
    entries_[grandparent].Left = Entry;
  } else {
    entries_[grandparent].Right = Entry;
  }
  parent.Opens = OpensIn(parent.Left) + OpensIn(parent.Right) + (IsOpen(parentEntry) ? 1 : 0);
  child.Opens = OpensIn(child.Left) + OpensIn(child.Right) + (IsOpen(Entry) ? 1 : 0);
}

}  // namespace MenuFile

#pragma once
// The position of every node of a tree that grows only by new last children, in pre-order.

#include <cstdint>
#include <vector>

namespace MenuFile {

// Nodes are numbered by the order they are added: the root is row 0, then 1, 2 and so on.
// Finding the row at a pre-order index and adding a last child both take O(log n) steps
// whatever the order of the additions, so a file whose rows name their parents in any order
// reads in O(n log n).
//
// The tree is held as its walk: each row opens before its descendants and closes after
// them, and a new last child goes just before its parent's close. The walk is kept in a
// tree of its own, balanced by random priorities (a treap), where each entry counts the
// opens below it.
class TPreOrderIndex {
 public:
  TPreOrderIndex();

  int Count() const { return static_cast<int>(entries_.size() / 2); }
  // The row at pre-order Index (the root is 0). Throws Model::EInvalidIndex outside
  // 0 .. Count() - 1.
  int RowAt(int Index) const;
  // Adds a row as the last child of Parent and returns it.
  int AddLastChild(int Parent);

 private:
  struct TEntry {
    int32_t Left = -1;
    int32_t Right = -1;
    int32_t Up = -1;
    uint32_t Priority = 0;
    int32_t Opens = 0;  // opens in this entry's subtree, itself included
  };
  // Row r opens at entry 2r and closes at entry 2r + 1.
  static bool IsOpen(int32_t Entry) { return (Entry & 1) == 0; }
  int32_t OpensIn(int32_t Entry) const { return Entry < 0 ? 0 : entries_[Entry].Opens; }

  int32_t NewEntry();
  void InsertBefore(int32_t Entry, int32_t Next);
  void InsertAfter(int32_t Entry, int32_t Previous);
  void Attach(int32_t Entry, int32_t Parent, bool AsLeft);
  void RotateUp(int32_t Entry);
  uint32_t NextPriority();

  std::vector<TEntry> entries_;
  int32_t top_ = -1;
  uint32_t random_;
};

}  // namespace MenuFile

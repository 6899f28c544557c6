#pragma once
// The position of every node of a tree that grows only by new last children, in pre-order.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace MenuFile {

// Nodes are numbered by the order they are added: the root is row 0, then 1, 2 and so on.
// Finding the row at a pre-order index and adding a last child both take O(log n) steps
// whatever the order of the additions, so a file whose rows name their parents in any order
// reads in O(n log n).
//
// The tree is held as its walk: each row opens before its descendants and closes after
// them, and a new last child goes just before its parent's close. The walk is cut into
// leaves of a B+ tree whose branches count the opens below each child: a look-up by
// position descends by those counts, and an addition finds its place through the leaf that
// holds the parent's close. Few levels of wide nodes keep the cache misses few.
class TPreOrderIndex {
 public:
  TPreOrderIndex();

  int Count() const { return static_cast<int>(leafOf_.size() / 2); }
  // The row at pre-order Index (the root is 0). Throws Model::EInvalidIndex outside
  // 0 .. Count() - 1.
  int RowAt(int Index) const;
  // Adds a row as the last child of Parent and returns it.
  int AddLastChild(int Parent);

 private:
  static constexpr int kLeafSize = 64;
  static constexpr int kBranchSize = 32;

  // Row r opens at entry 2r and closes at entry 2r + 1.
  struct TLeaf {
    int32_t Up = -1;
    int32_t Size = 0;
    int32_t Entries[kLeafSize];
  };
  struct TBranch {
    int32_t Up = -1;
    int32_t Size = 0;
    int32_t Children[kBranchSize];
    int32_t Opens[kBranchSize];  // opens under each child
  };
  static bool IsOpen(int32_t Entry) { return (Entry & 1) == 0; }
  TLeaf& Leaf(int32_t Id) { return leaves_[static_cast<size_t>(Id)]; }
  const TLeaf& Leaf(int32_t Id) const { return leaves_[static_cast<size_t>(Id)]; }
  TBranch& Branch(int32_t Id) { return branches_[static_cast<size_t>(Id)]; }
  const TBranch& Branch(int32_t Id) const { return branches_[static_cast<size_t>(Id)]; }
  int32_t& LeafOf(int32_t Entry) { return leafOf_[static_cast<size_t>(Entry)]; }

  int32_t LeafOpens(int32_t Id) const;
  int32_t BranchOpens(int32_t Id) const;
  int32_t& UpOf(int32_t Node, int Level);
  void SplitLeaf(int32_t Id);
  void SplitBranch(int32_t Id, int Level);
  // Puts Right just after Left under Left's branch, with both their counts; Level is theirs
  // (0 for leaves). A full branch is split first, and a root gets a new root above it.
  void InsertAfter(int32_t Left, int32_t Right, int Level);

  std::vector<TLeaf> leaves_;
  std::vector<TBranch> branches_;
  std::vector<int32_t> leafOf_;  // the leaf of every entry
  int32_t top_ = 0;              // a leaf while height_ is 0, else a branch
  int height_ = 0;               // levels of branches
};

}  // namespace MenuFile

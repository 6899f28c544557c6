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
//
// Most files name, row after row, the parent of the row before, that row itself or one of
// their ancestors: the rows on the path of the last row added. That path is kept with the
// positions of its rows, so FindParent finds such a parent without the descent. The writer's
// files name the others as a child of a row on the path whose children on that side have no
// children yet, which the positions on the path give as well. Until some parent is neither,
// the walk is not kept at all; then it is built from the rows read so far, once, and kept
// from there on. The counts in its branches are raised only when a look-up by position or a
// split needs them.
class TPreOrderIndex {
 public:
  TPreOrderIndex();

  int Count() const { return static_cast<int>(rows_.size()); }
  // The row at pre-order Index (the root is 0). Throws Model::EInvalidIndex outside
  // 0 .. Count() - 1.
  int RowAt(int Index);
  // RowAt for the parent of the next row: on the path of the last row added in O(1) steps,
  // apart from the rows it leaves behind, and anywhere else as RowAt.
  int FindParent(int Index) {
    // Most often the parent of the last row, or the last row itself.
    const size_t size = path_.size();
    if (path_[size - 1].Index == Index) return path_[size - 1].Row;
    if (size > 1 && path_[size - 2].Index == Index) {
      path_.pop_back();
      pathEnd_ += path_.back().EndGap;
      return path_.back().Row;
    }
    return FindParentFurther(Index);
  }
  // Adds a row as the last child of Parent and returns it.
  int AddLastChild(int Parent);

 private:
  static constexpr int kLeafSize = 64;
  static constexpr int kBranchSize = 32;

  // A row's parent, and its children: FirstChild and the rows after it when they were read
  // one after another, kScattered when not, -1 before the first.
  // (Written field by field where it is made: filled on the stack and copied, a 12-byte
  // record is read back before its parts are stored, and the processor waits for them.)
  struct TRowLinks {
    explicit TRowLinks(int32_t ParentRow) : Parent(ParentRow) {}
    int32_t Parent;
    int32_t FirstChild = -1;
    int32_t ChildCount = 0;
  };
  static constexpr int32_t kScattered = -2;

  // Where an entry lies.
  struct TPlace {
    int32_t Leaf;
    int32_t Slot;
  };

  // Row r opens at entry 2r and closes at entry 2r + 1. Up is the branch above, UpSlot the
  // slot in it.
  struct TLeaf {
    int32_t Up = -1;
    int32_t UpSlot = 0;
    int32_t Size = 0;
    int32_t Unsettled = 0;  // opens added here that the branches above do not count yet
    int32_t Entries[kLeafSize];
  };
  struct TBranch {
    int32_t Up = -1;
    int32_t UpSlot = 0;
    int32_t Size = 0;
    int32_t Children[kBranchSize];
    int32_t Opens[kBranchSize];  // opens under each child
  };
  // A row on the path of the last row added, root side first. The end of a row's subtree,
  // one past its last position, is kept as the distance to the end of the next row's, so an
  // addition moves the ends of all the rows above it at once.
  struct TPathRow {
    TPathRow(int32_t RowIndex, int32_t RowId) : Index(RowIndex), Row(RowId) {}
    int32_t Index;
    int32_t Row;
    int32_t EndGap = 0;  // the end of this row's subtree less that of the next row's
  };

  static bool IsOpen(int32_t Entry) { return (Entry & 1) == 0; }
  TLeaf& Leaf(int32_t Id) { return leaves_[static_cast<size_t>(Id)]; }
  const TLeaf& Leaf(int32_t Id) const { return leaves_[static_cast<size_t>(Id)]; }
  TBranch& Branch(int32_t Id) { return branches_[static_cast<size_t>(Id)]; }
  const TBranch& Branch(int32_t Id) const { return branches_[static_cast<size_t>(Id)]; }
  int32_t& LeafOf(int32_t Entry) { return leafOf_[static_cast<size_t>(Entry)]; }
  int32_t LeafOf(int32_t Entry) const { return leafOf_[static_cast<size_t>(Entry)]; }
  // The Up and UpSlot of a leaf (Level 0) or a branch.
  int32_t& UpOf(int32_t Node, int Level);
  int32_t& UpSlotOf(int32_t Node, int Level);

  int32_t Entry(TPlace Place) const { return Leaf(Place.Leaf).Entries[Place.Slot]; }
  // FindParent for a parent higher up the path, or off it.
  int FindParentFurther(int Index);
  // Builds the walk from the rows read so far, unless it is kept already; from then on every
  // addition goes into it.
  void KeepWalk();
  // Puts Row into the walk as the last child of Parent.
  void InsertIntoWalk(int32_t Parent, int32_t Row);
  // Index as a child of a row on the path, off the path: its row, which becomes the path's
  // last, or -1 when the path cannot tell.
  int32_t ChildOffPath(int Index);
  // The same for the row at path level Level, whose subtree ends at End.
  int32_t ChildOf(size_t Level, int32_t End, int Index);
  // Raises the branches' counts by the opens added since; the look-ups below and the splits
  // need them right.
  void SettleCounts();
  // Where the row at pre-order Index opens.
  TPlace OpenAt(int Index) const;
  // The number of opens before Entry in the walk: for an open, its row's position; for a
  // close, the end of its row's subtree.
  int32_t OpensBefore(int32_t Entry) const;
  // The number of rows below the row that opens at Open.
  int32_t OpensInSubtree(TPlace Open) const;
  // Splits the full leaf of Place so that two more entries fit there; returns where they go.
  TPlace MakeRoom(TPlace Place);

  int32_t LeafOpens(int32_t Id) const;
  int32_t BranchOpens(int32_t Id) const;
  // Moves the entries of leaf Id from slot Keep on into a new leaf after it; returns that.
  int32_t SplitLeaf(int32_t Id, int32_t Keep);
  void SplitBranch(int32_t Id, int Level);
  // Puts Right just after Left under Left's branch, with both their counts; Level is theirs
  // (0 for leaves). A full branch is split first, and a root gets a new root above it.
  void InsertAfter(int32_t Left, int32_t Right, int Level);

  std::vector<TLeaf> leaves_;
  std::vector<TBranch> branches_;
  std::vector<TRowLinks> rows_;     // by row
  bool walkKept_ = false;           // every row is in the walk
  std::vector<int32_t> leafOf_;     // the leaf of every entry in the walk
  std::vector<int32_t> unsettled_;  // the leaves with opens the branches do not count yet
  int32_t top_ = 0;                 // a leaf while height_ is 0, else a branch
  int height_ = 0;                  // levels of branches

  std::vector<TPathRow> path_;  // rows from an ancestor of the last row added down to it
  int32_t pathEnd_ = 1;         // the end of the subtree of the last row on the path
  // The last addition: its parent, its row, and the place just after its entries.
  int32_t lastParent_ = -1;
  int32_t lastRow_ = -1;
  int32_t lastLeaf_ = 0;
  int32_t lastSlot_ = 0;
};

}  // namespace MenuFile

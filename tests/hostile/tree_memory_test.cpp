// The estimate of what a subtree takes, which bounds the undo history, against the heap that
// building the subtree really takes: within a fifth either way for every shape of menu.

#include "model/tree_memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "heap_peak.h"
#include "model/subtree_records.h"

namespace {

struct TShapeCase {
  const char* Name;
  int Count;
  bool Chain;           // each item below the one before, else all below the top
  size_t CaptionBytes;  // every caption this long
  size_t DefineBytes;   // every define this long
};

std::vector<Model::TNodeRecord> Records(const TShapeCase& Shape) {
  std::vector<Model::TNodeRecord> records;
  records.reserve(static_cast<size_t>(Shape.Count));
  for (int i = 0; i < Shape.Count; ++i) {
    const int depth = i == 0 ? 0 : Shape.Chain ? i : 1;
    records.push_back(
        {depth, std::string(Shape.CaptionBytes, 'c'), 2, std::string(Shape.DefineBytes, 'd')});
  }
  return records;
}

}  // namespace

TEST(TreeMemory, TheEstimateMatchesTheHeapASubtreeTakes) {
  const TShapeCase cases[] = {
      {"flat, short captions", 20000, false, 8, 0},
      {"chain, short captions", 1000, true, 8, 0},
      {"flat, long captions and defines", 5000, false, 120, 40},
      {"flat, 50 kB captions", 20, false, 50000, 0},
  };
  for (const TShapeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<Model::TNodeRecord> records = Records(c);
    const size_t before = HeapPeak::LiveBytes();
    std::unique_ptr<Model::TMenuTreeNode> subtree = Model::BuildSubtree(records);
    const double taken = static_cast<double>(HeapPeak::LiveBytes() - before);
    const double estimate = static_cast<double>(Model::EstimatedBytes(*subtree));
    EXPECT_GT(estimate, taken * 0.8) << "taken " << taken << " bytes";
    EXPECT_LT(estimate, taken * 1.2) << "taken " << taken << " bytes";
  }
}

/*
 * Measures levels by climbing parents, and the reach of a subtree by walking its nodes or scanning
 * its records, then compares the result with kDeepestLevel.
 */
#include "model/tree_depth.h"

#include <string>

#include "model/subtree_walk.h"

namespace Model {

ETooDeep::ETooDeep()
    : std::runtime_error("A menu may be at most " + std::to_string(kDeepestLevel) +
                         " levels deep.") {}

int LevelOf(const TMenuTreeNode& Node) {
  int level = 0;
  for (const TMenuTreeNode* parent = Node.Parent(); parent; parent = parent->Parent()) ++level;
  return level;
}

bool FitsAt(const TMenuTreeNode& Subtree, int TopLevel) {
  int deepest = 0;
  ForEachInSubtree(Subtree, [&deepest](const TMenuTreeNode&, int Depth) {
    if (Depth > deepest) deepest = Depth;
  });
  // The bound itself is allowed: a top at level 998 with two levels below it reaches 1000 and
  // fits.
  return TopLevel + deepest <= kDeepestLevel;
}

bool FitsAt(const std::vector<TNodeRecord>& Records, int TopLevel) {
  for (const TNodeRecord& record : Records) {
    if (TopLevel + record.Depth > kDeepestLevel) return false;
  }
  return true;
}

}  // namespace Model

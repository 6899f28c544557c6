#include "model/tree_memory.h"

#include <memory>

#include "model/subtree_walk.h"

namespace Model {

namespace {

// What the allocator keeps beside each block it hands out (glibc: a size word, and blocks
// rounded up to 16 bytes).
constexpr size_t kAllocationOverhead = 16;

// The most text a string holds without a block of its own.
const size_t kInlineCapacity = std::string().capacity();

}  // namespace

size_t StringHeapBytes(const std::string& Text) {
  return Text.capacity() > kInlineCapacity ? Text.capacity() + 1 + kAllocationOverhead : 0;
}

size_t EstimatedBytes(const TMenuTreeNode& Top) {
  constexpr size_t kNodeBytes =
      sizeof(TMenuTreeNode) + kAllocationOverhead + sizeof(std::unique_ptr<TMenuTreeNode>);
  size_t bytes = 0;
  ForEachInSubtree(Top, [&bytes](const TMenuTreeNode& Node, int) {
    bytes += kNodeBytes + StringHeapBytes(Node.Caption()) + StringHeapBytes(Node.Define());
    const TItemValue& value = Node.Value();
    if (&value != &kPlainItem) {
      bytes += sizeof(TItemValue) + kAllocationOverhead + StringHeapBytes(value.Unit);
      if (!value.Choices.empty()) {
        bytes += value.Choices.capacity() * sizeof(std::string) + kAllocationOverhead;
        for (const std::string& choice : value.Choices) bytes += StringHeapBytes(choice);
      }
    }
  });
  return bytes;
}

size_t EstimatedBytes(const TMenuTree& Tree) {
  return Tree.Root() ? EstimatedBytes(*Tree.Root()) : 0;
}

}  // namespace Model

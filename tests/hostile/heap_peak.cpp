/*
 * Replaces the plain, array and nothrow forms of operator new and delete so that their blocks pass
 * through Allocate and Release, which keep a running total and its high mark. Both count a block
 * by its usable size, which can exceed the size asked for, so an allocation and its release cancel
 * out.
 */
#include "heap_peak.h"

#include <malloc.h>

#ifdef _WIN32
// The Windows C runtime's name for the usable size of a block.
#define malloc_usable_size _msize
#endif

#include <atomic>
#include <cstdlib>
#include <new>

namespace HeapPeak {

namespace {

std::atomic<size_t> live{0};
std::atomic<size_t> peak{0};

void* Allocate(size_t Size) {
  // malloc(0) may return null, which would pass for a failed allocation.
  void* block = std::malloc(Size ? Size : 1);
  if (!block) return nullptr;
  const size_t now = live += malloc_usable_size(block);
  // A failed exchange reloads seen, so the loop ends once now is stored or another thread's mark
  // is at least as high.
  for (size_t seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
  }
  return block;
}

void Release(void* Block) {
  if (!Block) return;
  // The size must be read before free, while the block still exists.
  live -= malloc_usable_size(Block);
  std::free(Block);
}

void* AllocateOrThrow(size_t Size) {
  if (void* block = Allocate(Size)) return block;
  throw std::bad_alloc();
}

}  // namespace

size_t LiveBytes() { return live.load(); }
size_t PeakBytes() { return peak.load(); }
void ResetPeak() { peak.store(live.load()); }

}  // namespace HeapPeak

// Over-aligned forms are left to the library; nothing here asks for them.
void* operator new(size_t Size) { return HeapPeak::AllocateOrThrow(Size); }
void* operator new[](size_t Size) { return HeapPeak::AllocateOrThrow(Size); }
void* operator new(size_t Size, const std::nothrow_t&) noexcept { return HeapPeak::Allocate(Size); }
void* operator new[](size_t Size, const std::nothrow_t&) noexcept {
  return HeapPeak::Allocate(Size);
}
void operator delete(void* Block) noexcept { HeapPeak::Release(Block); }
void operator delete[](void* Block) noexcept { HeapPeak::Release(Block); }
void operator delete(void* Block, size_t) noexcept { HeapPeak::Release(Block); }
void operator delete[](void* Block, size_t) noexcept { HeapPeak::Release(Block); }
void operator delete(void* Block, const std::nothrow_t&) noexcept { HeapPeak::Release(Block); }
void operator delete[](void* Block, const std::nothrow_t&) noexcept { HeapPeak::Release(Block); }

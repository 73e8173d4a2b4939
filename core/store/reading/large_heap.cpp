#include "core/store/reading/large_heap.h"

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#endif

namespace qj {

#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE) &&                          \
    !defined(__SANITIZE_ADDRESS__)

namespace {

constexpr std::uintptr_t kLargePage = 2u << 20;
// The largest block the library serves from its heap; and the most free room it keeps at the
// heap's top after that, as its own tuning would settle on once large blocks come and go.
constexpr int kMmapThreshold = 32 << 20;
constexpr int kTrimAfter = 2 * kMmapThreshold;
constexpr int kDefaultTopPad = 128 << 10;

int clampedInt(std::size_t n) { return int(std::min<std::size_t>(n, INT_MAX)); }

std::atomic<bool> scopeLives{false};

// Marks [from, to), rounded inward to large pages, as memory the kernel may back with them.
void adviseLargePages(std::uintptr_t from, std::uintptr_t to) {
  from = (from + kLargePage - 1) & ~(kLargePage - 1);
  to &= ~(kLargePage - 1);
  if (to > from) {
    (void)madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
  }
}

} // namespace

LargeHeapScope::LargeHeapScope(std::size_t bytes) {
  // Blocks up to the threshold come from the heap and are reused when freed, rather than
  // mapped fresh (and faulted in again) each time; the room grown stays while reading.
  mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
  mallopt(M_TRIM_THRESHOLD, clampedInt(2 * bytes));
  // One allocation just larger than the free room at the top makes the heap grow by `bytes`.
  mallopt(M_TOP_PAD, clampedInt(bytes));
  void* probe = std::malloc(mallinfo2().keepcost + 4096);
  mallopt(M_TOP_PAD, kDefaultTopPad);
  scopeLives = true;
  if (!probe) {
    return;
  }
  const auto from = reinterpret_cast<std::uintptr_t>(probe);
  const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0));
  // Only the room just grown: a probe from anywhere else (a heap that could not grow in place,
  // or an allocator other than the library's) leaves everything as it is.
  if (to > from && to - from <= bytes + 2 * kLargePage) {
    adviseLargePages(from, to);
  }
  std::free(probe);
}

LargeHeapScope::~LargeHeapScope() {
  scopeLives = false;
  mallopt(M_TRIM_THRESHOLD, kTrimAfter);
}

void LargeHeapScope::prepareThisThread(std::size_t bytes) {
  if (!scopeLives) {
    return;
  }
  // One block as large as the thread's heap serves grows that heap at once; freed, it stays as
  // the heap's free top (the scope keeps the library from trimming it), and the records are
  // carved from it. Below the threshold it comes from the thread's heap; one from the main heap
  // is left alone.
  const std::size_t size = std::min<std::size_t>(bytes, kMmapThreshold - (64u << 10));
  void* block = std::malloc(size);
  if (!block) {
    return;
  }
  const auto from = reinterpret_cast<std::uintptr_t>(block);
  if (from >= reinterpret_cast<std::uintptr_t>(sbrk(0))) {
    adviseLargePages(from, from + size);
  }
  std::free(block);
}

#else

LargeHeapScope::LargeHeapScope(std::size_t) {}
LargeHeapScope::~LargeHeapScope() = default;
void LargeHeapScope::prepareThisThread(std::size_t) {}

#endif

} // namespace qj

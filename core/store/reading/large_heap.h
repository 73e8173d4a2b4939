#pragma once
// Room for a large book while it is read. Reading one makes tens of megabytes of small records
// at once; where the system pays for every fresh 4 KiB page on its first touch, that alone
// outlasts the rest of the reading. Where the C library and the kernel allow it, the heap grows
// by `bytes` ahead of time, in memory the kernel may back with large pages, and keeps that room
// while the scope lives instead of handing freed memory back at once. Elsewhere it does
// nothing. Only address space is taken: memory is used as the records fill it.

#include <cstddef>

namespace qj {

class LargeHeapScope {
public:
  explicit LargeHeapScope(std::size_t bytes);
  ~LargeHeapScope();
  // For a thread that helps with the reading while a scope lives: its own heap (each thread
  // allocates from one of its own) gets room for `bytes` the same way. Nothing otherwise.
  static void prepareThisThread(std::size_t bytes);
  LargeHeapScope(const LargeHeapScope&) = delete;
  LargeHeapScope& operator=(const LargeHeapScope&) = delete;
};

} // namespace qj

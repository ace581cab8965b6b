/*
 * Replaces the global operator new and delete functions with wrappers over malloc, aligned_alloc
 * and free, so that a test can count the allocations made on chosen threads. A CountingScope sets
 * a thread-local flag, and each allocation checks it before adding to a shared atomic counter.
 * Allocations on threads outside a scope are therefore never counted. Tests read the total after
 * the counted work has finished, and can reset it with resetCount.
 */
#include "CountingAllocator.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace
{
// The flag is per thread, so a scope on the rendering thread ignores whatever the message thread
// allocates at the same moment.
thread_local bool countingHere = false;
// Relaxed increments order nothing else in memory; only the total is ever read.
std::atomic<int> allocations { 0 };

void count() noexcept
{
    if (countingHere)
        allocations.fetch_add (1, std::memory_order_relaxed);
}

void* allocate (std::size_t size, std::size_t alignment) noexcept
{
    count();

    // aligned_alloc needs a size that is a multiple of the alignment. For example, size 100 at
    // alignment 64 rounds up to (100 + 63) / 64 * 64 = 128.
    if (alignment > alignof (std::max_align_t))
        return std::aligned_alloc (alignment, (size + alignment - 1) / alignment * alignment);

    // malloc(0) may return null, which allocateOrThrow would treat as a failure, so a zero-byte
    // request asks for one byte.
    return std::malloc (size == 0 ? 1 : size);
}

// The default alignment of 0 is never above alignof(max_align_t), so plain new takes the malloc
// path.
void* allocateOrThrow (std::size_t size, std::size_t alignment = 0)
{
    if (void* p = allocate (size, alignment))
        return p;

    throw std::bad_alloc();
}
} // namespace

namespace allocationCounting
{
bool countingOnThisThread() noexcept { return countingHere; }
int allocationsCounted() noexcept { return allocations.load(); }
void resetCount() noexcept { allocations = 0; }
// Scopes don't nest: when an inner scope is destroyed, it clears the flag for any outer scope
// still open on that thread.
CountingScope::CountingScope() noexcept { countingHere = true; }
CountingScope::~CountingScope() { countingHere = false; }
} // namespace allocationCounting

void* operator new (std::size_t size) { return allocateOrThrow (size); }
void* operator new[] (std::size_t size) { return allocateOrThrow (size); }
void* operator new (std::size_t size, std::align_val_t a) { return allocateOrThrow (size, static_cast<std::size_t> (a)); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateOrThrow (size, static_cast<std::size_t> (a)); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size, 0); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size, 0); }
// Every delete form calls free, which releases both malloc and aligned_alloc storage. The size and
// alignment arguments are ignored.
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }

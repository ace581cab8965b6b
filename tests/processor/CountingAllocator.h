#pragma once

// A test binary that links CountingAllocator.cpp has its global allocation functions replaced:
// every allocation made on a thread while it is inside a CountingScope is counted.
namespace allocationCounting
{
bool countingOnThisThread() noexcept;
int allocationsCounted() noexcept;
void resetCount() noexcept;

struct CountingScope
{
    CountingScope() noexcept;
    ~CountingScope();
};
} // namespace allocationCounting

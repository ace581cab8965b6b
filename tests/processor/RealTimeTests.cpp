// The block callback must not allocate or lock. This binary replaces the global allocation
// functions (CountingAllocator.cpp) and pthread_mutex_lock so that both can be counted on the
// rendering thread.
#include "CountingAllocator.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>

using allocationCounting::CountingScope;

namespace
{
std::atomic<int> mutexLocks { 0 };
std::vector<int>* volatile escapedAllocation = nullptr;
} // namespace

#if ! defined(__SANITIZE_THREAD__)
extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    using LockFn = int (*) (pthread_mutex_t*);
    static const auto real = reinterpret_cast<LockFn> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));

    if (allocationCounting::countingOnThisThread())
        ++mutexLocks;

    return real (mutex);
}
#endif

TEST (RealTime, BlockCallbackNeitherAllocatesNorLocks)
{
    ShardvaleAudioProcessor p;
    ScriptedPlayHead head;
    p.setPlayHead (&head);
    setPlain (p, "rate", 6.0f);
    setPlain (p, "density", 1.0f);
    setPlain (p, "variation", 0.5f);
    setPlain (p, "mix", 0.5f);
    p.prepareToPlay (48000.0, 256);

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    const auto noise = noiseSignal (2, 256);
    double ppq = 0.0;
    int blocksRendered = 0;

    for (int blockIndex = 0; blockIndex < 3000; ++blockIndex)
    {
        // Move every stage between blocks, outside the counted scope, as a host and the editor would.
        setPlain (p, "freeze", (blockIndex / 200) % 2 == 1 ? 1.0f : 0.0f);
        setPlain (p, "crush", static_cast<float> (blockIndex % 100) / 100.0f);
        setPlain (p, "output", static_cast<float> (blockIndex % 37) - 24.0f);
        setPlain (p, "amount", static_cast<float> (blockIndex % 11) / 10.0f);
        setPlain (p, "bypass", (blockIndex / 300) % 4 == 3 ? 1.0f : 0.0f);
        p.hitHeld = (blockIndex / 50) % 3 == 0;
        if (blockIndex % 70 == 0)
            p.hitRequested = true;

        const int n = 1 + (blockIndex * 37) % 256;
        buffer.setSize (2, n, false, false, true);
        for (int ch = 0; ch < 2; ++ch)
            std::copy_n (noise[static_cast<size_t> (ch)].begin(), n, buffer.getWritePointer (ch));

        head.ppq = ppq;
        head.playing = (blockIndex / 500) % 2 == 0;

        {
            CountingScope counting;
            p.processBlock (buffer, midi);
        }

        ppq += n / 48000.0 * 2.0;
        ++blocksRendered;

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                ASSERT_LT (std::abs (buffer.getSample (ch, i)), 2.0f);
    }

    EXPECT_EQ (blocksRendered, 3000);
    EXPECT_EQ (allocationCounting::allocationsCounted(), 0);
    EXPECT_EQ (mutexLocks.load(), 0);
}

TEST (RealTime, CountersSeeWhatTheyCount)
{
    // Guards the test above against counting nothing at all.
    allocationCounting::resetCount();
    mutexLocks = 0;
    {
        CountingScope counting;
        // Kept in a volatile global so that the compiler cannot elide the allocation.
        escapedAllocation = new std::vector<int> (8);
        delete escapedAllocation;
        juce::CriticalSection lock;
        const juce::ScopedLock sl (lock);
    }
    EXPECT_GE (allocationCounting::allocationsCounted(), 1);
#if ! defined(__SANITIZE_THREAD__)
    EXPECT_GE (mutexLocks.load(), 1);
#endif
    allocationCounting::resetCount();
    mutexLocks = 0;
}

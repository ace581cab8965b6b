// The audio thread and the message thread at once, as a host and a user drive them. Built in the
// ThreadSanitizer tree, where any unsynchronised access between the two fails the run. The binary
// also replaces the global allocation functions so that the rendering thread's allocations count.
#include "CountingAllocator.h"
#include "processor/ShardvaleAudioProcessor.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>


namespace
{
// Written and read only on the rendering thread, between blocks and inside them.
struct RenderingTransport final : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setPpqPosition (ppq);
        info.setIsPlaying (playing);
        return info;
    }

    double bpm = 140.0;
    double ppq = 0.0;
    bool playing = true;
};

struct RenderReport
{
    int blocks = 0;
    int nonFinite = 0;
    int outOfRange = 0;
    float peak = 0.0f;
};

constexpr double sampleRate = 48000.0;
constexpr int preparedBlock = 256;

// The host's audio thread: blocks of varied sizes (an empty one and an over-long one among them)
// until told to stop; every output sample must be finite and within the soft knee's reach.
void renderUntil (ShardvaleAudioProcessor& p, RenderingTransport& transport, const std::atomic<bool>& stop,
                  RenderReport& report)
{
    juce::AudioBuffer<float> storage (2, 2 * preparedBlock);
    juce::MidiBuffer midi;
    juce::Random noise (0x5eed);
    constexpr std::array<int, 8> sizes { preparedBlock, 64, 1, 0, preparedBlock, 2 * preparedBlock, 127, preparedBlock };

    for (size_t n = 0; ! stop.load (std::memory_order_acquire); ++n)
    {
        const int numSamples = sizes[n % sizes.size()];

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < numSamples; ++i)
                storage.setSample (ch, i, noise.nextFloat() * 2.0f - 1.0f);

        // Stop the transport now and then, so the internal beat position takes over.
        transport.playing = (n / 200) % 5 != 4;

        juce::AudioBuffer<float> block (storage.getArrayOfWritePointers(), 2, numSamples);

        {
            const allocationCounting::CountingScope counting;
            p.processBlock (block, midi);
        }

        for (int ch = 0; ch < 2; ++ch)
        {
            for (int i = 0; i < numSamples; ++i)
            {
                const float y = block.getSample (ch, i);

                if (! std::isfinite (y))
                    ++report.nonFinite;
                else if (std::abs (y) > 2.0f)
                    ++report.outOfRange;
                else
                    report.peak = std::max (report.peak, std::abs (y));
            }
        }

        if (transport.playing)
            transport.ppq += numSamples / sampleRate * transport.bpm / 60.0;

        ++report.blocks;
    }
}

void setNormalised (ShardvaleAudioProcessor& p, int index, float value)
{
    p.getParameters()[index]->setValueNotifyingHost (value);
}
} // namespace

TEST (Concurrency, MessageThreadWorkDuringRendering)
{
    ShardvaleAudioProcessor p;
    RenderingTransport transport;
    p.setPlayHead (&transport);
    p.prepareToPlay (sampleRate, preparedBlock);

    // A denser, shorter-stepped start makes the slicer and the crusher busy from the first blocks.
    setNormalised (p, 1, 1.0f);
    setNormalised (p, 2, 0.9f);
    setNormalised (p, 6, 0.6f);

    std::atomic<bool> stop { false };
    RenderReport report;
    std::thread audioThread ([&] { renderUntil (p, transport, stop, report); });

    // This thread is the message thread: the JUCE initialiser of the test runner created it so.
    juce::Random random (1234);
    std::vector<juce::MemoryBlock> savedStates;
    const juce::MemoryBlock refused ("VC2!\x05\0\0\0<oops", 13);
    int presses = 0;
    int restores = 0;

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (3);

    while (std::chrono::steady_clock::now() < end)
    {
        switch (random.nextInt (9))
        {
            case 0:
                p.shuffleParameters();
                ++presses;
                break;
            case 1:
            case 2:
                setNormalised (p, random.nextInt (10), random.nextFloat());
                break;
            case 3:
                // The HIT pad's press: hitHeld first, then the request, each a plain release store.
                p.hitHeld.store (true, std::memory_order_release);
                p.hitRequested.store (true, std::memory_order_release);
                break;
            case 4:
                p.hitHeld.store (false, std::memory_order_release);
                break;
            case 5:
            {
                juce::MemoryBlock state;
                p.getStateInformation (state);
                if (savedStates.size() < 16)
                    savedStates.push_back (std::move (state));
                break;
            }
            case 6:
                if (! savedStates.empty())
                {
                    const auto& state = savedStates[static_cast<size_t> (random.nextInt (static_cast<int> (savedStates.size())))];
                    p.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
                    ++restores;
                }
                break;
            case 7:
                p.setStateInformation (refused.getData(), static_cast<int> (refused.getSize()));
                break;
            default:
                // Freeze and Bypass flipped as the editor's buttons would.
                setNormalised (p, random.nextBool() ? 5 : 9, random.nextBool() ? 1.0f : 0.0f);
                break;
        }

        std::this_thread::yield();
    }

    stop.store (true, std::memory_order_release);
    audioThread.join();
    p.setPlayHead (nullptr);

    EXPECT_GT (report.blocks, 100);
    EXPECT_GT (presses, 10);
    EXPECT_GT (restores, 10);
    EXPECT_EQ (allocationCounting::allocationsCounted(), 0);
    EXPECT_EQ (report.nonFinite, 0);
    EXPECT_EQ (report.outOfRange, 0);
    EXPECT_GT (report.peak, 0.0f);
}

// processBlock at 48 kHz stereo, reported per stereo frame (items = frames).
#include "../processor/ProcessorTestSupport.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

namespace
{
// All timing runs at this rate: it is passed to prepareToPlay and used to turn each block's length
// into transport time.
constexpr double sampleRate = 48000.0;

// Fills every channel with noise in [-0.5, 0.5). Each sample advances a 32-bit linear congruential
// state that wraps modulo 2^32. Its top 24 bits, divided by 2^24, give a value in [0, 1), and
// subtracting 0.5 centres it. The caller's seed carries on, so the same seed always yields the
// same block.
void fillInput (juce::AudioBuffer<float>& buffer, std::uint32_t& seed)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            seed = seed * 1664525u + 1013904223u;
            buffer.setSample (ch, i, static_cast<float> (seed >> 8) / 16777216.0f - 0.5f);
        }
}

enum class Setting
{
    defaults,
    worstCase
};

// The range-0 argument is the block size, registered as 64 and 512 at the bottom of the file.
void runProcessBlock (benchmark::State& state, Setting setting)
{
    const auto blockSize = static_cast<int> (state.range (0));
    ShardvaleAudioProcessor processor;
    ScriptedPlayHead transport;
    processor.setPlayHead (&transport);

    // These values are set before prepareToPlay, so they are in place from the first timed block.
    if (setting == Setting::worstCase)
    {
        setPlain (processor, "rate", 6.0f);
        setPlain (processor, "density", 1.0f);
        setPlain (processor, "variation", 0.0f);
        setPlain (processor, "freeze", 1.0f);
        setPlain (processor, "crush", 1.0f);
        setPlain (processor, "mix", 0.5f);
        setPlain (processor, "output", -6.0f);
    }

    processor.prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> input (2, blockSize), buffer (2, blockSize);
    std::uint32_t seed = 1;
    fillInput (input, seed);
    juce::MidiBuffer midi;

    // The input is copied back each iteration because processBlock overwrites the buffer in place;
    // every call then sees the same noise, not its own output.
    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        processor.processBlock (buffer, midi);
        // Moves the play head on by the block's length at two quarter notes per second. For a
        // 512-sample block that is 512 / 48000 * 2 ≈ 0.0213 quarter notes, so each call sees time
        // advance as it would in a host.
        transport.ppq = *transport.ppq + blockSize / sampleRate * 2.0;
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    // One item per stereo frame: iterations times block size. Per-item times are therefore
    // comparable across the 64 and 512 runs.
    state.SetItemsProcessed (state.iterations() * blockSize);
}

// What the host pays anyway: the block copied in and out, no processing.
void BM_CopyBaseline (benchmark::State& state)
{
    const auto blockSize = static_cast<int> (state.range (0));
    juce::AudioBuffer<float> input (2, blockSize), buffer (2, blockSize);
    std::uint32_t seed = 1;
    fillInput (input, seed);

    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        // Makes the copy's writes count as observed, so the loop cannot be reduced to nothing.
        // This keeps the baseline a real copy to subtract from the processBlock runs.
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}

void BM_ProcessBlockDefaults (benchmark::State& state) { runProcessBlock (state, Setting::defaults); }
void BM_ProcessBlockWorstCase (benchmark::State& state) { runProcessBlock (state, Setting::worstCase); }
} // namespace

// The same two block sizes for all three benchmarks, so each processBlock figure has a baseline at
// its own size.
BENCHMARK (BM_CopyBaseline)->Arg (64)->Arg (512);
BENCHMARK (BM_ProcessBlockDefaults)->Arg (64)->Arg (512);
BENCHMARK (BM_ProcessBlockWorstCase)->Arg (64)->Arg (512);

BENCHMARK_MAIN();

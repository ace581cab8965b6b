// Drives the block callback with what a misbehaving neighbour or host hands it: input blocks with
// NaN, infinities and huge values at random places, random parameter values (NaN among them, as a
// host's normalised write can carry), random block sizes (empty and over-long ones included),
// sample rates and transports.
//
// The oracle is what a listener would notice: a non-finite output sample is allowed only where
// the input itself was not finite at that sample (the dry path carries it through), so no state
// may keep a bad value past the sample that brought it. After the hazards the processor must
// still prepare, play finite audio and follow its parameters (Mix from 1 to 0 changes it).
#include "processor/ShardvaleAudioProcessor.h"
#include "../support/ParameterIds.h"
#include "../support/ScriptedPlayHead.h"
#include "FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace
{
struct Harness
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    ShardvaleAudioProcessor processor;
    ScriptedPlayHead head;
    juce::MidiBuffer midi;
};

[[noreturn]] void fail (const char* what, int block, int sample)
{
    std::fprintf (stderr, "audio_fuzzer: %s (block %d, sample %d)\n", what, block, sample);
    std::abort();
}

constexpr int largestBlock = 2048;

void setNormalised (ShardvaleAudioProcessor& p, const char* id, float normalised)
{
    p.apvts.getParameter (id)->setValueNotifyingHost (normalised);
}

// Huge values stop at 1e30 (some 600 dB over full scale): two samples near the float maximum
// overflow the sum of an equal-power crossfade, and that is the arithmetic's limit rather than
// a state that fails to recover.
float hazard (FuzzedDataProvider& in)
{
    constexpr auto inf = std::numeric_limits<float>::infinity();
    constexpr float values[] = { std::numeric_limits<float>::quiet_NaN(), inf, -inf, 1.0e30f, -1.0e30f,
                                 1.0e10f, -3.0f, std::numeric_limits<float>::denorm_min() };
    return values[in.ConsumeIntegralInRange<size_t> (0, std::size (values) - 1)];
}

void randomParameter (FuzzedDataProvider& in, ShardvaleAudioProcessor& p)
{
    const auto* id = parameterIds[in.ConsumeIntegralInRange<size_t> (0, parameterIds.size() - 1)];
    const float value = in.ConsumeBool() && in.ConsumeBool() ? std::numeric_limits<float>::quiet_NaN()
                                                              : in.ConsumeProbability<float>();
    setNormalised (p, id, value);
}

// A plain musical input: two detuned sines, so the crusher and the loops have something to do.
float signalAt (std::int64_t n, int channel)
{
    return 0.4f * std::sin (0.013f * static_cast<float> (n)) + 0.2f * std::sin (0.071f * static_cast<float> (n + channel * 17));
}

// Renders `count` clean blocks and returns the last one's channel 0; aborts on non-finite output.
std::vector<float> renderClean (Harness& h, int channels, int blockSize, int count, std::int64_t& position)
{
    juce::AudioBuffer<float> buffer (channels, blockSize);

    for (int b = 0; b < count; ++b)
    {
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, signalAt (position + i, ch));

        position += blockSize;
        h.processor.processBlock (buffer, h.midi);

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < blockSize; ++i)
                if (! std::isfinite (buffer.getSample (ch, i)))
                    fail ("non-finite output from clean input after the hazards", -1, i);
    }

    return { buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize };
}
} // namespace

// The entry points libFuzzer's driver calls.
extern "C" int LLVMFuzzerInitialize (int*, char***);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    createFuzzHarness<Harness>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    FuzzedDataProvider in (data, size);
    auto& h = *fuzzHarness<Harness>;
    auto& p = h.processor;

    constexpr double rates[] = { 44100.0, 48000.0, 96000.0, 8000.0, 192000.0, 1.0, 0.0,
                                 std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 1.0e12 };
    const double sampleRate = rates[in.ConsumeIntegralInRange<size_t> (0, std::size (rates) - 1)];
    const int maxBlock = in.ConsumeIntegralInRange (1, largestBlock);
    const int channels = in.ConsumeBool() ? 2 : 1;

    for (const auto* id : parameterIds)
        setNormalised (p, id, in.ConsumeProbability<float>());

    p.setPlayHead (in.ConsumeBool() ? &h.head : nullptr);
    h.head.hasPosition = in.ConsumeBool();
    h.head.playing = in.ConsumeBool();
    h.head.bpm = in.ConsumeBool() ? std::optional<double> (in.ConsumeFloatingPointInRange (-10.0, 400.0)) : std::nullopt;
    h.head.ppq = in.ConsumeBool() ? std::optional<double> (in.ConsumeFloatingPointInRange (-8.0, 1.0e6)) : std::nullopt;

    p.prepareToPlay (sampleRate, maxBlock);

    juce::AudioBuffer<float> buffer (channels, largestBlock + 1);
    std::vector<bool> badInput (largestBlock + 1);
    std::int64_t position = 0;

    for (int block = 0; block < 24 && in.remaining_bytes() > 0; ++block)
    {
        // Mostly ordinary sizes, now and then an empty or an over-long block.
        int n = in.ConsumeIntegralInRange (1, maxBlock);
        if (in.ConsumeIntegralInRange (0, 15) == 0)
            n = in.ConsumeBool() ? 0 : maxBlock + 1;

        buffer.setSize (channels, n, false, false, true);
        std::fill (badInput.begin(), badInput.end(), false);

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < n; ++i)
                buffer.setSample (ch, i, signalAt (position + i, ch));

        for (int hazards = in.ConsumeIntegralInRange (0, 4); hazards > 0 && n > 0; --hazards)
        {
            const int at = in.ConsumeIntegralInRange (0, n - 1);
            const int ch = in.ConsumeIntegralInRange (0, channels - 1);
            const float value = hazard (in);
            buffer.setSample (ch, at, value);
            badInput[static_cast<size_t> (at)] = badInput[static_cast<size_t> (at)] || ! std::isfinite (value);
        }

        if (in.ConsumeBool())
            randomParameter (in, p);

        if (in.ConsumeIntegralInRange (0, 7) == 0)
            p.hitRequested = true;
        p.hitHeld = in.ConsumeIntegralInRange (0, 7) == 0;

        if (h.head.ppq && h.head.bpm && *h.head.bpm > 0.0 && sampleRate > 0.0)
            *h.head.ppq += n / sampleRate * (*h.head.bpm / 60.0);

        position += n;
        p.processBlock (buffer, h.midi);

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < n; ++i)
                if (! std::isfinite (buffer.getSample (ch, i)) && ! badInput[static_cast<size_t> (i)])
                    fail ("non-finite output where the input was finite", block, i);
    }

    // Once the input is clean again the processor prepares, plays and follows its parameters.
    p.hitHeld = false;

    if (! stillFollowsMix (p, 256, [&] { return renderClean (h, channels, 256, 4, position); }))
        fail ("Mix no longer changes the output", -1, -1);

    return 0;
}

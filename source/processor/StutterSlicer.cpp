/*
 * Holds one slice of recent audio and plays it as a looped stutter. start copies the sliceLen
 * samples that end at endPos out of the history into buf. render then repeats that slice for
 * playLen samples through loopSample, under a raised-cosine fade of fadeLen samples at both ends.
 * prepare must come first, because it sizes buf to channels times capacity; a longer slice is cut
 * down to capacity. A slice or play length below one leaves the slicer idle, and an idle slicer
 * renders zeros.
 */
#include "StutterSlicer.h"

#include "GlitchMath.h"
#include "HistoryBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

void StutterSlicer::prepare (int channelCount, int capacityToHold)
{
    numChannels = std::max (0, channelCount);
    capacity = std::max (1, capacityToHold);
    buf.assign (static_cast<std::size_t> (numChannels),
                std::vector<float> (static_cast<std::size_t> (capacity), 0.0f));
    goIdle();
}

void StutterSlicer::goIdle()
{
    // The slice itself is left in place: it costs nothing to keep and is overwritten by the next start.
    sliceLen = 0;
    playLen = 0;
    fadeLen = 0;
    playPos = 0;
    active = false;
}

void StutterSlicer::start (const HistoryBuffer& history, std::int64_t endPos, int newSliceLen, int newPlayLen, int newFadeLen)
{
    // For example, with a capacity of 88200 a requested 100000-sample slice becomes 88200.
    sliceLen = std::min (newSliceLen, capacity);
    if (sliceLen < 1)
    {
        goIdle();
        return;
    }

    playLen = std::max (0, newPlayLen);

    // A fade longer than half the slice or half the stutter would overlap its own partner.
    fadeLen = std::min (std::max (0, newFadeLen), sliceLen / 2);
    // For example, a 1000-sample slice, a 300-sample stutter and a 400-sample fade give min(400,
    // 500) = 400 and then min(400, 150) = 150.
    if (playLen > 0)
        fadeLen = std::min (fadeLen, playLen / 2);

    for (int ch = 0; ch < numChannels; ++ch)
        history.read (ch, endPos - sliceLen, sliceLen, buf[static_cast<std::size_t> (ch)].data());

    playPos = 0;
    // Nothing is left to sound with a zero play length, so the slicer goes idle, which also resets
    // sliceLen.
    active = playLen > 0;
    if (! active)
        goIdle();
}

float StutterSlicer::crossfadeWeight (int a) const
{
    return loopJointWeight (a, sliceLen, fadeLen);
}

void StutterSlicer::render (float* const* out, int channelCount, int numSamples)
{
    const int rendered = std::clamp (channelCount, 0, numChannels);
    constexpr float pi = 3.1415927f;

    for (int i = 0; i < numSamples; ++i)
    {
        // Once playback is over, the rest of the block is zeroed on every requested channel and
        // the loop stops early.
        if (! (active && playPos < playLen))
        {
            active = false;
            for (int ch = 0; ch < channelCount; ++ch)
                std::fill (out[ch] + i, out[ch] + numSamples, 0.0f);
            return;
        }

        const std::int64_t p = playPos;
        const int f = fadeLen;
        float envelope = 1.0f;
        if (f >= 1)
        {
            // The fade-in reaches 1 at p = f − 1; with f = 4, p = 0 gives 0.5 − 0.5·cos(π/4) ≈
            // 0.146, so the first sample is never exactly silent.
            if (p < f)
                envelope = 0.5f - 0.5f * std::cos (pi * (static_cast<float> (p + 1) / static_cast<float> (f)));

            const std::int64_t remaining = playLen - p;
            // The fade-out uses remaining, which is 1 on the last sample, so the last sample is
            // also small but not zero.
            if (remaining <= f)
                envelope *= 0.5f - 0.5f * std::cos (pi * (static_cast<float> (remaining) / static_cast<float> (f)));
        }

        for (int ch = 0; ch < rendered; ++ch)
            out[ch][i] = loopSample (buf[static_cast<std::size_t> (ch)].data(), p, sliceLen, f) * envelope;
        // Channels beyond the prepared count get silence.
        for (int ch = rendered; ch < channelCount; ++ch)
            out[ch][i] = 0.0f;

        if (++playPos >= playLen)
            active = false;
    }
}

/*
 * Keeps one frozen loop per channel and plays it back. prepare sizes a buffer of capacity samples
 * per channel and resets. capture copies the loopLen samples before endPos out of the history and
 * restarts playback at position 0. render reads each sample through loopSample and scales it by a
 * raised-cosine level, which gainStep moves toward 1 while on is set and toward 0 otherwise. Once
 * on is false and the level reaches 0, playing clears and render writes silence from then on.
 */
#include "FreezeLooper.h"

#include "GlitchMath.h"
#include "HistoryBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

void FreezeLooper::prepare (int channelCount, int capacityToHold)
{
    numChannels = std::max (0, channelCount);
    capacity = std::max (1, capacityToHold);
    buf.assign (static_cast<std::size_t> (numChannels),
                std::vector<float> (static_cast<std::size_t> (capacity), 0.0f));
    reset();
}

void FreezeLooper::reset()
{
    gain = 0.0f;
    gainStep = 0.02f;
    loopLen = 0;
    loopFade = 0;
    playPos = 0;
    on = false;
    playing = false;
}

void FreezeLooper::capture (const HistoryBuffer& history, std::int64_t endPos, int newLoopLen, int newLoopFade, int rampLen)
{
    // Capped at capacity so the read fits buf; a length below 1 leaves the looper stopped.
    loopLen = std::min (newLoopLen, capacity);
    if (loopLen < 1)
    {
        reset();
        return;
    }

    // At most half the loop: loopLen 1000 with newLoopFade 800 gives a fade of 500.
    loopFade = std::min (std::max (0, newLoopFade), loopLen / 2);
    gainStep = 1.0f / static_cast<float> (std::max (1, rampLen));

    for (int ch = 0; ch < numChannels; ++ch)
        history.read (ch, endPos - loopLen, loopLen, buf[static_cast<std::size_t> (ch)].data());

    // A capture while the previous loop still sounds (say, fading out) swaps the content
    // at once but lets the level carry on from where it is, so there is no jump to silence.
    if (! playing)
        gain = 0.0f;

    playPos = 0;
    on = true;
    playing = true;
}

float FreezeLooper::crossfadeWeight (int a) const
{
    return loopJointWeight (a, loopLen, loopFade);
}

void FreezeLooper::render (float* const* out, int channelCount, int numSamples)
{
    const int rendered = std::clamp (channelCount, 0, numChannels);
    constexpr float pi = 3.1415927f;

    for (int i = 0; i < numSamples; ++i)
    {
        if (! playing)
        {
            for (int ch = 0; ch < channelCount; ++ch)
                std::fill (out[ch] + i, out[ch] + numSamples, 0.0f);
            return;
        }

        // Each sample uses the level from before its own ramp step.
        float audible = 1.0f;
        // The cosine shapes the linear ramp: gain 0.25 sounds at 0.5 − 0.5·cos(π/4) ≈ 0.146, and
        // gain 0.5 sounds at 0.5.
        if (gain <= 0.0f)
            audible = 0.0f;
        else if (gain < 1.0f)
            audible = 0.5f - 0.5f * std::cos (pi * gain);

        for (int ch = 0; ch < rendered; ++ch)
            out[ch][i] = loopSample (buf[static_cast<std::size_t> (ch)].data(), playPos, loopLen, loopFade) * audible;
        for (int ch = rendered; ch < channelCount; ++ch)
            out[ch][i] = 0.0f;

        gain = rampToward (gain, on ? 1.0f : 0.0f, gainStep);
        ++playPos;

        if (! on && gain <= 0.0f)
            playing = false;
    }
}

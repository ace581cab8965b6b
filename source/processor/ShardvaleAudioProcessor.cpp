#include "ShardvaleAudioProcessor.h"

#include "GlitchCharacter.h"
#include "ParameterLayout.h"
#include "GlitchMath.h"
#include "SavedStateText.h"
#include "editor/ShardvaleAudioProcessorEditor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace
{
// A parameter that is missing, or that a host has left holding something other than a finite
// number (the framework passes a NaN normalised value through), reads as its fallback: one bad
// write must not leave a ramp or a length with nothing to aim at.
float loadOr (const std::atomic<float>* value, float fallback) noexcept
{
    if (value == nullptr)
        return fallback;

    const float loaded = value->load (std::memory_order_relaxed);
    return std::isfinite (loaded) ? loaded : fallback;
}

// A song position or tempo only counts when it is a finite number: the internal transport
// carries it on to the next block, and a NaN there would silence the grid until the next prepare.
std::optional<double> finiteOrNone (const juce::Optional<double>& hostValue) noexcept
{
    if (hostValue.hasValue() && std::isfinite (*hostValue))
        return *hostValue;

    return std::nullopt;
}

std::uint32_t seedFromValue (float value) noexcept
{
    return static_cast<std::uint32_t> (value + 0.5f);
}

// Equal-power gains for a crossfade position, recomputed only when the position moves:
// a settled crossfade then costs no trigonometry at all, and the gains stay bit-identical.
struct CachedEqualPower
{
    float position = 0.0f;
    EqualPowerGains gains { 1.0f, 0.0f };

    const EqualPowerGains& at (float newPosition) noexcept
    {
        if (newPosition < position || newPosition > position)
        {
            position = newPosition;
            gains = equalPower (newPosition);
        }
        return gains;
    }
};

std::int64_t toStepIndex (double steps, bool& valid) noexcept
{
    // A song position so large (or so broken) that its step index has no 64-bit value
    // cannot place grid steps; the block then plays without a grid.
    constexpr auto limit = 4.0e18;
    valid = std::isfinite (steps) && steps > -limit && steps < limit;
    return valid ? static_cast<std::int64_t> (std::floor (steps)) : 0;
}

} // namespace

ShardvaleAudioProcessor::ShardvaleAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, juce::Identifier ("SHARDVALE"), createParameterLayout())
{
    amountParam = apvts.getRawParameterValue ("amount");
    rateParam = apvts.getRawParameterValue ("rate");
    densityParam = apvts.getRawParameterValue ("density");
    variationParam = apvts.getRawParameterValue ("variation");
    seedParam = apvts.getRawParameterValue ("seed");
    freezeParam = apvts.getRawParameterValue ("freeze");
    crushParam = apvts.getRawParameterValue ("crush");
    mixParam = apvts.getRawParameterValue ("mix");
    outputParam = apvts.getRawParameterValue ("output");
    bypassParam = apvts.getRawParameterValue ("bypass");

    lastSeed = seedParam != nullptr ? seedFromValue (seedParam->load()) : 1u;
    rngState = splitmix64 (static_cast<std::uint64_t> (lastSeed));
}

const juce::String ShardvaleAudioProcessor::getName() const { return "Shardvale"; }
void ShardvaleAudioProcessor::releaseResources() {}
double ShardvaleAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool ShardvaleAudioProcessor::acceptsMidi() const { return false; }
bool ShardvaleAudioProcessor::producesMidi() const { return false; }

juce::AudioProcessorEditor* ShardvaleAudioProcessor::createEditor()
{
    return new ShardvaleAudioProcessorEditor (*this);
}

bool ShardvaleAudioProcessor::hasEditor() const { return true; }
int ShardvaleAudioProcessor::getNumPrograms() { return 1; }
int ShardvaleAudioProcessor::getCurrentProgram() { return 0; }
void ShardvaleAudioProcessor::setCurrentProgram (int) {}
const juce::String ShardvaleAudioProcessor::getProgramName (int) { return "Default"; }
void ShardvaleAudioProcessor::changeProgramName (int, const juce::String&) {}

bool ShardvaleAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto input = layouts.getMainInputChannelSet();
    const auto output = layouts.getMainOutputChannelSet();

    if (input != output)
        return false;

    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

//==============================================================================
void ShardvaleAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    maxBlockSize = samplesPerBlock >= 1 ? samplesPerBlock : 512;

    // Every length below is a 32-bit sample count, the history's the longest: a rate for which
    // that one would not fit (or that is no finite number at all) gets the fallback rate too.
    constexpr double historySeconds = 4.0;
    const double largestRate = (static_cast<double> (std::numeric_limits<int>::max()) - maxBlockSize - 8) / historySeconds;
    currentSampleRate = std::isfinite (sampleRate) && sampleRate > 0.0 && sampleRate <= largestRate ? sampleRate : 44100.0;

    const auto samplesIn = [this] (double seconds) { return truncateToLength (seconds * currentSampleRate); };

    maxSliceSamples = samplesIn (2.0);

    history.prepare (2, static_cast<int> (std::min<std::int64_t> (std::numeric_limits<int>::max(),
                                                                  std::int64_t { maxBlockSize } + 8 + samplesIn (historySeconds))));
    slicer.prepare (2, maxSliceSamples);
    freezer.prepare (2, maxSliceSamples);
    crusher.prepare (currentSampleRate, 2);

    smoothedMix = loadOr (mixParam, 1.0f);
    smoothedGain = juce::Decibels::decibelsToGain (loadOr (outputParam, 0.0f));

    mixStep = 1.0f / static_cast<float> (std::max (1, samplesIn (0.005)));
    const float gainSpan = juce::Decibels::decibelsToGain (12.0f) - juce::Decibels::decibelsToGain (-24.0f);
    gainStep = gainSpan / static_cast<float> (std::max (1, samplesIn (0.01)));

    for (auto* scratch : { &dryBuffer, &slicerBuffer, &freezeBuffer })
        scratch->assign (2, std::vector<float> (static_cast<size_t> (maxBlockSize), 0.0f));

    stutterMixStep = 1.0f / static_cast<float> (std::max (1, samplesIn (0.003)));
    stutterMix = 0.0f;

    freezeMixStep = 1.0f / static_cast<float> (std::max (1, samplesIn (0.005)));
    freezeMix = 0.0f;
    freezeWasOn = false;

    freezeLoopFade = std::max (1, samplesIn (0.005));
    freezeGainRamp = std::max (1, samplesIn (0.01));
    minFreezeSamples = std::max (samplesIn (0.03), 4 * freezeLoopFade);
    maxFreezeSamples = std::min (samplesIn (1.0), maxSliceSamples);

    beatPosition = 0.0;
    setLatencySamples (0);
}

void ShardvaleAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();

    for (auto ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, numSamples);

    if (numSamples <= 0)
        return;

    // The accepted layouts give one or two channels; the scratch buffers hold two.
    const int numChannels = std::min (buffer.getNumChannels(), 2);

    if (numSamples > maxBlockSize)
    {
        history.write (buffer.getArrayOfReadPointers(), numChannels, numSamples);
        return;
    }

    const int engineChannels = std::min (numChannels, 2);
    const std::int64_t blockStart = history.written;
    float* const* out = buffer.getArrayOfWritePointers();

    for (int ch = 0; ch < numChannels; ++ch)
        std::copy (out[ch], out[ch] + numSamples, dryBuffer[static_cast<size_t> (ch)].begin());

    history.write (buffer.getArrayOfReadPointers(), numChannels, numSamples);

    // Parameters, each read once.
    const float amount = loadOr (amountParam, 0.5f);
    const int densityLevel = densityLevelOf (loadOr (densityParam, 0.5f));
    const int variationLevel = variationLevelOf (loadOr (variationParam, 0.25f));
    const int rateIndex = static_cast<int> (loadOr (rateParam, 3.0f) + 0.5f);
    const std::uint32_t seed = seedFromValue (loadOr (seedParam, 1.0f));
    const double beatsPerStep = divisionToBeats (rateIndex);

    // Transport.
    double bpm = 120.0;
    double blockPpq = beatPosition;
    bool isPlaying = false;
    bool hasHostPpq = false;

    if (auto* hostPlayHead = getPlayHead())
    {
        if (const auto position = hostPlayHead->getPosition())
        {
            isPlaying = position->getIsPlaying();

            if (const auto hostBpm = finiteOrNone (position->getBpm()); hostBpm && *hostBpm > 0.0)
                bpm = *hostBpm;

            if (const auto ppq = finiteOrNone (position->getPpqPosition()))
            {
                blockPpq = *ppq;
                hasHostPpq = true;
            }
        }
    }

    const double samplesPerBeat = (currentSampleRate * 60.0) / bpm;
    const double samplesPerStep = samplesPerBeat * beatsPerStep;
    const double blockBeats = (numSamples / currentSampleRate) * (bpm / 60.0);
    const bool gridRuns = (isPlaying || ! hasHostPpq) && samplesPerStep >= 1.0;
    const StutterLengths lengths = computeStutterLengths (samplesPerStep, amount, maxSliceSamples, currentSampleRate);

    // Freeze edge: the loop is captured once per rising edge, from the most recent audio.
    const bool freezeOn = loadOr (freezeParam, 0.0f) > 0.5f;

    if (freezeOn && ! freezeWasOn)
        freezer.capture (history, history.written,
                         freezeLoopLength (samplesPerStep, minFreezeSamples, maxFreezeSamples),
                         freezeLoopFade, freezeGainRamp);
    else if (! freezeOn && freezeWasOn)
        freezer.on = false;

    freezeWasOn = freezeOn;

    // HIT: the slice that ends with this block, sounding from its first sample.
    if (hitRequested.exchange (false, std::memory_order_acq_rel))
        slicer.start (history, history.written, lengths.sliceLength, lengths.stepLength, lengths.fadeLength);

    // Stutter path, rendered segment by segment between grid steps.
    float* slicerOut[2] = { slicerBuffer[0].data(), slicerBuffer[engineChannels > 1 ? 1 : 0].data() };
    CachedEqualPower stutterGains;
    stutterGains.at (stutterMix);

    const auto renderSegment = [&] (int start, int end)
    {
        const int len = end - start;

        if (len <= 0)
            return;

        const std::int64_t remaining = slicer.active ? static_cast<std::int64_t> (slicer.playLen) - slicer.playPos : 0;
        const int wetCount = static_cast<int> (std::clamp<std::int64_t> (remaining, 0, len));

        slicer.render (slicerOut, engineChannels, len);

        for (int i = 0; i < len; ++i)
        {
            stutterMix = rampToward (stutterMix, i < wetCount ? 1.0f : 0.0f, stutterMixStep);
            const auto& gains = stutterGains.at (stutterMix);

            for (int ch = 0; ch < numChannels; ++ch)
                out[ch][start + i] = slicerOut[std::min (ch, engineChannels - 1)][i] * gains.wet
                                     + dryBuffer[static_cast<size_t> (ch)][static_cast<size_t> (start + i)] * gains.dry;
        }
    };

    int segmentStart = 0;
    bool stepsValid = false;
    const std::int64_t firstStep = gridRuns ? toStepIndex (blockPpq / beatsPerStep + 1.0e-9, stepsValid) : 0;

    if (gridRuns && stepsValid)
    {
        for (int i = 0; i <= numSamples + 4; ++i)
        {
            const std::int64_t step = firstStep + i;
            const double offset = (static_cast<double> (step) * beatsPerStep - blockPpq) * samplesPerBeat;

            if (offset < -0.5)
                continue;

            if (offset >= numSamples)
                break;

            const int pos = std::max (0, static_cast<int> (std::llround (offset)));

            if (pos >= numSamples)
                break;

            renderSegment (segmentStart, pos);
            segmentStart = pos;

            if (stepTriggers (step, seed, densityLevel, variationLevel))
                slicer.start (history, blockStart + pos, lengths.sliceLength, lengths.stepLength, lengths.fadeLength);
        }
    }

    renderSegment (segmentStart, numSamples);

    // Freeze path, crossfaded over everything before it.
    if (freezeOn || freezer.playing || freezeMix > 0.0f)
    {
        float* freezeOut[2] = { freezeBuffer[0].data(), freezeBuffer[engineChannels > 1 ? 1 : 0].data() };
        freezer.render (freezeOut, engineChannels, numSamples);

        CachedEqualPower freezeGains;
        freezeGains.at (freezeMix);

        for (int i = 0; i < numSamples; ++i)
        {
            freezeMix = rampToward (freezeMix, freezeOn ? 1.0f : 0.0f, freezeMixStep);
            const auto& gains = freezeGains.at (freezeMix);

            for (int ch = 0; ch < numChannels; ++ch)
                out[ch][i] = freezeOut[std::min (ch, engineChannels - 1)][i] * gains.wet + out[ch][i] * gains.dry;
        }
    }

    crusher.target = std::clamp (loadOr (crushParam, 0.0f), 0.0f, 1.0f);
    crusher.process (out, numChannels, numSamples);

    // Output stage: dry/wet mix, gain, soft knee.
    float mixTarget = 0.0f;
    float gainTarget = 1.0f;

    if (! (loadOr (bypassParam, 0.0f) > 0.5f))
    {
        mixTarget = loadOr (mixParam, 1.0f);

        if (hitHeld.load (std::memory_order_acquire))
            mixTarget = 1.0f;

        gainTarget = juce::Decibels::decibelsToGain (loadOr (outputParam, 0.0f));
    }

    CachedEqualPower mixGains;
    mixGains.at (smoothedMix);

    for (int i = 0; i < numSamples; ++i)
    {
        smoothedMix = rampToward (smoothedMix, mixTarget, mixStep);
        const auto& gains = mixGains.at (smoothedMix);
        smoothedGain = rampToward (smoothedGain, gainTarget, gainStep);

        for (int ch = 0; ch < numChannels; ++ch)
        {
            const float y = (out[ch][i] * gains.wet + dryBuffer[static_cast<size_t> (ch)][static_cast<size_t> (i)] * gains.dry)
                            * smoothedGain;
            out[ch][i] = softKnee (y);
        }
    }

    beatPosition = (hasHostPpq && ! isPlaying) ? blockPpq : blockPpq + blockBeats;
}

//==============================================================================
void ShardvaleAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = apvts.copyState();

    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void ShardvaleAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (! savedTextIsReadable (data, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName (apvts.state.getType()))
        return;

    // The framework reads a value's text as a number as it stands, so "nan" or "inf" (or a
    // number beyond float range) would land in the parameter as it is. Such an entry loses its
    // value, and the framework then gives that parameter its default; the rest still restores.
    auto state = juce::ValueTree::fromXml (*xml);
    const juce::Identifier valueId ("value");

    for (auto entry : state)
    {
        if (! entry.hasProperty (valueId))
            continue;

        // The framework reads the first "value"; a repeated attribute is kept as a second one,
        // which must not step in when the first is dropped.
        const auto value = static_cast<double> (entry.getProperty (valueId));

        if (! (std::abs (value) <= static_cast<double> (std::numeric_limits<float>::max())))
            while (entry.hasProperty (valueId))
                entry.removeProperty (valueId, nullptr);
    }

    apvts.replaceState (state);
}

//==============================================================================
void ShardvaleAudioProcessor::shuffleParameters()
{
    const std::uint32_t seedNow = seedParam != nullptr ? seedFromValue (seedParam->load()) : 1u;

    if (seedNow != lastSeed)
        rngState = splitmix64 (static_cast<std::uint64_t> (seedNow));

    rngState = splitmix64 (rngState);
    const std::uint64_t drawn = rngState;

    const GlitchCharacter character = makeGlitchCharacter (drawn);
    const auto newSeed = static_cast<std::uint32_t> (drawn % 1000000u + 1u);

    const auto setShuffledParameter = [this] (const char* id, float value)
    {
        setPlainValueNotifyingHost (apvts, id, value);
    };

    setShuffledParameter ("amount", character.amount);
    setShuffledParameter ("density", character.density);
    setShuffledParameter ("variation", character.variation);
    setShuffledParameter ("crush", character.crush);
    setShuffledParameter ("mix", character.mix);
    setShuffledParameter ("rate", static_cast<float> (character.rateIndex));
    setShuffledParameter ("seed", static_cast<float> (newSeed));

    lastSeed = newSeed;
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ShardvaleAudioProcessor();
}

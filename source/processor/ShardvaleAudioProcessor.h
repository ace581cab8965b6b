/*
 * Declares the plugin's processor, a mono-or-stereo effect whose processBlock writes each block
 * into the history buffer and then layers three stages on the dry copy. The slicer replays recent
 * slices on triggered grid steps or on HIT, the freeze looper is crossfaded over that, and the
 * crusher follows before the final dry/wet mix, gain and soft knee. The constructor caches raw
 * parameter pointers that the audio thread reads each block. prepareToPlay must run before
 * processBlock, since it sizes the history, the engines and the scratch buffers from the rate and
 * block size. The HIT flags carry presses from the editor to the audio thread, and rngState with
 * lastSeed carries the shuffle chain from one press to the next.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "Crusher.h"
#include "FreezeLooper.h"
#include "HistoryBuffer.h"
#include "StutterSlicer.h"

#include <atomic>
#include <cstdint>
#include <vector>

class ShardvaleAudioProcessor : public juce::AudioProcessor
{
public:
    ShardvaleAudioProcessor();
    ~ShardvaleAudioProcessor() override = default;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // Advances the seeded chain by one press and writes a new character and seed (message thread).
    void shuffleParameters();

    // The members are public: the editor binds to apvts and the HIT flags, and the tests
    // observe the engine and transport state directly.
    juce::AudioProcessorValueTreeState apvts;

    // Filled in the constructor from the layout's IDs; the processor reads them through a
    // fallback, so a missing parameter or a non-finite value gives a default instead.
    std::atomic<float>* amountParam = nullptr;
    std::atomic<float>* rateParam = nullptr;
    std::atomic<float>* densityParam = nullptr;
    std::atomic<float>* variationParam = nullptr;
    std::atomic<float>* seedParam = nullptr;
    std::atomic<float>* freezeParam = nullptr;
    std::atomic<float>* crushParam = nullptr;
    std::atomic<float>* mixParam = nullptr;
    std::atomic<float>* outputParam = nullptr;
    std::atomic<float>* bypassParam = nullptr;

    HistoryBuffer history;
    StutterSlicer slicer;
    FreezeLooper freezer;
    Crusher crusher;

    // Two channels of maxBlockSize samples each; a block longer than that only feeds the history
    // and is passed through untouched.
    std::vector<std::vector<float>> dryBuffer;
    std::vector<std::vector<float>> slicerBuffer;
    std::vector<std::vector<float>> freezeBuffer;

    // Falls back to 44100 when the host rate is not finite, not positive, or so high that four
    // seconds of history plus a block would not fit in an int.
    double currentSampleRate = 44100.0;
    int maxBlockSize = 512;
    int maxSliceSamples = 0;
    // Carries on by the block's length in beats, except while a host that reports a position is
    // stopped, when it holds that position.
    double beatPosition = 0.0;
    // Each ramp moves by its step per sample, and each step is the reciprocal of its ramp length
    // in samples: 3 ms for the stutter and 5 ms for freeze.
    float stutterMix = 0.0f;
    float stutterMixStep = 0.02f;
    bool freezeWasOn = false;
    float freezeMix = 0.0f;
    float freezeMixStep = 0.01f;
    int minFreezeSamples = 0;
    int maxFreezeSamples = 0;
    int freezeLoopFade = 0;
    int freezeGainRamp = 0;
    float smoothedMix = 1.0f;
    float mixStep = 0.02f;
    float smoothedGain = 1.0f;
    float gainStep = 0.01f;

    // hitHeld forces the mix fully wet while set; hitRequested is cleared by the block that starts
    // its slice, so one press starts one slice.
    std::atomic<bool> hitHeld { false };
    std::atomic<bool> hitRequested { false };

    // Reseeded from the seed parameter only when it differs from lastSeed, so repeated presses
    // walk one chain.
    std::uint64_t rngState = 0;
    std::uint32_t lastSeed = 1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShardvaleAudioProcessor)
};

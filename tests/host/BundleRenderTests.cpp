// Renders audio through the built bundle, hosted by JUCE's VST 3 hosting with a playing transport.
#include "HostTestSupport.h"

TEST (BundleRender, StuttersStartOnTheGridSamples)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 480;
    auto plugin = loadBundle (sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);

    // Density 1 with Variation 0 stutters on every "1/16" step: every 6000 samples at 120 bpm.
    auto& params = plugin->getParameters();
    params[2]->setValueNotifyingHost (1.0f);
    params[3]->setValueNotifyingHost (0.0f);

    PlayingTransport transport;
    plugin->setPlayHead (&transport);
    plugin->prepareToPlay (sampleRate, blockSize);

    // A steady input makes each stutter's first sample stand out: a loop opens from exactly 0,
    // while every other sample of a fully wet stutter carries the input's level. The first
    // second runs with the transport stopped, so the history is full when playback starts.
    constexpr int preRoll = 48000;
    constexpr int totalSamples = preRoll + 48000 * 2;
    std::vector<float> left;
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    for (int done = 0; done < totalSamples; done += blockSize)
    {
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.5f, blockSize);

        transport.playing = done >= preRoll;
        transport.ppq = transport.playing ? (done - preRoll) / sampleRate * 2.0 : 0.0;
        plugin->processBlock (buffer, midi);
        left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize);
    }

    plugin->releaseResources();

    std::vector<int> silentSamples;
    for (int i = preRoll + 1000; i < totalSamples; ++i)
        if (std::abs (left[static_cast<size_t> (i)]) < 1.0e-9f)
            silentSamples.push_back (i);

    std::vector<int> gridSamples;
    for (int step = 1; preRoll + step * 6000 < totalSamples; ++step)
        gridSamples.push_back (preRoll + step * 6000);

    EXPECT_EQ (silentSamples, gridSamples);
}

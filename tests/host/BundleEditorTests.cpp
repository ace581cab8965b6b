// Opens the hosted bundle's editor in a real window while audio runs on another thread, the way a
// DAW does when the user opens, resizes and closes the plug-in window during playback.
#include "HostTestSupport.h"

#include "../support/MessagePump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
std::unique_ptr<juce::AudioPluginInstance> loadPlugin()
{
    return loadBundle (44100.0, 512);
}

// Streams blocks of noise through the plug-in until stopped, as the host's audio thread would.
class AudioThread
{
public:
    explicit AudioThread (juce::AudioPluginInstance& pluginToRun) : plugin (pluginToRun)
    {
        thread = std::thread ([this] { run(); });
    }

    ~AudioThread() { stop(); }

    void stop()
    {
        running = false;

        if (thread.joinable())
            thread.join();
    }

    int blocks() const { return processed.load(); }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        juce::Random random (7);

        while (running)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (ch, i, random.nextFloat() * 0.5f - 0.25f);

            plugin.processBlock (buffer, midi);
            ++processed;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    }

    juce::AudioPluginInstance& plugin;
    std::atomic<bool> running { true };
    std::atomic<int> processed { 0 };
    std::thread thread;
};

// The plug-in's view in a top-level window of its own, like a host's plug-in window.
struct HostWindow : public juce::Component
{
    explicit HostWindow (juce::AudioProcessorEditor& editorToShow) : editor (editorToShow)
    {
        setSize (editor.getWidth(), editor.getHeight());
        addAndMakeVisible (editor);
        setTopLeftPosition (0, 0);
        addToDesktop (0);
        setVisible (true);
    }

    ~HostWindow() override { removeChildComponent (&editor); }

    juce::AudioProcessorEditor& editor;
};
} // namespace

TEST (BundleEditor, OpensResizesAndClosesRepeatedlyWhileAudioRuns)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());

    plugin->prepareToPlay (44100.0, 512);
    AudioThread audio (*plugin);

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        const auto blocksBefore = audio.blocks();

        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (plugin->getActiveEditor(), editor.get());

        // The view opens at its design size.
        EXPECT_EQ (editor->getWidth(), 680);
        EXPECT_EQ (editor->getHeight(), 460);

        {
            HostWindow window (*editor);
            pumpMessages (150);
            ASSERT_NE (window.getPeer(), nullptr);

            // The host grows the window to the largest size the plug-in allows, then back.
            for (const auto& size : { juce::Point<int> (1020, 690), juce::Point<int> (850, 575), juce::Point<int> (680, 460) })
            {
                editor->setSize (size.x, size.y);
                window.setSize (editor->getWidth(), editor->getHeight());
                pumpMessages (100);
                EXPECT_EQ (editor->getWidth(), size.x);
                EXPECT_EQ (editor->getHeight(), size.y);
            }
        }

        editor.reset();
        pumpMessages (50);
        EXPECT_EQ (plugin->getActiveEditor(), nullptr);

        // Audio kept flowing while the window was open and after it closed.
        EXPECT_GT (audio.blocks(), blocksBefore);
    }

    audio.stop();
    plugin->releaseResources();
}

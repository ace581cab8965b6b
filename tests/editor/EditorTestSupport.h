#pragma once

// Shared pieces of the editor tests: a processor with its editor, a door into the editor's
// private members, and a way to drive the window with mouse events through its peer.
#include "editor/ShardvaleAudioProcessorEditor.h"
#include "processor/ShardvaleAudioProcessor.h"
#include "../support/MessagePump.h"

#include <gtest/gtest.h>

struct EditorTestAccess
{
    using Editor = ShardvaleAudioProcessorEditor;

    static Editor::Content& content (Editor& e) { return e.content; }
    static Editor::PerformanceBar& performanceBar (Editor& e) { return e.performanceBar; }
    static LayoutRegions regions (const Editor& e) { return e.computeRegions(); }

    static juce::Slider& amountSlider (Editor& e) { return e.amountSlider; }
    static juce::Slider& densitySlider (Editor& e) { return e.densitySlider; }
    static juce::Slider& variationSlider (Editor& e) { return e.variationSlider; }
    static juce::Slider& crushSlider (Editor& e) { return e.crushSlider; }
    static juce::Slider& mixSlider (Editor& e) { return e.mixSlider; }
    static juce::Slider& outputSlider (Editor& e) { return e.outputSlider; }
    static juce::ComboBox& rateBox (Editor& e) { return e.rateBox; }

    static juce::Label& presetLabel (Editor& e) { return e.presetLabel; }
    static juce::TextButton& prevPresetButton (Editor& e) { return e.prevPresetButton; }
    static juce::TextButton& nextPresetButton (Editor& e) { return e.nextPresetButton; }
    static juce::TextButton& bypassButton (Editor& e) { return e.bypassButton; }
    static juce::TextButton& snapshotAButton (Editor& e) { return e.snapshotAButton; }
    static juce::TextButton& snapshotBButton (Editor& e) { return e.snapshotBButton; }

    static juce::Label& amountCaption (Editor& e) { return e.amountCaption; }
    static juce::Label& rateCaption (Editor& e) { return e.rateCaption; }
    static juce::Label& densityCaption (Editor& e) { return e.densityCaption; }
    static juce::Label& variationCaption (Editor& e) { return e.variationCaption; }
    static juce::Label& crushCaption (Editor& e) { return e.crushCaption; }
    static juce::Label& mixCaption (Editor& e) { return e.mixCaption; }
    static juce::Label& outputCaption (Editor& e) { return e.outputCaption; }

    static const juce::StringArray& snapshotParamIDs (const Editor& e) { return e.snapshotParamIDs; }
    static const std::array<float, Editor::snapshotCapacity>& snapshot (const Editor& e, int slot) { return e.snapshots[(size_t) slot]; }
    static int currentSnapshot (const Editor& e) { return e.currentSnapshot; }
    static int currentPreset (const Editor& e) { return e.currentPreset; }

    static void setImages (Editor& e, const juce::Image& logo, const juce::Image& wordmark)
    {
        e.logoImage = logo;
        e.wordmarkImage = wordmark;
    }
};

namespace EditorTest
{
// The menu button's class is private to the editor's source; its place among the surface's
// children (after the preset label) is fixed, so it is found there as a plain button.
inline juce::Button& menuButton (ShardvaleAudioProcessorEditor& editor)
{
    auto& content = EditorTestAccess::content (editor);
    auto* button = dynamic_cast<juce::Button*> (content.getChildComponent (content.getIndexOfChildComponent (&EditorTestAccess::presetLabel (editor)) + 1));
    jassert (button != nullptr);
    return *button;
}

// The pads, in the order the bar adds its children: SHUFFLE, HIT, FREEZE, then their captions.
inline juce::TextButton& pad (ShardvaleAudioProcessorEditor& editor, int index)
{
    auto* button = dynamic_cast<juce::TextButton*> (EditorTestAccess::performanceBar (editor).getChildComponent (index));
    jassert (button != nullptr);
    return *button;
}

inline juce::Label& padCaption (ShardvaleAudioProcessorEditor& editor, int index)
{
    auto* label = dynamic_cast<juce::Label*> (EditorTestAccess::performanceBar (editor).getChildComponent (3 + index));
    jassert (label != nullptr);
    return *label;
}

inline juce::RangedAudioParameter& parameter (ShardvaleAudioProcessor& processor, const char* id)
{
    auto* p = processor.apvts.getParameter (id);
    jassert (p != nullptr);
    return *p;
}

using ::pumpMessages;

// A processor with an editor that is not on the desktop: enough for bindings, layout and painting.
struct EditorFixture : public ::testing::Test
{
    ShardvaleAudioProcessor processor;
    std::unique_ptr<ShardvaleAudioProcessorEditor> editor = std::make_unique<ShardvaleAudioProcessorEditor> (processor);
};

// Sends mouse events to an editor's window the way the windowing system does: through the peer,
// so the framework's mouse source works out hover, press, drag and release by itself.
class WindowMouse
{
public:
    explicit WindowMouse (juce::Component& windowToDrive) : window (windowToDrive) {}

    void moveTo (juce::Component& target, juce::Point<float> local = { -1.0f, -1.0f }) { send (target, local, {}); }
    void press (juce::Component& target, juce::Point<float> local = { -1.0f, -1.0f }) { send (target, local, juce::ModifierKeys::leftButtonModifier); }
    void dragTo (juce::Component& target, juce::Point<float> local = { -1.0f, -1.0f }) { send (target, local, juce::ModifierKeys::leftButtonModifier); }
    void release (juce::Component& target, juce::Point<float> local = { -1.0f, -1.0f }) { send (target, local, {}); }

    // Positions in the window's own coordinates, for points that belong to no particular child.
    void moveToWindowPoint (juce::Point<float> p) { sendAt (p, {}); }
    void dragToWindowPoint (juce::Point<float> p) { sendAt (p, juce::ModifierKeys::leftButtonModifier); }
    void releaseAtWindowPoint (juce::Point<float> p) { sendAt (p, {}); }

private:
    void send (juce::Component& target, juce::Point<float> local, juce::ModifierKeys mods)
    {
        if (local.x < 0.0f)
            local = target.getLocalBounds().toFloat().getCentre();

        sendAt (window.getLocalPoint (&target, local), mods);
    }

    void sendAt (juce::Point<float> p, juce::ModifierKeys mods)
    {
        auto* peer = window.getPeer();
        jassert (peer != nullptr);

        // The framework asks the windowing system where the pointer really is when it decides
        // whether a component is under the mouse, so the real pointer has to be there too.
        juce::Desktop::setMousePosition (window.localPointToGlobal (p).roundToInt());
        time += 10;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    }

    juce::Component& window;
    juce::int64 time = juce::Time::currentTimeMillis();
};

// Draws one frame of the window, as the screen would between two input events. Buttons only
// treat a press as seen once they have painted it.
inline void paintFrame (juce::Component& window)
{
    (void) window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
}

// An editor shown in a real top-level window, as a host shows it.
struct WindowedEditorFixture : public ::testing::Test
{
    ShardvaleAudioProcessor processor;
    std::unique_ptr<ShardvaleAudioProcessorEditor> editor = std::make_unique<ShardvaleAudioProcessorEditor> (processor);

    void SetUp() override
    {
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        pumpMessages (50);
        ASSERT_NE (editor->getPeer(), nullptr);
    }

    void TearDown() override
    {
        editor.reset();
        pumpMessages (10);
    }
};
} // namespace EditorTest

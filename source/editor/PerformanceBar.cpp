#include "ShardvaleAudioProcessorEditor.h"

#include "processor/ShardvaleAudioProcessor.h"

#include "EditorGraphics.h"
#include "Palette.h"

using PerformanceBar = ShardvaleAudioProcessorEditor::PerformanceBar;

PerformanceBar::PerformanceBar (ShardvaleAudioProcessor& processorToDrive)
    : processorRef (processorToDrive)
{
    struct PadSettings
    {
        juce::TextButton& pad;
        const char* text;
        bool togglesOnClick;
        std::function<void()> onStateChange;
    };

    const PadSettings pads[] = {
        { shufflePad, "SHUFFLE", false, [this] { shufflePadOnStateChange(); } },
        { hitPad, "HIT", false, [this] { hitPadOnStateChange(); } },
        { freezePad, "FREEZE", true, [this] { freezePadOnStateChange(); } },
    };

    for (const auto& settings : pads)
    {
        settings.pad.setButtonText (settings.text);
        settings.pad.setClickingTogglesState (settings.togglesOnClick);
        settings.pad.setColour (juce::TextButton::buttonColourId, Palette::panel);

        // Only FREEZE latches, so only it needs the lit face and text.
        if (settings.togglesOnClick)
            settings.pad.setColour (juce::TextButton::buttonOnColourId, Palette::amber);

        settings.pad.setColour (juce::TextButton::textColourOffId, Palette::text);

        if (settings.togglesOnClick)
            settings.pad.setColour (juce::TextButton::textColourOnId, Palette::background);

        settings.pad.onStateChange = settings.onStateChange;
        addAndMakeVisible (settings.pad);
    }

    const auto setupPadCaption = [this] (juce::Label& label, const juce::String& captionText)
    {
        label.setText (captionText, juce::dontSendNotification);
        label.setFont (makeFont (9.5f, false, 0.14f));
        label.setColour (juce::Label::textColourId, Palette::textDim);
        label.setJustificationType (juce::Justification::centred);
        addAndMakeVisible (label);
    };

    setupPadCaption (shuffleCaption, "momentary");
    setupPadCaption (hitCaption, "hold");
    setupPadCaption (freezeCaption, "latch");

    freezeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (processorRef.apvts, "freeze", freezePad);
}

PerformanceBar::~PerformanceBar()
{
    // The pad may be destroyed mid-press, and then it never sees its release.
    processorRef.hitHeld.store (false, std::memory_order_release);
}

PerformanceBar::MousePressWatch::MousePressWatch (juce::Button& buttonToWatch)
    : button (buttonToWatch)
{
    button.addMouseListener (this, false);
}

PerformanceBar::MousePressWatch::~MousePressWatch()
{
    button.removeMouseListener (this);
}

// A button's listeners hear of a press and of a release only after the button itself has handled
// them, so the watch still sees the press while the button flashes inside its mouse-up.
void PerformanceBar::MousePressWatch::mouseDown (const juce::MouseEvent&) { pressed = true; }
void PerformanceBar::MousePressWatch::mouseUp (const juce::MouseEvent&) { pressed = false; }

bool PerformanceBar::MousePressWatch::isReleaseFlash() const
{
    // Within a press the mouse button is up only while the button handles the release. Dragging
    // back onto the button with the mouse button held is a press of its own, and so is the flash
    // of a click from the keyboard, which comes outside any press.
    return pressed && ! button.isMouseButtonDown();
}

void PerformanceBar::shufflePadOnStateChange()
{
    // Only entering or leaving the down state counts; hover changes come through here too.
    const auto down = shufflePad.getState() == juce::Button::buttonDown;

    if (down == lastShuffleDown || (down && shufflePress.isReleaseFlash()))
        return;

    lastShuffleDown = down;

    if (down)
    {
        processorRef.shuffleParameters();
        shufflePad.setColour (juce::TextButton::buttonColourId, Palette::teal);
    }
    else
    {
        shufflePad.setColour (juce::TextButton::buttonColourId, Palette::panel);
    }
}

void PerformanceBar::hitPadOnStateChange()
{
    const auto down = hitPad.getState() == juce::Button::buttonDown;

    if (down == lastHitDown || (down && hitPress.isReleaseFlash()))
        return;

    lastHitDown = down;

    // Held first, then requested: the audio side never sees a request without the hold behind it.
    processorRef.hitHeld.store (down, std::memory_order_release);

    if (down)
    {
        processorRef.hitRequested.store (true, std::memory_order_release);
        hitPad.setColour (juce::TextButton::buttonColourId, Palette::accent);
    }
    else
    {
        // The request stays for the audio side to take, even if the press was shorter than a block.
        hitPad.setColour (juce::TextButton::buttonColourId, Palette::panel);
    }
}

void PerformanceBar::freezePadOnStateChange()
{
    // Host changes of "freeze" arrive here as toggle changes, so the glow follows them too.
    repaint();
}

void PerformanceBar::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto colW = (w - 20) / 3;
    const auto capH = juce::jmin (h, 15);

    const auto placeColumn = [&] (int index, juce::Component& pad, juce::Component& caption)
    {
        const auto x = index * (colW + 10);
        caption.setBounds (x, h - capH, colW, capH);
        pad.setBounds (x, 2, juce::jmax (0, colW), juce::jmax (0, h - capH - 4));
    };

    placeColumn (0, shufflePad, shuffleCaption);
    placeColumn (1, hitPad, hitCaption);
    placeColumn (2, freezePad, freezeCaption);
}

void PerformanceBar::paintOverChildren (juce::Graphics& g)
{
    const auto drawPadGlow = [&g] (juce::Component& pad, juce::Colour colour)
    {
        const auto* textButton = dynamic_cast<juce::TextButton*> (&pad);
        const auto active = pad.isMouseOver (true) || pad.isMouseButtonDown()
                            || (textButton != nullptr && textButton->getToggleState());

        const auto b = pad.getBounds().toFloat();
        const auto x0 = b.getX() + 8.0f;
        const auto width = juce::jmax (0.0f, b.getWidth() - 16.0f);
        const auto height = juce::jmax (0.0f, b.getHeight());
        const auto stripBottom = b.getY() + height;
        const auto stripTop = stripBottom - 0.45f * height;

        g.setGradientFill (juce::ColourGradient (colour.withAlpha ((juce::uint8) 0), x0 + width / 2.0f, stripTop,
                                                 colour.withAlpha ((juce::uint8) (active ? 56 : 36)), x0 + width / 2.0f, stripBottom,
                                                 false));
        g.fillRect (juce::Rectangle<float> (x0, stripTop, width, stripBottom - stripTop));

        g.setColour (active ? colour : colour.withAlpha ((juce::uint8) 235));
        g.fillRoundedRectangle (juce::Rectangle<float> (b.getX() + 8.0f, b.getBottom() - 4.0f, b.getWidth() - 16.0f, 4.0f), 1.5f);
    };

    drawPadGlow (shufflePad, Palette::teal);
    drawPadGlow (hitPad, Palette::accent);
    drawPadGlow (freezePad, Palette::amber);
}

#include "ShardvaleAudioProcessorEditor.h"

#include "EditorGraphics.h"
#include "EditorParts.h"
#include "EmbeddedImages.h"
#include "Palette.h"
#include "processor/ShardvaleAudioProcessor.h"

//==============================================================================================
//==============================================================================================
// DRAWING CLASSES: ShardvaleLookAndFeel and MenuButton.
//
// Both are defined only here, at global scope: the editor header forward-declares them for its
// std::unique_ptr members. Tests reach them through the factories of EditorParts.h at the end of
// this section. The editor window follows below the section.
//==============================================================================================

namespace
{
    // The body of a rounded control: its local bounds inset by half a unit on every side, so that a
    // 1-unit outline on it covers whole pixels at scale 1.
    juce::Rectangle<float> controlBody (int w, int h)
    {
        return { 0.5f, 0.5f, (float) juce::jmax (0, w - 1), (float) juce::jmax (0, h - 1) };
    }

    // The faint top highlight line shared by the text buttons and the menu button.
    void drawTopHighlight (juce::Graphics& g, int w, bool highlighted)
    {
        g.setColour (Palette::text.withAlpha ((juce::uint8) (highlighted ? 15 : 13)));
        g.drawLine (3.5f, 1.25f, 0.5f + (float) juce::jmax (0, w - 1) - 3.0f, 1.25f, 1.0f);
    }
}

//==============================================================================================
// The editor's look and feel: text buttons, combo boxes and pop-up menu colours,
// labels and linear sliders. Every operation not overridden here stays
// juce::LookAndFeel_V4's.
class ShardvaleLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ShardvaleLookAndFeel();
    ~ShardvaleLookAndFeel() override;

    // juce::Button::LookAndFeelMethods
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    // juce::ComboBox::LookAndFeelMethods
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    // juce::Label::LookAndFeelMethods
    void drawLabel (juce::Graphics&, juce::Label&) override;

    // juce::Slider::LookAndFeelMethods
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShardvaleLookAndFeel)
};

ShardvaleLookAndFeel::ShardvaleLookAndFeel()
{
    // The base's default colour scheme stays in force for every other colour ID. The pop-up menu
    // colours reach the rate box's drop-down list, which a combo box draws with its own look and feel.
    setColour (juce::PopupMenu::backgroundColourId, Palette::panel);
    setColour (juce::PopupMenu::textColourId, Palette::text);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, Palette::outline);
    setColour (juce::PopupMenu::highlightedTextColourId, Palette::text);
    setColour (juce::ComboBox::backgroundColourId, Palette::panel);
    setColour (juce::ComboBox::textColourId, Palette::text);
    setColour (juce::ComboBox::outlineColourId, Palette::outline);
}

ShardvaleLookAndFeel::~ShardvaleLookAndFeel() = default;

//----------------------------------------------------------------------------------------------
// Text buttons

void ShardvaleLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                 const juce::Colour& backgroundColour,
                                                 bool highlighted, bool down)
{
    const auto w = button.getWidth();
    const auto h = button.getHeight();
    const auto body = controlBody (w, h);

    // Down takes precedence over highlighted (the framework passes both while a button is held).
    const auto c = down ? backgroundColour.darker (0.18f)
                        : (highlighted ? backgroundColour.brighter (0.1f) : backgroundColour);

    g.setGradientFill (juce::ColourGradient (c.brighter (0.05f), 0.5f, 0.5f,
                                             c.darker (0.07f), 0.5f, 0.5f + (float) juce::jmax (0, h - 1),
                                             false));
    g.fillRoundedRectangle (body, 3.0f);

    drawTopHighlight (g, w, highlighted);

    // Tall buttons (the performance pads) get a plainer outline than the short header buttons.
    const auto outline = h >= 40 ? Palette::outline.withAlpha ((juce::uint8) (highlighted ? 255 : 204))
                                 : Palette::outline.brighter (0.18f).withAlpha ((juce::uint8) (highlighted ? 255 : 217));
    g.setColour (outline);
    g.drawRoundedRectangle (body, 3.0f, 1.0f);
}

juce::Font ShardvaleLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return buttonHeight >= 41 ? makeFont (13.5f, true, 0.08f)
                              : makeFont (12.0f, true, 0.0f);
}

void ShardvaleLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button,
                                           bool highlighted, bool /*down*/)
{
    const auto w = button.getWidth();
    const auto h = button.getHeight();

    g.setFont (getTextButtonFont (button, h));

    auto colour = button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                             : juce::TextButton::textColourOffId);

    if (! button.isEnabled())
        colour = colour.withMultipliedAlpha (0.5f);

    // Only short buttons light their text on hover; the pads keep theirs.
    if (h < 40 && highlighted)
        colour = colour.brighter (0.45f);

    g.setColour (colour);
    g.drawText (button.getButtonText(),
                juce::Rectangle<int> (2, 0, juce::jmax (0, w - 4), juce::jmax (0, h)),
                juce::Justification::centred, false);
}

//----------------------------------------------------------------------------------------------
// Combo boxes

void ShardvaleLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool /*isButtonDown*/,
                                         int /*buttonX*/, int /*buttonY*/, int /*buttonW*/, int /*buttonH*/,
                                         juce::ComboBox& box)
{
    // The box looks the same whether or not its list is open.
    const auto w = (float) width;
    const auto h = (float) height;
    const auto body = controlBody (width, height);
    const auto bg = box.findColour (juce::ComboBox::backgroundColourId);

    g.setGradientFill (juce::ColourGradient (bg.darker (0.11f), 0.5f, 0.5f,
                                             bg.brighter (0.03f), 0.5f, 0.5f + (float) juce::jmax (0, height - 1),
                                             false));
    g.fillRoundedRectangle (body, 3.0f);

    g.setColour (Palette::background.withAlpha ((juce::uint8) 76));
    g.drawLine (3.5f, 2.0f, 0.5f + (float) juce::jmax (0, width - 1) - 3.0f, 2.0f, 1.0f);

    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (body, 3.0f, 1.0f);

    g.setColour (Palette::outline);
    g.drawLine (w - 24.0f, 5.0f, w - 24.0f, h - 5.0f, 1.0f);

    // A downward V, 8 wide and 4 high, left open.
    const auto cy = h * 0.5f;
    juce::Path chevron;
    chevron.startNewSubPath (w - 18.0f, cy - 2.0f);
    chevron.lineTo (w - 14.0f, cy + 2.0f);
    chevron.lineTo (w - 10.0f, cy - 2.0f);

    g.setColour (Palette::accent);
    g.strokePath (chevron, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

juce::Font ShardvaleLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return makeFont (12.5f, false, 0.0f);
}

void ShardvaleLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The text ends at w - 18, where the chevron begins.
    label.setBounds (8, 1, box.getWidth() - 26, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}

//----------------------------------------------------------------------------------------------
// Labels: slider value boxes and labels marked "shdvStyled" are drawn here, every other label by
// the framework.

void ShardvaleLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // A label inside a slider is a value box whatever its properties say.
    const bool isValueBox = dynamic_cast<juce::Slider*> (label.getParentComponent()) != nullptr;
    const bool isStyled = ! isValueBox
                       && static_cast<bool> (label.getProperties().getWithDefault ("shdvStyled", false));

    if (! isValueBox && ! isStyled)
    {
        juce::LookAndFeel_V2::drawLabel (g, label);
        return;
    }

    const auto w = label.getWidth();
    const auto h = label.getHeight();
    const auto box = controlBody (w, h);
    const juce::Rectangle<int> textArea (6, 0, juce::jmax (0, w - 12), juce::jmax (0, h));

    const auto bg = label.findColour (juce::Label::backgroundColourId);

    if (bg.getAlpha() != 0)
    {
        g.setGradientFill (juce::ColourGradient (isStyled ? bg.darker (0.22f) : bg.darker (0.11f), 0.5f, 0.5f,
                                                 isStyled ? bg.brighter (0.04f) : bg.brighter (0.03f), 0.5f, box.getBottom(),
                                                 false));
        g.fillRoundedRectangle (box, 3.0f);

        const auto lineLeft = box.getX() + 3.0f;
        const auto lineRight = box.getRight() - 3.0f;

        g.setColour (Palette::background.withAlpha ((juce::uint8) (isStyled ? 115 : 76)));
        g.drawLine (lineLeft, box.getY() + 1.5f, lineRight, box.getY() + 1.5f, 1.0f);

        if (isStyled)
        {
            g.setColour (Palette::text.withAlpha ((juce::uint8) 13));
            g.drawLine (lineLeft, box.getBottom() - 1.5f, lineRight, box.getBottom() - 1.5f, 1.0f);
        }
    }

    // While an editor is open it shows the text being typed, so only the box is drawn.
    if (! label.isBeingEdited())
    {
        const auto textColour = label.findColour (juce::Label::textColourId); // not dimmed when disabled
        const auto text = label.getText();
        const auto justification = label.getJustificationType();

        g.setFont (isStyled ? label.getFont() : makeFont (12.5f, false, 0.0f));

        if (isStyled)
        {
            g.setColour (Palette::background.withAlpha ((juce::uint8) 140));
            g.drawFittedText (text, textArea.translated (0, 1), justification, 1, 0.0f);
        }

        g.setColour (textColour);
        g.drawFittedText (text, textArea, justification, 1, 0.0f);
    }

    const auto oc = label.findColour (juce::Label::outlineColourId);

    if (oc.getAlpha() == 0)
        return;

    g.setColour (isStyled ? oc.brighter (0.18f) : oc);
    g.drawRoundedRectangle (box, 3.0f, 1.0f);

    if (isStyled)
    {
        // The dark inner ring just inside the outline.
        g.setColour (Palette::background.withAlpha ((juce::uint8) 128));
        g.drawRoundedRectangle (box.getX() + 1.0f, box.getY() + 1.0f,
                                juce::jmax (0.0f, box.getWidth() - 2.0f), juce::jmax (0.0f, box.getHeight() - 2.0f),
                                2.0f, 1.0f);
    }
}

//----------------------------------------------------------------------------------------------
// Linear sliders: horizontal bars drawn here, every other style by the framework.

void ShardvaleLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                             float sliderPos, float minSliderPos, float maxSliderPos,
                                             juce::Slider::SliderStyle style, juce::Slider& slider)
{
    if (style != juce::Slider::LinearHorizontal)
    {
        juce::LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }

    const auto fx = (float) x;
    const auto fy = (float) y;
    const auto fw = (float) width;
    const auto fh = (float) height;

    const auto trackHeight = juce::jmin (0.3f * fh, 5.0f);
    const auto trackTop = fy + (fh - trackHeight) * 0.5f;
    const auto corner = trackHeight * 0.5f;

    const auto bg = slider.findColour (juce::Slider::backgroundColourId);
    const auto tc = slider.findColour (juce::Slider::trackColourId);
    const auto th = slider.findColour (juce::Slider::thumbColourId);

    // Track, darker at its top, with a dark rim that the fill covers where they overlap.
    g.setGradientFill (juce::ColourGradient (bg.darker (0.3f), fx, trackTop,
                                             bg.brighter (0.06f), fx, trackTop + trackHeight, false));
    g.fillRoundedRectangle (fx, trackTop, fw, trackHeight, corner);

    g.setColour (Palette::background.withAlpha ((juce::uint8) 158));
    g.drawRoundedRectangle (fx + 0.5f, trackTop + 0.5f, juce::jmax (0.0f, fw - 1.0f),
                            juce::jmax (0.0f, trackHeight - 1.0f), corner, 1.0f);

    // Fill from the track's left end to the value, whatever the minimum position is.
    const auto fill = juce::jmax (0.0f, sliderPos - fx);

    g.setGradientFill (juce::ColourGradient (tc.brighter (0.12f), fx, trackTop,
                                             tc.darker (0.1f), fx, trackTop + trackHeight, false));
    g.fillRoundedRectangle (fx, trackTop, fill, trackHeight, corner);

    if (fill > 2.0f * corner)
    {
        g.setColour (tc.brighter (0.3f).withAlpha ((juce::uint8) 115));
        g.drawLine (fx + corner, trackTop + 0.75f, fx + fill - corner, trackTop + 0.75f, 1.0f);

        g.setColour (Palette::background.withAlpha ((juce::uint8) 46));
        g.drawLine (fx + corner, trackTop + trackHeight - 0.75f, fx + fill - corner, trackTop + trackHeight - 0.75f, 1.0f);

        // The end tick, standing 1 beyond the track; none where the fill reaches the rounded end.
        if (fx + fill < fx + fw - corner)
        {
            g.setColour (tc.brighter (0.3f).withAlpha ((juce::uint8) 173));
            g.drawLine (fx + fill, trackTop - 1.0f, fx + fill, trackTop + trackHeight + 1.0f, 1.25f);
        }
    }

    // Thumb: follows the value but is held inside the bar area.
    const auto radius = (float) getSliderThumbRadius (slider);
    const auto cx = fx + radius > sliderPos ? fx + radius : juce::jmin (fx + fw - radius, sliderPos);
    const auto cy = fy + fh * 0.5f;
    const juce::Rectangle<float> thumb (cx - radius, cy - radius, 2.0f * radius, 2.0f * radius);

    // Drop shadow: the thumb moved down by 1, showing as a dark edge below the body.
    g.setColour (Palette::background.withAlpha ((juce::uint8) 112));
    g.fillEllipse (thumb.translated (0.0f, 1.0f));

    // Shaded body.
    juce::ColourGradient bodyGradient (th.darker (0.21f), cx, cy - radius,
                                       th.darker (0.66f), cx, cy + radius, false);
    bodyGradient.addColour (0.46, th.darker (0.4f));
    g.setGradientFill (bodyGradient);
    g.fillEllipse (thumb);

    // Highlight spot, upper left.
    g.setColour (th.brighter (0.08f).withAlpha ((juce::uint8) 64));
    g.fillEllipse (cx - 0.43f * radius, cy - 0.64f * radius, 0.66f * radius, 0.66f * radius);

    // Inner ring.
    g.setColour (th.darker (0.66f).withAlpha ((juce::uint8) 148));
    g.drawEllipse (cx - radius + 1.0f, cy - radius + 1.0f, 2.0f * (radius - 1.0f), 2.0f * (radius - 1.0f), 1.0f);

    // Two-tone slanted groove, clipped to the thumb; the outer ring below is not clipped.
    {
        const juce::Graphics::ScopedSaveState savedState (g);
        juce::Path clip;
        clip.addEllipse (thumb);
        g.reduceClipRegion (clip);

        g.setColour (Palette::background.withAlpha ((juce::uint8) 128));
        g.drawLine (cx - 0.6f, cy - 0.68f * radius, cx, cy + 0.68f * radius, 1.2f);

        g.setColour (Palette::accent.withAlpha ((juce::uint8) 120));
        g.drawLine (cx, cy - 0.68f * radius, cx + 0.6f, cy + 0.68f * radius, 1.0f);
    }

    // Outer ring.
    g.setColour (Palette::accent.withAlpha ((juce::uint8) 92));
    g.drawEllipse (thumb, 1.0f);
}

//==============================================================================================
// The menu button: paints itself, a shaded box with a three-bar icon, instead of
// going through the look and feel. Its state colours come from the palette, not from colour IDs.
class MenuButton : public juce::Button
{
public:
    MenuButton() : juce::Button ("menu") {}
    ~MenuButton() override = default;

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override
    {
        const auto w = getWidth();
        const auto h = getHeight();
        const auto body = controlBody (w, h);

        const auto base = down ? Palette::outline : Palette::panel;
        g.setGradientFill (juce::ColourGradient (base.brighter (0.05f), 0.5f, 0.5f,
                                                 base.darker (0.07f), 0.5f, 0.5f + (float) juce::jmax (0, h - 1),
                                                 false));
        g.fillRoundedRectangle (body, 3.0f);

        drawTopHighlight (g, w, highlighted);

        g.setColour (highlighted ? Palette::accent.withAlpha ((juce::uint8) 204)
                                 : Palette::outline.brighter (0.18f).withAlpha ((juce::uint8) 217));
        g.drawRoundedRectangle (body, 3.0f, 1.0f);

        // Three bars 12 by 2, the middle one centred on the body, the others 5 above and below.
        g.setColour (highlighted ? Palette::text : Palette::textDim);
        const auto cx = body.getCentreX();
        const auto cy = body.getCentreY();

        for (int i = -1; i <= 1; ++i)
            g.fillRect (juce::Rectangle<float> (cx - 6.0f, cy - 1.0f + 5.0f * (float) i, 12.0f, 2.0f));
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuButton)
};

//==============================================================================================
// Test access (EditorParts.h): the drawing classes as their framework base types.

std::unique_ptr<juce::LookAndFeel> createEditorLookAndFeel()
{
    return std::make_unique<ShardvaleLookAndFeel>();
}

std::unique_ptr<juce::Button> createMenuButton()
{
    return std::make_unique<MenuButton>();
}

//==============================================================================================
//==============================================================================================
// EDITOR WINDOW from here on.
//==============================================================================================

ShardvaleAudioProcessorEditor::ShardvaleAudioProcessorEditor (ShardvaleAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit), processor (processorToEdit)
{
    setSize (680, 460);
}

ShardvaleAudioProcessorEditor::~ShardvaleAudioProcessorEditor()
{
    processor.hitHeld.store (false, std::memory_order_release);
}

void ShardvaleAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff101216));
}

#include "ShardvaleAudioProcessorEditor.h"

#include "EditorGraphics.h"
#include "EditorParts.h"
#include "EmbeddedImages.h"
#include "Palette.h"
#include "Presets.h"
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
// The editor window.
//==============================================================================================

ShardvaleAudioProcessorEditor::Content::Content (ShardvaleAudioProcessorEditor& ownerEditor)
    : owner (ownerEditor)
{
}

ShardvaleAudioProcessorEditor::Content::~Content() = default;

void ShardvaleAudioProcessorEditor::Content::mouseDown (const juce::MouseEvent& event)
{
    // The preset label lets clicks fall through to here, so the whole label opens the menu.
    const auto position = event.getPosition();
    const auto label = owner.presetLabel.getBounds();

    if (position.x >= label.getX() && position.y >= label.getY()
        && position.x < label.getX() + label.getWidth() && position.y < label.getY() + label.getHeight())
        owner.showPresetMenu();
}

void ShardvaleAudioProcessorEditor::Content::paint (juce::Graphics& g)
{
    owner.paintContent (g);
}

void ShardvaleAudioProcessorEditor::Content::resized()
{
    owner.layoutContent();
}

//==============================================================================
ShardvaleAudioProcessorEditor::ShardvaleAudioProcessorEditor (ShardvaleAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit),
      processorRef (processorToEdit),
      content (*this),
      performanceBar (processorToEdit)
{
    // Installed before any child exists, so every control inherits it through the design surface.
    lookAndFeel = std::make_unique<ShardvaleLookAndFeel>();
    setLookAndFeel (lookAndFeel.get());

    logoImage = brightenImage (loadBase64Png (logoPngBase64), 1.9f);
    wordmarkImage = brightenImage (loadBase64Png (wordmarkPngBase64), 2.0f);

    setupSlider (amountSlider);
    setupSlider (densitySlider);
    setupSlider (variationSlider);
    setupSlider (crushSlider);
    setupSlider (mixSlider);
    setupSlider (outputSlider);

    // Item index i is choice i of "rate"; IDs start at 1 because 0 means "nothing selected".
    rateBox.addItemList ({ "1/4", "1/8", "1/8T", "1/16", "1/16T", "1/32", "1/64" }, 1);
    rateBox.setColour (juce::ComboBox::backgroundColourId, Palette::panel);
    rateBox.setColour (juce::ComboBox::textColourId, Palette::text);
    rateBox.setColour (juce::ComboBox::outlineColourId, Palette::outline);
    addAndMakeVisible (rateBox);

    setupCaption (amountCaption, "AMOUNT", true);
    setupCaption (rateCaption, "RATE", false);
    setupCaption (densityCaption, "DENSITY", false);
    setupCaption (variationCaption, "VARIATION", false);
    setupCaption (mixCaption, "MIX", true);
    setupCaption (crushCaption, "CRUSH", false);
    setupCaption (outputCaption, "OUTPUT", false);

    auto& apvts = processorRef.apvts;
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    amountAttachment = std::make_unique<SliderAttachment> (apvts, "amount", amountSlider);
    densityAttachment = std::make_unique<SliderAttachment> (apvts, "density", densitySlider);
    variationAttachment = std::make_unique<SliderAttachment> (apvts, "variation", variationSlider);
    crushAttachment = std::make_unique<SliderAttachment> (apvts, "crush", crushSlider);
    mixAttachment = std::make_unique<SliderAttachment> (apvts, "mix", mixSlider);
    outputAttachment = std::make_unique<SliderAttachment> (apvts, "output", outputSlider);
    rateAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (apvts, "rate", rateBox);

    // The attachments install the parameters' own texts; these four read better as percentages.
    attachPercentFormatting (amountSlider);
    attachPercentFormatting (densitySlider);
    attachPercentFormatting (variationSlider);
    attachPercentFormatting (crushSlider);

    prevPresetButton.setButtonText ("<");
    prevPresetButton.setColour (juce::TextButton::buttonColourId, Palette::panel);
    prevPresetButton.setColour (juce::TextButton::textColourOffId, Palette::textDim);
    prevPresetButton.onClick = [this] { prevPresetOnClick(); };
    addAndMakeVisible (prevPresetButton);

    nextPresetButton.setButtonText (">");
    nextPresetButton.setColour (juce::TextButton::buttonColourId, Palette::panel);
    nextPresetButton.setColour (juce::TextButton::textColourOffId, Palette::textDim);
    nextPresetButton.onClick = [this] { nextPresetOnClick(); };
    addAndMakeVisible (nextPresetButton);

    presetLabel.setText (presetTable[currentPreset].name, juce::dontSendNotification);
    presetLabel.setJustificationType (juce::Justification::centred);
    presetLabel.setFont (makeFont (12.0f, true, 0.06f));
    presetLabel.getProperties().set ("shdvStyled", true);
    presetLabel.setColour (juce::Label::backgroundColourId, Palette::panel);
    presetLabel.setColour (juce::Label::outlineColourId, Palette::outline);
    presetLabel.setColour (juce::Label::textColourId, Palette::text);
    // Clicks pass through to the design surface, which opens the preset menu for the whole label.
    presetLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (presetLabel);

    menuButton = std::make_unique<MenuButton>();
    menuButton->onClick = [this] { menuButtonOnClick(); };
    addAndMakeVisible (*menuButton);

    bypassButton.setButtonText ("BYPASS");
    bypassButton.setClickingTogglesState (true);
    bypassButton.setColour (juce::TextButton::buttonColourId, Palette::panel);
    bypassButton.setColour (juce::TextButton::buttonOnColourId, Palette::amber);
    bypassButton.setColour (juce::TextButton::textColourOffId, Palette::textDim);
    bypassButton.setColour (juce::TextButton::textColourOnId, Palette::background);
    addAndMakeVisible (bypassButton);
    bypassAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (apvts, "bypass", bypassButton);

    // Bypass stays out of the snapshots so that comparing A and B never switches the effect off.
    for (auto* parameter : processorRef.getParameters())
        if (auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            if (withID->paramID != "bypass")
                snapshotParamIDs.add (withID->paramID);

    jassert (snapshotParamIDs.size() <= snapshotCapacity);

    const auto setupABButton = [this] (juce::TextButton& button, const juce::String& text)
    {
        button.setButtonText (text);
        // Only selecting a slot may change which one is lit.
        button.setClickingTogglesState (false);
        button.setColour (juce::TextButton::buttonColourId, Palette::panel);
        button.setColour (juce::TextButton::buttonOnColourId, Palette::outline);
        button.setColour (juce::TextButton::textColourOffId, Palette::textDim);
        button.setColour (juce::TextButton::textColourOnId, Palette::text);
        addAndMakeVisible (button);
    };

    setupABButton (snapshotAButton, "A");
    setupABButton (snapshotBButton, "B");
    snapshotAButton.onClick = [this] { snapshotAOnClick(); };
    snapshotBButton.onClick = [this] { snapshotBOnClick(); };

    // Both slots start as the settings the window opened with, and A is the live one.
    captureSnapshot (snapshots[0]);
    snapshots[1] = snapshots[0];
    currentSnapshot = 0;
    updateSnapshotButtons();

    addAndMakeVisible (performanceBar);

    // Everything was built on the editor; move it onto the surface that the window scales.
    const auto children = getChildren();

    for (auto* child : children)
        if (child != nullptr)
            content.addAndMakeVisible (child);

    addAndMakeVisible (content);

    setResizable (true, true);
    setResizeLimits (designWidth, designHeight, designWidth * 3 / 2, designHeight * 3 / 2);

    if (auto* sizeRules = getConstrainer())
        sizeRules->setFixedAspectRatio ((double) designWidth / (double) designHeight);

    setSize (designWidth, designHeight);
}

ShardvaleAudioProcessorEditor::~ShardvaleAudioProcessorEditor()
{
    // Never leave the effect held wet after the window goes, whatever the HIT pad was doing.
    processorRef.hitHeld.store (false, std::memory_order_release);
    setLookAndFeel (nullptr);
}

void ShardvaleAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (Palette::background);
}

void ShardvaleAudioProcessorEditor::resized()
{
    // The surface keeps its design size; only its scale follows the window, so every position
    // inside it, mouse events included, stays in design units.
    content.setBounds (0, 0, designWidth, designHeight);
    const auto scale = (float) getWidth() / (float) designWidth;
    content.setTransform (juce::AffineTransform::scale (scale, scale));
}

void ShardvaleAudioProcessorEditor::setupSlider (juce::Slider& slider)
{
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 64, 24);
    slider.setColour (juce::Slider::trackColourId, Palette::accent);
    slider.setColour (juce::Slider::backgroundColourId, Palette::outline);
    slider.setColour (juce::Slider::thumbColourId, Palette::text);
    slider.setColour (juce::Slider::textBoxTextColourId, Palette::text);
    slider.setColour (juce::Slider::textBoxOutlineColourId, Palette::outline);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, Palette::panel);
    addAndMakeVisible (slider);
}

void ShardvaleAudioProcessorEditor::setupCaption (juce::Label& label, const juce::String& text, bool emphasised)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (emphasised ? makeFont (12.5f, true, 0.12f) : makeFont (11.0f, true, 0.10f));
    label.setColour (juce::Label::textColourId, emphasised ? Palette::text : Palette::textDim);
    label.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (label);
}

void ShardvaleAudioProcessorEditor::attachPercentFormatting (juce::Slider& slider)
{
    slider.textFromValueFunction = percentTextFromValue;
    slider.valueFromTextFunction = percentValueFromText;
    slider.updateText();
}

juce::String ShardvaleAudioProcessorEditor::percentTextFromValue (double value)
{
    return juce::String (juce::roundToInt (value * 100.0)) + " %";
}

double ShardvaleAudioProcessorEditor::percentValueFromText (const juce::String& text)
{
    // getDoubleValue reads the leading number and ignores a trailing "%", so "25", "25 %" and
    // "25%" all mean a quarter; text without a number reads as 0.
    return text.getDoubleValue() / 100.0;
}

//==============================================================================
LayoutRegions ShardvaleAudioProcessorEditor::computeRegions() const
{
    LayoutRegions regions;
    auto area = content.getLocalBounds();

    regions.header = area.removeFromTop (56);
    area.removeFromTop (12);
    area.removeFromBottom (14);
    regions.performance = area.removeFromTop (96);
    regions.leftColumn = area.removeFromLeft (area.getWidth() / 2);
    regions.rightColumn = area;
    return regions;
}

HeaderRowLayout computeHeaderRow (juce::Rectangle<int> header)
{
    const auto group = header.withSizeKeepingCentre (252, 28);

    HeaderRowLayout row;
    row.prevPresetBounds = { group.getX(), group.getY(), 26, 28 };
    row.presetLabelBounds = { group.getX() + 32, group.getY(), 156, 28 };
    row.nextPresetBounds = { group.getX() + 194, group.getY(), 26, 28 };
    row.menuButtonBounds = { group.getX() + 226, group.getY(), 26, 28 };
    return row;
}

void ShardvaleAudioProcessorEditor::layoutContent()
{
    constexpr int captionWidth = 80;
    constexpr int rowGap = 12;

    const auto placeRow = [] (juce::Rectangle<int>& area, juce::Component& caption, juce::Component& control, int height)
    {
        auto row = area.removeFromTop (height);
        caption.setBounds (row.removeFromLeft (captionWidth));
        control.setBounds (row);
        area.removeFromTop (rowGap);
    };

    const auto r = computeRegions();
    const auto h = computeHeaderRow (r.header);

    prevPresetButton.setBounds (h.prevPresetBounds);
    presetLabel.setBounds (h.presetLabelBounds);
    nextPresetButton.setBounds (h.nextPresetBounds);

    if (menuButton != nullptr)
        menuButton->setBounds (h.menuButtonBounds);

    // Fixed places: these sit to the right of the centred preset group, not in a region.
    bypassButton.setBounds (548, 15, 64, 26);
    snapshotBButton.setBounds (512, 15, 26, 26);
    snapshotAButton.setBounds (482, 15, 26, 26);

    performanceBar.setBounds (r.performance.withTrimmedTop (18).reduced (14, 4));

    auto left = r.leftColumn.withTrimmedTop (28).reduced (14, 2);
    placeRow (left, amountCaption, amountSlider, 40);
    placeRow (left, rateCaption, rateBox, 34);
    placeRow (left, densityCaption, densitySlider, 34);
    placeRow (left, variationCaption, variationSlider, 34);

    auto right = r.rightColumn.withTrimmedTop (28).reduced (14, 2);
    placeRow (right, mixCaption, mixSlider, 40);
    placeRow (right, crushCaption, crushSlider, 34);
    placeRow (right, outputCaption, outputSlider, 34);
}

//==============================================================================
void drawPanel (juce::Graphics& g, juce::Rectangle<int> area, float cornerSize)
{
    const auto p = area.toFloat();

    g.setGradientFill (juce::ColourGradient (Palette::panel.brighter (0.07f), p.getX(), p.getY(),
                                             Palette::panel.darker (0.1f), p.getX(), p.getBottom(), false));
    g.fillRoundedRectangle (p, cornerSize);

    g.setColour (Palette::text.withAlpha ((juce::uint8) 0x0d));
    g.drawLine (p.getX() + cornerSize, p.getY() + 1.5f, p.getRight() - cornerSize, p.getY() + 1.5f, 1.0f);

    g.setColour (Palette::outline.brighter (0.1f));
    g.drawRoundedRectangle (p.reduced (0.5f), cornerSize, 1.0f);
}

void ShardvaleAudioProcessorEditor::paintContent (juce::Graphics& g) const
{
    const auto bounds = content.getLocalBounds();

    g.setGradientFill (juce::ColourGradient (Palette::background.brighter (0.04f), 0.0f, 0.0f,
                                             Palette::background.darker (0.18f), 0.0f, (float) bounds.getHeight(), false));
    g.fillRect (bounds);

    const auto r = computeRegions();
    const auto header = r.header;

    g.setGradientFill (juce::ColourGradient (Palette::panel.brighter (0.05f), (float) header.getX(), (float) header.getY(),
                                             Palette::panel.darker (0.06f), (float) header.getX(), (float) header.getBottom(), false));
    g.fillRect (header);

    // A light rule with a dark one under it reads as a bevel between the header and the body.
    g.setColour (Palette::outline.brighter (0.15f));
    g.drawLine ((float) header.getX(), (float) header.getBottom(), (float) header.getRight(), (float) header.getBottom(), 1.0f);
    g.setColour (Palette::background.withAlpha ((juce::uint8) 0x73));
    g.drawLine ((float) header.getX(), (float) header.getBottom() + 1.0f, (float) header.getRight(), (float) header.getBottom() + 1.0f, 1.0f);

    const auto placement = juce::RectanglePlacement (juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yMid);

    if (logoImage.isValid())
        g.drawImage (logoImage, juce::Rectangle<float> (16.0f, 6.0f, 42.0f, 31.0f), placement);

    // The wordmark is thin and partly transparent; stacking three passes gives it enough weight.
    for (int pass = 0; pass < 3; ++pass)
        if (wordmarkImage.isValid())
            g.drawImage (wordmarkImage, juce::Rectangle<float> (16.0f, 39.0f, 46.0f, 11.0f), placement);

    const auto textArea = header.withTrimmedLeft (72).withTrimmedRight (16);
    const auto titleBox = textArea.withTrimmedTop (4).withTrimmedBottom (12);

    g.setFont (makeFont (22.0f, true, 0.04f));
    g.setColour (Palette::background.withAlpha ((juce::uint8) 0x8c));
    g.drawText ("SHARDVALE", titleBox.translated (0, 1), juce::Justification::centredLeft, true);
    g.setColour (Palette::text);
    g.drawText ("SHARDVALE", titleBox, juce::Justification::centredLeft, true);

    g.setColour (Palette::textDim.darker (0.1f));
    g.setFont (makeFont (9.0f, true, 0.16f));
    g.drawText ("GLITCH / DESTRUCTION", textArea.withTrimmedTop (38), juce::Justification::topLeft, true);

    // The pill is anchored on its right edge; only its left edge follows the measured text.
    const auto pillFont = makeFont (9.0f, true, 0.16f);
    g.setFont (pillFont);
    const auto pillWidth = juce::GlyphArrangement::getStringWidth (pillFont, "v1.0") + 16.0f;
    const juce::Rectangle<float> pill ((float) header.reduced (16, 0).getRight() - pillWidth,
                                       (float) (header.getCentreY() - 8), pillWidth, 16.0f);

    g.setColour (Palette::panel.brighter (0.05f));
    g.fillRoundedRectangle (pill, 3.0f);
    g.setColour (Palette::outline.brighter (0.18f));
    g.drawRoundedRectangle (pill.reduced (0.5f), 3.0f, 1.0f);
    g.setColour (Palette::textDim.darker (0.1f));
    g.drawText ("v1.0", pill.toNearestInt(), juce::Justification::centred, true);

    drawPanel (g, r.leftColumn.reduced (6), 8.0f);
    drawPanel (g, r.rightColumn.reduced (6), 8.0f);

    const auto drawSectionTitle = [&g] (juce::Rectangle<int> region, const juce::String& title, int inset)
    {
        g.setColour (Palette::textDim);
        g.setFont (makeFont (10.0f, true, 0.18f));

        const auto stripHeight = juce::jmin (18, juce::jmax (0, region.getHeight() - inset));
        const juce::Rectangle<int> box (region.getX() + 18, region.getY() + inset + 8,
                                        juce::jmax (0, region.getWidth() - 36), juce::jmax (0, stripHeight - 8));
        g.drawText (title, box, juce::Justification::topLeft, true);
    };

    drawSectionTitle (r.performance, "PERFORMANCE", 0);
    drawSectionTitle (r.leftColumn, "CORE GLITCH", 6);
    drawSectionTitle (r.rightColumn, "CHARACTER", 6);
}

//==============================================================================
// The menu button's class stays private to this file; the seed menu only needs it as its anchor.
juce::Button& asButton (MenuButton& button)
{
    return button;
}

void ShardvaleAudioProcessorEditor::captureSnapshot (SnapshotSlot& slot)
{
    // Normalised values, exactly as the parameters report them, so a recall is exact.
    for (int i = 0; i < snapshotParamIDs.size() && i < snapshotCapacity; ++i)
        if (auto* parameter = processorRef.apvts.getParameter (snapshotParamIDs[i]))
            slot[(size_t) i] = parameter->getValue();
}

void ShardvaleAudioProcessorEditor::updateSnapshotButtons()
{
    snapshotAButton.setToggleState (currentSnapshot == 0, juce::dontSendNotification);
    snapshotBButton.setToggleState (currentSnapshot == 1, juce::dontSendNotification);
}

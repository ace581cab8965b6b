#include "ShardvaleAudioProcessorEditor.h"

#include "Presets.h"
#include "processor/ShardvaleAudioProcessor.h"

// TEMPORARY: stand-ins for the look and feel and the menu button being written on main.
// Delete this block (and PendingDrawingPieces.h) when they are merged in.
#include "PendingDrawingPieces.h"

class ShardvaleLookAndFeel : public juce::LookAndFeel_V4
{
};

struct MenuButton : public juce::Button
{
    MenuButton() : juce::Button ("menu") {}
    void paintButton (juce::Graphics&, bool, bool) override {}
};
// END TEMPORARY

//==============================================================================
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

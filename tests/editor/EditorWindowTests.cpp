// The editor window: what it builds, how its controls follow the parameters, how it sizes and
// how it lets go of the processor.
#include "EditorTestSupport.h"

#include "editor/Presets.h"

using namespace EditorTest;
using Access = EditorTestAccess;

namespace
{
// The same ARGB values as the matching palette entries in the palette test, written out so the
// window checks compare plain numbers.
constexpr juce::uint32 panelArgb = 0xff111923, outlineArgb = 0xff253140, textDimArgb = 0xff94a1b3,
                       textArgb = 0xfff2f6fb, amberArgb = 0xfff3c84e, backgroundArgb = 0xff05080d;

// setValueNotifyingHost takes a normalised value from 0 to 1. The parameter helper asserts that
// the ID exists.
void setNormalised (ShardvaleAudioProcessor& processor, const char* id, float value)
{
    parameter (processor, id).setValueNotifyingHost (value);
}
} // namespace

//==============================================================================
TEST_F (EditorFixture, SurfaceHoldsEveryControlBackToFrontInConstructionOrder)
{
    auto& content = Access::content (*editor);
    auto& e = *editor;

    // The surface is the editor's first child; the corner resizer is the only other one.
    ASSERT_EQ (editor->getChildComponent (0), &content);
    // Exactly two children: the surface and the resizer.
    ASSERT_EQ (editor->getNumChildComponents(), 2);
    EXPECT_NE (dynamic_cast<juce::ResizableCornerComponent*> (editor->getChildComponent (1)), nullptr);

    // Component child order is back-to-front order. The captions list mix before crush, while the
    // sliders list crush before mix.
    const juce::Component* expected[] = {
        &Access::amountSlider (e), &Access::densitySlider (e), &Access::variationSlider (e), &Access::crushSlider (e),
        &Access::mixSlider (e), &Access::outputSlider (e), &Access::rateBox (e),
        &Access::amountCaption (e), &Access::rateCaption (e), &Access::densityCaption (e), &Access::variationCaption (e),
        &Access::mixCaption (e), &Access::crushCaption (e), &Access::outputCaption (e),
        &Access::prevPresetButton (e), &Access::nextPresetButton (e), &Access::presetLabel (e), &menuButton (e),
        &Access::bypassButton (e), &Access::snapshotAButton (e), &Access::snapshotBButton (e), &Access::performanceBar (e),
    };

    // Checking the count first makes any extra or missing child fail, not only a misplaced one.
    ASSERT_EQ (content.getNumChildComponents(), (int) std::size (expected));

    for (int i = 0; i < (int) std::size (expected); ++i)
    {
        EXPECT_EQ (content.getChildComponent (i), expected[i]) << "child " << i;
        EXPECT_TRUE (content.getChildComponent (i)->isVisible()) << "child " << i;
    }

    // The name confirms that menuButton's lookup by position found the right button.
    EXPECT_EQ (menuButton (e).getName(), "menu");
    // The window opens at the 680 by 460 design size.
    EXPECT_EQ (editor->getWidth(), 680);
    EXPECT_EQ (editor->getHeight(), 460);
    // The editor uses its own LookAndFeel, and the surface inherits that same object.
    EXPECT_NE (&editor->getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel());
    EXPECT_EQ (&content.getLookAndFeel(), &editor->getLookAndFeel());
}

TEST_F (EditorFixture, HeaderControlsCarryTheirTextsColoursAndToggleRules)
{
    auto& e = *editor;

    struct Row
    {
        juce::TextButton& button;
        const char* text;
        bool toggles;
        // A 0 entry means that colour must not be set on the button at all.
        juce::uint32 face, faceOn, textOff, textOn; // 0: left at the framework's default
    };

    // The preset arrows neither toggle nor have on colours. Bypass toggles on click and turns
    // amber when on. The snapshot buttons do not toggle on click, yet they have on colours for
    // when they are selected.
    const Row rows[] = {
        { Access::prevPresetButton (e), "<", false, panelArgb, 0, textDimArgb, 0 },
        { Access::nextPresetButton (e), ">", false, panelArgb, 0, textDimArgb, 0 },
        { Access::bypassButton (e), "BYPASS", true, panelArgb, amberArgb, textDimArgb, backgroundArgb },
        { Access::snapshotAButton (e), "A", false, panelArgb, outlineArgb, textDimArgb, textArgb },
        { Access::snapshotBButton (e), "B", false, panelArgb, outlineArgb, textDimArgb, textArgb },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.text);
        EXPECT_EQ (row.button.getButtonText(), row.text);
        EXPECT_EQ (row.button.getClickingTogglesState(), row.toggles);

        const std::pair<int, juce::uint32> colours[] = { { juce::TextButton::buttonColourId, row.face },
                                                         { juce::TextButton::buttonOnColourId, row.faceOn },
                                                         { juce::TextButton::textColourOffId, row.textOff },
                                                         { juce::TextButton::textColourOnId, row.textOn } };
        for (const auto& [id, argb] : colours)
        {
            // isColourSpecified must match whether the table expects a colour, so a colour set
            // where the table has 0 also fails.
            EXPECT_EQ (row.button.isColourSpecified (id), argb != 0) << std::hex << id;

            if (argb != 0)
            {
                EXPECT_EQ (row.button.findColour (id).getARGB(), argb) << std::hex << id;
            }
        }
    }

    auto& label = Access::presetLabel (e);
    EXPECT_EQ (label.getText(), "INIT");
    EXPECT_TRUE (label.getJustificationType() == juce::Justification::centred);
    // The label carries the shdvStyled property as true. The captions checked in the next test
    // must not carry it.
    EXPECT_TRUE ((bool) label.getProperties()["shdvStyled"]);
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), 12.0f);
    EXPECT_TRUE (label.getFont().isBold());
    EXPECT_FLOAT_EQ (label.getFont().getExtraKerningFactor(), 0.06f);
    EXPECT_EQ (label.findColour (juce::Label::backgroundColourId).getARGB(), panelArgb);
    EXPECT_EQ (label.findColour (juce::Label::outlineColourId).getARGB(), outlineArgb);
    EXPECT_EQ (label.findColour (juce::Label::textColourId).getARGB(), textArgb);

    // Both flags start true, so the test fails if the getter leaves them untouched.
    bool takesClicks = true, childrenTakeClicks = true;
    label.getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
    EXPECT_FALSE (takesClicks);
    EXPECT_FALSE (childrenTakeClicks);

    // Snapshot A is selected when the window opens, B is not.
    EXPECT_TRUE (Access::snapshotAButton (e).getToggleState());
    EXPECT_FALSE (Access::snapshotBButton (e).getToggleState());
}

TEST_F (EditorFixture, CaptionsAndSlidersAreStyledForTheirRows)
{
    auto& e = *editor;

    struct Caption
    {
        juce::Label& label;
        const char* text;
        bool emphasised;
    };

    // AMOUNT and MIX are emphasised: 12.5 high, kerning 0.12, full text colour. The rest are 11
    // high, kerning 0.10, dim text colour.
    const Caption captions[] = {
        { Access::amountCaption (e), "AMOUNT", true },     { Access::rateCaption (e), "RATE", false },
        { Access::densityCaption (e), "DENSITY", false },  { Access::variationCaption (e), "VARIATION", false },
        { Access::crushCaption (e), "CRUSH", false },      { Access::mixCaption (e), "MIX", true },
        { Access::outputCaption (e), "OUTPUT", false },
    };

    for (const auto& c : captions)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (c.label.getText(), c.text);
        EXPECT_FLOAT_EQ (c.label.getFont().getHeight(), c.emphasised ? 12.5f : 11.0f);
        EXPECT_FLOAT_EQ (c.label.getFont().getExtraKerningFactor(), c.emphasised ? 0.12f : 0.10f);
        EXPECT_TRUE (c.label.getFont().isBold());
        EXPECT_EQ (c.label.findColour (juce::Label::textColourId).getARGB(), c.emphasised ? textArgb : textDimArgb);
        EXPECT_TRUE (c.label.getJustificationType() == juce::Justification::centredLeft);
        EXPECT_FALSE (c.label.isEditable());
        EXPECT_FALSE (c.label.getProperties().contains ("shdvStyled"));
    }

    for (auto* slider : { &Access::amountSlider (e), &Access::densitySlider (e), &Access::variationSlider (e),
                          &Access::crushSlider (e), &Access::mixSlider (e), &Access::outputSlider (e) })
    {
        EXPECT_EQ (slider->getSliderStyle(), juce::Slider::LinearHorizontal);
        EXPECT_EQ (slider->getTextBoxPosition(), juce::Slider::TextBoxRight);
        EXPECT_TRUE (slider->isTextBoxEditable());
        EXPECT_EQ (slider->getTextBoxWidth(), 64);
        EXPECT_EQ (slider->getTextBoxHeight(), 24);
        // This ARGB value is the palette's accent value from the palette test.
        EXPECT_EQ (slider->findColour (juce::Slider::trackColourId).getARGB(), 0xff3d9bffu);
        EXPECT_EQ (slider->findColour (juce::Slider::backgroundColourId).getARGB(), outlineArgb);
        EXPECT_EQ (slider->findColour (juce::Slider::thumbColourId).getARGB(), textArgb);
        EXPECT_EQ (slider->findColour (juce::Slider::textBoxTextColourId).getARGB(), textArgb);
        EXPECT_EQ (slider->findColour (juce::Slider::textBoxOutlineColourId).getARGB(), outlineArgb);
        EXPECT_EQ (slider->findColour (juce::Slider::textBoxBackgroundColourId).getARGB(), panelArgb);
    }

    auto& rate = Access::rateBox (e);
    EXPECT_EQ (rate.findColour (juce::ComboBox::backgroundColourId).getARGB(), panelArgb);
    EXPECT_EQ (rate.findColour (juce::ComboBox::textColourId).getARGB(), textArgb);
    EXPECT_EQ (rate.findColour (juce::ComboBox::outlineColourId).getARGB(), outlineArgb);
}

//==============================================================================
TEST (EditorOpening, ShowsInitAndSnapshotsTheValuesAtOpeningWhateverTheyAre)
{
    // The parameters are changed before any editor exists, so the editor opens on values that
    // match no preset.
    ShardvaleAudioProcessor processor;
    setNormalised (processor, "amount", 0.8f);
    // Normalised 1.0 on a choice parameter selects its last choice.
    setNormalised (processor, "rate", 1.0f);
    setNormalised (processor, "seed", 0.3f);
    setNormalised (processor, "freeze", 1.0f);
    setNormalised (processor, "output", 0.25f);
    setNormalised (processor, "bypass", 1.0f);

    ShardvaleAudioProcessorEditor editor (processor);

    // The label shows the first preset's name even though the parameters do not match that preset.
    EXPECT_EQ (Access::presetLabel (editor).getText(), presetTable[0].name);
    EXPECT_EQ (Access::currentPreset (editor), 0);
    EXPECT_EQ (Access::currentSnapshot (editor), 0);

    const auto& ids = Access::snapshotParamIDs (editor);
    // The nine snapshot IDs are taken in this order. Each slot's array is indexed by position in
    // this list.
    EXPECT_EQ (ids, juce::StringArray ({ "amount", "rate", "density", "variation", "seed", "freeze", "crush", "mix", "output" }));

    const auto& a = Access::snapshot (editor, 0);
    const auto& b = Access::snapshot (editor, 1);

    for (int i = 0; i < ShardvaleAudioProcessorEditor::snapshotCapacity; ++i)
    {
        // Slots past the ID count up to snapshotCapacity are expected to stay 0.
        const auto expected = i < ids.size() ? parameter (processor, ids[i].toRawUTF8()).getValue() : 0.0f;
        // Exact equality is used because the snapshots must hold the normalised values as read,
        // not recomputed ones.
        EXPECT_EQ (a[(size_t) i], expected) << i;
        EXPECT_EQ (b[(size_t) i], expected) << i;
    }

    // Opening the window writes nothing back: the odd values are still there, bypass included.
    EXPECT_FLOAT_EQ (parameter (processor, "amount").getValue(), 0.8f);
    EXPECT_FLOAT_EQ (parameter (processor, "bypass").getValue(), 1.0f);
    EXPECT_TRUE (Access::bypassButton (editor).getToggleState());
    // Pad 2 is FREEZE, and the freeze value of 1.0 set above shows as its toggle state.
    EXPECT_TRUE (EditorTest::pad (editor, 2).getToggleState());
}

TEST (EditorOpening, TheFactoryTableStartsWithTheDefaults)
{
    ShardvaleAudioProcessor processor;
    const auto& init = presetTable[0];
    EXPECT_STREQ (init.name, "INIT");

    // The table stores rate and seed as integers and freeze as a bool. They are compared as plain
    // float values, with freeze as 1 or 0.
    const std::pair<const char*, float> expected[] = {
        { "amount", init.amount }, { "rate", (float) init.rateIndex }, { "density", init.density },
        { "variation", init.variation }, { "mix", init.mix }, { "crush", init.crush },
        { "output", init.outputDb }, { "seed", (float) init.seed }, { "freeze", init.freeze ? 1.0f : 0.0f },
    };

    for (const auto& [id, value] : expected)
    {
        auto& p = parameter (processor, id);
        // Each parameter's default, converted from normalised to plain units, must equal the first
        // preset's field.
        EXPECT_FLOAT_EQ (p.convertFrom0to1 (p.getDefaultValue()), value) << id;
    }

    // The last factory preset's name pins the end of the table.
    EXPECT_STREQ (presetTable[numPresets - 1].name, "Drop Impact");
}

//==============================================================================
TEST_F (EditorFixture, SlidersAndParametersFollowEachOtherBothWays)
{
    struct Binding
    {
        juce::Slider& slider;
        const char* id;
        double controlValue;   // set on the slider, in the parameter's own units
        float hostNormalised;  // set by the host
    };

    auto& e = *editor;
    // For each slider the test sets a value in plain units and a normalised value from the host.
    // Output's control value is negative, so it is outside 0 to 1.
    const Binding bindings[] = {
        { Access::amountSlider (e), "amount", 0.3, 0.9f },   { Access::densitySlider (e), "density", 0.7, 0.1f },
        { Access::variationSlider (e), "variation", 0.6, 0.45f }, { Access::crushSlider (e), "crush", 0.2, 0.85f },
        { Access::mixSlider (e), "mix", 0.4, 0.65f },        { Access::outputSlider (e), "output", -6.0, 0.5f },
    };

    for (const auto& b : bindings)
    {
        SCOPED_TRACE (b.id);
        auto& p = parameter (processor, b.id);

        // The attachment hands the slider the parameter's range.
        EXPECT_DOUBLE_EQ (b.slider.getMinimum(), p.getNormalisableRange().start);
        EXPECT_DOUBLE_EQ (b.slider.getMaximum(), p.getNormalisableRange().end);

        // The synchronous notification makes the attachment write to the parameter before the next
        // line reads it.
        b.slider.setValue (b.controlValue, juce::sendNotificationSync);
        EXPECT_NEAR (p.convertFrom0to1 (p.getValue()), b.controlValue, 1.0e-5);

        p.setValueNotifyingHost (b.hostNormalised);
        pumpMessages(); // host changes reach the control through the message thread
        EXPECT_NEAR (b.slider.getValue(), p.convertFrom0to1 (b.hostNormalised), 1.0e-5);
    }
}

TEST_F (EditorFixture, RateBoxShowsTheChoiceIndexAsItemIndex)
{
    auto& box = Access::rateBox (*editor);
    // The seven rate texts, indexed by choice.
    const char* texts[] = { "1/4", "1/8", "1/8T", "1/16", "1/16T", "1/32", "1/64" };

    ASSERT_EQ (box.getNumItems(), 7);
    for (int i = 0; i < 7; ++i)
    {
        // ComboBox item IDs cannot be 0, so each ID is its index plus 1.
        EXPECT_EQ (box.getItemId (i), i + 1);
        EXPECT_EQ (box.getItemText (i), texts[i]);
    }

    auto& rate = parameter (processor, "rate");
    // Before any change, the box must show choice 3, the default.
    EXPECT_EQ (box.getSelectedItemIndex(), 3); // the default "1/16"

    // Both ends of the range and one inner choice.
    for (int choice : { 0, 6, 2 })
    {
        rate.setValueNotifyingHost (rate.convertTo0to1 ((float) choice));
        pumpMessages();
        EXPECT_EQ (box.getSelectedItemIndex(), choice);
        EXPECT_EQ (box.getText(), texts[choice]);
    }

    box.setSelectedItemIndex (5, juce::sendNotificationSync);
    // The parameter reads back as a float in plain units, so it is rounded to compare choice
    // indexes.
    EXPECT_EQ (juce::roundToInt (rate.convertFrom0to1 (rate.getValue())), 5);
}

TEST_F (EditorFixture, PercentTextsOnTheFourCharacterSlidersParameterTextsOnMixAndOutput)
{
    auto& e = *editor;

    // Halves go to the even neighbour: 0.125 is 12.5 and shows as 12, while 0.375 is 37.5 and
    // shows as 38.
    const std::pair<double, const char*> texts[] = { { 0.5, "50 %" }, { 0.0, "0 %" }, { 1.0, "100 %" },
                                                     { 0.125, "12 %" }, { 0.375, "38 %" } };

    for (auto* slider : { &Access::amountSlider (e), &Access::densitySlider (e), &Access::variationSlider (e), &Access::crushSlider (e) })
    {
        for (const auto& [value, text] : texts)
            EXPECT_EQ (slider->getTextFromValue (value), text) << value;

        // With or without the percent sign, with or without a space before it, and with leading
        // spaces, typed text reads as 25 percent.
        for (const char* typed : { "25", "25 %", "25%", "  25" })
            EXPECT_DOUBLE_EQ (slider->getValueFromText (typed), 0.25) << typed;

        // Text that is not a number reads as 0.
        EXPECT_DOUBLE_EQ (slider->getValueFromText ("abc"), 0.0);
    }

    // The value box already shows the new form: amount's default 0.5 reads as 50 %.
    Access::amountSlider (e).setValue (0.5, juce::sendNotificationSync);
    EXPECT_EQ (Access::amountSlider (e).getTextFromValue (Access::amountSlider (e).getValue()), "50 %");

    // Typing into the value box goes all the way to the parameter.
    Access::densitySlider (e).setValue (Access::densitySlider (e).getValueFromText ("25 %"), juce::sendNotificationSync);
    // The typed text, turned into a value and set synchronously, must arrive at the parameter as
    // 0.25 normalised.
    EXPECT_NEAR (parameter (processor, "density").getValue(), 0.25f, 1.0e-6f);

    auto& mix = parameter (processor, "mix");
    auto& output = parameter (processor, "output");
    // Mix and output format their text with the parameter's own getText, not as a percentage.
    EXPECT_EQ (Access::mixSlider (e).getTextFromValue (0.5), mix.getText (mix.convertTo0to1 (0.5f), 0));
    EXPECT_EQ (Access::outputSlider (e).getTextFromValue (-6.0), output.getText (output.convertTo0to1 (-6.0f), 0));
}

TEST_F (EditorFixture, BypassButtonTogglesTheParameterAndFollowsTheHost)
{
    auto& bypass = Access::bypassButton (*editor);
    auto& p = parameter (processor, "bypass");

    // triggerClick delivers the click as a message, so the queue is pumped before the state is
    // read.
    bypass.triggerClick();
    pumpMessages();
    EXPECT_TRUE (bypass.getToggleState());
    EXPECT_EQ (p.getValue(), 1.0f);

    bypass.triggerClick();
    pumpMessages();
    EXPECT_FALSE (bypass.getToggleState());
    EXPECT_EQ (p.getValue(), 0.0f);

    // Host changes to the parameter must move the button both ways, after the message queue is
    // pumped.
    p.setValueNotifyingHost (1.0f);
    pumpMessages();
    EXPECT_TRUE (bypass.getToggleState());

    p.setValueNotifyingHost (0.0f);
    pumpMessages();
    EXPECT_FALSE (bypass.getToggleState());
}

//==============================================================================
TEST_F (EditorFixture, WindowSizeIsLimitedAndKeepsItsAspectRatio)
{
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_TRUE (editor->isResizable());
    EXPECT_EQ (constrainer->getMinimumWidth(), 680);
    EXPECT_EQ (constrainer->getMinimumHeight(), 460);
    EXPECT_EQ (constrainer->getMaximumWidth(), 1020);
    EXPECT_EQ (constrainer->getMaximumHeight(), 690);
    // The ratio 680 / 460, about 1.478, is the design size's.
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 680.0 / 460.0);

    struct Request
    {
        juce::Rectangle<int> asked;
        juce::Rectangle<int> given;
    };

    // 100 by 100 grows to the minimum, 3000 by 2000 shrinks to the maximum, and 850 by 575 is in
    // range and already at the ratio, so it is kept.
    const Request requests[] = {
        { { 0, 0, 100, 100 }, { 0, 0, 680, 460 } },
        { { 0, 0, 3000, 2000 }, { 0, 0, 1020, 690 } },
        { { 0, 0, 850, 575 }, { 0, 0, 850, 575 } },
    };

    for (const auto& r : requests)
    {
        auto bounds = r.asked;
        // The four flags say only the bottom and right edges are being stretched, as when the
        // corner resizer is dragged.
        constrainer->checkBounds (bounds, editor->getBounds(), {}, false, false, true, true);
        EXPECT_EQ (bounds, r.given) << r.asked.toString();
        // The ratio must stay within 0.005 of the design ratio.
        EXPECT_NEAR ((double) bounds.getWidth() / bounds.getHeight(), 680.0 / 460.0, 0.005);
    }
}

TEST_F (EditorFixture, SurfaceStaysAtDesignSizeAndScalesWithTheWidth)
{
    auto& content = Access::content (*editor);

    // The scale is the width over 680: 1020 gives 1.5 and 850 gives 1.25.
    for (const auto& [width, height, scale] : { std::tuple { 680, 460, 1.0f }, std::tuple { 1020, 690, 1.5f }, std::tuple { 850, 575, 1.25f } })
    {
        editor->setSize (width, height);
        // The surface keeps its 680 by 460 bounds; only its transform changes.
        EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 680, 460));

        const auto t = content.getTransform();
        EXPECT_FLOAT_EQ (t.mat00, scale);
        EXPECT_FLOAT_EQ (t.mat11, scale);
        EXPECT_FLOAT_EQ (t.mat01, 0.0f);
        EXPECT_FLOAT_EQ (t.mat10, 0.0f);
        EXPECT_FLOAT_EQ (t.mat02, 0.0f);
        EXPECT_FLOAT_EQ (t.mat12, 0.0f);

        // The surface's far corner lands on the window's: the scale fills the width exactly.
        EXPECT_EQ (editor->getLocalArea (&content, content.getLocalBounds()), juce::Rectangle<int> (0, 0, width, juce::roundToInt (460 * scale)));
    }

    // Controls keep their design-unit bounds whatever the window size.
    EXPECT_EQ (Access::amountSlider (*editor).getBounds(), juce::Rectangle<int> (94, 194, 232, 40));
}

//==============================================================================
TEST (EditorClosing, ClearsTheHoldWhateverThePadDid)
{
    ShardvaleAudioProcessor processor;
    auto editor = std::make_unique<ShardvaleAudioProcessorEditor> (processor);

    // Both flags are set as a held pad would leave them.
    processor.hitHeld.store (true);
    processor.hitRequested.store (true);
    // Destroying the editor is the only step between setting the flags and checking them.
    editor.reset();

    EXPECT_FALSE (processor.hitHeld.load());
    EXPECT_TRUE (processor.hitRequested.load()); // the pending request is the audio side's to take
}

TEST (EditorClosing, ProcessorHandsOutANewEditorEachTime)
{
    ShardvaleAudioProcessor processor;

    for (int i = 0; i < 3; ++i)
    {
        // The unique_ptr owns the editor. Deleting it must leave the processor with no active
        // editor, so each round builds a fresh one.
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        ASSERT_NE (dynamic_cast<ShardvaleAudioProcessorEditor*> (editor.get()), nullptr);
        EXPECT_EQ (processor.getActiveEditor(), editor.get());
        editor.reset();
        EXPECT_EQ (processor.getActiveEditor(), nullptr);
    }
}

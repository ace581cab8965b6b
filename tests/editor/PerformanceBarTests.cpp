// The SHUFFLE, HIT and FREEZE pads, driven with mouse events through a real window.
#include "EditorTestSupport.h"

using namespace EditorTest;
using Access = EditorTestAccess;

namespace
{
constexpr juce::uint32 panelArgb = 0xff111923, tealArgb = 0xff3eecd5, accentArgb = 0xff3d9bff, amberArgb = 0xfff3c84e,
                       textArgb = 0xfff2f6fb, backgroundArgb = 0xff05080d;

// Every shuffle ends by writing a new seed, so counting seed writes counts shuffles.
struct SeedWrites : public juce::AudioProcessorParameter::Listener
{
    explicit SeedWrites (juce::RangedAudioParameter& seedParameter) : seed (seedParameter) { seed.addListener (this); }
    ~SeedWrites() override { seed.removeListener (this); }

    void parameterValueChanged (int, float) override { ++count; }
    void parameterGestureChanged (int, bool) override {}

    juce::RangedAudioParameter& seed;
    int count = 0;
};

juce::uint32 face (juce::TextButton& pad) { return pad.findColour (juce::TextButton::buttonColourId).getARGB(); }

struct PadFixture : public WindowedEditorFixture
{
    juce::TextButton& shuffle() { return pad (*editor, 0); }
    juce::TextButton& hit() { return pad (*editor, 1); }
    juce::TextButton& freeze() { return pad (*editor, 2); }

    // A point on the design surface well away from the bar.
    juce::Component& elsewhere() { return Access::amountCaption (*editor); }
};
} // namespace

TEST_F (PadFixture, PadsAndCaptionsAreSetUpAsTheBarPromises)
{
    struct Row
    {
        int index;
        const char* text;
        const char* caption;
        bool toggles;
    };

    for (const auto& row : { Row { 0, "SHUFFLE", "momentary", false }, Row { 1, "HIT", "hold", false }, Row { 2, "FREEZE", "latch", true } })
    {
        auto& p = pad (*editor, row.index);
        auto& c = padCaption (*editor, row.index);
        SCOPED_TRACE (row.text);

        EXPECT_EQ (p.getButtonText(), row.text);
        EXPECT_EQ (p.getClickingTogglesState(), row.toggles);
        EXPECT_EQ (face (p), panelArgb);
        EXPECT_EQ (p.findColour (juce::TextButton::textColourOffId).getARGB(), textArgb);
        EXPECT_EQ (p.isColourSpecified (juce::TextButton::buttonOnColourId), row.toggles);
        EXPECT_EQ (p.isColourSpecified (juce::TextButton::textColourOnId), row.toggles);
        EXPECT_TRUE (p.onStateChange != nullptr);
        EXPECT_TRUE (p.onClick == nullptr);

        EXPECT_EQ (c.getText(), row.caption);
        EXPECT_FLOAT_EQ (c.getFont().getHeight(), 9.5f);
        EXPECT_FALSE (c.getFont().isBold());
        EXPECT_FLOAT_EQ (c.getFont().getExtraKerningFactor(), 0.14f);
        EXPECT_EQ (c.findColour (juce::Label::textColourId).getARGB(), 0xff94a1b3u);
        EXPECT_TRUE (c.getJustificationType() == juce::Justification::centred);
    }

    EXPECT_EQ (freeze().findColour (juce::TextButton::buttonOnColourId).getARGB(), amberArgb);
    EXPECT_EQ (freeze().findColour (juce::TextButton::textColourOnId).getARGB(), backgroundArgb);
}

TEST_F (PadFixture, ShuffleRunsOncePerPressAndNeverOnHoverHoldOrRelease)
{
    SeedWrites shuffles (parameter (processor, "seed"));
    WindowMouse mouse (*editor);

    // The same chain of shuffles run directly, to check that each press is exactly one step.
    ShardvaleAudioProcessor reference;

    mouse.moveTo (elsewhere());
    mouse.moveTo (shuffle());
    EXPECT_EQ (shuffle().getState(), juce::Button::buttonOver);
    EXPECT_EQ (shuffles.count, 0);

    mouse.press (shuffle());
    EXPECT_EQ (shuffles.count, 1);
    EXPECT_EQ (face (shuffle()), tealArgb);
    reference.shuffleParameters();
    EXPECT_EQ (processor.lastSeed, reference.lastSeed);

    paintFrame (*editor);
    mouse.dragTo (shuffle(), { 20.0f, 20.0f });
    mouse.dragTo (shuffle(), { 150.0f, 30.0f });
    EXPECT_EQ (shuffles.count, 1);

    mouse.release (shuffle(), { 150.0f, 30.0f });
    EXPECT_EQ (shuffles.count, 1);
    EXPECT_EQ (face (shuffle()), panelArgb);

    mouse.moveTo (elsewhere());
    EXPECT_EQ (shuffles.count, 1);

    mouse.moveTo (shuffle());
    mouse.press (shuffle());
    paintFrame (*editor);
    mouse.release (shuffle());
    EXPECT_EQ (shuffles.count, 2);
    reference.shuffleParameters();
    EXPECT_EQ (processor.lastSeed, reference.lastSeed);
    EXPECT_EQ (parameter (processor, "seed").getValue(), parameter (reference, "seed").getValue());
}

TEST_F (PadFixture, HitHoldsWhilePressedAndLeavesTheRequestForTheAudioSide)
{
    WindowMouse mouse (*editor);

    mouse.moveTo (hit());
    EXPECT_FALSE (processor.hitHeld.load());
    EXPECT_FALSE (processor.hitRequested.load());

    mouse.press (hit());
    EXPECT_TRUE (processor.hitHeld.load());
    EXPECT_TRUE (processor.hitRequested.load());
    EXPECT_EQ (face (hit()), accentArgb);

    // The audio side takes the request while the pad is still held; holding asks for no more.
    processor.hitRequested.store (false);
    paintFrame (*editor);
    mouse.dragTo (hit(), { 30.0f, 10.0f });
    EXPECT_TRUE (processor.hitHeld.load());
    EXPECT_FALSE (processor.hitRequested.load());

    mouse.release (hit(), { 30.0f, 10.0f });
    EXPECT_FALSE (processor.hitHeld.load());
    EXPECT_FALSE (processor.hitRequested.load());
    EXPECT_EQ (face (hit()), panelArgb);

    // A press and release that both fall between two blocks still leave the request standing.
    mouse.press (hit());
    paintFrame (*editor);
    mouse.release (hit());
    EXPECT_FALSE (processor.hitHeld.load());
    EXPECT_TRUE (processor.hitRequested.load());
}

TEST_F (PadFixture, DraggingOffAPadReleasesItAndBackOnPressesAgain)
{
    SeedWrites shuffles (parameter (processor, "seed"));
    WindowMouse mouse (*editor);

    mouse.moveTo (hit());
    mouse.press (hit());
    paintFrame (*editor);
    ASSERT_TRUE (processor.hitHeld.load());
    processor.hitRequested.store (false);

    mouse.dragTo (elsewhere());
    EXPECT_FALSE (processor.hitHeld.load());
    EXPECT_FALSE (processor.hitRequested.load());
    EXPECT_EQ (face (hit()), panelArgb);

    mouse.dragTo (hit());
    EXPECT_TRUE (processor.hitHeld.load());
    EXPECT_TRUE (processor.hitRequested.load());
    EXPECT_EQ (face (hit()), accentArgb);

    paintFrame (*editor);
    mouse.release (hit());
    EXPECT_FALSE (processor.hitHeld.load());

    mouse.moveTo (shuffle());
    mouse.press (shuffle());
    paintFrame (*editor);
    mouse.dragTo (elsewhere());
    EXPECT_EQ (face (shuffle()), panelArgb);
    mouse.dragTo (shuffle());
    EXPECT_EQ (face (shuffle()), tealArgb);
    paintFrame (*editor);
    mouse.release (shuffle());
    EXPECT_EQ (shuffles.count, 2);
}

TEST_F (PadFixture, FreezeLatchesTheParameterAndFollowsTheHost)
{
    WindowMouse mouse (*editor);
    auto& p = parameter (processor, "freeze");

    mouse.moveTo (freeze());
    mouse.press (freeze());
    paintFrame (*editor);
    mouse.release (freeze());
    EXPECT_TRUE (freeze().getToggleState());
    EXPECT_EQ (p.getValue(), 1.0f);

    mouse.press (freeze());
    paintFrame (*editor);
    mouse.release (freeze());
    EXPECT_FALSE (freeze().getToggleState());
    EXPECT_EQ (p.getValue(), 0.0f);

    mouse.moveTo (elsewhere());
    p.setValueNotifyingHost (1.0f);
    pumpMessages();
    EXPECT_TRUE (freeze().getToggleState());

    p.setValueNotifyingHost (0.0f);
    pumpMessages();
    EXPECT_FALSE (freeze().getToggleState());

    // FREEZE writes no HIT flag and draws no shuffle.
    EXPECT_FALSE (processor.hitHeld.load());
    EXPECT_FALSE (processor.hitRequested.load());
}

TEST_F (PadFixture, ClosingTheWindowWhileHitIsHeldLetsGo)
{
    WindowMouse mouse (*editor);

    mouse.moveTo (hit());
    mouse.press (hit());
    paintFrame (*editor);
    ASSERT_TRUE (processor.hitHeld.load());

    editor.reset();
    EXPECT_FALSE (processor.hitHeld.load());
    EXPECT_TRUE (processor.hitRequested.load()); // the pending request is the audio side's to take
}

TEST (PerformanceBarAlone, DestroyingTheBarMidPressClearsTheHold)
{
    ShardvaleAudioProcessor processor;
    auto bar = std::make_unique<ShardvaleAudioProcessorEditor::PerformanceBar> (processor);
    bar->setBounds (0, 0, 652, 70);

    // Without a window the pad is held through its own state, as a key press would hold it.
    auto* hitPad = dynamic_cast<juce::TextButton*> (bar->getChildComponent (1));
    ASSERT_NE (hitPad, nullptr);
    hitPad->setState (juce::Button::buttonDown);
    ASSERT_TRUE (processor.hitHeld.load());

    bar.reset();
    EXPECT_FALSE (processor.hitHeld.load());
    EXPECT_TRUE (processor.hitRequested.load());
}

// A touchpad's tap, or a quick click, reaches the window as a press and a release back to back:
// the pad is released before its down state was ever painted.
TEST_F (PadFixture, EveryPressOfShuffleIsOneStepOfTheChainHoweverShort)
{
    SeedWrites shuffles (parameter (processor, "seed"));
    WindowMouse mouse (*editor);

    const auto tap = [&]
    {
        mouse.press (shuffle());
        mouse.release (shuffle());
    };

    const auto slowClick = [&]
    {
        mouse.press (shuffle());
        paintFrame (*editor);
        mouse.release (shuffle());
    };

    // Return on the focused pad reaches it the way the keyboard sends it, and the click it
    // triggers arrives as a message of its own.
    const auto returnKey = [&]
    {
        auto* peer = editor->getPeer();
        peer->handleKeyUpOrDown (true);
        peer->handleKeyPress (juce::KeyPress::returnKey, 0);
        peer->handleKeyUpOrDown (false);
        pumpMessages (300);
    };

    struct Row
    {
        const char* press;
        std::function<void()> run;
        float seed;
    };

    // From the default seed the chain runs 403443, 197916, 640237, 829193, one step per press.
    const Row rows[] = { { "tap", tap, 403443.0f },
                         { "tap", tap, 197916.0f },
                         { "slow click", slowClick, 640237.0f },
                         { "Return key", returnKey, 829193.0f } };

    mouse.moveTo (shuffle());
    shuffle().grabKeyboardFocus();
    ASSERT_TRUE (shuffle().hasKeyboardFocus (false));

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.press);
        const auto before = shuffles.count;

        row.run();
        EXPECT_EQ (shuffles.count, before + 1);
        EXPECT_EQ (processor.apvts.getRawParameterValue ("seed")->load(), row.seed);
    }

    // The framework ends the flash of a tap on a timer; that draws no further character.
    pumpMessages (300);
    EXPECT_EQ (shuffles.count, 4);
    EXPECT_EQ (face (shuffle()), panelArgb);
}

TEST_F (PadFixture, ATappedHitRequestsOneStutterAndLetsGo)
{
    WindowMouse mouse (*editor);
    mouse.moveTo (hit());

    // The audio side takes the request between the press and the release; the release must not
    // ask again, or the stutter would restart.
    mouse.press (hit());
    EXPECT_TRUE (processor.hitHeld.load());
    EXPECT_TRUE (processor.hitRequested.load());
    processor.hitRequested.store (false);
    mouse.release (hit());
    EXPECT_FALSE (processor.hitHeld.load());
    EXPECT_FALSE (processor.hitRequested.load());
    EXPECT_EQ (face (hit()), panelArgb);

    // A tap with nothing between still leaves its one request for the audio side.
    mouse.press (hit());
    mouse.release (hit());
    EXPECT_FALSE (processor.hitHeld.load());
    EXPECT_TRUE (processor.hitRequested.load());

    processor.hitRequested.store (false);
    pumpMessages (300);
    EXPECT_FALSE (processor.hitHeld.load());
    EXPECT_FALSE (processor.hitRequested.load());
    EXPECT_EQ (face (hit()), panelArgb);
}

// The A/B compare: what a switch saves and writes back, driven by clicks on the A and B buttons.
#include "EditorTestSupport.h"
#include "HostRecorder.h"

#include "editor/Presets.h"

#include <map>

using namespace EditorTest;
using Access = EditorTestAccess;

namespace
{
// The nine parameter IDs a switch saves and writes back, in the order the writes must reach the
// host; each slot stores its values in this order, and bypass is not among them.
const juce::StringArray snapshotOrder { "amount", "rate", "density", "variation", "seed", "freeze", "crush", "mix", "output" };

using Values = std::map<juce::String, float>; // normalised, by parameter ID

struct SnapshotFixture : public WindowedEditorFixture
{
    // A full move, press and release through the window, as a user would click, with a frame
    // painted while the button is held down.
    void click (juce::Component& target)
    {
        mouse.moveTo (target);
        mouse.press (target);
        paintFrame (*editor);
        mouse.release (target);
    }

    juce::TextButton& a() { return Access::snapshotAButton (*editor); }
    juce::TextButton& b() { return Access::snapshotBButton (*editor); }

    // Normalised values of the nine parameters; comparing two of these maps with EXPECT_EQ needs
    // every value to match exactly.
    Values current()
    {
        Values values;

        for (const auto& id : snapshotOrder)
            values[id] = parameter (processor, id.toRawUTF8()).getValue();

        return values;
    }

    // Changes every snapshot parameter the way a host or the user would, without the editor.
    void set (const Values& values)
    {
        for (const auto& [id, value] : values)
            parameter (processor, id.toRawUTF8()).setValueNotifyingHost (value);
    }

    void expectLit (bool aLit)
    {
        EXPECT_EQ (a().getToggleState(), aLit);
        EXPECT_EQ (b().getToggleState(), ! aLit);
        EXPECT_EQ (Access::currentSnapshot (*editor), aLit ? 0 : 1);
    }

    // A slot holds snapshotCapacity floats: the first nine are the parameters in snapshotOrder,
    // and every place past them must stay 0. values.at throws on a missing ID, so the map passed
    // in must cover all nine.
    void expectSlot (int slot, const Values& values)
    {
        const auto& stored = Access::snapshot (*editor, slot);

        for (int i = 0; i < snapshotOrder.size(); ++i)
            EXPECT_EQ (stored[(size_t) i], values.at (snapshotOrder[i])) << "slot " << slot << " " << snapshotOrder[i];

        for (int i = snapshotOrder.size(); i < ShardvaleAudioProcessorEditor::snapshotCapacity; ++i)
            EXPECT_EQ (stored[(size_t) i], 0.0f) << "slot " << slot << " place " << i;
    }

    // A setting well away from the defaults, in normalised terms (the seed snaps to its integer).
    static Values changed()
    {
        return { { "amount", 0.9f }, { "rate", 1.0f }, { "density", 0.2f }, { "variation", 0.7f },
                 { "seed", parameterSeed (424242) }, { "freeze", 1.0f }, { "crush", 0.4f }, { "mix", 0.3f },
                 { "output", 0.25f } };
    }

    // Maps an integer seed onto 0..1 over the range 1 to 1000000, so 1 gives 0 and 424242 gives
    // 424241 / 999999.
    static float parameterSeed (int seed) { return (float) (seed - 1) / 999999.0f; }

    // Built after the base fixture, so the editor it wraps already exists.
    WindowMouse mouse { *editor };
};
} // namespace

//==============================================================================
TEST_F (SnapshotFixture, FirstSwitchUndoesTheChangesSinceOpeningAndSwitchingBackRestoresThem)
{
    // At opening A is lit and both slots hold the opening values.
    const auto atOpening = current();
    expectLit (true);
    expectSlot (0, atOpening);
    expectSlot (1, atOpening);

    // set() goes around the editor, so only the live parameters move and both slots keep the
    // opening values.
    set (changed());
    const auto edited = current();
    // Created after the edits, so it records only what the switch writes.
    HostRecorder host (processor);

    // Leaving A stores the live values in slot 0 and writes slot 1 back through the host, with no
    // gestures.
    click (b());

    EXPECT_EQ (host.ids(), snapshotOrder);
    EXPECT_EQ (host.gestures, 0);
    EXPECT_EQ (current(), atOpening);
    expectLit (false);
    expectSlot (0, edited);

    // Leaving B stores its live values, still the opening ones, in slot 1 and writes slot 0 back.
    host.clear();
    click (a());

    EXPECT_EQ (host.ids(), snapshotOrder);
    EXPECT_EQ (current(), edited);
    expectLit (true);
    expectSlot (1, atOpening);
}

TEST_F (SnapshotFixture, ClickingTheLitButtonWritesNothing)
{
    HostRecorder host (processor);

    // A click on the lit button neither saves nor writes.
    click (a());
    EXPECT_TRUE (host.changes.empty());
    expectLit (true);

    // From here on the edits belong to B; the second click on B must keep them rather than recall
    // slot 1.
    click (b());
    set (changed());
    const auto edited = current();
    host.clear();

    click (b());
    EXPECT_TRUE (host.changes.empty());
    expectLit (false);
    EXPECT_EQ (current(), edited);
}

TEST_F (SnapshotFixture, ASwitchWritesAllNineInOrderEvenWhenNothingDiffersAndNeverBypass)
{
    // Bypass is moved before recording and must survive three switches.
    parameter (processor, "bypass").setValueNotifyingHost (1.0f);
    HostRecorder host (processor);

    // Nothing is edited, so every slot holds the opening defaults, yet all nine are written on
    // each switch.
    for (auto* button : { &b(), &a(), &b() })
    {
        host.clear();
        click (*button);

        ASSERT_EQ (host.ids(), snapshotOrder);

        for (const auto& change : host.changes)
            EXPECT_EQ (change.value, parameter (processor, change.id.toRawUTF8()).getDefaultValue()) << change.id;
    }

    EXPECT_EQ (parameter (processor, "bypass").getValue(), 1.0f);
}

TEST_F (SnapshotFixture, ChoicesSeedsAndFreezeComeBackExactly)
{
    auto& rate = dynamic_cast<juce::AudioParameterChoice&> (parameter (processor, "rate"));
    auto& seed = dynamic_cast<juce::AudioParameterInt&> (parameter (processor, "seed"));
    auto& freeze = dynamic_cast<juce::AudioParameterBool&> (parameter (processor, "freeze"));

    struct Setting
    {
        int rateIndex;
        int seedValue;
        bool frozen;
    };

    // Ends and neighbours of each range, so the normalised round trip must land on the exact
    // index, integer and state. Each pass ends with A lit, which the next pass asserts.
    const std::pair<Setting, Setting> pairs[] = {
        { { 0, 1, false }, { 6, 1000000, true } },
        { { 1, 2, true }, { 5, 999999, false } },
        { { 2, 675309, false }, { 4, 675310, true } },
        { { 3, 123457, true }, { 3, 500000, true } },
    };

    const auto apply = [&] (const Setting& s)
    {
        rate.setValueNotifyingHost (rate.convertTo0to1 ((float) s.rateIndex));
        seed.setValueNotifyingHost (seed.convertTo0to1 ((float) s.seedValue));
        freeze.setValueNotifyingHost (s.frozen ? 1.0f : 0.0f);
    };

    const auto expectSetting = [&] (const Setting& s)
    {
        EXPECT_EQ (rate.getIndex(), s.rateIndex);
        EXPECT_EQ (seed.get(), s.seedValue);
        EXPECT_EQ (freeze.get(), s.frozen);
    };

    for (const auto& [inA, inB] : pairs)
    {
        SCOPED_TRACE (inA.seedValue);
        ASSERT_EQ (Access::currentSnapshot (*editor), 0);

        // inA goes to A; the switch saves it and recalls B's slot, and inB is then applied to B.
        apply (inA);
        click (b());
        apply (inB);

        click (a());
        expectSetting (inA);
        click (b());
        expectSetting (inB);
        click (a());
        expectSetting (inA);
    }
}

TEST_F (SnapshotFixture, PresetsAndShuffleBelongToTheLiveSlotUntilItIsLeft)
{
    const auto atOpening = current();

    // The preset change, the processor's shuffle and the shuffle pad all edit only the live
    // parameters.
    click (Access::nextPresetButton (*editor));
    processor.shuffleParameters();
    click (pad (*editor, 0)); // SHUFFLE

    // Neither touched the slots nor the choice of live slot.
    expectLit (true);
    expectSlot (0, atOpening);
    expectSlot (1, atOpening);

    // These edits made on A are what the switch saves into slot 0.
    const auto live = current();
    click (b());

    expectSlot (0, live);
    EXPECT_EQ (current(), atOpening);

    // A recall changes the parameters, never the preset shown.
    EXPECT_EQ (Access::presetLabel (*editor).getText(), presetTable[1].name);
    EXPECT_EQ (Access::currentPreset (*editor), 1);

    // Switching back restores the edited values, and the label still shows the preset chosen
    // before.
    click (a());
    EXPECT_EQ (current(), live);
    EXPECT_EQ (Access::presetLabel (*editor).getText(), presetTable[1].name);
}

// The factory presets: the table itself, stepping with "<" and ">", the menu at the preset label,
// and what a host sees while a preset is applied.
#include "EditorTestSupport.h"
#include "HostRecorder.h"
#include "PopupMenuDriver.h"

#include "editor/Presets.h"

#include <cstring>
#include <set>

using namespace EditorTest;
using Access = EditorTestAccess;

namespace
{
// The order in which a preset reaches the parameters, and so the order a host records.
const juce::StringArray presetWriteOrder { "amount", "rate", "density", "variation", "mix", "crush", "output", "seed", "freeze" };

// A row's value for a parameter, in the parameter's own units.
float rowValue (const PresetRecord& row, const juce::String& id)
{
    // Each branch hands back the row's field as a float in the parameter's plain units: the rate
    // choice and the seed as their integer values, freeze as 1 or 0.
    if (id == "amount")    return row.amount;
    if (id == "rate")      return (float) row.rateIndex;
    if (id == "density")   return row.density;
    if (id == "variation") return row.variation;
    if (id == "mix")       return row.mix;
    if (id == "crush")     return row.crush;
    if (id == "output")    return row.outputDb;
    if (id == "seed")      return (float) row.seed;
    if (id == "freeze")    return row.freeze ? 1.0f : 0.0f;
    return -1000.0f;
}

// What the parameter should report after the row is applied: the value snapped to its range.
float expectedNormalised (juce::RangedAudioParameter& p, float plainValue)
{
    // The value is snapped to the range before it is normalised, so the result is the value the
    // parameter itself would hold after being set to this plain value.
    const auto& range = p.getNormalisableRange();
    return range.convertTo0to1 (range.snapToLegalValue (plainValue));
}

// The fixture's window and editor come from WindowedEditorFixture; every test here starts with the
// editor showing row 0.
struct PresetFixture : public WindowedEditorFixture
{
    // One frame is painted while the button is held, between the press and the release, so the
    // click spans a repaint of the pressed target.
    void click (juce::Component& target)
    {
        mouse.moveTo (target);
        mouse.press (target);
        paintFrame (*editor);
        mouse.release (target);
    }

    // Presses the design surface at a point given in its own units, as a user clicking there.
    // The surface rounds a press to whole units, so the points are sent exactly.
    void pressSurfaceAt (juce::Point<int> p)
    {
        // The point is taken in the content component's coordinates, the same space the label's
        // getBounds reports in the menu-opening test.
        auto& content = Access::content (*editor);
        const auto local = p.toFloat();
        // Each event maps the point from the content's space into the editor's, so the press lands
        // where that content point is drawn, whatever transform lies between them.
        mouse.moveToWindowPoint (editor->getLocalPoint (&content, local));
        mouse.press (*editor, editor->getLocalPoint (&content, local));
        mouse.releaseAtWindowPoint (editor->getLocalPoint (&content, local));
    }

    // Opens the preset menu with a click in the middle of the label.
    std::unique_ptr<OpenPopupMenu> openMenu()
    {
        auto& label = Access::presetLabel (*editor);
        mouse.moveTo (label);
        mouse.press (label);
        mouse.release (label);
        // find() runs straight after the release, so only a menu already modal by then is seen; it
        // returns nullptr when none is open, which the callers assert against.
        return OpenPopupMenu::find();
    }

    // Checks the nine preset parameters, then the editor's remembered row and the label text, all
    // against the same table row.
    void expectRowApplied (int rowIndex)
    {
        const auto& row = presetTable[rowIndex];
        SCOPED_TRACE (row.name);

        for (const auto& id : presetWriteOrder)
        {
            auto& p = parameter (processor, id.toRawUTF8());
            // Exact float equality holds because both sides go through the same snap and
            // normalisation; a value off by rounding alone would still fail.
            EXPECT_EQ (p.getValue(), expectedNormalised (p, rowValue (row, id))) << id;
        }

        EXPECT_EQ (Access::currentPreset (*editor), rowIndex);
        EXPECT_EQ (Access::presetLabel (*editor).getText(), juce::String (row.name));
    }

    // Declared after the base fixture has run, so the editor it binds to already exists.
    WindowMouse mouse { *editor };
};
} // namespace

//==============================================================================
TEST (PresetTable, InitRowHoldsEveryParametersDefault)
{
    // Row 0 must equal what a fresh processor starts with, compared in normalised form against
    // each parameter's default.
    ShardvaleAudioProcessor processor;
    const auto& init = presetTable[0];

    EXPECT_STREQ (init.name, "INIT");

    for (const auto& id : presetWriteOrder)
    {
        auto& p = parameter (processor, id.toRawUTF8());
        EXPECT_EQ (expectedNormalised (p, rowValue (init, id)), p.getDefaultValue()) << id;
    }
}

TEST (PresetTable, EveryRowLiesInsideItsParametersRangesAndSurvivesThemUnchanged)
{
    ShardvaleAudioProcessor processor;
    std::set<std::string> names;

    for (int i = 0; i < numPresets; ++i)
    {
        const auto& row = presetTable[i];
        SCOPED_TRACE (juce::String (i) + " " + row.name);

        ASSERT_NE (row.name, nullptr);
        EXPECT_GT (std::strlen (row.name), 0u);
        // Only the first 64 characters are examined, and all of them must be ASCII.
        EXPECT_TRUE (juce::CharPointer_ASCII::isValidString (row.name, 64));
        // insert returns false in second when the name is already in the set, which is how a
        // repeated name is caught.
        EXPECT_TRUE (names.insert (row.name).second) << "duplicate name";

        for (const auto& id : presetWriteOrder)
        {
            const auto& range = parameter (processor, id.toRawUTF8()).getNormalisableRange();
            const auto value = rowValue (row, id);

            EXPECT_GE (value, range.start) << id;
            EXPECT_LE (value, range.end) << id;
            // Snapping moves a value by at most half a step: choices, seeds, switches and
            // decibels land exactly, the unit controls on the nearest ten-thousandth.
            EXPECT_NEAR (range.snapToLegalValue (value), value, 0.00005f) << id;
        }

        // The seed bounds are checked on the row directly, in addition to the range check in the
        // loop above.
        EXPECT_GE (row.seed, 1);
        EXPECT_LE (row.seed, 1000000);
    }
}

TEST (PresetTable, SampleRowsAndTheFrozenOnesMatchTheFactoryList)
{
    struct Expected
    {
        int index;
        const char* name;
        float amount;
        int rateIndex;
        float density, variation, mix, crush, outputDb;
        int seed;
        bool freeze;
    };

    // Eight spot-checked rows, matched field by field against the table with exact equality.
    const Expected rows[] = {
        { 0, "INIT", 0.5f, 3, 0.5f, 0.25f, 1.0f, 0.0f, 0.0f, 675309, false },
        { 5, "Freeze Trap", 0.5f, 2, 0.4f, 0.25f, 1.0f, 0.15f, 0.0f, 7777, true },
        { 9, "Micro Stutter", 0.92f, 5, 0.78f, 0.15f, 0.95f, 0.08f, -0.5f, 204800, false },
        { 21, "Half-Time Smash", 0.2f, 1, 0.55f, 0.3f, 0.95f, 0.45f, -2.0f, 51277, false },
        { 25, "Frozen Circuit", 0.7f, 4, 0.6f, 0.65f, 0.9f, 0.72f, -2.5f, 480913, true },
        { 32, "Subtle Drift", 0.72f, 3, 0.28f, 0.18f, 0.38f, 0.0f, 0.0f, 20416, false },
        { 38, "Transition Driver", 0.78f, 6, 0.88f, 0.75f, 1.0f, 0.82f, -3.0f, 909273, false },
        { 39, "Drop Impact", 0.4f, 1, 0.65f, 0.1f, 1.0f, 0.45f, -2.0f, 130777, false },
    };

    for (const auto& e : rows)
    {
        const auto& row = presetTable[e.index];
        SCOPED_TRACE (e.name);
        EXPECT_STREQ (row.name, e.name);
        EXPECT_EQ (row.amount, e.amount);
        EXPECT_EQ (row.rateIndex, e.rateIndex);
        EXPECT_EQ (row.density, e.density);
        EXPECT_EQ (row.variation, e.variation);
        EXPECT_EQ (row.mix, e.mix);
        EXPECT_EQ (row.crush, e.crush);
        EXPECT_EQ (row.outputDb, e.outputDb);
        EXPECT_EQ (row.seed, e.seed);
        EXPECT_EQ (row.freeze, e.freeze);
    }

    std::set<int> frozen;

    for (int i = 0; i < numPresets; ++i)
        if (presetTable[i].freeze)
            frozen.insert (i);

    // The whole set of frozen rows is compared, so a row gaining or losing freeze anywhere in the
    // table fails here.
    EXPECT_EQ (frozen, (std::set<int> { 5, 23, 24, 25, 26, 29 }));
}

//==============================================================================
TEST_F (PresetFixture, NextStepsThroughEveryRowWritingNineParametersInOrderAndNeverBypass)
{
    // Bypass on, and every other parameter away from INIT, so that nothing passes by accident.
    parameter (processor, "bypass").setValueNotifyingHost (1.0f);
    // Moves the other parameters off their row-0 values, so a preset that skipped a write would
    // leave a visible difference.
    processor.shuffleParameters();

    HostRecorder host (processor);

    for (int step = 1; step <= numPresets; ++step)
    {
        // Starting from row 0, step 1 applies row 1 and so on; the final step, step numPresets,
        // wraps to row 0.
        const auto rowIndex = step % numPresets;
        // Cleared before each click so the recorder holds only that click's writes.
        host.clear();

        click (Access::nextPresetButton (*editor));

        SCOPED_TRACE (presetTable[rowIndex].name);
        EXPECT_EQ (host.ids(), presetWriteOrder);
        // No begin or end gestures surround a preset's writes; the host sees plain value changes
        // only.
        EXPECT_EQ (host.gestures, 0);

        for (size_t i = 0; i < host.changes.size(); ++i)
        {
            auto& p = parameter (processor, host.changes[i].id.toRawUTF8());
            EXPECT_EQ (host.changes[i].value, expectedNormalised (p, rowValue (presetTable[rowIndex], host.changes[i].id)))
                << host.changes[i].id;
        }

        expectRowApplied (rowIndex);
        // Bypass is not one of the nine written values, so it keeps the 1 set before the loop.
        EXPECT_EQ (parameter (processor, "bypass").getValue(), 1.0f);
    }
}

TEST_F (PresetFixture, StepsWrapAroundTheEndsOfTheTable)
{
    auto& prev = Access::prevPresetButton (*editor);
    auto& next = Access::nextPresetButton (*editor);

    // From row 0, one step back wraps to the last row, 39.
    click (prev);
    EXPECT_EQ (Access::presetLabel (*editor).getText(), "Drop Impact");
    expectRowApplied (39);

    click (next);
    EXPECT_EQ (Access::presetLabel (*editor).getText(), "INIT");
    expectRowApplied (0);

    click (next);
    expectRowApplied (1);

    // Row 1, back to 0, back again wraps to 39; one more back gives 38.
    click (prev);
    click (prev);
    expectRowApplied (39);

    click (prev);
    expectRowApplied (38);
}

TEST_F (PresetFixture, ValuesArriveInTheParametersOwnTerms)
{
    auto& rate = dynamic_cast<juce::AudioParameterChoice&> (parameter (processor, "rate"));
    auto& seed = dynamic_cast<juce::AudioParameterInt&> (parameter (processor, "seed"));
    auto& freeze = dynamic_cast<juce::AudioParameterBool&> (parameter (processor, "freeze"));
    auto& output = dynamic_cast<juce::AudioParameterFloat&> (parameter (processor, "output"));

    // Row 25, "Frozen Circuit": 1/16T, -2.5 dB, seed 480913, frozen. Stepped to from row 0.
    for (int i = 0; i < 25; ++i)
        click (Access::nextPresetButton (*editor));

    EXPECT_EQ (Access::presetLabel (*editor).getText(), "Frozen Circuit");
    // Row 25's rateIndex is 4, matching the sample row checked in the factory-list test.
    EXPECT_EQ (rate.getIndex(), 4);
    EXPECT_EQ (rate.getCurrentChoiceName(), "1/16T");
    EXPECT_EQ (output.get(), -2.5f);
    EXPECT_EQ (output.getCurrentValueAsText(), "-2.5 dB");
    EXPECT_EQ (seed.get(), 480913);
    EXPECT_TRUE (freeze.get());
    EXPECT_EQ (Access::rateBox (*editor).getText(), "1/16T");

    // "Glass Freeze" after it is frozen as well; "Vocal Repeat" after that switches freeze off.
    click (Access::nextPresetButton (*editor));
    EXPECT_TRUE (freeze.get());
    EXPECT_EQ (rate.getCurrentChoiceName(), "1/8T");
    EXPECT_EQ (seed.get(), 314920);

    click (Access::nextPresetButton (*editor));
    EXPECT_FALSE (freeze.get());
    EXPECT_EQ (rate.getCurrentChoiceName(), "1/8");
    EXPECT_EQ (seed.get(), 210588);

    // Back at INIT every one of the nine is at its default, and the label reads INIT.
    for (int i = 0; i < 13; ++i)
        click (Access::nextPresetButton (*editor));

    // After the 25 clicks and two more, the editor is on row 27; 13 further steps make 40, which
    // wraps to row 0.
    expectRowApplied (0);

    for (const auto& id : presetWriteOrder)
        EXPECT_EQ (parameter (processor, id.toRawUTF8()).getValue(), parameter (processor, id.toRawUTF8()).getDefaultValue()) << id;
}

//==============================================================================
TEST_F (PresetFixture, MenuAtTheLabelListsEveryPresetInOrderWithOneTick)
{
    const char* names[] = { "INIT", "Tight Glitch", "Club Breaker", "Sub Destroyer", "Shuffle Madness", "Freeze Trap",
                            "Digital Crush", "Broken Machine", "Glitch Engine", "Micro Stutter", "Hard Repeat",
                            "Triplet Fracture", "Rhythmic Chaos", "Garage Snap Roll", "Tech House Roll", "Iron Pulse",
                            "Percussion Shred", "Clap Hat Roll", "UK Garage Fill", "DnB Chopper", "Jungle Roll",
                            "Half-Time Smash", "Snare Rush", "Frozen Air", "Ice Stab", "Frozen Circuit", "Glass Freeze",
                            "Vocal Repeat", "Vocal Stutter", "Vocal Freeze", "Vocal Damage", "Vocal Throw", "Subtle Drift",
                            "Tape Hiccup", "Gentle Mover", "Dust Layer", "Build Driver", "Downlifter", "Transition Driver",
                            "Drop Impact" };

    // The first pass sees the menu with row 0 current; the second first steps back once, so the
    // tick must move to row 39.
    for (const auto tickedRow : { 0, 39 })
    {
        SCOPED_TRACE (tickedRow);

        if (tickedRow == 39)
            click (Access::prevPresetButton (*editor));

        auto menu = openMenu();
        ASSERT_NE (menu, nullptr);

        const auto items = menu->items();
        ASSERT_EQ (items.size(), (size_t) numPresets);

        int ticks = 0;

        for (int i = 0; i < numPresets; ++i)
        {
            EXPECT_EQ (items[(size_t) i].text, juce::String (names[i])) << i;
            EXPECT_TRUE (items[(size_t) i].canBeChosen) << i;
            EXPECT_FALSE (items[(size_t) i].isHeader) << i;
            ticks += items[(size_t) i].ticked ? 1 : 0;
        }

        EXPECT_EQ (ticks, 1);
        EXPECT_TRUE (items[(size_t) tickedRow].ticked);

        // The menu is drawn with the framework's default look and feel, not the editor's.
        EXPECT_EQ (menu->lookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel());

        // The menu hangs from the label: directly below or above it, overlapping it sideways.
        const auto label = Access::presetLabel (*editor).getScreenBounds();
        const auto shown = menu->screenBounds();
        // Touching the label's bottom means the menu opened below it, touching its top means
        // above; either counts.
        EXPECT_TRUE (shown.getY() == label.getBottom() || shown.getBottom() == label.getY()) << shown.toString() << " / " << label.toString();
        EXPECT_TRUE (shown.getHorizontalRange().intersects (label.getHorizontalRange()));

        OpenPopupMenu::dismiss();
        settleMenus();
        // A dismissed menu closes with ID 0, which the framework delivers through the message loop
        // that settleMenus pumps.
        EXPECT_EQ (menu->result(), std::optional<int> (0));
    }
}

TEST_F (PresetFixture, ChoosingItemNClosesWithIdNAndAppliesRowNMinusOne)
{
    HostRecorder host (processor);

    // Every item, in an order that never chooses the row already applied.
    for (int k = 0; k < numPresets; ++k)
    {
        // 7 shares no factor with 40, so the 40 values of k give every item from 1 to 40 exactly
        // once; k = 0 gives item 4 (row 3), k = 1 item 11, and consecutive picks always differ, so
        // none repeats the row just applied.
        const auto item = (k * 7 + 3) % numPresets + 1;
        SCOPED_TRACE (item);
        auto menu = openMenu();
        ASSERT_NE (menu, nullptr);

        host.clear();
        // Menu places count from 0 and item IDs from 1, so item n sits at place n - 1 and applies
        // row n - 1.
        ASSERT_TRUE (menu->choose (item - 1));
        settleMenus();

        EXPECT_EQ (menu->result(), std::optional<int> (item));
        // After the choice no menu window is modal any more.
        EXPECT_EQ (OpenPopupMenu::find(), nullptr);
        EXPECT_EQ (host.ids(), presetWriteOrder);
        expectRowApplied (item - 1);

        // The tick follows the choice the next time the menu opens.
        if (k % 10 == 0)
        {
            auto again = openMenu();
            ASSERT_NE (again, nullptr);
            EXPECT_TRUE (again->items()[(size_t) item - 1].ticked);
            OpenPopupMenu::dismiss();
            settleMenus();
        }
    }
}

TEST_F (PresetFixture, AMouseClickOnAnItemAppliesItsRow)
{
    HostRecorder host (processor);
    auto menu = openMenu();
    ASSERT_NE (menu, nullptr);

    // Place 22 carries ID 23 and row 22, "Snare Rush" in the menu's name list.
    menu->clickWithMouse (22);
    settleMenus();

    EXPECT_EQ (menu->result(), std::optional<int> (23));
    EXPECT_EQ (host.ids(), presetWriteOrder);
    expectRowApplied (22);
    EXPECT_EQ (Access::presetLabel (*editor).getText(), "Snare Rush");
}

TEST_F (PresetFixture, DismissingTheMenuChangesNothing)
{
    // The step to row 1 happens before the recorder attaches, so only what the menu does
    // afterwards is recorded.
    click (Access::nextPresetButton (*editor));
    HostRecorder host (processor);

    auto menu = openMenu();
    ASSERT_NE (menu, nullptr);
    OpenPopupMenu::dismiss();
    settleMenus();

    EXPECT_EQ (menu->result(), std::optional<int> (0));
    EXPECT_TRUE (host.changes.empty());
    // Row 1 stays applied, since a dismissal writes nothing.
    expectRowApplied (1);
}

TEST_F (PresetFixture, OnlyAPressInsideTheLabelOpensTheMenu)
{
    const auto label = Access::presetLabel (*editor).getBounds();
    const auto midX = label.getCentreX(), midY = label.getCentreY();

    struct Case
    {
        juce::Point<int> point;
        bool opens;
    };

    // Bounds include the top and left edge lines and exclude the right and bottom ones, so a press
    // at getRight() or getBottom() is already outside.
    const Case cases[] = {
        { { label.getX(), label.getY() }, true },
        { { label.getRight() - 1, label.getBottom() - 1 }, true },
        { { midX, midY }, true },
        { { label.getRight(), midY }, false },   // the right edge line is outside
        { { midX, label.getBottom() }, false },  // and so is the bottom one
        { { label.getX() - 1, midY }, false },
        { { midX, label.getY() - 1 }, false },
        { { 340, 300 }, false },                 // elsewhere on the surface
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.point.toString());
        pressSurfaceAt (c.point);

        auto menu = OpenPopupMenu::find();
        EXPECT_EQ (menu != nullptr, c.opens);

        // Dismissed after every case, whether or not a menu opened, so no case starts with a menu
        // still up.
        OpenPopupMenu::dismiss();
        settleMenus();
    }

    // None of the presses chose anything, so the editor is still on row 0.
    EXPECT_EQ (Access::currentPreset (*editor), 0);
}

TEST_F (PresetFixture, ClosingTheWindowUnderAnOpenMenuLeavesTheChoiceUnapplied)
{
    HostRecorder host (processor);

    auto menu = openMenu();
    ASSERT_NE (menu, nullptr);

    // The editor is deleted while its menu stays on screen and modal.
    editor.reset();
    // Place 5 carries ID 6, delivered after the editor is gone.
    menu->choose (5);
    settleMenus();
    OpenPopupMenu::dismiss();
    settleMenus();

    // JUCE 8.0.6 still delivers the choice after its target component has gone (it only checks
    // for deletion when asked to watch a component), so the editor has to ignore it itself.
    EXPECT_EQ (menu->result(), std::optional<int> (6));
    EXPECT_TRUE (host.changes.empty());
    // 675309 is row 0's seed, so the parameters stayed at the row applied before the menu opened.
    EXPECT_EQ (dynamic_cast<juce::AudioParameterInt&> (parameter (processor, "seed")).get(), 675309);
}

TEST_F (PresetFixture, ANewWindowShowsInitWithoutWritingAnything)
{
    // Seven steps from row 0 apply row 7 before the window closes.
    for (int i = 0; i < 7; ++i)
        click (Access::nextPresetButton (*editor));

    HostRecorder host (processor);
    editor.reset();

    ShardvaleAudioProcessorEditor reopened (processor);
    // A new editor starts from INIT on its label and index, yet writes nothing, so the parameters
    // still hold row 7's values.
    EXPECT_EQ (Access::presetLabel (reopened).getText(), "INIT");
    EXPECT_EQ (Access::currentPreset (reopened), 0);
    EXPECT_TRUE (host.changes.empty());
    EXPECT_EQ (dynamic_cast<juce::AudioParameterInt&> (parameter (processor, "seed")).get(), presetTable[7].seed);
}

// The seed menu behind the header's menu button: what it shows, what it copies, what it writes.
#include "EditorTestSupport.h"
#include "HostRecorder.h"
#include "PopupMenuDriver.h"

#include <set>

using namespace EditorTest;
using Access = EditorTestAccess;

namespace
{
struct SeedMenuFixture : public WindowedEditorFixture
{
    juce::AudioParameterInt& seed() { return dynamic_cast<juce::AudioParameterInt&> (parameter (processor, "seed")); }

    void setSeed (int value) { seed().setValueNotifyingHost (seed().convertTo0to1 ((float) value)); }

    std::unique_ptr<OpenPopupMenu> openMenu()
    {
        auto& button = menuButton (*editor);
        mouse.moveTo (button);
        mouse.press (button);
        paintFrame (*editor);
        mouse.release (button);
        return OpenPopupMenu::find();
    }

    WindowMouse mouse { *editor };
};
} // namespace

//==============================================================================
TEST_F (SeedMenuFixture, ShowsAHeaderTheSeedAtOpeningAndTwoActionsAtTheButton)
{
    setSeed (42);
    auto menu = openMenu();
    ASSERT_NE (menu, nullptr);

    struct Expected
    {
        const char* text;
        bool canBeChosen, isHeader;
    };

    const Expected expected[] = {
        { "SEED", false, true },
        { "Current: 42", false, false },
        { "Copy seed", true, false },
        { "Regenerate seed", true, false },
    };

    const auto items = menu->items();
    ASSERT_EQ (items.size(), std::size (expected));

    for (size_t i = 0; i < items.size(); ++i)
    {
        SCOPED_TRACE (expected[i].text);
        EXPECT_EQ (items[i].text, expected[i].text);
        EXPECT_EQ (items[i].canBeChosen, expected[i].canBeChosen);
        EXPECT_EQ (items[i].isHeader, expected[i].isHeader);
        EXPECT_FALSE (items[i].ticked);
    }

    // Drawn the framework's way, not with the editor's look and feel.
    EXPECT_EQ (menu->lookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel());

    const auto button = menuButton (*editor).getScreenBounds();
    const auto shown = menu->screenBounds();
    EXPECT_TRUE (shown.getY() == button.getBottom() || shown.getBottom() == button.getY()) << shown.toString() << " / " << button.toString();
    EXPECT_TRUE (shown.getHorizontalRange().intersects (button.getHorizontalRange()));

    // The header and the seed line cannot be chosen: the menu stays open.
    EXPECT_FALSE (menu->choose (0));
    EXPECT_FALSE (menu->choose (1));
    EXPECT_TRUE (menu->isOpen());
    EXPECT_FALSE (menu->result().has_value());

    OpenPopupMenu::dismiss();
    settleMenus();
}

TEST_F (SeedMenuFixture, TheSeedLineFollowsTheParameterEachTimeTheMenuOpens)
{
    for (const auto value : { 1, 675309, 1000000 })
    {
        setSeed (value);
        auto menu = openMenu();
        ASSERT_NE (menu, nullptr);
        EXPECT_EQ (menu->items()[1].text, "Current: " + juce::String (value));
        OpenPopupMenu::dismiss();
        settleMenus();
    }
}

TEST_F (SeedMenuFixture, CopyPutsTheSeedShownOnTheClipboardEvenIfItChangedMeanwhile)
{
    juce::SystemClipboard::copyTextToClipboard ("untouched");
    ASSERT_EQ (juce::SystemClipboard::getTextFromClipboard(), "untouched");

    setSeed (42);
    auto menu = openMenu();
    ASSERT_NE (menu, nullptr);

    // Automation moves the seed while the menu is open.
    setSeed (777);
    HostRecorder host (processor);

    ASSERT_TRUE (menu->choose ("Copy seed"));
    settleMenus();

    EXPECT_EQ (menu->result(), std::optional<int> (2));
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), "42");
    EXPECT_TRUE (host.changes.empty());
    EXPECT_EQ (seed().get(), 777);
}

TEST_F (SeedMenuFixture, AMouseClickOnCopyCopiesAndAClickOnTheSeedLineDoesNot)
{
    juce::SystemClipboard::copyTextToClipboard ("untouched");
    setSeed (90125);
    auto menu = openMenu();
    ASSERT_NE (menu, nullptr);

    menu->clickWithMouse (1);
    settleMenus();
    EXPECT_TRUE (menu->isOpen());
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), "untouched");

    menu->clickWithMouse (2);
    settleMenus();
    EXPECT_EQ (menu->result(), std::optional<int> (2));
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), "90125");
}

TEST_F (SeedMenuFixture, RegenerateWritesOneNewSeedInRangeWithOneHostNotifyingWrite)
{
    std::set<int> drawn;

    for (int round = 0; round < 8; ++round)
    {
        SCOPED_TRACE (round);
        auto menu = openMenu();
        ASSERT_NE (menu, nullptr);

        HostRecorder host (processor);
        ASSERT_TRUE (menu->choose ("Regenerate seed"));
        settleMenus();

        EXPECT_EQ (menu->result(), std::optional<int> (3));
        ASSERT_EQ (host.changes.size(), 1u);
        EXPECT_EQ (host.changes[0].id, "seed");
        EXPECT_EQ (host.gestures, 0);

        const auto value = seed().get();
        EXPECT_GE (value, 1);
        EXPECT_LE (value, 1000000);
        // The value handed to the host is exactly the integer's normalised form.
        EXPECT_EQ (host.changes[0].value, seed().getNormalisableRange().convertTo0to1 ((float) value));
        drawn.insert (value);
    }

    // Eight draws from a million values: repeats would mean the generator is not being used.
    EXPECT_GE (drawn.size(), 7u);
}

TEST_F (SeedMenuFixture, DismissingChangesNothing)
{
    juce::SystemClipboard::copyTextToClipboard ("untouched");
    setSeed (31337);
    HostRecorder host (processor);

    auto menu = openMenu();
    ASSERT_NE (menu, nullptr);
    OpenPopupMenu::dismiss();
    settleMenus();

    EXPECT_EQ (menu->result(), std::optional<int> (0));
    EXPECT_TRUE (host.changes.empty());
    EXPECT_EQ (seed().get(), 31337);
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), "untouched");
}

//==============================================================================
// The framework leaves a menu on screen after its target component has gone, and still delivers
// a choice made in it. A seed menu outliving its window must then do nothing, above all not write
// through its captured parameter, which dies with the processor once the host removes the plug-in.
TEST_F (SeedMenuFixture, AChoiceAfterTheWindowClosedWritesNothing)
{
    setSeed (4021);
    auto menu = openMenu();
    ASSERT_NE (menu, nullptr);

    HostRecorder host (processor);
    editor.reset();

    ASSERT_TRUE (menu->choose ("Regenerate seed"));
    settleMenus();

    EXPECT_EQ (menu->result(), std::optional<int> (0));
    EXPECT_TRUE (host.changes.empty());
    EXPECT_EQ (seed().get(), 4021);
}

TEST (SeedMenu, AChoiceAfterThePluginWasRemovedTouchesNothingOfIt)
{
    auto processor = std::make_unique<ShardvaleAudioProcessor>();
    auto editor = std::make_unique<ShardvaleAudioProcessorEditor> (*processor);
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (0);
    editor->setVisible (true);
    pumpMessages (50);

    {
        WindowMouse mouse (*editor);
        auto& button = menuButton (*editor);
        mouse.moveTo (button);
        mouse.press (button);
        paintFrame (*editor);
        mouse.release (button);
    }

    auto menu = OpenPopupMenu::find();
    ASSERT_NE (menu, nullptr);

    // The host closes the window and then deletes the processor, as when a track is removed.
    editor.reset();
    processor.reset();

    ASSERT_TRUE (menu->choose ("Regenerate seed"));
    settleMenus();
    EXPECT_EQ (menu->result(), std::optional<int> (0));
}

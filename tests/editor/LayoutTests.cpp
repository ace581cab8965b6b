// Where everything sits on the 680 x 460 design surface.
#include "EditorTestSupport.h"

using namespace EditorTest;
using Access = EditorTestAccess;

namespace
{
using Rect = juce::Rectangle<int>;
}

TEST_F (EditorFixture, EveryRegionAndControlSitsAtItsDesignRectangle)
{
    auto& e = *editor;
    const auto regions = Access::regions (e);

    // The regions tile the surface from top to bottom: header 0 to 56, a 12-unit gap, performance
    // 68 to 164, then two columns of 282 down to 446, split at x 340.
    const std::pair<const char*, Rect> regionTable[] = {
        { "header", { 0, 0, 680, 56 } },
        { "performance", { 0, 68, 680, 96 } },
        { "left column", { 0, 164, 340, 282 } },
        { "right column", { 340, 164, 340, 282 } },
    };

    // Listed in the same order as regionTable, so the two arrays are paired by index.
    const Rect computed[] = { regions.header, regions.performance, regions.leftColumn, regions.rightColumn };

    for (size_t i = 0; i < std::size (regionTable); ++i)
        EXPECT_EQ (computed[i], regionTable[i].second) << regionTable[i].first;

    struct Placement
    {
        const char* name;
        juce::Component& component;
        Rect bounds;
    };

    // The 28-high preset group sits at y 14 and the 26-high buttons at y 15. Each is centred in
    // the 56-high header: (56 - 28) / 2 = 14 and (56 - 26) / 2 = 15.
    const Placement table[] = {
        { "<", Access::prevPresetButton (e), { 214, 14, 26, 28 } },
        { "preset label", Access::presetLabel (e), { 246, 14, 156, 28 } },
        { ">", Access::nextPresetButton (e), { 408, 14, 26, 28 } },
        { "menu", menuButton (e), { 440, 14, 26, 28 } },
        { "A", Access::snapshotAButton (e), { 482, 15, 26, 26 } },
        { "B", Access::snapshotBButton (e), { 512, 15, 26, 26 } },
        { "BYPASS", Access::bypassButton (e), { 548, 15, 64, 26 } },
        { "performance bar", Access::performanceBar (e), { 14, 90, 652, 70 } },
        { "AMOUNT", Access::amountCaption (e), { 14, 194, 80, 40 } },
        { "amount", Access::amountSlider (e), { 94, 194, 232, 40 } },
        { "RATE", Access::rateCaption (e), { 14, 246, 80, 34 } },
        { "rate", Access::rateBox (e), { 94, 246, 232, 34 } },
        { "DENSITY", Access::densityCaption (e), { 14, 292, 80, 34 } },
        { "density", Access::densitySlider (e), { 94, 292, 232, 34 } },
        { "VARIATION", Access::variationCaption (e), { 14, 338, 80, 34 } },
        { "variation", Access::variationSlider (e), { 94, 338, 232, 34 } },
        { "MIX", Access::mixCaption (e), { 354, 194, 80, 40 } },
        { "mix", Access::mixSlider (e), { 434, 194, 232, 40 } },
        { "CRUSH", Access::crushCaption (e), { 354, 246, 80, 34 } },
        { "crush", Access::crushSlider (e), { 434, 246, 232, 34 } },
        { "OUTPUT", Access::outputCaption (e), { 354, 292, 80, 34 } },
        { "output", Access::outputSlider (e), { 434, 292, 232, 34 } },
    };

    for (const auto& p : table)
    {
        // Every control is a direct child of the content component, so these bounds are in its
        // coordinates.
        EXPECT_EQ (p.component.getParentComponent(), &Access::content (e)) << p.name;
        EXPECT_EQ (p.component.getBounds(), p.bounds) << p.name;
    }

    // What is left under the last rows: 60 units in the left column, 106 in the right.
    EXPECT_EQ (444 - Access::variationSlider (e).getBottom(), 72); // 60 free + the gap after the row
    // The output row ends at 292 + 34 = 326, and 444 - 326 = 118, which is 106 free units plus the
    // same 12-unit gap.
    EXPECT_EQ (444 - Access::outputSlider (e).getBottom(), 118);
}

TEST_F (EditorFixture, PadsAndCaptionsShareTheBarInThreeColumns)
{
    for (int i = 0; i < 3; ++i)
    {
        // Pads are 210 wide on a 220 stride, leaving a 10-unit gap. Each pad has 2 units above and
        // 2 below, and its 15-high caption starts at 2 + 51 + 2 = 55, so pad and caption fill the
        // 70-high bar.
        EXPECT_EQ (pad (*editor, i).getBounds(), Rect (220 * i, 2, 210, 51)) << i;
        EXPECT_EQ (padCaption (*editor, i).getBounds(), Rect (220 * i, 55, 210, 15)) << i;
    }
}

TEST_F (EditorFixture, TheBarKeepsItsColumnRuleAtOtherSizes)
{
    auto& bar = Access::performanceBar (*editor);

    struct Case
    {
        int w, h;
        Rect pad0, pad2, caption1;
    };

    // At 320 wide, each column is (320 - 20) / 3 = 100 on a 110 stride. At 40 high, the caption
    // takes 15 from y 25 and the pad gets 40 - 15 - 4 = 21. At 10 wide, (10 - 20) / 3 truncates to
    // -3, so the stride is 7: pads are clamped to width 0, but the x values still step by 7.
    const Case cases[] = {
        { 320, 40, { 0, 2, 100, 21 }, { 220, 2, 100, 21 }, { 110, 25, 100, 15 } },
        // Shorter than a caption: the caption takes it all and the pad has no height left.
        { 320, 10, { 0, 2, 100, 0 }, { 220, 2, 100, 0 }, { 110, 0, 100, 10 } },
        // Narrower than the gaps: columns shrink to nothing rather than going negative.
        { 10, 70, { 0, 2, 0, 51 }, { 2 * 7, 2, 0, 51 }, { 7, 55, -3, 15 } },
    };

    for (const auto& c : cases)
    {
        bar.setSize (c.w, c.h);
        EXPECT_EQ (pad (*editor, 0).getBounds(), c.pad0) << c.w << "x" << c.h;
        EXPECT_EQ (pad (*editor, 2).getBounds(), c.pad2) << c.w << "x" << c.h;
        // Only the expected caption width is clamped to 0. Its x keeps the unclamped stride of 7.
        EXPECT_EQ (padCaption (*editor, 1).getBounds(), c.caption1.withWidth (juce::jmax (0, c.caption1.getWidth()))) << c.w << "x" << c.h;
    }
}

TEST (HeaderRow, GroupIsCentredInAnyHeader)
{
    // The group is 252 wide (226 + 26). (680 - 252) / 2 = 214, (300 - 252) / 2 = 24, and (253 -
    // 252) / 2 = 0.
    const std::pair<Rect, int> cases[] = {
        { { 0, 0, 680, 56 }, 214 },
        { { 10, 20, 300, 40 }, 10 + 24 },
        { { 0, 0, 253, 29 }, 0 }, // odd leftovers round toward zero
    };

    for (const auto& [header, groupX] : cases)
    {
        const auto row = computeHeaderRow (header);
        // In a 56-high header this gives (56 - 28) / 2 = 14, the y used in the design table.
        const auto groupY = header.getY() + (header.getHeight() - 28) / 2;

        EXPECT_EQ (row.prevPresetBounds, Rect (groupX, groupY, 26, 28)) << header.toString();
        EXPECT_EQ (row.presetLabelBounds, Rect (groupX + 32, groupY, 156, 28)) << header.toString();
        EXPECT_EQ (row.nextPresetBounds, Rect (groupX + 194, groupY, 26, 28)) << header.toString();
        EXPECT_EQ (row.menuButtonBounds, Rect (groupX + 226, groupY, 26, 28)) << header.toString();
    }

    // The group ends at 466, well clear of A at 482; A to B is 4 apart and B to BYPASS 10.
    EXPECT_EQ (computeHeaderRow ({ 0, 0, 680, 56 }).menuButtonBounds.getRight(), 466);
}

TEST_F (EditorFixture, ASurfaceTooShortGivesEmptyRowsNeverNegativeOnes)
{
    auto& content = Access::content (*editor);
    // At design size, the columns stop 14 short of 460. At 100 high, the performance row gets 100
    // - 14 - 68 = 18 and the columns get nothing.
    content.setSize (680, 100);

    const auto r = Access::regions (*editor);
    EXPECT_EQ (r.header, Rect (0, 0, 680, 56));
    EXPECT_EQ (r.performance, Rect (0, 68, 680, 18));
    EXPECT_EQ (r.leftColumn.getHeight(), 0);
    EXPECT_EQ (r.rightColumn.getHeight(), 0);

    // Every child must have a width and height of zero or more, however little space is left.
    for (auto* child : content.getChildren())
    {
        EXPECT_GE (child->getWidth(), 0);
        EXPECT_GE (child->getHeight(), 0);
    }

    EXPECT_EQ (Access::variationSlider (*editor).getHeight(), 0);

    // Back at design size everything returns to its place.
    content.setSize (680, 460);
    EXPECT_EQ (Access::variationSlider (*editor).getBounds(), Rect (94, 338, 232, 34));
}

// The look and feel's colour table, text buttons and combo boxes, drawn headless at scale 1.

#include "DrawingTestSupport.h"

using namespace drawing_tests;

namespace
{
    // The three states a button is drawn in: the two flags passed to drawButtonBackground and
    // drawButtonText, and the matching state given to setState when the whole component is
    // painted.
    struct ButtonState
    {
        const char* name;
        bool highlighted, down;
        juce::Button::ButtonState state;
    };

    // The framework passes highlighted while the mouse is over the button and while it is held down.
    const ButtonState buttonStates[] = { { "normal", false, false, juce::Button::buttonNormal },
                                         { "over", true, false, juce::Button::buttonOver },
                                         { "down", true, true, juce::Button::buttonDown } };

    // Down wins over highlighted because the "down" row has both flags set. Down darkens by 0.18,
    // hover alone brightens by 0.1, and normal keeps the background.
    juce::Colour stateColour (juce::Colour background, const ButtonState& s)
    {
        return s.down ? background.darker (0.18f) : (s.highlighted ? background.brighter (0.1f) : background);
    }

    // The pixel with the highest alpha (the first of them): for text drawn alone on a transparent
    // image its unpremultiplied colour is the text colour.
    juce::Colour strongestPixel (const juce::Image& image)
    {
        // The comparison is strictly greater, so ties keep the earliest pixel. An image with no
        // alpha anywhere returns transparent black.
        juce::Colour best = juce::Colours::transparentBlack;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                    best = image.getPixelAt (x, y);
        return best;
    }

    // Each test gets its own look and feel from createEditorLookAndFeel, destroyed with the
    // fixture.
    class LookAndFeelDrawing : public ::testing::Test
    {
    protected:
        std::unique_ptr<juce::LookAndFeel> lf = createEditorLookAndFeel();
    };
}

//==============================================================================================
using LookAndFeelColours = LookAndFeelDrawing;

TEST_F (LookAndFeelColours, SetsMenuAndComboBoxColoursAndKeepsTheBaseSchemeForTheRest)
{
    // The ids the editor's look and feel sets, with the palette colour each must resolve to.
    const std::pair<int, juce::Colour> table[] = {
        { juce::PopupMenu::backgroundColourId, Palette::panel },
        { juce::PopupMenu::textColourId, Palette::text },
        { juce::PopupMenu::highlightedBackgroundColourId, Palette::outline },
        { juce::PopupMenu::highlightedTextColourId, Palette::text },
        { juce::ComboBox::backgroundColourId, Palette::panel },
        { juce::ComboBox::textColourId, Palette::text },
        { juce::ComboBox::outlineColourId, Palette::outline },
    };

    for (auto& [id, colour] : table)
        EXPECT_EQ (lf->findColour (id).getARGB(), colour.getARGB()) << juce::String::toHexString (id);

    // These ids are not in the table above, so they must resolve as a default LookAndFeel_V4
    // resolves them.
    juce::LookAndFeel_V4 base;
    for (int id : { (int) juce::TextButton::buttonColourId, (int) juce::TextButton::textColourOffId,
                    (int) juce::Slider::thumbColourId, (int) juce::Label::textColourId,
                    (int) juce::PopupMenu::headerTextColourId, (int) juce::ComboBox::arrowColourId })
        EXPECT_EQ (lf->findColour (id).getARGB(), base.findColour (id).getARGB()) << juce::String::toHexString (id);

    // The look and feel must derive from LookAndFeel_V4, which the base-scheme comparison above
    // relies on.
    EXPECT_NE (dynamic_cast<juce::LookAndFeel_V4*> (lf.get()), nullptr);
}

//==============================================================================================
using TextButtonDrawing = LookAndFeelDrawing;

TEST_F (TextButtonDrawing, FaceIsAVerticalGradientOfTheStateColour)
{
    // The heights bracket 40, where the outline and font change. This checks that the face does
    // not change with them.
    for (int h : { 24, 39, 40, 48 })
    {
        for (auto& s : buttonStates)
        {
            SCOPED_TRACE (juce::String (s.name) + " " + juce::String (h));
            juce::TextButton button;
            button.setSize (80, h);

            const auto image = render (80, h, [&] (juce::Graphics& g)
                                       { lf->drawButtonBackground (g, button, Palette::panel, s.highlighted, s.down); });

            const auto c = stateColour (Palette::panel, s);
            // Rows 3, h/2 and h-4 stay clear of the outline and top line. The gradient runs from y
            // 0.5 to 0.5 + (h-1), e.g. for h 24 from 0.5 to 23.5, so row 12 sits at t = 11.5 / 23
            // = 0.5.
            for (int y : { 3, h / 2, h - 4 })
                EXPECT_TRUE (pixelNear (image, 40, y, gradientAtRow (c.brighter (0.05f), c.darker (0.07f), 0.5f, 0.5f + (float) (h - 1), y), 2));
        }
    }
}

TEST_F (TextButtonDrawing, OutlineIsPlainAndLighterFromHeight40AndOpaqueWhenHighlighted)
{
    // Below height 40 the outline is the palette outline brightened by 0.18 at alpha 217. From 40
    // on it is the plain outline at alpha 204. Highlighted, including down, makes either one fully
    // opaque.
    const auto shortOutline = Palette::outline.brighter (0.18f);

    struct Case { int h; bool highlighted, down; juce::Colour expected; };
    const Case cases[] = {
        { 24, false, false, shortOutline.withAlpha ((juce::uint8) 217) },
        { 39, false, false, shortOutline.withAlpha ((juce::uint8) 217) },
        { 39, true, false, shortOutline.withAlpha ((juce::uint8) 255) },
        { 39, true, true, shortOutline.withAlpha ((juce::uint8) 255) },
        { 40, false, false, Palette::outline.withAlpha ((juce::uint8) 204) },
        { 40, true, false, Palette::outline.withAlpha ((juce::uint8) 255) },
        { 41, false, false, Palette::outline.withAlpha ((juce::uint8) 204) },
        { 48, true, true, Palette::outline.withAlpha ((juce::uint8) 255) },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.h) + (c.highlighted ? " highlighted" : "") + (c.down ? " down" : ""));
        juce::TextButton button;
        button.setSize (80, c.h);

        // A transparent face leaves only the outline in the edge pixels, which the 1-unit line on the
        // half-inset body covers exactly.
        const auto image = render (80, c.h, [&] (juce::Graphics& g)
                                   { lf->drawButtonBackground (g, button, juce::Colours::transparentBlack, c.highlighted, c.down); });

        // The left and right edges at mid-height and the bottom row all show the outline. The
        // centre must stay fully transparent because the face is.
        EXPECT_TRUE (pixelNear (image, 0, c.h / 2, c.expected, 2));
        EXPECT_TRUE (pixelNear (image, 79, c.h / 2, c.expected, 2));
        EXPECT_TRUE (pixelNear (image, 40, c.h - 1, c.expected, 2));
        EXPECT_EQ (image.getPixelAt (40, c.h / 2).getAlpha(), 0);
    }
}

TEST_F (TextButtonDrawing, TopLineIsFaintAndBrighterWhenHighlighted)
{
    juce::TextButton button;
    button.setSize (80, 24);

    // Row 1 of a 24-high button is sampled in the middle, for each of the three states.
    std::map<juce::String, juce::Colour> line;
    for (auto& s : buttonStates)
        line[s.name] = render (80, 24, [&] (juce::Graphics& g)
                               { lf->drawButtonBackground (g, button, juce::Colours::transparentBlack, s.highlighted, s.down); })
                           .getPixelAt (40, 1);

    // Row 1 holds three quarters of the line at y 1.25: alpha 13 or 15 of 255 at that coverage.
    EXPECT_GE (line["normal"].getAlpha(), 8);
    // Hover makes the line stronger than normal but still faint. Down draws exactly the hover
    // line, since highlighted is true for both.
    EXPECT_LE (line["over"].getAlpha(), 12);
    EXPECT_GT (line["over"].getAlpha(), line["normal"].getAlpha());
    EXPECT_EQ (line["down"].getARGB(), line["over"].getARGB());
    EXPECT_GT (line["normal"].getBlue(), 200); // Palette::text, not the outline
}

TEST_F (TextButtonDrawing, FontChangesAbove40)
{
    juce::TextButton button;
    struct Case { int height; juce::Font font; };
    // The font switches one pixel later than the outline. Heights up to 40 get makeFont (12, true,
    // 0), and 41 and up get makeFont (13.5, true, 0.08).
    const Case cases[] = { { 24, makeFont (12.0f, true, 0.0f) },   { 39, makeFont (12.0f, true, 0.0f) },
                           { 40, makeFont (12.0f, true, 0.0f) },   { 41, makeFont (13.5f, true, 0.08f) },
                           { 48, makeFont (13.5f, true, 0.08f) } };

    for (auto& c : cases)
        EXPECT_TRUE (lf->getTextButtonFont (button, c.height) == c.font) << c.height;
}

TEST_F (TextButtonDrawing, TextColourFollowsToggleEnablementAndHoverOfShortButtons)
{
    enum class Enabled { yes, no, parentDisabled };
    struct Case { const char* name; int h; bool toggled; Enabled enabled; bool highlighted, down; juce::Colour expected; };

    const auto off = Palette::textDim, on = Palette::text;
    // Hover brightens the text by 0.45 only on buttons under 40 high; the 40 and 41 cases stay
    // plain. Toggled picks textColourOnId. Disabling the button or its parent halves the alpha,
    // and hover on a short disabled button brightens that halved colour.
    const Case cases[] = {
        { "short, off", 24, false, Enabled::yes, false, false, off },
        { "short, off, hover", 39, false, Enabled::yes, true, false, off.brighter (0.45f) },
        { "short, on, down", 24, true, Enabled::yes, true, true, on.brighter (0.45f) },
        { "40 high, hover", 40, false, Enabled::yes, true, false, off },
        { "41 high, hover", 41, false, Enabled::yes, true, false, off },
        { "pad, on, down", 48, true, Enabled::yes, true, true, on },
        { "disabled, on", 24, true, Enabled::no, false, false, on.withMultipliedAlpha (0.5f) },
        { "parent disabled, on", 24, true, Enabled::parentDisabled, false, false, on.withMultipliedAlpha (0.5f) },
        { "disabled, off, hover", 24, false, Enabled::no, true, false, off.withMultipliedAlpha (0.5f).brighter (0.45f) },
    };

    std::vector<juce::Image> shown;

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A parent is needed so that disabling it alone can be tested; the button then counts as
        // disabled through its parent.
        juce::Component parent;
        juce::TextButton button ("HIT");
        parent.addAndMakeVisible (button);
        button.setBounds (0, 0, 80, c.h);
        button.setColour (juce::TextButton::textColourOffId, off);
        button.setColour (juce::TextButton::textColourOnId, on);
        button.setToggleState (c.toggled, juce::dontSendNotification);
        button.setEnabled (c.enabled != Enabled::no);
        parent.setEnabled (c.enabled != Enabled::parentDisabled);

        const auto drawn = render (80, c.h, [&] (juce::Graphics& g) { lf->drawButtonText (g, button, c.highlighted, c.down); });

        // The same text, font and colour drawn straight into the area narrowed by 2 on each side.
        const auto expected = render (80, c.h, [&] (juce::Graphics& g)
        {
            // The font threshold matches FontChangesAbove40: 41 and up use the larger font.
            g.setFont (c.h >= 41 ? makeFont (13.5f, true, 0.08f) : makeFont (12.0f, true, 0.0f));
            g.setColour (c.expected);
            g.drawText ("HIT", juce::Rectangle<int> (2, 0, 76, c.h), juce::Justification::centred, false);
        });

        // The button's text must match the reference drawing pixel for pixel.
        EXPECT_TRUE (sameImage (drawn, expected));
        // Colour and alpha are compared separately: the colour with alpha forced to opaque, and
        // the alpha within 3. This checks the halved alpha of disabled cases on its own.
        EXPECT_TRUE (colourNear (strongestPixel (drawn).withAlpha (1.0f), c.expected.withAlpha (1.0f), 3));
        EXPECT_NEAR (strongestPixel (drawn).getAlpha(), c.expected.getAlpha(), 3);

        shown.push_back (drawn);
    }

    // One artefact with every case stacked on the panel colour, for inspection.
    saveArtefact (sheet (shown, Palette::panel), "text-button-texts");
}

TEST_F (TextButtonDrawing, HeaderButtonsAndPadsPaintThroughTheLookAndFeel)
{
    struct Setup { const char* text; int w, h; bool toggled; juce::Colour face, faceOn, textOff, textOn; };
    const Setup setups[] = {
        { "<", 24, 24, false, Palette::panel, Palette::panel, Palette::textDim, Palette::textDim },
        { "BYPASS", 72, 24, false, Palette::panel, Palette::amber, Palette::textDim, Palette::background },
        { "BYPASS", 72, 24, true, Palette::panel, Palette::amber, Palette::textDim, Palette::background },
        { "A", 24, 24, true, Palette::panel, Palette::outline, Palette::textDim, Palette::text },
        { "SHUFFLE", 120, 48, false, Palette::panel, Palette::teal, Palette::textDim, Palette::background },
        { "FREEZE", 120, 48, true, Palette::panel, Palette::amber, Palette::textDim, Palette::background },
    };

    std::vector<juce::Image> rows;

    for (auto& s : setups)
    {
        std::vector<juce::Image> states;

        for (auto& st : buttonStates)
        {
            SCOPED_TRACE (juce::String (s.text) + " " + st.name);
            juce::TextButton button (s.text);
            // Paints through the editor's look and feel, not the default one. It is taken off
            // again before the button goes out of scope.
            const ScopedLookAndFeel scoped (button, *lf);
            button.setSize (s.w, s.h);
            button.setColour (juce::TextButton::buttonColourId, s.face);
            button.setColour (juce::TextButton::buttonOnColourId, s.faceOn);
            button.setColour (juce::TextButton::textColourOffId, s.textOff);
            button.setColour (juce::TextButton::textColourOnId, s.textOn);
            button.setToggleState (s.toggled, juce::dontSendNotification);
            // setState drives the highlighted and down flags that the framework passes when it
            // paints the component.
            button.setState (st.state);

            const auto image = renderComponent (button, Palette::background);

            // The face left of the text comes from the toggle state's colour.
            const auto c = stateColour (s.toggled ? s.faceOn : s.face, st);
            // x 3 at mid-height lies left of even the shortest text, so it shows only the face
            // gradient. The face takes buttonOnColourId when toggled and buttonColourId otherwise.
            EXPECT_TRUE (pixelNear (image, 3, s.h / 2, gradientAtRow (c.brighter (0.05f), c.darker (0.07f), 0.5f, 0.5f + (float) (s.h - 1), s.h / 2), 2));

            states.push_back (image);
        }

        // One row per setup in the order normal, over, down. The rows are then stacked into one
        // sheet.
        rows.push_back (sheet (states, Palette::background, true)); // normal, over, down
    }

    saveArtefact (sheet (rows), "text-buttons");
}

//==============================================================================================
class ComboBoxDrawing : public LookAndFeelDrawing
{
protected:
    // Items get ids 1 to 7 in list order, so id 4 selects "1/16". The box is sized 120 by 24, as
    // the tests below assume.
    ComboBoxDrawing()
    {
        box.setLookAndFeel (lf.get());
        box.addItemList ({ "1/4", "1/8", "1/8T", "1/16", "1/16T", "1/32", "1/64" }, 1);
        box.setSelectedId (4, juce::dontSendNotification);
        box.setSize (120, 24);
    }

    // Takes the look and feel off the box before the base fixture's look and feel is destroyed.
    ~ComboBoxDrawing() override { box.setLookAndFeel (nullptr); }

    juce::ComboBox box;
};

TEST_F (ComboBoxDrawing, DrawsBodyDividerAndAccentChevron)
{
    const int w = 120, h = 24;
    const auto image = renderComponent (box);
    saveArtefact (renderComponent (box, Palette::background), "combo-box");

    // Face: the look and feel's panel colour, darker at the top; away from text, divider and chevron.
    const auto top = Palette::panel.darker (0.11f), bottom = Palette::panel.brighter (0.03f);
    // The sample points are right of the chevron, left of the divider, and above the chevron
    // beside it.
    for (auto [x, y] : { std::pair { w - 6, 12 }, std::pair { w - 30, 18 }, std::pair { w - 24, 3 } })
        EXPECT_TRUE (pixelNear (image, x, y, gradientAtRow (top, bottom, 0.5f, h - 0.5f, y), 2));

    // Divider at x = w - 24, half over each of the two pixel columns beside it.
    const auto face = gradientAtRow (top, bottom, 0.5f, h - 0.5f, 12);
    // A one-unit divider centred on x = w - 24 covers half of columns w-25 and w-24. Each column
    // is therefore an even mix of face and outline, with one step more tolerance for the blend.
    EXPECT_TRUE (pixelNear (image, w - 25, 12, face.interpolatedWith (Palette::outline, 0.5f), 3));
    EXPECT_TRUE (pixelNear (image, w - 24, 12, face.interpolatedWith (Palette::outline, 0.5f), 3));

    // Outline in the box's outline colour (the look and feel's Palette::outline).
    EXPECT_TRUE (pixelNear (image, 0, 12, Palette::outline, 2));
    EXPECT_TRUE (pixelNear (image, w - 1, 12, Palette::outline, 2));

    // Chevron: an open V from (w-18, 10) down to (w-14, 14) and up to (w-10, 10), in accent.
    const auto chevron = boundsWhere (image, [] (juce::Colour c) { return c.getBlue() > c.getRed() + 60; });
    EXPECT_GE (chevron.getX(), w - 19);
    EXPECT_LE (chevron.getRight(), w - 9);
    EXPECT_GE (chevron.getY(), 9);
    EXPECT_LE (chevron.getBottom(), 16);

    // 1000 is above the largest possible sum of three channel differences (3 × 255 = 765), so any
    // pixel lowers it.
    int bestDistance = 1000;
    for (int y = chevron.getY(); y < chevron.getBottom(); ++y)
        for (int x = chevron.getX(); x < chevron.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            bestDistance = juce::jmin (bestDistance, std::abs (c.getRed() - Palette::accent.getRed()) + std::abs (c.getGreen() - Palette::accent.getGreen())
                                                         + std::abs (c.getBlue() - Palette::accent.getBlue()));
        }
    // The smallest summed RGB distance to the accent inside the chevron's box must be under 40.
    // This requires at least one pixel close to the accent despite antialiasing.
    EXPECT_LT (bestDistance, 40);

    // Inside the V, above its point, the face shows.
    EXPECT_TRUE (pixelNear (image, w - 15, 9, gradientAtRow (top, bottom, 0.5f, h - 0.5f, 9), 2));
}

TEST_F (ComboBoxDrawing, BoxColoursSetOnTheBoxWinOverTheLookAndFeel)
{
    box.setColour (juce::ComboBox::backgroundColourId, Palette::amber);
    box.setColour (juce::ComboBox::outlineColourId, Palette::teal);
    const auto image = renderComponent (box);

    // x 114 is w - 6, the first face point of the previous test. The face keeps the same darken
    // and brighten amounts, now applied to amber.
    EXPECT_TRUE (pixelNear (image, 114, 12, gradientAtRow (Palette::amber.darker (0.11f), Palette::amber.brighter (0.03f), 0.5f, 23.5f, 12), 2));
    // The outline column takes the box's own outline colour.
    EXPECT_TRUE (pixelNear (image, 0, 12, Palette::teal, 2));
}

TEST_F (ComboBoxDrawing, LooksTheSameWithItsListOpenOrClosed)
{
    // Calls drawComboBox directly so that the pressed flag and the button area can be varied.
    const auto draw = [this] (bool down, int bx, int by, int bw, int bh)
    {
        return render (120, 24, [&] (juce::Graphics& g) { lf->drawComboBox (g, 120, 24, down, bx, by, bw, bh, box); });
    };

    const auto closed = draw (false, 0, 0, 120, 24);
    // Neither the pressed flag nor a button area of the right 24 pixels may change a single pixel
    // of the drawing.
    EXPECT_TRUE (sameImage (closed, draw (true, 0, 0, 120, 24)));
    EXPECT_TRUE (sameImage (closed, draw (true, 96, 0, 24, 24)));
}

TEST_F (ComboBoxDrawing, TextLabelSpansFrom8ToTheChevron)
{
    // The box's first child is its text label.
    auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
    ASSERT_NE (label, nullptr);

    for (auto [w, h] : { std::pair { 120, 24 }, std::pair { 200, 30 } })
    {
        box.setSize (w, h);
        // The label's right edge is 8 + (w - 26) = w - 18, where the chevron begins. For a width
        // of 120 that is x 102.
        EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (8, 1, w - 26, h - 2));
        EXPECT_EQ (label->getRight(), w - 18);
        EXPECT_TRUE (label->getFont() == makeFont (12.5f, false, 0.0f));
    }

    // The look and feel's combo box font is the same one the label gets.
    EXPECT_TRUE (lf->getComboBoxFont (box) == makeFont (12.5f, false, 0.0f));
}

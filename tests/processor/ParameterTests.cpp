/*
 * Checks the parameter set as a host sees it. The tests cover the Mix and Output text formatters
 * and the ten parameters' IDs, names, flags and step counts in host order. They also cover the
 * defaults, the normalised-to-plain mappings and how typed text is parsed back. Each test builds a
 * fresh processor and reaches parameters by ID through the ProcessorTestSupport.h helpers, so no
 * state carries between tests.
 */
#include "processor/ParameterLayout.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct TextCase
{
    float value;
    const char* text;
};
} // namespace

TEST (ParameterTexts, MixShowsWholePercentWithTiesToEven)
{
    // The rounding ties go to even. For example, 0.125 is 12.5 %, which rounds down to 12, while
    // 0.375 is 37.5 %, which rounds up to 38. Likewise, 0.005 is 0.5 %, which rounds to 0.
    for (const auto& c : { TextCase { 1.0f, "100 %" }, TextCase { 0.5f, "50 %" }, TextCase { 0.0f, "0 %" },
                           TextCase { 0.125f, "12 %" }, TextCase { 0.375f, "38 %" }, TextCase { 0.005f, "0 %" } })
        EXPECT_EQ (mixStringFromValue (c.value, 2), c.text) << c.value;
}

TEST (ParameterTexts, OutputShowsOneDecimalInDecibels)
{
    // Output already holds decibels, so the formatter only fixes one decimal and appends the unit.
    // For example, -24 becomes "-24.0 dB".
    for (const auto& c : { TextCase { 0.0f, "0.0 dB" }, TextCase { -24.0f, "-24.0 dB" }, TextCase { 12.0f, "12.0 dB" },
                           TextCase { -6.0f, "-6.0 dB" } })
        EXPECT_EQ (outputStringFromValue (c.value, 3), c.text) << c.value;
}

TEST (ParameterLayoutTest, TenParametersInHostOrderWithVersionOneIds)
{
    ShardvaleAudioProcessor p;
    const auto& params = p.getParameters();
    // These are the display names in the same host order as parameterIds.
    const char* names[] = { "Amount", "Rate", "Density", "Variation", "Seed", "Freeze", "Crush", "Mix", "Output", "Bypass" };

    ASSERT_EQ (params.size(), 10);

    for (int i = 0; i < 10; ++i)
    {
        // If the cast returns null, ASSERT ends the whole test before anything dereferences the
        // pointer.
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (params[i]);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->getParameterID(), parameterIds[static_cast<size_t> (i)]);
        EXPECT_EQ (withId->getVersionHint(), 1);
        EXPECT_EQ (withId->getName (64), names[i]);
        EXPECT_EQ (withId->getLabel(), "");
        EXPECT_TRUE (withId->isAutomatable());
        EXPECT_FALSE (withId->isMetaParameter());
        EXPECT_FALSE (withId->isOrientationInverted());
        EXPECT_EQ (withId->getCategory(), juce::AudioProcessorParameter::genericParameter);
    }

    // Rate has seven choices, so seven steps. Seed is an integer range of 1..1000000, which gives
    // one million values. Freeze and Bypass are two-state.
    EXPECT_EQ (params[1]->getNumSteps(), 7);
    EXPECT_EQ (params[4]->getNumSteps(), 1000000);
    EXPECT_EQ (params[5]->getNumSteps(), 2);
    EXPECT_EQ (params[9]->getNumSteps(), 2);
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (params[1])->choices,
               juce::StringArray ({ "1/4", "1/8", "1/8T", "1/16", "1/16T", "1/32", "1/64" }));
}

TEST (ParameterLayoutTest, NewProcessorReportsTheDefaults)
{
    ShardvaleAudioProcessor p;
    struct Expected
    {
        const char* id;
        float plain;
        const char* text;
    };

    // Each default is checked three ways: the raw atomic value, the normalised default mapped back
    // to plain, and the displayed text. Rate's default of 3 is the fourth choice, "1/16". Plain
    // float parameters show four decimals.
    for (const auto& e : { Expected { "amount", 0.5f, "0.5000" }, Expected { "rate", 3.0f, "1/16" },
                           Expected { "density", 0.5f, "0.5000" }, Expected { "variation", 0.25f, "0.2500" },
                           Expected { "seed", 675309.0f, "675309" }, Expected { "freeze", 0.0f, "Off" },
                           Expected { "crush", 0.0f, "0.0000" }, Expected { "mix", 1.0f, "100 %" },
                           Expected { "output", 0.0f, "0.0 dB" }, Expected { "bypass", 0.0f, "Off" } })
    {
        auto& param = parameter (p, e.id);
        EXPECT_FLOAT_EQ (p.apvts.getRawParameterValue (e.id)->load(), e.plain) << e.id;
        EXPECT_FLOAT_EQ (param.convertFrom0to1 (param.getDefaultValue()), e.plain) << e.id;
        EXPECT_EQ (param.getCurrentValueAsText(), e.text) << e.id;
    }
}

TEST (ParameterLayoutTest, NormalisedMappingOfOutputAndSeed)
{
    ShardvaleAudioProcessor p;
    auto& output = parameter (p, "output");
    auto& seed = parameter (p, "seed");

    // Normalised 0.5 giving -6 dB fits the -24..12 dB range seen in the texts, 36 dB wide. The 0
    // dB default therefore sits at 24/36 of it.
    EXPECT_FLOAT_EQ (output.convertFrom0to1 (0.5f), -6.0f);
    EXPECT_NEAR (output.getDefaultValue(), 24.0f / 36.0f, 1.0e-6f);
    // The Seed range ends map to 1 at normalised 0 and to 1000000 at normalised 1.
    EXPECT_FLOAT_EQ (seed.convertFrom0to1 (0.0f), 1.0f);
    EXPECT_FLOAT_EQ (seed.convertFrom0to1 (1.0f), 1000000.0f);

    // Float parameters snap to their 0.0001 interval.
    auto& amount = parameter (p, "amount");
    // A round trip through normalised form snaps 0.32194707 onto the 0.0001 grid, giving 0.3219.
    EXPECT_NEAR (amount.convertFrom0to1 (amount.convertTo0to1 (0.32194707f)), 0.3219f, 1.0e-7f);
}

TEST (ParameterLayoutTest, TypedTextUsesTheFrameworkReadings)
{
    ShardvaleAudioProcessor p;
    auto& mix = parameter (p, "mix");
    auto& output = parameter (p, "output");

    // Each typed string goes through getValueForText and then convertFrom0to1, so the cases
    // compare plain values.
    struct Typed
    {
        juce::RangedAudioParameter* param;
        const char* typed;
        float plain;
    };

    // Mix reads a plain 0..1 number, so a typed percentage clamps to the top of the range.
    for (const auto& t : { Typed { &mix, "50 %", 1.0f }, Typed { &mix, "0.5", 0.5f }, Typed { &output, "-6 dB", -6.0f },
                           Typed { &output, "-6.0 dB", -6.0f } })
        EXPECT_FLOAT_EQ (t.param->convertFrom0to1 (t.param->getValueForText (t.typed)), t.plain) << t.typed;

    // Parsing "50 %" clamps Mix to 1, so formatting it back gives "100 %" rather than what was
    // typed.
    EXPECT_EQ (mix.getText (mix.getValueForText ("50 %"), 16), "100 %");
}

// GoogleTest entry point for test binaries that use JUCE: the message manager must exist
// (and be owned by this thread) before processors, editors or hosted plug-ins are created.
#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}

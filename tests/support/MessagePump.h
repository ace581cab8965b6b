#pragma once

// Runs the JUCE message loop for a while from inside a test: async updates, timers, repaints and
// window events. Our binaries are built without modal loops, so MessageManager's own
// runDispatchLoopUntil is not there; this is the step of that loop which the framework's Linux
// message queue always provides.
#include <juce_events/juce_events.h>

namespace juce::detail
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

inline void pumpMessages (int milliseconds = 20)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;

    while (juce::Time::getMillisecondCounterHiRes() < end)
        if (! juce::detail::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

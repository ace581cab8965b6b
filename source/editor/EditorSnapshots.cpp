#include "ShardvaleAudioProcessorEditor.h"

#include "processor/ShardvaleAudioProcessor.h"

void ShardvaleAudioProcessorEditor::restoreSnapshot (const SnapshotSlot& slot)
{
    // The slot holds the parameters' own normalised values, so they go back unconverted and a
    // choice, an integer or a switch comes back exactly as it was.
    for (int i = 0; i < snapshotParamIDs.size() && i < snapshotCapacity; ++i)
        if (auto* parameter = processorRef.apvts.getParameter (snapshotParamIDs[i]))
            parameter->setValueNotifyingHost (slot[(size_t) i]);
}

void ShardvaleAudioProcessorEditor::selectSnapshot (int n)
{
    if (n == currentSnapshot)
        return;

    // The live slot is only brought up to date as it is left: until then the parameters
    // themselves are its values.
    captureSnapshot (snapshots[currentSnapshot != 0 ? 1 : 0]);
    restoreSnapshot (snapshots[n != 0 ? 1 : 0]);
    currentSnapshot = n;
    updateSnapshotButtons();
}

void ShardvaleAudioProcessorEditor::snapshotAOnClick()
{
    selectSnapshot (0);
}

void ShardvaleAudioProcessorEditor::snapshotBOnClick()
{
    selectSnapshot (1);
}

#!/usr/bin/env bash
# Builds Shardvale.vst3 (Release) and installs it where Linux hosts look for VST 3 plug-ins.
source "$(dirname "$0")/common.sh"

cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=Release -DSHARDVALE_JUCE_DIR="$JUCE_DIR"
cmake --build "$ROOT/build" --target Shardvale_VST3

bundle="$ROOT/build/Shardvale_artefacts/Release/VST3/Shardvale.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Shardvale.vst3"
cp -R "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Shardvale.vst3"

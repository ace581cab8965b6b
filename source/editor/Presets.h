#pragma once

// The factory presets: one row per preset, in stepping and menu order. Row 0 holds the defaults.

struct PresetRecord
{
    const char* name;
    float amount;
    int rateIndex; // into "1/4", "1/8", "1/8T", "1/16", "1/16T", "1/32", "1/64"
    float density;
    float variation;
    float mix;
    float crush;
    float outputDb;
    int seed;
    bool freeze;
};

inline constexpr int numPresets = 40;

extern const PresetRecord presetTable[numPresets];

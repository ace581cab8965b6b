#pragma once

#include <cstdint>

// The random "character" one 64-bit draw yields for the main controls.
struct GlitchCharacter
{
    int rateIndex;
    float amount;
    float density;
    float variation;
    float crush;
    float mix;
    int style;
};

// Unit value in [0, 1) of independent stream i (0 to 6) of x.
float hashUnit (std::uint64_t x, int i);

// Mean of the first two unit values of stream i: triangular on [0, 1), centred on 0.5.
float hashTriangular (std::uint64_t x, int i);

GlitchCharacter makeGlitchCharacter (std::uint64_t x);

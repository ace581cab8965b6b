#pragma once

#include <array>

// The ten parameter IDs in host order.
constexpr std::array<const char*, 10> parameterIds { "amount", "rate",  "density", "variation", "seed",
                                                     "freeze", "crush", "mix",     "output",    "bypass" };

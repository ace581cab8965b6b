#pragma once

// Small helpers shared by the engine tests.

#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE__) || defined(_M_X64)
 #include <xmmintrin.h>
 #define SHARDVALE_TEST_HAS_MXCSR 1
#else
 #define SHARDVALE_TEST_HAS_MXCSR 0
#endif

// Exact equality, bit for bit (so -0.0 differs from 0.0 and NaN can equal NaN).
inline bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

inline bool isSubnormal (float v)
{
    return std::fpclassify (v) == FP_SUBNORMAL;
}

// The processor runs every block with denormals flushed (FTZ and DAZ); this reproduces
// that mode for the duration of a test scope.
class ScopedFlushDenormals
{
public:
#if SHARDVALE_TEST_HAS_MXCSR
    ScopedFlushDenormals() : saved (_mm_getcsr()) { _mm_setcsr (saved | 0x8040u); }
    ~ScopedFlushDenormals() { _mm_setcsr (saved); }

private:
    unsigned int saved;
#endif
};

// A signal that starts small and keeps halving, so it runs through the subnormal range
// down to zero. Built with the default floating-point mode so the subnormals are real.
inline std::vector<float> decayingIntoSubnormals (int length)
{
    std::vector<float> v;
    v.reserve (static_cast<std::size_t> (length));
    float x = 1.0e-30f;
    for (int i = 0; i < length; ++i)
    {
        v.push_back ((i % 2 == 0) ? x : -x);
        x *= 0.5f;
    }
    return v;
}

inline bool containsSubnormal (const std::vector<float>& v)
{
    for (float s : v)
        if (isSubnormal (s))
            return true;
    return false;
}

// The band grid's lane propagation (band_lanes.h) on AVX2: digits 1-8 of a band in one 256-bit
// register, digit 9 in a plain word beside it, whose steps run on the scalar units alongside.
// Every function of this file, the propagation's template included, is compiled for AVX2;
// BandGrid calls it only when the processor has it.

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "engine/band_lanes.h"

#include <immintrin.h>

namespace {

struct Lanes
{
    __m256i low;
    uint32_t last;

    Lanes(__m256i l, uint32_t n) : low(l), last(n) {}
    explicit Lanes(uint32_t x) : low(_mm256_set1_epi32(static_cast<int>(x))), last(x) {}

    // Lanes 0-7 gathered at a stride of three words.
    static Lanes LoadBand(const uint32_t places[27], int band)
    {
        const __m256i index = _mm256_setr_epi32(0, 3, 6, 9, 12, 15, 18, 21);
        const int* words = reinterpret_cast<const int*>(places + band);
        return {_mm256_i32gather_epi32(words, index, 4), places[24 + band]};
    }
    static void StoreBands(const Lanes bands[3], uint32_t places[27], uint32_t copy[27])
    {
        alignas(32) uint32_t words[3][8];
        for (int b = 0; b < 3; ++b)
            _mm256_store_si256(reinterpret_cast<__m256i*>(words[b]), bands[b].low);
        for (int d = 0; d < 8; ++d)
            for (int b = 0; b < 3; ++b)
                places[3 * d + b] = copy[3 * d + b] = words[b][d];
        for (int b = 0; b < 3; ++b)
            places[24 + b] = copy[24 + b] = bands[b].last;
    }
};

inline __attribute__((always_inline)) Lanes operator&(Lanes a, Lanes b) { return {_mm256_and_si256(a.low, b.low), a.last & b.last}; }
inline __attribute__((always_inline)) Lanes operator|(Lanes a, Lanes b) { return {_mm256_or_si256(a.low, b.low), a.last | b.last}; }
inline __attribute__((always_inline)) Lanes operator^(Lanes a, Lanes b) { return {_mm256_xor_si256(a.low, b.low), a.last ^ b.last}; }
inline __attribute__((always_inline)) Lanes AndNot(Lanes a, Lanes b) { return {_mm256_andnot_si256(b.low, a.low), a.last & ~b.last}; }
inline __attribute__((always_inline)) Lanes Shl(Lanes a, int k) { return {_mm256_slli_epi32(a.low, k), a.last << k}; }
inline __attribute__((always_inline)) Lanes Shr(Lanes a, int k) { return {_mm256_srli_epi32(a.low, k), a.last >> k}; }
// Lanes compared with zero give all ones or all zeros, which then select v.
inline __attribute__((always_inline)) Lanes KeepWhereNonZero(Lanes a, Lanes v)
{
    return {_mm256_andnot_si256(_mm256_cmpeq_epi32(a.low, _mm256_setzero_si256()), v.low), a.last ? v.last : 0};
}
inline __attribute__((always_inline)) unsigned ZeroLanes(Lanes a)
{
    const __m256i zero = _mm256_cmpeq_epi32(a.low, _mm256_setzero_si256());
    return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(zero))) | (a.last ? 0u : 0x100u);
}
// The eight lanes combined pairwise at distances 4 (the two halves), 2 and 1, then the ninth.
inline __attribute__((always_inline)) void Fold(Lanes& once, Lanes& twice)
{
    __m256i o = once.low, t = _mm256_setzero_si256();
    {
        const __m256i so = _mm256_permute2x128_si256(o, o, 1);
        t = _mm256_and_si256(o, so);
        o = _mm256_or_si256(o, so);
    }
    {
        const __m256i so = _mm256_shuffle_epi32(o, _MM_SHUFFLE(1, 0, 3, 2));
        t = _mm256_or_si256(_mm256_or_si256(t, _mm256_shuffle_epi32(t, _MM_SHUFFLE(1, 0, 3, 2))), _mm256_and_si256(o, so));
        o = _mm256_or_si256(o, so);
    }
    {
        const __m256i so = _mm256_shuffle_epi32(o, _MM_SHUFFLE(2, 3, 0, 1));
        t = _mm256_or_si256(_mm256_or_si256(t, _mm256_shuffle_epi32(t, _MM_SHUFFLE(2, 3, 0, 1))), _mm256_and_si256(o, so));
        o = _mm256_or_si256(o, so);
    }
    const uint32_t eight = static_cast<uint32_t>(_mm256_cvtsi256_si32(o));
    const uint32_t all = eight | once.last;
    const uint32_t two = static_cast<uint32_t>(_mm256_cvtsi256_si32(t)) | (eight & once.last);
    once = Lanes(all);
    twice = Lanes(two);
}
inline __attribute__((always_inline)) bool Any(Lanes a) { return !_mm256_testz_si256(a.low, a.low) || a.last; }
inline __attribute__((always_inline)) uint32_t Lane0(Lanes a) { return static_cast<uint32_t>(_mm256_cvtsi256_si32(a.low)); }

} // namespace

bool PropagateAvx2(uint32_t places[27], uint32_t checked[27], uint32_t open[3])
{
    return band_lanes::PropagateOnLanes<Lanes>(places, checked, open);
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

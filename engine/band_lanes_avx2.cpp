// The band grid's lane propagation (band_lanes.h) on AVX2: two 256-bit registers per band, lanes
// 0-7 and 8-15. Compiled for AVX2 alone; BandGrid calls it only when the processor has it.

#include "engine/band_lanes.h"

#include <immintrin.h>

namespace {

struct Lanes
{
    __m256i low, high;

    Lanes(__m256i l, __m256i h) : low(l), high(h) {}
    explicit Lanes(uint32_t x)
        : low(_mm256_set1_epi32(static_cast<int>(x))), high(_mm256_set1_epi32(static_cast<int>(x)))
    {
    }

    // Lanes 0-7 gathered at a stride of three words, lane 8 on its own.
    static Lanes LoadBand(const uint32_t places[27], int band)
    {
        const __m256i index = _mm256_setr_epi32(0, 3, 6, 9, 12, 15, 18, 21);
        const int* words = reinterpret_cast<const int*>(places + band);
        return Lanes(_mm256_i32gather_epi32(words, index, 4), _mm256_setr_epi32(words[24], 0, 0, 0, 0, 0, 0, 0));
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
            places[24 + b] = copy[24 + b] = static_cast<uint32_t>(_mm256_cvtsi256_si32(bands[b].high));
    }
};

inline __attribute__((always_inline)) Lanes operator&(Lanes a, Lanes b) { return {_mm256_and_si256(a.low, b.low), _mm256_and_si256(a.high, b.high)}; }
inline __attribute__((always_inline)) Lanes operator|(Lanes a, Lanes b) { return {_mm256_or_si256(a.low, b.low), _mm256_or_si256(a.high, b.high)}; }
inline __attribute__((always_inline)) Lanes operator^(Lanes a, Lanes b) { return {_mm256_xor_si256(a.low, b.low), _mm256_xor_si256(a.high, b.high)}; }
inline __attribute__((always_inline)) Lanes AndNot(Lanes a, Lanes b) { return {_mm256_andnot_si256(b.low, a.low), _mm256_andnot_si256(b.high, a.high)}; }
// Lanes compared with zero give all ones or all zeros, which then select v.
inline __attribute__((always_inline)) Lanes IsZero(Lanes a)
{
    const __m256i zero = _mm256_setzero_si256();
    return {_mm256_cmpeq_epi32(a.low, zero), _mm256_cmpeq_epi32(a.high, zero)};
}
inline __attribute__((always_inline)) Lanes KeepWhereNonZero(Lanes a, Lanes v) { return AndNot(v, IsZero(a)); }
inline __attribute__((always_inline)) unsigned ZeroLanes(Lanes a)
{
    const Lanes zero = IsZero(a);
    return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(zero.low))) |
           static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(zero.high))) << 8;
}
inline __attribute__((always_inline)) Lanes Shl(Lanes a, int k)
{
    return {_mm256_slli_epi32(a.low, k), _mm256_slli_epi32(a.high, k)};
}
inline __attribute__((always_inline)) Lanes Shr(Lanes a, int k)
{
    return {_mm256_srli_epi32(a.low, k), _mm256_srli_epi32(a.high, k)};
}
// Lane i ^ k: the two registers, their 128-bit halves, then inside each half.
inline __attribute__((always_inline)) Lanes Swap(Lanes a, int k)
{
    if (k == 8)
        return {a.high, a.low};
    else if (k == 4)
        return {_mm256_permute2x128_si256(a.low, a.low, 1), _mm256_permute2x128_si256(a.high, a.high, 1)};
    else if (k == 2)
        return {_mm256_shuffle_epi32(a.low, _MM_SHUFFLE(1, 0, 3, 2)), _mm256_shuffle_epi32(a.high, _MM_SHUFFLE(1, 0, 3, 2))};
    else
        return {_mm256_shuffle_epi32(a.low, _MM_SHUFFLE(2, 3, 0, 1)), _mm256_shuffle_epi32(a.high, _MM_SHUFFLE(2, 3, 0, 1))};
}
inline __attribute__((always_inline)) bool Any(Lanes a)
{
    const __m256i both = _mm256_or_si256(a.low, a.high);
    return !_mm256_testz_si256(both, both);
}
inline __attribute__((always_inline)) uint32_t Lane0(Lanes a) { return static_cast<uint32_t>(_mm256_cvtsi256_si32(a.low)); }

} // namespace

bool PropagateAvx2(uint32_t places[27], uint32_t checked[27], uint32_t open[3])
{
    return band_lanes::PropagateOnLanes<Lanes>(places, checked, open);
}

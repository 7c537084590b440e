// The band grid's lane propagation (band_lanes.h) on AVX-512: one 512-bit register per band.
// Every function of this file, the propagation's template included, is compiled for AVX-512F;
// BandGrid calls it only when the processor has it.

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f")
#endif

#include "engine/band_lanes.h"

// GCC 12's AVX-512 shift intrinsics start from a deliberately undefined register, which its own
// uninitialised-value warning reports at the intrinsic's line.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

struct Lanes
{
    __m512i v;

    Lanes(__m512i x) : v(x) {}
    explicit Lanes(uint32_t x) : v(_mm512_set1_epi32(static_cast<int>(x))) {}

    // Lane d takes places[3 * d + band]: both halves of the 27 words, then a two-source permute.
    static Lanes LoadBand(const uint32_t places[27], int band)
    {
        const __m512i low = _mm512_loadu_si512(places);
        const __m512i high = _mm512_maskz_loadu_epi32(0x7FF, places + 16);
        const __m512i index = _mm512_add_epi32(
            _mm512_setr_epi32(0, 3, 6, 9, 12, 15, 18, 21, 24, 0, 0, 0, 0, 0, 0, 0),
            _mm512_set1_epi32(band));
        return Lanes(_mm512_maskz_permutex2var_epi32(0x1FF, low, index, high));
    }
    // Word 3 * d + b takes lane d of band b: words 0-15 and 16-26 each from a two-source permute
    // of bands 0 and 1 (index 16 and up picks band 1), then band 2's words moved in under a mask.
    static void StoreBands(const Lanes bands[3], uint32_t places[27], uint32_t copy[27])
    {
        const __m512i low01 = _mm512_setr_epi32(0, 16, 0, 1, 17, 0, 2, 18, 0, 3, 19, 0, 4, 20, 0, 5);
        const __m512i low2 = _mm512_setr_epi32(0, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0);
        const __m512i high01 = _mm512_setr_epi32(21, 0, 6, 22, 0, 7, 23, 0, 8, 24, 0, 0, 0, 0, 0, 0);
        const __m512i high2 = _mm512_setr_epi32(0, 5, 0, 0, 6, 0, 0, 7, 0, 0, 8, 0, 0, 0, 0, 0);
        // Words 2, 5, 8, ... of the first 16 are band 2's; of the last 11, words 17, 20, 23, 26.
        const __m512i low = _mm512_mask_permutexvar_epi32(
            _mm512_permutex2var_epi32(bands[0].v, low01, bands[1].v), 0x4924, low2, bands[2].v);
        const __m512i high = _mm512_mask_permutexvar_epi32(
            _mm512_permutex2var_epi32(bands[0].v, high01, bands[1].v), 0x492, high2, bands[2].v);
        _mm512_storeu_si512(places, low);
        _mm512_mask_storeu_epi32(places + 16, 0x7FF, high);
        _mm512_storeu_si512(copy, low);
        _mm512_mask_storeu_epi32(copy + 16, 0x7FF, high);
    }
};

inline __attribute__((always_inline)) Lanes operator&(Lanes a, Lanes b) { return _mm512_and_si512(a.v, b.v); }
inline __attribute__((always_inline)) Lanes operator|(Lanes a, Lanes b) { return _mm512_or_si512(a.v, b.v); }
inline __attribute__((always_inline)) Lanes operator^(Lanes a, Lanes b) { return _mm512_xor_si512(a.v, b.v); }
inline __attribute__((always_inline)) Lanes AndNot(Lanes a, Lanes b) { return _mm512_andnot_si512(b.v, a.v); }
// The lanes tested into a mask register, then the value moved in under it.
inline __attribute__((always_inline)) Lanes KeepWhereNonZero(Lanes a, Lanes v) { return _mm512_maskz_mov_epi32(_mm512_test_epi32_mask(a.v, a.v), v.v); }
inline __attribute__((always_inline)) unsigned ZeroLanes(Lanes a) { return _mm512_testn_epi32_mask(a.v, a.v); }
inline __attribute__((always_inline)) Lanes Shl(Lanes a, int k)
{
    return _mm512_slli_epi32(a.v, k);
}
inline __attribute__((always_inline)) Lanes Shr(Lanes a, int k)
{
    return _mm512_srli_epi32(a.v, k);
}
// Lane i takes lane i ^ k: whole 256-bit halves, 128-bit quarters, then inside each quarter.
inline __attribute__((always_inline)) Lanes Swap(Lanes a, int k)
{
    if (k == 8)
        return _mm512_shuffle_i32x4(a.v, a.v, _MM_SHUFFLE(1, 0, 3, 2));
    else if (k == 4)
        return _mm512_shuffle_i32x4(a.v, a.v, _MM_SHUFFLE(2, 3, 0, 1));
    else if (k == 2)
        return _mm512_shuffle_epi32(a.v, static_cast<_MM_PERM_ENUM>(_MM_SHUFFLE(1, 0, 3, 2)));
    else
        return _mm512_shuffle_epi32(a.v, static_cast<_MM_PERM_ENUM>(_MM_SHUFFLE(2, 3, 0, 1)));
}

// Lanes combined pairwise at distances 8, 4, 2 and 1: after each step every lane holds the union
// of its group of lanes, and what two of them held.
inline __attribute__((always_inline)) void Fold(Lanes& once, Lanes& twice)
{
    Lanes o = once, t(0u);
    for (int k = 8; k; k >>= 1) {
        const Lanes so = Swap(o, k);
        t = t | Swap(t, k) | (o & so);
        o = o | so;
    }
    once = o;
    twice = t;
}
inline __attribute__((always_inline)) bool Any(Lanes a) { return _mm512_test_epi32_mask(a.v, a.v) != 0; }
inline __attribute__((always_inline)) uint32_t Lane0(Lanes a) { return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm512_castsi512_si128(a.v))); }

} // namespace

bool PropagateAvx512(uint32_t places[27], uint32_t checked[27], uint32_t open[3])
{
    return band_lanes::PropagateOnLanes<Lanes>(places, checked, open);
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

// The band grid's lane propagation (band_lanes.h) on AVX-512: one 512-bit register per band.
// Compiled for AVX-512F alone; BandGrid calls it only when the processor has it.

#include "engine/band_lanes.h"

// GCC 12's AVX-512 shift intrinsics start from a deliberately undefined register, which its own
// uninitialised-value warning reports at the intrinsic's line.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

namespace {

struct Lanes
{
    __m512i v;

    Lanes(__m512i x) : v(x) {}
    explicit Lanes(uint32_t x) : v(_mm512_set1_epi32(static_cast<int>(x))) {}

    static Lanes Digits() { return Lanes(_mm512_maskz_set1_epi32(0x1FF, -1)); }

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
    // Word 3 * d + band of places takes lane d: the words of this band picked out of the lanes
    // by a permute, merged into the words as they are.
    static void StoreBand(Lanes lanes, uint32_t places[27], int band)
    {
        const __m512i index = _mm512_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
        const __m512i indexHigh =
            _mm512_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 0, 0, 0, 0, 0);
        // Words 0-15 of this band sit at positions band, band + 3, ...; words 16-26 likewise,
        // from 16.
        const __mmask16 low = static_cast<__mmask16>(0x9249u << band);
        const __mmask16 high = static_cast<__mmask16>((0x9249u << ((band + 2) % 3)) & 0x7FF);
        _mm512_mask_storeu_epi32(places, low, _mm512_permutexvar_epi32(index, lanes.v));
        _mm512_mask_storeu_epi32(places + 16, high, _mm512_permutexvar_epi32(indexHigh, lanes.v));
    }
};

inline __attribute__((always_inline)) Lanes operator&(Lanes a, Lanes b) { return _mm512_and_si512(a.v, b.v); }
inline __attribute__((always_inline)) Lanes operator|(Lanes a, Lanes b) { return _mm512_or_si512(a.v, b.v); }
inline __attribute__((always_inline)) Lanes operator^(Lanes a, Lanes b) { return _mm512_xor_si512(a.v, b.v); }
inline __attribute__((always_inline)) Lanes AndNot(Lanes a, Lanes b) { return _mm512_andnot_si512(b.v, a.v); }
inline __attribute__((always_inline)) Lanes Sub(Lanes a, Lanes b) { return _mm512_sub_epi32(a.v, b.v); }
inline __attribute__((always_inline)) Lanes SignMask(Lanes a) { return _mm512_srai_epi32(a.v, 31); }
inline __attribute__((always_inline)) Lanes Shl(Lanes a, int k)
{
    return _mm512_slli_epi32(a.v, k);
}
inline __attribute__((always_inline)) Lanes Shr(Lanes a, int k)
{
    return _mm512_srli_epi32(a.v, k);
}
// Lane i ^ k: whole 256-bit halves, 128-bit quarters, then inside each quarter.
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
inline __attribute__((always_inline)) bool Any(Lanes a) { return _mm512_test_epi32_mask(a.v, a.v) != 0; }
inline __attribute__((always_inline)) uint32_t Lane0(Lanes a) { return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm512_castsi512_si128(a.v))); }

} // namespace

bool PropagateAvx512(uint32_t places[27], uint32_t checked[27], uint32_t open[3])
{
    return band_lanes::PropagateOnLanes<Lanes>(places, checked, open);
}


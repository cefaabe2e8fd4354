/*
 * Blends a source row or one colour into a target row held as packed 32-bit pixels, with alpha in
 * the top byte. copyRow hands whole groups of eight pixels to the AVX2 loop where the processor
 * has it, then copyRowNarrow takes what is left in fours and finally one by one through copyPixel.
 * These paths must round identically, or a pixel's result would depend on its place in the row.
 * fillRow rounds differently: it divides by 255 where the copies shift by 8.
 */
#include "engine/render/PixelBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace engine::render::blend {

namespace {

// With a = 128, a source channel of 200 over 100 gives (25600 >> 8) + (12700 >> 8) = 100 + 49 =
// 149. The two shifted parts never add up to more than 255, so no carry reaches the neighbouring
// channel.
uint32_t copyPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    // The two ends need their own returns because the shift by 8 loses a little: at a = 0 the
    // formula would turn a target channel of 200 into 51000 >> 8 = 199.
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t ia = 255 - a;
    // Two channels at a time: the products stay in their own 16 bits.
    const uint32_t rb =
        ((((s & 0xff00ffu) * a) >> 8) & 0xff00ffu) + ((((d & 0xff00ffu) * ia) >> 8) & 0xff00ffu);
    // The alpha channel takes 255 as the source's value.
    const uint32_t ag = (((((s >> 8) & 0xffu) | 0xff0000u) * a >> 8) & 0xff00ffu) +
                        (((((d >> 8) & 0xff00ffu) * ia) >> 8) & 0xff00ffu);
    return rb | (ag << 8);
}

// x / 255 for 0 <= x <= 255 * 255, without a division.
uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

#if defined(__x86_64__)
#define HALL_BLEND_AVX2 1
// Eight pixels at a time where the processor has AVX2; the same arithmetic
// as the four-pixel loop below, lane for lane.
__attribute__((target("avx2"))) int copyRowAvx2(const uint32_t* src, uint32_t* dst, int n) {
    // Handles whole groups of eight only and returns how many pixels that was; the caller must
    // finish the row. Call it only after haveAvx2() said yes.
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i alphaOne = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const __m256i opaque = _mm256_set1_epi32(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i a32 = _mm256_srli_epi32(s, 24);
        const __m256i clear = _mm256_cmpeq_epi32(a32, zero);
        if (_mm256_movemask_epi8(clear) == -1) continue;
        const __m256i solid = _mm256_cmpeq_epi32(a32, opaque);
        __m256i* to = reinterpret_cast<__m256i*>(dst + i);
        if (_mm256_movemask_epi8(solid) == -1) {
            _mm256_storeu_si256(to, s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(to);
        // Alpha is copied into both halves of its 32 bits, then doubled by the unpack, so that it
        // lines up with the four widened channels of its pixel.
        const __m256i a16 = _mm256_or_si256(a32, _mm256_slli_epi32(a32, 16));
        const __m256i aLo = _mm256_unpacklo_epi32(a16, a16), aHi = _mm256_unpackhi_epi32(a16, a16);
        const __m256i s1 = _mm256_or_si256(s, alphaOne);
        const __m256i lo = _mm256_add_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s1, zero), aLo), 8),
            _mm256_srli_epi16(
                _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(full, aLo)), 8));
        const __m256i hi = _mm256_add_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s1, zero), aHi), 8),
            _mm256_srli_epi16(
                _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(full, aHi)), 8));
        // Unpacking and packing both work within each 128-bit half, so the pixels come back in
        // their own order.
        __m256i out = _mm256_packus_epi16(lo, hi);
        // In a mixed group the clear and solid pixels went through the arithmetic too, which would
        // darken them slightly; the masks put the exact target or source pixel back.
        out = _mm256_blendv_epi8(out, d, clear);
        out = _mm256_blendv_epi8(out, s, solid);
        _mm256_storeu_si256(to, out);
    }
    return i;
}

// The processor is asked once, on the first call, and the answer is kept for later rows.
bool haveAvx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}
#endif

}  // namespace

// For n = 15 with AVX2 and SSE2, eight pixels go through the wide loop, four through the narrow
// one and three through copyPixel.
void copyRow(const uint32_t* src, uint32_t* dst, int n) {
#if defined(HALL_BLEND_AVX2)
    if (haveAvx2()) {
        const int done = copyRowAvx2(src, dst, n);
        copyRowNarrow(src + done, dst + done, n - done);
        return;
    }
#endif
    copyRowNarrow(src, dst, n);
}

void copyRowNarrow(const uint32_t* src, uint32_t* dst, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alphaOne = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i opaque = _mm_set1_epi32(255);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i a32 = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(a32, zero);
        if (_mm_movemask_epi8(clear) == 0xffff) continue;  // nothing shows
        const __m128i solid = _mm_cmpeq_epi32(a32, opaque);
        __m128i* to = reinterpret_cast<__m128i*>(dst + i);
        if (_mm_movemask_epi8(solid) == 0xffff) {
            _mm_storeu_si128(to, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(to);
        // Each pixel's alpha in the four 16-bit lanes of its channels.
        const __m128i a16 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
        const __m128i aLo = _mm_unpacklo_epi32(a16, a16), aHi = _mm_unpackhi_epi32(a16, a16);
        // Forcing the source's alpha byte to 255 makes the common channel formula yield (255*a >>
        // 8) for alpha, as copyPixel does.
        const __m128i s1 = _mm_or_si128(s, alphaOne);
        auto mix = [&](__m128i sc, __m128i dc, __m128i a) {
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sc, a), 8),
                                 _mm_srli_epi16(_mm_mullo_epi16(dc, _mm_sub_epi16(full, a)), 8));
        };
        const __m128i lo = mix(_mm_unpacklo_epi8(s1, zero), _mm_unpacklo_epi8(d, zero), aLo);
        const __m128i hi = mix(_mm_unpackhi_epi8(s1, zero), _mm_unpackhi_epi8(d, zero), aHi);
        __m128i out = _mm_packus_epi16(lo, hi);
        out = _mm_or_si128(_mm_andnot_si128(clear, out), _mm_and_si128(clear, d));
        out = _mm_or_si128(_mm_andnot_si128(solid, out), _mm_and_si128(solid, s));
        _mm_storeu_si128(to, out);
    }
#endif
    for (; i < n; ++i) dst[i] = copyPixel(src[i], dst[i]);
}

// An alpha of 0 or 255 needs no branch here, since the division is exact at both ends. An opaque
// target stays opaque: its alpha becomes (255 - a) + a.
void fillRow(uint32_t* dst, int n, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const uint32_t ia = 255u - a;
    // The colour premultiplied by its alpha, channel by channel.
    const uint32_t pr = r * a / 255u, pg = g * a / 255u, pb = b * a / 255u;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i inv = _mm_set1_epi16(static_cast<short>(ia));
    const __m128i colour =
        _mm_set_epi16(static_cast<short>(a), static_cast<short>(pr), static_cast<short>(pg),
                      static_cast<short>(pb), static_cast<short>(a), static_cast<short>(pr),
                      static_cast<short>(pg), static_cast<short>(pb));
    // The same steps as div255, in 16-bit lanes: the largest product, 65025, grows to 65280 and
    // still fits.
    auto mix = [&](__m128i dc) {
        const __m128i x = _mm_mullo_epi16(dc, inv);
        const __m128i q =
            _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
        return _mm_add_epi16(q, colour);
    };
    for (; i + 4 <= n; i += 4) {
        __m128i* to = reinterpret_cast<__m128i*>(dst + i);
        const __m128i d = _mm_loadu_si128(to);
        _mm_storeu_si128(
            to, _mm_packus_epi16(mix(_mm_unpacklo_epi8(d, zero)), mix(_mm_unpackhi_epi8(d, zero))));
    }
#endif
    // Neither part exceeds its own weight, ia or a, so a sum stays within 255 and cannot spill
    // into the next channel.
    for (; i < n; ++i) {
        const uint32_t d = dst[i];
        dst[i] = ((div255((d >> 24) * ia) + a) << 24) |
                 ((div255(((d >> 16) & 0xffu) * ia) + pr) << 16) |
                 ((div255(((d >> 8) & 0xffu) * ia) + pg) << 8) | (div255((d & 0xffu) * ia) + pb);
    }
}

}  // namespace engine::render::blend

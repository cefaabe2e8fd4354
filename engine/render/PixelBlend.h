#pragma once
// Rows of 32-bit ARGB pixels blended the way SDL's software renderer blends
// them, to the bit, a few pixels per instruction: its own blitters take one
// pixel at a time, and a full-screen dimming layer or a hand of cards costs
// most of a frame there. The canvas uses these where it draws on a surface
// of its own; tests hold them to SDL's results.
#include <cstdint>

namespace engine::render::blend {

// A picture's row over a row of the target ("blend" mode, straight alpha):
// each colour channel becomes (s*a >> 8) + (d*(255-a) >> 8), the alpha
// (255*a >> 8) + (da*(255-a) >> 8); a source alpha of 0 leaves the target,
// 255 replaces it.
void copyRow(const uint32_t* src, uint32_t* dst, int n);
// The same without the eight-pixel loop (what processors without AVX2 run).
void copyRowNarrow(const uint32_t* src, uint32_t* dst, int n);

// One colour over a row of the target ("blend" mode): each channel becomes
// d*(255-a)/255 + c*a/255, the alpha d*(255-a)/255 + a.
void fillRow(uint32_t* dst, int n, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

}  // namespace engine::render::blend

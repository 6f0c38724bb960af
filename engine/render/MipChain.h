#pragma once
// The smaller levels of a texture's mip chain, made on the CPU before the upload. Drivers that
// make them on the device build a blit pipeline for it on first use, which costs more than the
// whole chain of a small texture; levels made here also read the same on every device.
//
// Each level is the one above scaled to half its size (at least 1 pixel a side) as a linear blit
// reads it: every pixel the bilinear sample of the level above at its own centre, clamped to the
// edge. Where a size halves exactly that is the mean of a 2x2 block. Rows run in the order of the
// level above; `channels` values a pixel. 8-bit values are rounded to the nearest.
#include <cstdint>
#include <vector>

namespace engine::MipChain {

// Levels of a full chain for that size, the first one included (1 for 1x1).
int LevelCount(int width, int height);
// The size of the level below one `size` wide or high.
inline int Below(int size) { return size > 1 ? size / 2 : 1; }

std::vector<std::uint8_t> NextLevel(const std::uint8_t* level, int width, int height, int channels);
std::vector<float> NextLevel(const float* level, int width, int height, int channels);

}  // namespace engine::MipChain
